#pragma once

#include "ui/MainMenus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MainComp;
class MainCompBank;
class MainCompSetup;
class MainCompTransfers;
class MainCompWrite;
class MidiCntrState;
class FileMan;
enum class FileTypeCode : int;

// The main component's popup menus: the app bar's file, clipboard, send and channel
// menus, the LCD's selection and category menus, the bank page's slot, file and
// factory menus. Each list is built here with what each item does, so a chosen id
// runs its item's action and a new item is one line; a handler given an id (as a
// command would) builds the same list and runs the same item. File dialogs go through
// getFileMan().
class MainCompMenus
{
public:
    // The editor's other controllers that items reach: the bank page's grids and
    // buttons, the keyboard strip's status, the write window's category, the transfers.
    struct Controllers
    {
        MainCompBank& bank;
        MainCompSetup& setup;
        MainCompWrite& write;
        MainCompTransfers& transfers;
    };

    // channelShown: the part buttons and the big part label follow a new base channel.
    MainCompMenus (MainComp& editor, MidiCntrState& link, Controllers controllers,
                   std::function<void (int channel)> channelShown);
    ~MainCompMenus();

    // Which menu a show call opens, for a test's opener.
    enum class Menu
    {
        programFile, comboFile, programClipboard, comboClipboard, send, channel,
        programSelect, comboSelect, programCategory, comboCategory,
        programBank, comboBank, programFactory, comboFactory, programEdit, comboEdit, transfer
    };

    // A menu a show call would open: which, and the category context, bank and slot
    // it was opened for (0 where the menu has none).
    struct Request
    {
        Menu menu;
        int context = 0, bank = 0, slot = 0;
    };

    void showProgramFile();
    void showComboFile();
    void showProgramClipboard();
    void showComboClipboard();
    void showSend();
    void showChannel();
    void showProgramSelect();
    void showComboSelect();
    void showProgramEdit (int bank, int slot);
    void showComboEdit (int slot);
    void showProgramCategory (int context, int bank, int slot);
    void showComboCategory (int context, int slot);
    void showProgramBank();
    void showComboBank();
    void showProgramFactory();
    void showComboFactory();
    // The bank page's "MIDI" menu: the transfers it starts are the editor's.
    void showTransfer (juce::Component* target);

    // The lists as the show calls open them, each item with what it does.
    MainMenus::List programFile();
    MainMenus::List comboFile();
    MainMenus::List clipboard (bool combo);
    MainMenus::List send();
    MainMenus::List channel()                           { return channelMenu (this); }
    MainMenus::List programSelectMenu();
    MainMenus::List comboSelectMenu();
    // Empty for a bank or slot that does not exist.
    MainMenus::List programEdit (int bank, int slot);
    MainMenus::List comboEdit (int slot);
    MainMenus::List categoryMenu (bool combo, int context, int bank, int slot);
    MainMenus::List programBank()                       { return programBankMenu (this); }
    MainMenus::List comboBank()                         { return comboBankMenu (this); }
    MainMenus::List programFactoryMenu();
    MainMenus::List comboFactory()                      { return comboFactoryMenu (this); }

    // The same lists from plain values. Each item does what it says in the lists of
    // menus; without menus the list is only read.
    static MainMenus::List programFileMenu (const juce::String& partName, MainCompMenus* menus = nullptr);
    static MainMenus::List comboFileMenu (const juce::String& partName, MainCompMenus* menus = nullptr);
    // "Paste " carries the clipboard's name only while the clipboard holds a record.
    static MainMenus::List clipboardMenu (bool combo, const juce::String& partName, bool clipboardValid,
                                          const juce::String& clipboardName, MainCompMenus* menus = nullptr);
    static MainMenus::List sendMenu (const juce::String& partName, const juce::String& hostSlotName, MainCompMenus* menus = nullptr);
    static MainMenus::List channelMenu (MainCompMenus* menus = nullptr);
    // A bank slot's menu (bank and slot name the slot; a combo's bank is 0).
    static MainMenus::List slotEditMenu (bool combo, const juce::String& slotName, bool clipboardValid, const juce::String& clipboardName,
                                         int bank = 0, int slot = 0, MainCompMenus* menus = nullptr);
    static MainMenus::List programBankMenu (MainCompMenus* menus = nullptr);
    static MainMenus::List comboBankMenu (MainCompMenus* menus = nullptr);
    static MainMenus::List comboFactoryMenu (MainCompMenus* menus = nullptr);

    // Opens items at target (at the mouse when null); the chosen item's action runs
    // after the menu has closed, and a dismissed menu runs nothing.
    void open (const MainMenus::List& items, juce::Component* target);
    // The same for a list whose ids a handler reads (the transfer menu's table).
    void open (const MainMenus::List& items, juce::Component* target, std::function<void (int)> handler);

    // "Send" puts the sound into the synthesizer's edit buffer too.
    void transmitCurrentSound();
    void sendCurrentProgram();
    void pasteProgram (bool toBank, int bank, int slot);
    void pasteCombo (bool toBank, int slot);
    void loadProgramBankFromFile (int bank, std::function<void (bool)> onDone);
    void loadComboBankFromFile (std::function<void (bool)> onDone);

    FileMan& getFileMan();

    // Where menus open: the real popup menu unless a test puts its own here.
    PopupPresenter presenter;
    // When a test sets it, a show call only reports which menu it would open, and
    // for what, and opens nothing.
    std::function<void (const Request&)> opener;

private:
    MainComp& editor;
    MidiCntrState& link;
    Controllers controllers;
    std::function<void (int)> channelShown;
    std::unique_ptr<FileMan> fileMan;

    // True when the opener took the call.
    bool openedByTest (Request request);
    void chooseChannel (int channel);
    void chooseCategory (bool combo, int context, int bank, int slot, int category);
    // A single program or combo file: into the current sound, or into a bank slot.
    void loadSingleAsCurrent (bool combo);
    void loadSingleIntoSlot (bool combo, int bank, int slot);
    // The current program or combo into a file the musician chooses.
    void saveCurrent (bool combo);
    void saveToFile (FileTypeCode fileType, const juce::String& suggestedName, juce::MemoryBlock bytes);
    // Where the bank page's menus open: its "FILE" or its "PRESETS".
    juce::Component* bankPageButton (bool presets) const;
    void refillBankGrid (bool combo);

    JUCE_DECLARE_NON_COPYABLE (MainCompMenus)
};
