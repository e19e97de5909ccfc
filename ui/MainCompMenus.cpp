// The main component's popup menus and what their items do.

#include "ui/MainComp.h"

#include "core/files/ComboBankFile.h"
#include "core/files/ProgramBankFile.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "ui/bank/BankComp.h"
#include "librarian/FileMan.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/widgets/VyrGrid.h"

namespace
{
    // Both tests accept 0 up to one below the limit, so an id below a menu's base gives a negative
    // number and fails; combo slots are checked against the program bank's slot count too.
    bool isBank (int bank) noexcept   { return juce::isPositiveAndBelow (bank, MidiCntrState::numProgramBanks); }
    bool isSlot (int slot) noexcept   { return juce::isPositiveAndBelow (slot, Bank_Program::numSlots); }

    // The same byte lcdClicked reads for the current category.
    constexpr int categoryParameter = 117;
    // Computed once, when the file's statics are initialised, from part 0 in combo mode with multi
    // off.
    const int comboCategoryParameter = ProgramParam::ofPart (0, SynthMode::combo, false, ControlIndex::fixed<categoryParameter>())->paramIndex();
}

// Each hook captures this, so the bank page's events reach these menus through Hooks::call.
void MainComp::setMenuHooks()
{
    hooks.programFileMenu      = [this] { showProgramFileMenu(); };
    hooks.comboFileMenu        = [this] { showComboFileMenu(); };
    hooks.programClipboardMenu = [this] { showProgramClipboardMenu(); };
    hooks.comboClipboardMenu   = [this] { showComboClipboardMenu(); };
    hooks.sendMenu             = [this] { showSendMenu(); };
    hooks.channelMenu          = [this] { showChannelMenu(); };
    hooks.programSelectMenu    = [this] { showProgramSelectMenu(); };
    hooks.comboSelectMenu      = [this] { showComboSelectMenu(); };
    hooks.programCategoryMenu  = [this] (int context, int bank, int slot) { showProgramCategoryMenu (context, bank, slot); };
    hooks.comboCategoryMenu    = [this] (int context, int slot) { showComboCategoryMenu (context, slot); };
    hooks.programBankMenu      = [this] { showProgramBankMenu(); };
    hooks.comboBankMenu        = [this] { showComboBankMenu(); };
    hooks.programFactoryMenu   = [this] { showProgramFactoryMenu(); };
    hooks.comboFactoryMenu     = [this] { showComboFactoryMenu(); };
    hooks.programEditMenu      = [this] (int bank, int slot) { showProgramEditMenu (bank, slot); };
    hooks.comboEditMenu        = [this] (int slot) { showComboEditMenu (slot); };
}

juce::String MainComp::categoryName (int index)
{
    return ::categoryName (index);
}

// Created on first use and then kept, so the chosen file and the loaded data stay readable in
// later callbacks.
FileMan& MainComp::getFileMan()
{
    if (fileMan == nullptr)
        fileMan = std::make_unique<FileMan>();

    return *fileMan;
}

// A set menuPresenter shows the menu in place of showPopup; either way the handler runs only for a
// nonzero id and only while this component still exists.
void MainComp::openMenu (const MainMenus::List& items, juce::Component* target, std::function<void (int)> handler)
{
    // The choice arrives after the menu has closed, when this component may be gone.
    auto onChosen = [safeThis = juce::Component::SafePointer<MainComp> (this), handler = std::move (handler)] (int id)
    {
        if (safeThis != nullptr && id != 0)
            handler (id);
    };

    if (menuPresenter)
        menuPresenter (items, target, std::move (onChosen));
    else
        showPopup (items, target, std::move (onChosen));
}

void MainComp::showTransferMenu (juce::Component* target)
{
    openMenu (transferMenu(), target, [this] (int id) { transferMenuChosen (id); });
}

