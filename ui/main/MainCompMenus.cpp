/*
 * Builds and opens the editor's popup menus: the app bar's file, clipboard, send and channel
 * menus, the LCD's select menus, and the bank page's slot, category, file, factory and transfer
 * menus. Each showX first offers its Request to opener; when opener is set nothing else opens.
 * Otherwise showX builds a MainMenus::List and passes it to open, which uses presenter or
 * showPopup and delivers a choice only while the editor still exists. The static list builders
 * take a MainCompMenus pointer; with null they build lists whose items do nothing. File work goes
 * through a FileMan created on first use, and each asynchronous callback checks the editor first
 * and refills the shown bank grid after it changes bank data.
 */
#include "ui/main/MainCompMenus.h"

#include "core/files/ComboBankFile.h"
#include "core/files/ProgramBankFile.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/synthlink/MidiCntrState.h"
#include "librarian/FileMan.h"
#include "ui/MainComp.h"
#include "ui/bank/BankComp.h"
#include "ui/editor/AppBar.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/main/MainCompBank.h"
#include "ui/main/MainCompSetup.h"
#include "ui/main/MainCompTransfers.h"
#include "ui/main/MainCompWrite.h"
#include "widgets/VyrGrid.h"

namespace
{
    // A valid bank lies in 0 to numProgramBanks - 1.
    bool isMenuBank (int bank) noexcept   { return juce::isPositiveAndBelow (bank, MidiCntrState::numProgramBanks); }
    // Combo slots are checked against Bank_Program::numSlots too.
    bool isMenuSlot (int slot) noexcept   { return juce::isPositiveAndBelow (slot, Bank_Program::numSlots); }

    // The channel menu offers channels 1 to 16.
    constexpr int numChannels = 16;

    juce::String pasteText (bool clipboardValid, const juce::String& clipboardName)
    {
        // Without a valid clipboard the item reads just "Paste ", with no name.
        return clipboardValid ? "Paste " + clipboardName : juce::String ("Paste ");
    }

    // What an item does when its list belongs to menus; nothing in a list that is only read.
    template <typename Run>
    PopupItemList::Action on (MainCompMenus* menus, Run run)
    {
        // A null menus pointer yields an empty action, so the list can be built and read without
        // running anything.
        if (menus == nullptr)
            return {};

        // The action keeps the raw pointer, so it must run while that MainCompMenus exists.
        return [menus, run] { run (*menus); };
    }
}

MainCompMenus::MainCompMenus (MainComp& e, MidiCntrState& l, Controllers c, std::function<void (int)> onChannelShown)
    : editor (e), link (l), controllers (c), channelShown (std::move (onChannelShown))
{
}

MainCompMenus::~MainCompMenus() = default;

FileMan& MainCompMenus::getFileMan()
{
    // FileMan is created on first use and kept, because the asynchronous callbacks call getFileMan
    // again later.
    if (fileMan == nullptr)
        fileMan = std::make_unique<FileMan>();

    return *fileMan;
}

bool MainCompMenus::openedByTest (Request request)
{
    // With opener set, the request goes to it and the caller opens nothing.
    if (! opener)
        return false;

    opener (request);
    return true;
}

void MainCompMenus::open (const MainMenus::List& items, juce::Component* target)
{
    // The lambda holds its own copy of items, so choose still works after open has returned.
    open (items, target, [items] (int id) { items.choose (id); });
}

void MainCompMenus::open (const MainMenus::List& items, juce::Component* target, std::function<void (int)> handler)
{
    // The choice arrives after the menu has closed, when the editor may be gone.
    auto onChosen = [safeEditor = juce::Component::SafePointer<MainComp> (&editor), handler = std::move (handler)] (int id)
    {
        // A choice is dropped when the editor has been deleted or when the id is 0, which JUCE
        // popup menus report for a dismissal.
        if (safeEditor != nullptr && id != 0)
            handler (id);
    };

    // When presenter is set, it replaces showPopup as the way the menu appears.
    if (presenter)
        presenter (items, target, std::move (onChosen));
    else
        showPopup (items, target, std::move (onChosen));
}

