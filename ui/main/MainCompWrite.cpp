#include "ui/main/MainCompWrite.h"

#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "ui/MainComp.h"
#include "ui/MainMenus.h"
#include "ui/dialogs/WriteWIN.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/main/MainCompMenus.h"
#include "ui/main/MainCompSetup.h"
#include "widgets/ClosedComponents.h"

#include <array>

MainCompWrite::MainCompWrite (MainComp& e, MidiCntrState& l, MainCompSetup& su, MainCompMenus& m,
                              ClosedComponents& c, bool& s, std::function<void (const juce::String&)> st)
    : editor (e), link (l), setup (su), menus (m), closed (c), shown (s), status (std::move (st))
{
}

MainCompWrite::~MainCompWrite()
{
    destroy();
}

void MainCompWrite::destroy()
{
    if (window != nullptr)
        listen (false);

    window.reset();
}

void MainCompWrite::listen (bool on)
{
    auto& w = *window;
    juce::ChangeBroadcaster* sources[] = { &w, &w.writeButton, &w.cancelButton, &w.lcd };

    for (auto* source : sources)
    {
        if (on)
            source->addChangeListener (this);
        else
            source->removeChangeListener (this);
    }
}

void MainCompWrite::request (bool open)
{
    if (opener)
        opener (open);
    else
        show (open);
}

void MainCompWrite::show (bool open)
{
    setup.getKeyboard()->setScale (link.getGuiScale());
    shown = open;

    if (! open)
    {
        if (window == nullptr)
            return;

        auto& w = *window;
        programFilter = { w.programGrid.programFilterMode, w.programGrid.programFilterValue };
        comboFilter = { w.comboGrid.comboFilterMode, w.comboGrid.comboFilterValue };
        listen (false);

        // Closed from its own buttons' broadcasts: hidden now, deleted from a later message.
        closed.close (window);
        return;
    }

    if (window != nullptr)
        return;

    window = std::make_unique<WriteWIN> (link);
    editor.addChildComponent (*window);
    openedMode = link.getMode();
    fill();

    shown = true;
    window->setAlwaysOnTop (false);
    window->setAlwaysOnTop (true);
    listen (true);
    window->layout (0, 0, editor.getWidth(), editor.keyboardTop() - MainCompRules::appBarHeight);

    // The destination starts at the slot being edited, selected and scrolled to
    // (now that the grid knows how many rows it shows).
    auto& grid = window->gridOfMode();
    const auto combo = window->isComboMode();
    const auto part = link.getCurrentPart();
    const auto bank = combo ? 0 : link.getBankOfPart (part);
    const auto program = combo ? link.getCurrentCombo() : link.getProgramOfPart (part);

    int found = -1;

    for (int row = 0; row < grid.rowCount && found < 0; ++row)
        if (grid.rowPrograms[row] == program && (combo || grid.rowBanks[row] == bank))
            found = row;

    // A category view without it: nothing selected, the top of the list.
    grid.showRow (found);

    window->setVisible (true);
}

void MainCompWrite::layout (int width, int height)
{
    if (shown && window != nullptr)
        window->layout (0, 0, width, height);
}

void MainCompWrite::fill()
{
    auto& w = *window;

    if (w.isComboMode())
    {
        // A combo is named, and has its category, in its first part.
        auto& virBank = link.getVirBank();
        const int category = virBank.getCurrentByte (ProgramData::categoryOffset);
        w.comboGrid.showCombos (comboFilter.mode, comboFilter.value);
        w.lcd.setProgram (true, 0, link.getCurrentCombo(), category, virBank.getPartName (0), ::categoryName (category));
        return;
    }

    // The name and category of layer A, or in multi mode of the part on show.
    const auto shownPart = editor.shownPart();
    const auto category = shownPart.category;
    const auto text = ::categoryName (category);

    const auto part = link.getCurrentPart();
    const auto bank = link.getBankOfPart (part);

    // A category view chosen before stays; a bank view shows the part's bank.
    if (programFilter.mode == VyrGrid::oneBank)
        w.programGrid.showPrograms (VyrGrid::oneBank, bank);
    else
        w.programGrid.showPrograms (programFilter.mode, programFilter.value);

    w.lcd.setProgram (false, bank, link.getProgramOfPart (part), category, shownPart.name, text);
}