// The bytes are moved into the callback and kept there until browsing ends, and the chosen file is
// read back from the file manager when it runs. A failed write shows on the keyboard's status only
// when a keyboard exists; a successful one says nothing.
void MainComp::saveToFile (FileTypeCode fileType, const juce::String& suggestedName, juce::MemoryBlock bytes)
{
    auto& files = getFileMan();
    juce::Component::SafePointer<MainComp> safeThis (this);

    files.browse (FileMan::saveMode, fileType, suggestedName, [safeThis, bytes = std::move (bytes)] (bool chosen)
    {
        if (safeThis == nullptr || ! chosen)
            return;

        const auto file = safeThis->getFileMan().getChosenFile();

        // A file that could not be written must not look saved.
        if (! FileMan::writeFile (file, bytes) && safeThis->setup.getKeyboard() != nullptr)
            safeThis->setup.getKeyboard()->setStatusText ("Could not write " + file.getFileName());
    });
}

// Without a page there is no button, and the menu opens with a null target.
juce::Component* MainComp::bankPageButton (bool presets) const
{
    auto* page = bankPage.getPage();

    if (page == nullptr)
        return nullptr;

    return presets ? page->presetsButton.get() : page->fileButton.get();
}

// Nothing happens when no grid of that kind is shown.
void MainComp::refillBankGrid (bool combo)
{
    if (auto* grid = bankPage.shownGrid (combo))
        bankPage.getPage()->refill (*grid);
}

//==============================================================================
// Supporting functions.

void MainComp::sendCurrentProgram()
{
    // The current bytes, read as a program, become the link's current program.
    link.storeProgramAsCurrent (link.getVirBank().getCurrentAsProgram());
}

// toBank false pastes into the current program; the bank and slot are passed through either way.
void MainComp::pasteProgram (bool toBank, int bank, int slot)
{
    auto& virBank = link.getVirBank();
    const auto clip = virBank.getClipboard();

    // A clipboard without a whole layer would paste zeros over the program.
    if (! virBank.isClipboardValid() || clip.getSize() < (size_t) VirBank::partSize)
        return;

    link.storeProgram (toBank, bank, slot, clip);
}

void MainComp::pasteCombo (bool toBank, int slot)
{
    auto& virBank = link.getVirBank();
    const auto clip = virBank.getClipboard();

    // A combo paste needs exactly one host program's bytes, since it is converted from that form.
    if (! virBank.isClipboardValid() || clip.getSize() != (size_t) VirBank::programSize)
        return;

    link.storeCombo (toBank, slot, MainMenus::comboFromHostProgram (clip));
}

// A bank out of range reports false at once, without browsing. A load counts only when a file was
// found and gave at least one dump, and onDone is not called once this component has gone.
void MainComp::loadProgramBankFromFile (int bank, std::function<void (bool)> onDone)
{
    if (! isBank (bank))
    {
        if (onDone)
            onDone (false);

        return;
    }

    juce::Component::SafePointer<MainComp> safeThis (this);

    getFileMan().loadProgramBank ([safeThis, bank, onDone = std::move (onDone)] (bool found)
    {
        if (safeThis == nullptr)
            return;

        auto& files = safeThis->getFileMan();
        const auto loaded = found && files.getDumpCount() > 0;

        // The reader keeps at most 128 dumps, so a longer file ends at slot 127.
        if (loaded)
            safeThis->link.getProgramBank (bank).loadFromDumps (files.getFileBytes());

        if (onDone)
            onDone (loaded);
    });
}

void MainComp::loadComboBankFromFile (std::function<void (bool)> onDone)
{
    juce::Component::SafePointer<MainComp> safeThis (this);

    getFileMan().browse (FileMan::openMode, FileTypeCode::loadComboBank, {}, [safeThis, onDone = std::move (onDone)] (bool chosen)
    {
        if (safeThis == nullptr)
            return;

        auto& files = safeThis->getFileMan();
        // The && chain reads the file only when one was chosen, and a read that gave no dumps
        // counts as not loaded.
        const auto loaded = chosen && files.readComboBankFile (files.getChosenFile()) && files.getDumpCount() > 0;

        if (loaded)
            safeThis->link.getComboBank().loadFromDumps (files.getFileBytes());

        if (onDone)
            onDone (loaded);
    });
}