void MainCompMenus::saveToFile (FileTypeCode fileType, const juce::String& suggestedName, juce::MemoryBlock bytes)
{
    auto& files = getFileMan();
    juce::Component::SafePointer<MainComp> safeEditor (&editor);

    // The bytes are moved into the callback and stay there until the file browser reports.
    files.browse (FileMan::saveMode, fileType, suggestedName, [this, safeEditor, bytes = std::move (bytes)] (bool chosen)
    {
        // Nothing is written when the editor is gone or no file was chosen.
        if (safeEditor == nullptr || ! chosen)
            return;

        const auto file = getFileMan().getChosenFile();

        // A file that could not be written must not look saved.
        if (! FileMan::writeFile (file, bytes) && controllers.setup.getKeyboard() != nullptr)
            controllers.setup.getKeyboard()->setStatusText ("Could not write " + file.getFileName());
    });
}

juce::Component* MainCompMenus::bankPageButton (bool presets) const
{
    // The anchor is null when the bank page does not exist.
    auto* page = controllers.bank.getPage();

    if (page == nullptr)
        return nullptr;

    // presets picks the presets button; otherwise the file button anchors the menu.
    return presets ? page->presetsButton.get() : page->fileButton.get();
}

void MainCompMenus::refillBankGrid (bool combo)
{
    auto& bankPage = controllers.bank;

    // Nothing is refilled unless the page is shown, because shownGrid returns null while it is
    // hidden.
    if (auto* grid = bankPage.shownGrid (combo))
        bankPage.getPage()->refill (*grid);
}

//==============================================================================
// Supporting functions.

void MainCompMenus::sendCurrentProgram()
{
    // The virtual bank's current data is stored again as the current program through the link.
    link.storeProgramAsCurrent (link.getVirBank().getCurrentAsProgram());
}

void MainCompMenus::pasteProgram (bool toBank, int bank, int slot)
{
    auto& virBank = link.getVirBank();
    // The clipboard is fetched once, so its validity check and its size check apply to the same
    // block.
    const auto clip = virBank.getClipboard();

    // A clipboard without a whole layer would paste zeros over the program.
    if (! virBank.isClipboardValid() || clip.getSize() < (size_t) VirBank::partSize)
        return;

    link.storeProgram (toBank, bank, slot, clip);
}

void MainCompMenus::pasteCombo (bool toBank, int slot)
{
    auto& virBank = link.getVirBank();
    const auto clip = virBank.getClipboard();

    // A combo pastes only from a block of exactly programSize bytes, the size that the slot menu's
    // copy of a combo produces through comboAsHostProgram.
    if (! virBank.isClipboardValid() || clip.getSize() != (size_t) VirBank::programSize)
        return;

    link.storeCombo (toBank, slot, MainMenus::comboFromHostProgram (clip));
}

void MainCompMenus::loadProgramBankFromFile (int bank, std::function<void (bool)> onDone)
{
    // An invalid bank reports false at once and opens no file browser.
    if (! isMenuBank (bank))
    {
        if (onDone)
            onDone (false);

        return;
    }

    juce::Component::SafePointer<MainComp> safeEditor (&editor);

    getFileMan().loadProgramBank ([this, safeEditor, bank, onDone = std::move (onDone)] (bool found)
    {
        if (safeEditor == nullptr)
            return;

        auto& files = getFileMan();
        // A load counts only when a file was found and it held at least one dump.
        const auto loaded = found && files.getDumpCount() > 0;

        // The reader keeps at most 128 dumps, so a longer file ends at slot 127.
        if (loaded)
            link.getProgramBank (bank).loadFromDumps (files.getFileBytes());

        if (onDone)
            onDone (loaded);
    });
}

