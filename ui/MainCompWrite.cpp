// The write window and the library window, as the main component opens, dispatches
// and closes them.

#include "ui/MainComp.h"

#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "librarian/Lib_Manager_Win.h"
#include "ui/dialogs/WriteWIN.h"
#include "ui/keyboard/KeyBrd.h"

#include <array>

//==============================================================================
void MainComp::showWriteWindow (bool open)
{
    getKeyBrd().setScale (link.getGuiScale());
    flags.writeWindowShown = open;

    if (! open)
    {
        if (writeWindow == nullptr)
            return;

        auto& w = *writeWindow;
        writeProgramFilter = { w.programGrid.programFilterMode, w.programGrid.programFilterValue };
        writeComboFilter = { w.comboGrid.comboFilterMode, w.comboGrid.comboFilterValue };

        w.removeChangeListener (this);
        w.writeButton.removeChangeListener (this);
        w.cancelButton.removeChangeListener (this);
        w.lcd.removeChangeListener (this);

        // Closed from its own buttons' broadcasts: hidden now, deleted from a later message.
        closedPages.close (writeWindow);
        return;
    }

    if (writeWindow != nullptr)
        return;

    writeWindow = std::make_unique<WriteWIN> (link);
    addChildComponent (*writeWindow);
    writeWindowMode = link.getMode();
    fillWriteWindow();

    flags.writeWindowShown = true;
    writeWindow->setAlwaysOnTop (false);
    writeWindow->setAlwaysOnTop (true);
    writeWindow->addChangeListener (this);
    writeWindow->writeButton.addChangeListener (this);
    writeWindow->cancelButton.addChangeListener (this);
    writeWindow->lcd.addChangeListener (this);
    writeWindow->layout (0, 0, getWidth(), keyboardTop() - MainCompRules::appBarHeight);

    // The destination starts at the slot being edited, selected and scrolled to
    // (now that the grid knows how many rows it shows).
    auto& grid = writeWindow->gridOfMode();
    const auto combo = writeWindow->isComboMode();
    const auto part = link.getCurrentPart();
    const auto bank = combo ? 0 : link.getBankOfPart (part);
    const auto program = combo ? link.getCurrentCombo() : link.getProgramOfPart (part);

    int found = -1;

    for (int row = 0; row < grid.rowCount && found < 0; ++row)
        if (grid.rowPrograms[row] == program && (combo || grid.rowBanks[row] == bank))
            found = row;

    // A category view without it: nothing selected, the top of the list.
    grid.showRow (found);

    writeWindow->setVisible (true);
}

void MainComp::fillWriteWindow()
{
    auto& w = *writeWindow;

    if (w.isComboMode())
    {
        // A combo is named, and has its category, in its first part.
        auto& virBank = link.getVirBank();
        const int category = virBank.getCurrentByte (ProgramData::categoryOffset);
        w.comboGrid.showCombos (writeComboFilter.mode, writeComboFilter.value);
        w.lcd.setProgram (true, 0, link.getCurrentCombo(), category, virBank.getPartName (0), ::categoryName (category));
        return;
    }

    // The name and category of layer A, or in multi mode of the part on show.
    const auto shown = shownPart();
    const auto category = shown.category;
    const auto name = shown.name;
    const auto text = ::categoryName (category);

    const auto part = link.getCurrentPart();
    const auto bank = link.getBankOfPart (part);

    // A category view chosen before stays; a bank view shows the part's bank.
    if (writeProgramFilter.mode == VyrGrid::oneBank)
        w.programGrid.showPrograms (VyrGrid::oneBank, bank);
    else
        w.programGrid.showPrograms (writeProgramFilter.mode, writeProgramFilter.value);

    w.lcd.setProgram (false, bank, link.getProgramOfPart (part), category, name, text);
}

bool MainComp::writeWindowBroadcast (juce::ChangeBroadcaster* source)
{
    if (! flags.writeWindowShown || writeWindow == nullptr)
        return false;

    auto& w = *writeWindow;

    if (source == &w.writeButton)
    {
        finishWrite();
        showWriteWindow (false);
        return true;
    }

    if (source == &w.cancelButton)
    {
        showWriteWindow (false);
        return true;
    }

    if (source == &w)
    {
        writeWindowEvent (w.eventCode);
        return true;
    }

    if (source == &w.lcd)
    {
        if (w.lcd.lcdRegion == LCD_Comp::nameRegion)
        {
            w.showRename (w.lcd.programName);
        }
        else if (w.lcd.lcdRegion == LCD_Comp::categoryRegion)
        {
            if (w.isComboMode() && hooks.comboCategoryMenu)
                hooks.comboCategoryMenu (89, 0);
            else if (! w.isComboMode() && hooks.programCategoryMenu)
                hooks.programCategoryMenu (89, 0, 0);
        }

        return true;
    }

    return false;
}

void MainComp::finishWrite()
{
    const auto& lcd = writeWindow->lcd;
    const auto mode = link.getMode();

    // The window chose a slot of the kind it was opened for; after a mode change it
    // would name a program slot for a combo or the other way round.
    if (mode != writeWindowMode)
        return;

    if (mode == MainCompRules::programMode)
        writeProgramToSlot (lcd.programName, (uint8_t) lcd.lcdCategory, lcd.lcdBank, lcd.lcdProgram);
    else if (mode == MainCompRules::comboMode)
        writeComboToSlot (lcd.programName, (uint8_t) lcd.lcdCategory, lcd.lcdProgram);
}