//==============================================================================
// The app bar's menus.

void MainComp::showProgramFileMenu()
{
    openMenu (MainMenus::programFileMenu (link.getVirBank().getPartName (0)), appBar->findButton (MainCmdId::fileMenu),
              [this] (int id) { programFileChosen (id); });
}

// Item 1 loads one program file into the current program, 2 saves the current program as an edit
// dump named after part 0, and 3 toggles the about panel unless the write window is up; other ids
// do nothing.
void MainComp::programFileChosen (int id)
{
    if (id == 1)
    {
        juce::Component::SafePointer<MainComp> safeThis (this);

        // The loaded record replaces the current program only when the file was read and held a
        // program.
        getFileMan().loadSingleProgram ([safeThis] (bool read)
        {
            if (safeThis != nullptr && read)
                if (auto* program = safeThis->getFileMan().getProgram())
                    safeThis->link.storeProgramAsCurrent (program->getRecord());
        });
    }
    else if (id == 2)
    {
        auto& virBank = link.getVirBank();
        DSI_Program program;
        saveToFile (FileTypeCode::saveProgram, virBank.getPartName (0), program.makeEditDump (virBank.getCurrentAsProgram()));
    }
    else if (id == 3)
    {
        if (! flags.writeWindowShown)
            showAbout (! flags.aboutShown, 0);
    }
}

void MainComp::showComboFileMenu()
{
    openMenu (MainMenus::comboFileMenu (link.getVirBank().getPartName (0)), appBar->findButton (MainCmdId::fileMenu),
              [this] (int id) { comboFileChosen (id); });
}

// The same as the program file menu, without the third item.
void MainComp::comboFileChosen (int id)
{
    if (id == 1)
    {
        juce::Component::SafePointer<MainComp> safeThis (this);

        getFileMan().loadSingleCombo ([safeThis] (bool read)
        {
            if (safeThis != nullptr && read)
                if (auto* combo = safeThis->getFileMan().getCombo())
                    safeThis->link.storeComboAsCurrent (combo->getRecord());
        });
    }
    else if (id == 2)
    {
        auto& virBank = link.getVirBank();
        DSI_Combo combo;
        saveToFile (FileTypeCode::saveCombo, virBank.getPartName (0), combo.makeEditDump (virBank.getCurrentAsCombo()));
    }
}

void MainComp::showProgramClipboardMenu()
{
    auto& virBank = link.getVirBank();
    openMenu (MainMenus::clipboardMenu (false, virBank.getPartName (0), virBank.isClipboardValid(), virBank.getClipboardName()),
              appBar->findButton (MainCmdId::clipboardMenu), [this] (int id) { programClipboardChosen (id); });
}

void MainComp::programClipboardChosen (int id)
{
    // Copy puts the whole current block on the clipboard; paste goes into the current program, not
    // into a bank slot.
    if (id == 1)
        link.getVirBank().setClipboard (link.getVirBank().getCurrent());
    else if (id == 2)
        pasteProgram (false, 0, 0);
}

void MainComp::showComboClipboardMenu()
{
    auto& virBank = link.getVirBank();
    openMenu (MainMenus::clipboardMenu (true, virBank.getPartName (0), virBank.isClipboardValid(), virBank.getClipboardName()),
              appBar->findButton (MainCmdId::clipboardMenu), [this] (int id) { comboClipboardChosen (id); });
}

void MainComp::comboClipboardChosen (int id)
{
    // Paste goes to the current combo; pasteCombo refuses a clipboard that is not one host program
    // long.
    if (id == 1)
        link.getVirBank().setClipboard (link.getVirBank().getCurrent());
    else if (id == 2)
        pasteCombo (false, 0);
}

void MainComp::showSendMenu()
{
    auto& virBank = link.getVirBank();
    // An out-of-range host index is clamped: -1 names program 0, and any index past the end names
    // the last program.
    const auto slot = juce::jlimit (0, VirBank::numPrograms - 1, link.getHostProgramIndex());
    openMenu (MainMenus::sendMenu (virBank.getPartName (0), virBank.getProgramName (slot)),
              appBar->findButton (MainCmdId::sendMenu), [this] (int id) { sendChosen (id); });
}