void MainCompMenus::loadComboBankFromFile (std::function<void (bool)> onDone)
{
    juce::Component::SafePointer<MainComp> safeEditor (&editor);

    getFileMan().browse (FileMan::openMode, FileTypeCode::loadComboBank, {}, [this, safeEditor, onDone = std::move (onDone)] (bool chosen)
    {
        if (safeEditor == nullptr)
            return;

        auto& files = getFileMan();
        // A load counts only when a file was chosen, it was read as a combo bank, and it held at
        // least one dump.
        const auto loaded = chosen && files.readComboBankFile (files.getChosenFile()) && files.getDumpCount() > 0;

        if (loaded)
            link.getComboBank().loadFromDumps (files.getFileBytes());

        if (onDone)
            onDone (loaded);
    });
}

void MainCompMenus::loadSingleAsCurrent (bool combo)
{
    juce::Component::SafePointer<MainComp> safeEditor (&editor);

    auto onRead = [this, safeEditor, combo] (bool read)
    {
        // Nothing changes when the editor is gone or nothing was read.
        if (safeEditor == nullptr || ! read)
            return;

        if (combo)
        {
            // Nothing is stored when the FileMan holds no combo.
            if (auto* loaded = getFileMan().getCombo())
                link.storeComboAsCurrent (loaded->getRecord());
        }
        else if (auto* loaded = getFileMan().getProgram())
        {
            link.storeProgramAsCurrent (loaded->getRecord());
        }
    };

    if (combo)
        getFileMan().loadSingleCombo (std::move (onRead));
    else
        getFileMan().loadSingleProgram (std::move (onRead));
}

void MainCompMenus::saveCurrent (bool combo)
{
    auto& virBank = link.getVirBank();

    // The suggested file name is part 0's name, and the bytes are an edit dump of the current
    // sound.
    if (combo)
        saveToFile (FileTypeCode::saveCombo, virBank.getPartName (0), DSI_Combo().makeEditDump (virBank.getCurrentAsCombo()));
    else
        saveToFile (FileTypeCode::saveProgram, virBank.getPartName (0), DSI_Program().makeEditDump (virBank.getCurrentAsProgram()));
}

//==============================================================================
// The app bar's menus.

MainMenus::List MainCompMenus::programFileMenu (const juce::String& partName, MainCompMenus* menus)
{
    return {
        PopupItem::item (1, "Load Single Program", on (menus, [] (MainCompMenus& m) { m.loadSingleAsCurrent (false); })),
        PopupItem::item (2, "Save " + partName, on (menus, [] (MainCompMenus& m) { m.saveCurrent (false); })),
        PopupItem::separator(),
        PopupItem::item (3, "About", on (menus, [] (MainCompMenus& m)
        {
            // While the write window is shown, About does nothing. Otherwise it flips the about
            // page.
            if (! m.editor.pageFlags().writeWindowShown)
                m.editor.showAbout (! m.editor.pageFlags().aboutShown, 0);
        }))
    };
}

MainMenus::List MainCompMenus::programFile()
{
    return programFileMenu (link.getVirBank().getPartName (0), this);
}

void MainCompMenus::showProgramFile()
{
    if (! openedByTest ({ Menu::programFile }))
        open (programFile(), editor.getAppBar().findButton (MainCmdId::fileMenu));
}

MainMenus::List MainCompMenus::comboFileMenu (const juce::String& partName, MainCompMenus* menus)
{
    return {
        PopupItem::item (1, "Load Single Combo", on (menus, [] (MainCompMenus& m) { m.loadSingleAsCurrent (true); })),
        PopupItem::item (2, "Save " + partName, on (menus, [] (MainCompMenus& m) { m.saveCurrent (true); }))
    };
}

MainMenus::List MainCompMenus::comboFile()
{
    return comboFileMenu (link.getVirBank().getPartName (0), this);
}

void MainCompMenus::showComboFile()
{
    if (! openedByTest ({ Menu::comboFile }))
        open (comboFile(), editor.getAppBar().findButton (MainCmdId::fileMenu));
}