void MainCompWrite::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (! shown || window == nullptr)
        return;

    auto& w = *window;

    if (source == &w.writeButton)
    {
        finish();
        show (false);
    }
    else if (source == &w.cancelButton)
    {
        show (false);
    }
    else if (source == &w)
    {
        windowEvent (w.eventCode);
    }
    else if (source == &w.lcd)
    {
        if (w.lcd.lcdRegion == LCD_Comp::nameRegion)
            w.showRename (w.lcd.programName);
        else if (w.lcd.lcdRegion == LCD_Comp::categoryRegion && w.isComboMode())
            menus.showComboCategory (MainMenus::Context::writeWindowLcd, 0);
        else if (w.lcd.lcdRegion == LCD_Comp::categoryRegion)
            menus.showProgramCategory (MainMenus::Context::writeWindowLcd, 0, 0);
    }
}

void MainCompWrite::finish()
{
    const auto& lcd = window->lcd;
    const auto mode = link.getMode();

    // The window chose a slot of the kind it was opened for; after a mode change it
    // would name a program slot for a combo or the other way round.
    if (mode != openedMode)
        return;

    if (mode == SynthMode::program)
        writeProgramToSlot (lcd.programName, (uint8_t) lcd.lcdCategory, lcd.lcdBank, lcd.lcdProgram);
    else if (mode == SynthMode::combo)
        writeComboToSlot (lcd.programName, (uint8_t) lcd.lcdCategory, lcd.lcdProgram);
}

void MainCompWrite::writeProgramToSlot (const juce::String& name, uint8_t category, int bank, int program)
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
        const auto at = editor.shownPart().offset;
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
    link.storeProgramInBank (bank, program, record);

    std::array<uint8_t, DsiProgramDump::length> dump {};
    DsiProgramDump::build (record, bank, program, dump.data());
    sendDump (dump.data(), dump.size());
    editor.refreshFromModel();
}

void MainCompWrite::writeComboToSlot (const juce::String& name, uint8_t category, int slot)
{
    slot = juce::jlimit (0, Bank_Combo::numSlots - 1, slot);
    link.setCurrentCombo (slot);

    auto& virBank = link.getVirBank();
    virBank.setCurrentByte (ProgramData::categoryOffset, category);
    virBank.setPartName (name);
    link.noteValuesChangedOutsideHost();

    const auto block = virBank.getCurrentAsCombo();
    const auto record = ComboData::fromBytes (block.getData(), block.getSize());
    link.storeComboInBank (slot, record);

    std::array<uint8_t, DsiComboDump::length> dump {};
    DsiComboDump::build (record, slot, dump.data());
    sendDump (dump.data(), dump.size());
    editor.refreshFromModel();
}

void MainCompWrite::sendDump (const uint8_t* dump, size_t size)
{
    auto* ports = link.getPorts();

    if (ports == nullptr || ! link.isOutputOpen())
    {
        // Kept in the plug-in's bank, but the synthesizer never heard of it.
        if (status)
            status (notSentText());
        return;
    }

    ports->sendSysex (dump, size);
}

void MainCompWrite::windowEvent (int code)
{
    if (code != WriteWIN::bankChosen || window == nullptr)
        return;

    const auto mode = link.getMode();

    if (mode == SynthMode::program)
    {
        auto& grid = window->programGrid;

        if (grid.programFilterMode == VyrGrid::oneCategory)
            menus.showProgramCategory (MainMenus::Context::writeWindowFilter, 0, 0);

        if (grid.programFilterMode == VyrGrid::oneBank)
            grid.showPrograms (grid.programFilterMode, grid.programFilterValue);
    }
    else if (mode == SynthMode::combo)
    {
        auto& grid = window->comboGrid;

        if (grid.comboFilterMode == VyrGrid::oneCategory)
            menus.showComboCategory (MainMenus::Context::writeWindowFilter, 0);

        if (grid.comboFilterMode == 0)
            grid.showCombos (grid.comboFilterMode, grid.comboFilterValue);
    }
}

void MainCompWrite::categoryChosen (int context, int category)
{
    if (window == nullptr || ! juce::isPositiveAndBelow (category, ProgramCategory::numCategories))
        return;

    auto& w = *window;

    if (context == MainMenus::Context::writeWindowLcd)
    {
        w.lcd.setCategory (category, ::categoryName (category));
    }
    else if (context == MainMenus::Context::writeWindowFilter)
    {
        if (w.isComboMode())
            w.comboGrid.showCombos (VyrGrid::oneCategory, category);
        else
            w.programGrid.showPrograms (VyrGrid::oneCategory, category);
    }
}