// Item 1 sends the current combo or program and item 2 loads the host program, and either one is
// then transmitted as well; any other id returns before anything is sent.
void MainComp::sendChosen (int id)
{
    if (id == 1)
    {
        if (link.getMode() == SynthMode::combo)
            link.storeComboAsCurrent (link.getVirBank().getCurrentAsCombo());
        else
            sendCurrentProgram();
    }
    else if (id == 2)
    {
        link.loadHostProgram();
    }
    else
    {
        return;
    }

    transmitCurrentSound();
}

// "Send" puts the sound into the synthesizer's edit buffer too, so what the musician
// hears is what the editor shows; nothing is stored in a slot of the synthesizer.
void MainComp::transmitCurrentSound()
{
    auto* ports = link.getPorts();

    // With no ports or no open output nothing is sent, and no message says so.
    if (ports == nullptr || ! link.isOutputOpen())
        return;

    auto& virBank = link.getVirBank();
    const auto dump = link.getMode() == SynthMode::combo
                          ? DSI_Combo().makeEditDump (virBank.getCurrentAsCombo())
                          : DSI_Program().makeEditDump (virBank.getCurrentAsProgram());

    ports->sendSysex (dump.getData(), dump.getSize());
}

void MainComp::showChannelMenu()
{
    openMenu (MainMenus::channelMenu(), &appBar->getChannelLabel(), [this] (int id) { channelChosen (id); });
}

// Channels outside 1 to 16 are ignored. A valid one is stored in the link and in settings byte 6,
// and the settings are saved before the label changes.
void MainComp::channelChosen (int channel)
{
    if (channel < 1 || channel > 16)
        return;

    link.setBaseChannel (channel);
    link.setSettingByte (6, (uint8_t) channel);
    link.loadSaveSettings (MidiCntrState::saveSettings);

    appBar->getChannelLabel().setText ("Chan: " + juce::String (channel));

    // In multi mode the parts play on the channels from the base channel up, and the
    // part buttons and the big part label name them.
    if (link.isMulti())
    {
        tabs = MainCompRules::partTabs (link.getMode(), true, channel, tabs);
        showPartTabs();

        partLabelText = MainCompRules::partLabel (link.getLayerBase(), link.getMode(), true, channel);
        editorPanel->partLabel.setText (partLabelText);
    }
}

//==============================================================================
// The LCD's selection menus.

void MainComp::showProgramSelectMenu()
{
    // Titles come from all four banks, and the names from the part's bank clamped to 0 to 3, while
    // the unclamped bank goes to the menu.
    const auto partBank = link.getBankOfPart (link.getCurrentPart());
    std::array<juce::String, 4> titles;

    for (int b = 0; b < 4; ++b)
        titles[(size_t) b] = link.getProgramBank (b).getTitle();

    juce::StringArray names;
    auto& bank = link.getProgramBank (juce::jlimit (0, 3, partBank));

    for (int n = 0; n < Bank_Program::numSlots; ++n)
        names.add (bank.getName (n));

    openMenu (MainMenus::programSelectMenu (titles, partBank, names), nullptr,
              [this] (int id) { programSelectChosen (id); });
}

// Ids from bankTitle up are bank titles and the rest are slots: bankTitle + 2 sets bank 2, and a
// slot id sets the program number. Either way the part's bank and program are then selected as
// they now stand.
void MainComp::programSelectChosen (int id)
{
    const auto part = link.getCurrentPart();
    const auto bank = id - MainMenus::Ids::bankTitle;
    const auto slot = id - MainMenus::Ids::slot;

    if (id >= MainMenus::Ids::bankTitle)
    {
        if (! isBank (bank))
            return;

        // A bank title keeps the part's program number and selects it in that bank.
        link.setBankOfPart (part, bank);
    }
    else if (isSlot (slot))
    {
        link.setProgramOfPart (part, slot);
    }
    else
    {
        return;
    }

    link.selectProgram (link.getBankOfPart (part), link.getProgramOfPart (part), true);
}