MainMenus::List MainCompMenus::clipboardMenu (bool combo, const juce::String& partName, bool clipboardValid,
                                              const juce::String& clipboardName, MainCompMenus* menus)
{
    return {
        PopupItem::item (1, (combo ? "Copy Combo: " : "Copy Program: ") + partName,
                         on (menus, [] (MainCompMenus& m) { m.link.getVirBank().setClipboard (m.link.getVirBank().getCurrent()); })),
        PopupItem::item (2, pasteText (clipboardValid, clipboardName), on (menus, [combo] (MainCompMenus& m)
        {
            // The app bar's paste targets the current sound, not a bank slot.
            if (combo)
                m.pasteCombo (false, 0);
            else
                m.pasteProgram (false, 0, 0);
        }))
    };
}

MainMenus::List MainCompMenus::clipboard (bool combo)
{
    auto& virBank = link.getVirBank();
    return clipboardMenu (combo, virBank.getPartName (0), virBank.isClipboardValid(), virBank.getClipboardName(), this);
}

void MainCompMenus::showProgramClipboard()
{
    if (! openedByTest ({ Menu::programClipboard }))
        open (clipboard (false), editor.getAppBar().findButton (MainCmdId::clipboardMenu));
}

void MainCompMenus::showComboClipboard()
{
    if (! openedByTest ({ Menu::comboClipboard }))
        open (clipboard (true), editor.getAppBar().findButton (MainCmdId::clipboardMenu));
}

MainMenus::List MainCompMenus::sendMenu (const juce::String& partName, const juce::String& hostSlotName, MainCompMenus* menus)
{
    return {
        PopupItem::item (1, "Current Preset: " + partName, on (menus, [] (MainCompMenus& m)
        {
            // The current sound is stored as current, as a combo in combo mode and as a program
            // otherwise, and is then sent to the synthesizer.
            if (m.link.getMode() == SynthMode::combo)
                m.link.storeComboAsCurrent (m.link.getVirBank().getCurrentAsCombo());
            else
                m.sendCurrentProgram();

            m.transmitCurrentSound();
        })),
        PopupItem::item (2, "FX Bank Preset: " + hostSlotName, on (menus, [] (MainCompMenus& m)
        {
            // The host program is loaded, and the resulting current sound is then sent.
            m.link.loadHostProgram();
            m.transmitCurrentSound();
        }))
    };
}

MainMenus::List MainCompMenus::send()
{
    auto& virBank = link.getVirBank();
    // The host index is clamped so the item always names an existing slot.
    const auto hostSlot = juce::jlimit (0, VirBank::numPrograms - 1, link.getHostProgramIndex());
    return sendMenu (virBank.getPartName (0), virBank.getProgramName (hostSlot), this);
}

void MainCompMenus::showSend()
{
    if (! openedByTest ({ Menu::send }))
        open (send(), editor.getAppBar().findButton (MainCmdId::sendMenu));
}

// "Send" puts the sound into the synthesizer's edit buffer too, so what the musician
// hears is what the editor shows; nothing is stored in a slot of the synthesizer.
void MainCompMenus::transmitCurrentSound()
{
    auto* ports = link.getPorts();

    // Nothing is sent without ports or while the output is closed.
    if (ports == nullptr || ! link.isOutputOpen())
        return;

    auto& virBank = link.getVirBank();
    // The dump type follows the mode at the time of sending.
    const auto dump = link.getMode() == SynthMode::combo
                          ? DSI_Combo().makeEditDump (virBank.getCurrentAsCombo())
                          : DSI_Program().makeEditDump (virBank.getCurrentAsProgram());

    ports->sendSysex (dump.getData(), dump.getSize());
}

MainMenus::List MainCompMenus::channelMenu (MainCompMenus* menus)
{
    MainMenus::List items;

    // Item ids 1 to 16 equal the channel numbers, so id 0, which open treats as a dismissal, is
    // never used.
    for (int n = 1; n <= numChannels; ++n)
        items.add ("Channel " + juce::String (n), n, on (menus, [n] (MainCompMenus& m) { m.chooseChannel (n); }));

    return items;
}