void MainComp::writeProgramToSlot (const juce::String& name, uint8_t category, int bank, int program)
{
    bank = juce::jlimit (0, MidiCntrState::numProgramBanks - 1, bank);
    program = juce::jlimit (0, Bank_Program::numSlots - 1, program);

    const auto part = link.getCurrentPart();
    link.setBankOfPart (part, bank);
    link.setProgramOfPart (part, program);

    auto& virBank = link.getVirBank();
    ProgramData record;

    if (! link.isMulti())
    {
        // A single program: its two layers are the first two parts, its name and
        // category those of layer A.
        virBank.setCurrentByte (ProgramData::categoryOffset, category);
        virBank.setPartName (name);
        const auto block = virBank.getCurrentAsProgram();
        record = ProgramData::fromBytes (block.getData(), block.getSize());
    }
    else
    {
        // In multi mode each part is a program of its own, of which the part holds
        // layer A: the shown part is written, with its own name and category, over
        // layer A of the slot; the slot keeps its layer B.
        const auto at = shownPart().offset;
        uint8_t nameBytes[SoundName::length] {};
        SoundNameText::write (nameBytes, name);
        virBank.setCurrentByte (at + (int) ProgramData::categoryOffset, category);

        for (int i = 0; i < (int) SoundName::length; ++i)
            virBank.setCurrentByte (at + (int) SoundName::offset + i, nameBytes[i]);

        record = link.getProgramBank (bank).getProgram (program);

        for (int i = 0; i < (int) ProgramData::layerSize; ++i)
            record.bytes[(size_t) i] = virBank.getCurrentByte (at + i);
    }

    // The host shows the new name and category.
    link.noteValuesChangedOutsideHost();

    // The plug-in's bank keeps the program (event 39), and the synthesizer stores
    // the same record in the same slot.
    link.storeProgram (true, bank, program, record);

    std::array<uint8_t, DsiProgramDump::length> dump {};
    DsiProgramDump::build (record, bank, program, dump.data());
    sendWrittenDump (dump.data(), dump.size());
    refreshFromModel();
}

void MainComp::writeComboToSlot (const juce::String& name, uint8_t category, int slot)
{
    slot = juce::jlimit (0, Bank_Combo::numSlots - 1, slot);
    link.setCurrentCombo (slot);

    auto& virBank = link.getVirBank();
    virBank.setCurrentByte (ProgramData::categoryOffset, category);
    virBank.setPartName (name);
    link.noteValuesChangedOutsideHost();

    const auto block = virBank.getCurrentAsCombo();
    const auto record = ComboData::fromBytes (block.getData(), block.getSize());
    link.storeCombo (true, slot, record);

    std::array<uint8_t, DsiComboDump::length> dump {};
    DsiComboDump::build (record, slot, dump.data());
    sendWrittenDump (dump.data(), dump.size());
    refreshFromModel();
}

void MainComp::sendWrittenDump (const uint8_t* dump, size_t size)
{
    auto* ports = link.getPorts();

    if (ports == nullptr || ! link.isOutputOpen())
    {
        // Kept in the plug-in's bank, but the synthesizer never heard of it.
        setStatusText (writeNotSentText(), false);
        return;
    }

    ports->sendSysex (dump, size);
}

void MainComp::writeWindowEvent (int code)
{
    if (code != WriteWIN::bankChosen || writeWindow == nullptr)
        return;

    const auto mode = link.getMode();

    if (mode == MainCompRules::programMode)
    {
        auto& grid = writeWindow->programGrid;

        if (grid.programFilterMode == VyrGrid::oneCategory && hooks.programCategoryMenu)
            hooks.programCategoryMenu (90, 0, 0);

        if (grid.programFilterMode == VyrGrid::oneBank)
            grid.showPrograms (grid.programFilterMode, grid.programFilterValue);
    }
    else if (mode == MainCompRules::comboMode)
    {
        auto& grid = writeWindow->comboGrid;

        if (grid.comboFilterMode == VyrGrid::oneCategory && hooks.comboCategoryMenu)
            hooks.comboCategoryMenu (90, 0);

        if (grid.comboFilterMode == 0)
            grid.showCombos (grid.comboFilterMode, grid.comboFilterValue);
    }
}

void MainComp::writeWindowCategoryChosen (int context, int category)
{
    if (writeWindow == nullptr || ! juce::isPositiveAndBelow (category, ProgramCategory::numCategories))
        return;

    auto& w = *writeWindow;

    if (context == 89)
    {
        w.lcd.setCategory (category, ::categoryName (category));
    }
    else if (context == 90)
    {
        if (w.isComboMode())
            w.comboGrid.showCombos (VyrGrid::oneCategory, category);
        else
            w.programGrid.showPrograms (VyrGrid::oneCategory, category);
    }
}

//==============================================================================
void MainComp::showLibraryWindow()
{
    if (libraryWindow == nullptr)
    {
        libraryWindow = std::make_unique<Lib_Manager_Win> (processor);
        libraryWindow->getContent().getToolStrip().addListener (this);
        // The content is 1000 x 620; the window around it adds its thin frame.
        libraryWindow->getContent().setSize (1000, 620);
        libraryWindow->centreWithSize (libraryWindow->getWidth(), libraryWindow->getHeight());
    }

    // In front of the host's windows, whether it was hidden or behind them.
    libraryWindow->setAlwaysOnTop (false);
    libraryWindow->setAlwaysOnTop (true);
    libraryWindow->setVisible (true);
}

void MainComp::winToolClicked (WinMovCan* source, int toolCode)
{
    if (libraryWindow == nullptr || source != &libraryWindow->getContent().getToolStrip())
        return;

    // Closing only hides it: its pages, library and selections wait for the next opening.
    Lib_Manager_Win::applyToolCode (*libraryWindow, toolCode);
}