void MainComp::showComboSelectMenu()
{
    auto& combos = link.getComboBank();
    juce::StringArray names;

    for (int n = 0; n < Bank_Combo::numSlots; ++n)
        names.add (combos.getName (n));

    openMenu (MainMenus::comboSelectMenu (combos.getTitle(), names), nullptr,
              [this] (int id) { comboSelectChosen (id); });
}

// Ids below bankTitle are slots and become the current combo; bankTitle itself reselects the
// current combo, and higher ids are ignored. The selection always uses bank 0.
void MainComp::comboSelectChosen (int id)
{
    if (id < MainMenus::Ids::bankTitle)
    {
        const auto slot = id - MainMenus::Ids::slot;

        if (! isSlot (slot))
            return;

        link.setCurrentCombo (slot);
    }
    else if (id != MainMenus::Ids::bankTitle)
    {
        return;
    }

    link.selectProgram (0, link.getCurrentCombo(), true);
}

//==============================================================================
// The bank page's slot menus.

void MainComp::showProgramEditMenu (int bank, int slot)
{
    // The bank and slot are checked when the menu opens and again when an item is chosen.
    if (! isBank (bank) || ! isSlot (slot))
        return;

    auto& virBank = link.getVirBank();
    openMenu (MainMenus::slotEditMenu (false, link.getProgramBank (bank).getName (slot),
                                       virBank.isClipboardValid(), virBank.getClipboardName()),
              nullptr, [this, bank, slot] (int id) { programEditChosen (bank, slot, id); });
}

// Item 1 copies the row's block, 2 pastes into the row, 3 saves its edit dump, and 4 loads one
// program file into it.
void MainComp::programEditChosen (int bank, int slot, int id)
{
    if (! isBank (bank) || ! isSlot (slot))
        return;

    auto& programs = link.getProgramBank (bank);

    switch (id)
    {
        case 1:
            // The row's own record, whichever program is current.
            link.getVirBank().setClipboard (programs.getProgramBlock (slot));
            break;

        case 2:
            pasteProgram (true, bank, slot);
            break;

        case 3:
            // The dump is made from the row's own slot and named after it.
            saveToFile (FileTypeCode::saveProgram, programs.getName (slot), programs.makeEditDump (slot));
            break;

        case 4:
        {
            juce::Component::SafePointer<MainComp> safeThis (this);

            getFileMan().loadSingleProgram ([safeThis, bank, slot] (bool read)
            {
                if (safeThis == nullptr || ! read)
                    return;

                if (auto* program = safeThis->getFileMan().getProgram())
                {
                    auto& target = safeThis->link.getProgramBank (bank);
                    // The model slot changes first and the grid is refilled before the record is
                    // sent to the synthesizer's bank.
                    target.setProgram (slot, program->getRecord());
                    safeThis->refillBankGrid (false);
                    safeThis->link.storeProgramInBank (bank, slot, target.getProgram (slot));
                }
            });
            break;
        }

        default:
            break;
    }
}

void MainComp::showComboEditMenu (int slot)
{
    if (! isSlot (slot))
        return;

    auto& virBank = link.getVirBank();
    openMenu (MainMenus::slotEditMenu (true, link.getComboBank().getName (slot),
                                       virBank.isClipboardValid(), virBank.getClipboardName()),
              nullptr, [this, slot] (int id) { comboEditChosen (slot, id); });
}