void MainCompMenus::showChannel()
{
    if (! openedByTest ({ Menu::channel }))
        open (channelMenu (this), &editor.getAppBar().getChannelLabel());
}

void MainCompMenus::chooseChannel (int channel)
{
    // The channel goes to the link and into settings byte 6, and the settings are saved right
    // after.
    link.setBaseChannel (channel);
    link.setSettingByte (6, (uint8_t) channel);
    link.loadSaveSettings (MidiCntrState::saveSettings);

    // The app bar's label shows the new channel, and channelShown hears about it after that.
    editor.getAppBar().getChannelLabel().setText ("Chan: " + juce::String (channel));

    if (channelShown)
        channelShown (channel);
}

//==============================================================================
// The LCD's selection menus.

MainMenus::List MainCompMenus::programSelectMenu()
{
    // The bank index is read before the clamp below, and the raw value is what the menu receives.
    const auto partBank = link.getBankOfPart (link.getCurrentPart());
    std::array<juce::String, 4> titles;

    // The menu always offers four bank titles, banks 0 to 3.
    for (int b = 0; b < 4; ++b)
        titles[(size_t) b] = link.getProgramBank (b).getTitle();

    juce::StringArray names;
    // The names come from the part's bank clamped to 0 to 3, so an out-of-range index lists bank 0
    // or bank 3.
    auto& bank = link.getProgramBank (juce::jlimit (0, 3, partBank));

    for (int n = 0; n < Bank_Program::numSlots; ++n)
        names.add (bank.getName (n));

    // The part's bank and program are read again after the change. For example, choosing bank 2
    // while the part is on program 17 selects bank 2, program 17.
    const auto selectPartsProgram = [this]
    {
        const auto part = link.getCurrentPart();
        link.selectProgram (link.getBankOfPart (part), link.getProgramOfPart (part), true);
    };

    // A bank title keeps the part's program number and selects it in that bank.
    return MainMenus::programSelectMenu (titles, partBank, names,
                                         [this, selectPartsProgram] (int b) { link.setBankOfPart (link.getCurrentPart(), b); selectPartsProgram(); },
                                         [this, selectPartsProgram] (int n) { link.setProgramOfPart (link.getCurrentPart(), n); selectPartsProgram(); });
}

void MainCompMenus::showProgramSelect()
{
    if (! openedByTest ({ Menu::programSelect }))
        open (programSelectMenu(), nullptr);
}

MainMenus::List MainCompMenus::comboSelectMenu()
{
    auto& combos = link.getComboBank();
    juce::StringArray names;

    for (int n = 0; n < Bank_Combo::numSlots; ++n)
        names.add (combos.getName (n));

    // The title selects the current combo again. Choosing name n makes slot n current and selects
    // it in bank 0.
    return MainMenus::comboSelectMenu (combos.getTitle(), names,
                                       [this] { link.selectProgram (0, link.getCurrentCombo(), true); },
                                       [this] (int n)
                                       {
                                           link.setCurrentCombo (n);
                                           link.selectProgram (0, link.getCurrentCombo(), true);
                                       });
}

void MainCompMenus::showComboSelect()
{
    if (! openedByTest ({ Menu::comboSelect }))
        open (comboSelectMenu(), nullptr);
}

//==============================================================================
// The bank page's slot menus.