void MainComp::comboEditChosen (int slot, int id)
{
    if (! isSlot (slot))
        return;

    auto& combos = link.getComboBank();

    switch (id)
    {
        case 1:
            // As a host program, so it pastes back into a combo.
            link.getVirBank().setClipboard (MainMenus::comboAsHostProgram (combos.getCombo (slot)));
            break;

        case 2:
            pasteCombo (true, slot);
            break;

        case 3:
            // The saved file is the slot's dump from makeDump with false.
            saveToFile (FileTypeCode::saveCombo, combos.getName (slot), combos.makeDump (false, slot));
            break;

        case 4:
        {
            juce::Component::SafePointer<MainComp> safeThis (this);

            getFileMan().loadSingleCombo ([safeThis, slot] (bool read)
            {
                if (safeThis == nullptr || ! read)
                    return;

                if (auto* combo = safeThis->getFileMan().getCombo())
                {
                    auto& target = safeThis->link.getComboBank();
                    // As for programs, the model and the grid change before the record goes to the
                    // synthesizer.
                    target.setCombo (slot, combo->getRecord());
                    safeThis->refillBankGrid (true);
                    safeThis->link.storeComboInBank (slot, target.getCombo (slot));
                }
            });
            break;
        }

        default:
            break;
    }
}

//==============================================================================
// The category menus.

void MainComp::showProgramCategoryMenu (int context, int bank, int slot)
{
    // Neither category menu has a target component.
    openMenu (MainMenus::categoryMenu(), nullptr,
              [this, context, bank, slot] (int id) { programCategoryChosen (context, bank, slot, id); });
}

void MainComp::showComboCategoryMenu (int context, int slot)
{
    openMenu (MainMenus::categoryMenu(), nullptr,
              [this, context, slot] (int id) { comboCategoryChosen (context, slot, id); });
}

void MainComp::programCategoryChosen (int context, int bank, int slot, int id)
{
    categoryChosen (false, context, bank, slot, id);
}

void MainComp::comboCategoryChosen (int context, int slot, int id)
{
    // Combos are passed bank 0, which the combo paths never read.
    categoryChosen (true, context, 0, slot, id);
}

// The program and combo category menus differ only in which bank, grid and
// parameter they reach.
void MainComp::categoryChosen (bool combo, int context, int bank, int slot, int id)
{
    // An id that maps to no category gives a negative value and is ignored.
    const auto category = MainMenus::categoryOfId (id);

    if (category < 0)
        return;

    namespace C = MainMenus::Context;
    // The grid may be null, and each context that uses it checks first.
    auto* grid = bankPage.shownGrid (combo);

    switch (context)
    {
        case C::bankPageFilter:
            if (grid != nullptr)
            {
                // A filter narrows the shown grid to one category and updates the page's filter
                // buttons.
                if (combo)
                    grid->showCombos (VyrGrid::oneCategory, category);
                else
                    grid->showPrograms (VyrGrid::oneCategory, category);

                bankPage.getPage()->showFilterButtons();
            }
            break;

        case C::currentSound:
            // The change goes to the synthesizer and the editor; the LCD follows when the
            // parameter event comes back through parameterChanged.
            link.changeParameter (combo ? comboCategoryParameter : categoryParameter, category,
                                  MidiCntrState::ParameterRoute::toSynthAndEditor);
            break;

        case C::bankSlot:
        {
            // A combo needs only a valid slot; a program needs a valid bank as well.
            if ((! combo && ! isBank (bank)) || ! isSlot (slot))
                return;

            {
                // One change of one byte: no receive may land in the slot between.
                const juce::ScopedLock sl (link.getModelLock());

                if (combo)
                {
                    auto& combos = link.getComboBank();
                    auto record = combos.getCombo (slot);
                    // The record is copied, one byte is changed, and the record is written back
                    // while the lock is held.
                    record.bytes[ProgramData::categoryOffset] = (uint8_t) category;
                    combos.setCombo (slot, record);
                }
                else
                {
                    auto& programs = link.getProgramBank (bank);
                    auto record = programs.getProgram (slot);
                    record.bytes[ProgramData::categoryOffset] = (uint8_t) category;
                    programs.setProgram (slot, record);
                }
            }

            // The grid is repainted rather than refilled, since only one byte of a row changed.
            if (grid != nullptr)
                grid->repaint();
            break;
        }

        case C::writeWindowLcd:
        case C::writeWindowFilter:
            // Both write window contexts are handed on with the category.
            writeWindowCategoryChosen (context, category);
            break;

        default:
            break;
    }
}

//==============================================================================
// The bank page's file and factory menus.

void MainComp::showProgramBankMenu()
{
    // The file button is the menu's target.
    openMenu (MainMenus::programBankMenu(), bankPageButton (false), [this] (int id) { programBankChosen (id); });
}

void MainComp::programBankChosen (int id)
{
    namespace I = MainMenus::Ids;

    // Each id range starts at its base: loadProgramBank + 1 loads bank 1 and saveProgramBank + 1
    // saves it, while ids in neither range do nothing. The grid refills only after a load that
    // succeeded.
    if (isBank (id - I::loadProgramBank))
    {
        juce::Component::SafePointer<MainComp> safeThis (this);

        loadProgramBankFromFile (id - I::loadProgramBank, [safeThis] (bool loaded)
        {
            if (safeThis != nullptr && loaded)
                safeThis->refillBankGrid (false);
        });
    }
    else if (isBank (id - I::saveProgramBank))
    {
        const auto bank = id - I::saveProgramBank;
        saveToFile (FileTypeCode::saveProgramBank, "Program Bank " + MainMenus::bankLetter (bank),
                    ProgramBankFile::write (link.getProgramBank (bank).getData(), bank));
    }
}

void MainComp::showComboBankMenu()
{
    openMenu (MainMenus::comboBankMenu(), bankPageButton (false), [this] (int id) { comboBankChosen (id); });
}

void MainComp::comboBankChosen (int id)
{
    namespace I = MainMenus::Ids;

    // The three ids load, save or close the page; closing goes through the same banks toggle as
    // the app bar.
    if (id == I::loadComboBank)
    {
        juce::Component::SafePointer<MainComp> safeThis (this);

        loadComboBankFromFile ([safeThis] (bool loaded)
        {
            if (safeThis != nullptr && loaded)
                safeThis->refillBankGrid (true);
        });
    }
    else if (id == I::saveComboBank)
    {
        saveToFile (FileTypeCode::saveComboBank, "Combo Bank", ComboBankFile::write (link.getComboBank().getData()));
    }
    else if (id == I::closeBankPage)
    {
        runCommand (MainCmdId::banks);
    }
}

// The menu opens when no program grid is shown or when the shown one is in one-bank mode.
void MainComp::showProgramFactoryMenu()
{
    // Only over one whole bank: a category view mixes the banks.
    if (auto* grid = bankPage.shownGrid (false))
        if (grid->programFilterMode != VyrGrid::oneBank)
            return;

    openMenu (MainMenus::programFactoryMenu (link.getBankOfPart (link.getCurrentPart())), bankPageButton (true),
              [this] (int id) { programFactoryChosen (id); });
}

void MainComp::programFactoryChosen (int id)
{
    namespace I = MainMenus::Ids;
    // The target is the current part's bank, not the bank on show; an out-of-range part bank does
    // nothing.
    const auto partBank = link.getBankOfPart (link.getCurrentPart());

    if (! isBank (partBank))
        return;

    auto& bank = link.getProgramBank (partBank);

    // initialiseBank is tested before the factory range.
    if (id == I::initialiseBank)
        bank.initAll();
    else if (isBank (id - I::factoryBank))
        bank.loadFactory (id - I::factoryBank);   // into the part's bank, whichever factory bank it is
    else
        return;

    refillBankGrid (false);
}

void MainComp::showComboFactoryMenu()
{
    // As with programs, the menu is refused only when a combo grid is shown with a filter mode
    // other than 0.
    if (auto* grid = bankPage.shownGrid (true))
        if (grid->comboFilterMode != 0)
            return;

    openMenu (MainMenus::comboFactoryMenu(), bankPageButton (true), [this] (int id) { comboFactoryChosen (id); });
}

void MainComp::comboFactoryChosen (int id)
{
    namespace I = MainMenus::Ids;
    auto& combos = link.getComboBank();

    // Ids other than these two leave the bank and the grid untouched.
    if (id == I::loadComboFactory)
        combos.loadFactory();
    else if (id == I::initialiseBank)
        combos.initAll();
    else
        return;

    refillBankGrid (true);
}