MainMenus::List MainCompMenus::slotEditMenu (bool combo, const juce::String& slotName, bool clipboardValid,
                                             const juce::String& clipboardName, int bank, int slot, MainCompMenus* menus)
{
    return {
        PopupItem::item (1, (combo ? "Copy Combo: " : "Copy Program: ") + slotName, on (menus, [combo, bank, slot] (MainCompMenus& m)
        {
            // A combo as a host program, so it pastes back into a combo; a program as
            // the row's own record, whichever program is current.
            m.link.getVirBank().setClipboard (combo ? MainMenus::comboAsHostProgram (m.link.getComboBank().getCombo (slot))
                                                    : m.link.getProgramBank (bank).getProgramBlock (slot));
        })),
        PopupItem::item (2, pasteText (clipboardValid, clipboardName), on (menus, [combo, bank, slot] (MainCompMenus& m)
        {
            if (combo)
                m.pasteCombo (true, slot);
            else
                m.pasteProgram (true, bank, slot);
        })),
        PopupItem::separator(),
        PopupItem::item (3, "Save " + slotName, on (menus, [combo, bank, slot] (MainCompMenus& m)
        {
            if (combo)
            {
                auto& combos = m.link.getComboBank();
                m.saveToFile (FileTypeCode::saveCombo, combos.getName (slot), combos.makeDump (false, slot));
            }
            else
            {
                auto& programs = m.link.getProgramBank (bank);
                m.saveToFile (FileTypeCode::saveProgram, programs.getName (slot), programs.makeEditDump (slot));
            }
        })),
        PopupItem::item (4, combo ? "Load Combo " : "Load Program ",
                         on (menus, [combo, bank, slot] (MainCompMenus& m) { m.loadSingleIntoSlot (combo, bank, slot); }))
    };
}

MainMenus::List MainCompMenus::programEdit (int bank, int slot)
{
    // An invalid bank or slot yields an empty list.
    if (! isMenuBank (bank) || ! isMenuSlot (slot))
        return {};

    auto& virBank = link.getVirBank();
    return slotEditMenu (false, link.getProgramBank (bank).getName (slot), virBank.isClipboardValid(),
                         virBank.getClipboardName(), bank, slot, this);
}

void MainCompMenus::showProgramEdit (int bank, int slot)
{
    // opener receives the request even for an invalid bank or slot; the real menu opens only for
    // valid ones.
    if (! openedByTest ({ Menu::programEdit, 0, bank, slot }) && isMenuBank (bank) && isMenuSlot (slot))
        open (programEdit (bank, slot), nullptr);
}

MainMenus::List MainCompMenus::comboEdit (int slot)
{
    if (! isMenuSlot (slot))
        return {};

    auto& virBank = link.getVirBank();
    return slotEditMenu (true, link.getComboBank().getName (slot), virBank.isClipboardValid(),
                         virBank.getClipboardName(), 0, slot, this);
}

void MainCompMenus::showComboEdit (int slot)
{
    // As with programs, opener receives the request first, and the menu opens only for a valid
    // slot.
    if (! openedByTest ({ Menu::comboEdit, 0, 0, slot }) && isMenuSlot (slot))
        open (comboEdit (slot), nullptr);
}

void MainCompMenus::loadSingleIntoSlot (bool combo, int bank, int slot)
{
    juce::Component::SafePointer<MainComp> safeEditor (&editor);

    auto onRead = [this, safeEditor, combo, bank, slot] (bool read)
    {
        if (safeEditor == nullptr || ! read)
            return;

        if (combo)
        {
            if (auto* loaded = getFileMan().getCombo())
            {
                auto& target = link.getComboBank();
                // The record goes into the bank data first, then the shown grid is refilled, and
                // the link stores the slot's record as it now reads.
                target.setCombo (slot, loaded->getRecord());
                refillBankGrid (true);
                link.storeComboInBank (slot, target.getCombo (slot));
            }
        }
        else if (auto* loaded = getFileMan().getProgram())
        {
            // A program goes the same way into the given bank and slot.
            auto& target = link.getProgramBank (bank);
            target.setProgram (slot, loaded->getRecord());
            refillBankGrid (false);
            link.storeProgramInBank (bank, slot, target.getProgram (slot));
        }
    };

    if (combo)
        getFileMan().loadSingleCombo (std::move (onRead));
    else
        getFileMan().loadSingleProgram (std::move (onRead));
}

//==============================================================================
// The category menus.

MainMenus::List MainCompMenus::categoryMenu (bool combo, int context, int bank, int slot)
{
    // The chosen category arrives with the combo flag, context, bank and slot captured when the
    // menu was built.
    return MainMenus::categoryMenu ([this, combo, context, bank, slot] (int category)
                                    { chooseCategory (combo, context, bank, slot, category); });
}

void MainCompMenus::showProgramCategory (int context, int bank, int slot)
{
    if (! openedByTest ({ Menu::programCategory, context, bank, slot }))
        open (categoryMenu (false, context, bank, slot), nullptr);
}

void MainCompMenus::showComboCategory (int context, int slot)
{
    if (! openedByTest ({ Menu::comboCategory, context, 0, slot }))
        open (categoryMenu (true, context, 0, slot), nullptr);
}

// The program and combo category menus differ only in which bank, grid and
// parameter they reach.
void MainCompMenus::chooseCategory (bool combo, int context, int bank, int slot, int category)
{
    namespace C = MainMenus::Context;
    auto& bankPage = controllers.bank;
    // grid is null whenever the page is hidden, so the filter and the repaint below are skipped.
    auto* grid = bankPage.shownGrid (combo);

    switch (context)
    {
        case C::bankPageFilter:
            if (grid != nullptr)
            {
                if (combo)
                    grid->showCombos (VyrGrid::oneCategory, category);
                else
                    grid->showPrograms (VyrGrid::oneCategory, category);

                // The page's filter buttons are updated to match the new category filter.
                bankPage.getPage()->showFilterButtons();
            }
            break;

        case C::currentSound:
        {
            // The category of the sound on show: layer A's, or the combo's own.
            const auto mode = combo ? SynthMode::combo : SynthMode::program;
            // For a program, the parameter is part 0's, which is layer A.
            link.changeParameter (ProgramParam::ofPart (0, mode, false, categoryControl)->paramIndex(), category,
                                  MidiCntrState::ParameterRoute::toSynthAndEditor);
            break;
        }

        case C::bankSlot:
        {
            // An invalid slot, or an invalid bank for a program, returns before any change and
            // without a repaint. For combos the bank is not checked.
            if ((! combo && ! isMenuBank (bank)) || ! isMenuSlot (slot))
                return;

            {
                // One change of one byte: no receive may land in the slot between.
                const juce::ScopedLock sl (link.getModelLock());

                if (combo)
                {
                    auto& combos = link.getComboBank();
                    auto record = combos.getCombo (slot);
                    // The record is copied, changed in one byte, and written back, all while the
                    // lock is held.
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

            // A repaint is enough to show the change, because only the category byte changed.
            if (grid != nullptr)
                grid->repaint();
            break;
        }

        case C::writeWindowLcd:
        case C::writeWindowFilter:
            // Both write-window contexts are passed on, together with the category.
            controllers.write.categoryChosen (context, category);
            break;

        default:
            break;
    }
}

//==============================================================================
// The bank page's file and factory menus.

MainMenus::List MainCompMenus::programBankMenu (MainCompMenus* menus)
{
    namespace I = MainMenus::Ids;
    MainMenus::List items;

    // Each bank gets its own id: loadProgramBank + b.
    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        items.add ("Load Program Bank To Bank " + MainMenus::bankLetter (b), I::loadProgramBank + b, on (menus, [b] (MainCompMenus& m)
        {
            juce::Component::SafePointer<MainComp> safeEditor (&m.editor);

            // m is captured by reference, so the callback refills the grid only while the editor
            // still exists.
            m.loadProgramBankFromFile (b, [&m, safeEditor] (bool loaded)
            {
                if (safeEditor != nullptr && loaded)
                    m.refillBankGrid (false);
            });
        }));

    items.addSeparator();

    // The save ids run from saveProgramBank + b, one per bank.
    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        items.add ("Save Program Bank " + MainMenus::bankLetter (b), I::saveProgramBank + b, on (menus, [b] (MainCompMenus& m)
        {
            // The file is written from the bank's data together with its bank number.
            m.saveToFile (FileTypeCode::saveProgramBank, "Program Bank " + MainMenus::bankLetter (b),
                          ProgramBankFile::write (m.link.getProgramBank (b).getData(), b));
        }));

    return items;
}

void MainCompMenus::showProgramBank()
{
    if (! openedByTest ({ Menu::programBank }))
        open (programBankMenu (this), bankPageButton (false));
}

MainMenus::List MainCompMenus::comboBankMenu (MainCompMenus* menus)
{
    namespace I = MainMenus::Ids;

    return {
        PopupItem::item (I::loadComboBank, "Load Combo Bank", on (menus, [] (MainCompMenus& m)
        {
            juce::Component::SafePointer<MainComp> safeEditor (&m.editor);

            m.loadComboBankFromFile ([&m, safeEditor] (bool loaded)
            {
                if (safeEditor != nullptr && loaded)
                    m.refillBankGrid (true);
            });
        })),
        PopupItem::item (I::saveComboBank, "Save Combo Bank", on (menus, [] (MainCompMenus& m)
        {
            // The file is written from the combo bank's data.
            m.saveToFile (FileTypeCode::saveComboBank, "Combo Bank", ComboBankFile::write (m.link.getComboBank().getData()));
        })),
        PopupItem::separator(),
        PopupItem::item (I::closeBankPage, "Close", on (menus, [] (MainCompMenus& m) { m.editor.runCommand (MainCmdId::banks); }))
    };
}

void MainCompMenus::showComboBank()
{
    // The combo bank menu is also anchored to the page's file button.
    if (! openedByTest ({ Menu::comboBank }))
        open (comboBankMenu (this), bankPageButton (false));
}

MainMenus::List MainCompMenus::programFactoryMenu()
{
    // The part's bank is read once, when the menu is built, not when an item is chosen.
    const auto partBank = link.getBankOfPart (link.getCurrentPart());

    // Into the part's bank, whichever factory bank it is.
    const auto intoPartsBank = [this, partBank] (std::function<void (Bank_Program&)> change)
    {
        // With an invalid part bank, neither item changes anything and the grid is not refilled.
        if (! isMenuBank (partBank))
            return;

        change (link.getProgramBank (partBank));
        refillBankGrid (false);
    };

    return MainMenus::programFactoryMenu (partBank,
                                          [intoPartsBank] (int factory) { intoPartsBank ([factory] (Bank_Program& b) { b.loadFactory (factory); }); },
                                          [intoPartsBank] { intoPartsBank ([] (Bank_Program& b) { b.initAll(); }); });
}

void MainCompMenus::showProgramFactory()
{
    if (openedByTest ({ Menu::programFactory }))
        return;

    // Only over one whole bank: a category view mixes the banks.
    if (auto* grid = controllers.bank.shownGrid (false))
        if (grid->programFilterMode != VyrGrid::oneBank)
            return;

    open (programFactoryMenu(), bankPageButton (true));
}

MainMenus::List MainCompMenus::comboFactoryMenu (MainCompMenus* menus)
{
    namespace I = MainMenus::Ids;

    return {
        PopupItem::item (I::loadComboFactory, "Load Factory Presets ",
                         on (menus, [] (MainCompMenus& m) { m.link.getComboBank().loadFactory(); m.refillBankGrid (true); })),
        PopupItem::item (I::initialiseBank, "Initialize Combo Bank",
                         on (menus, [] (MainCompMenus& m) { m.link.getComboBank().initAll(); m.refillBankGrid (true); }))
    };
}

void MainCompMenus::showComboFactory()
{
    if (openedByTest ({ Menu::comboFactory }))
        return;

    // Any combo filter mode other than 0 keeps the menu closed.
    if (auto* grid = controllers.bank.shownGrid (true))
        if (grid->comboFilterMode != 0)
            return;

    open (comboFactoryMenu (this), bankPageButton (true));
}

void MainCompMenus::showTransfer (juce::Component* target)
{
    // The transfer menu's choices go to controllers.transfers.menuChosen instead of the list's own
    // actions.
    if (! openedByTest ({ Menu::transfer }))
        open (MainCompTransfers::menu(), target, [this] (int id) { controllers.transfers.menuChosen (id); });
}
