#pragma once

#include "core/model/SoundRecords.h"
#include "widgets/PopupMenus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <vector>

// The lists whose entries follow a table (the category list, the selection lists,
// the factory list), built from plain values and the choice
// each entry hands on, so each list can be checked without opening anything; the ids
// the menus' items carry; and the byte layouts the menus' commands copy and save.
namespace MainMenus
{
    // An item with an id, a separator (id 0, no sub-items) or a submenu (id 0 with
    // sub-items): the items every popup menu of the plug-in is made of.
    using Item = PopupItem;
    using List = PopupItemList;

    // The ids of the menus whose numbers the handlers test.
    namespace Ids
    {
        constexpr int bankTitle = 100000;           // + bank, in the selection menus
        constexpr int slot = 1000;                  // + slot, in the selection menus
        constexpr int loadProgramBank = 100;        // + bank, in the program bank menu
        constexpr int saveProgramBank = 200;        // + bank
        constexpr int loadComboBank = 10, saveComboBank = 11, closeBankPage = 400;
        constexpr int factoryBank = 100;            // + factory bank, in the program factory menu
        constexpr int initialiseBank = 99, loadComboFactory = 88;
    }

    // The category menu's contexts: who opened it and what the choice changes.
    namespace Context
    {
        constexpr int bankPageFilter = 86;          // the bank page's grid shows the category
        constexpr int currentSound = 87;            // the current program's category byte
        constexpr int bankSlot = 88;                // a bank slot's category byte
        constexpr int writeWindowLcd = 89;          // the write window's LCD
        constexpr int writeWindowFilter = 90;       // the write window's grid shows the category
    }

    // "A".."D" for bank 0..3.
    juce::String bankLetter (int bank);

    // What choosing an entry of one of the lists below does with that entry's number.
    using Choice = std::function<void (int)>;

    // Every category the synthesizer knows, id = category + 1; choosing one hands
    // onCategory the category.
    List categoryMenu (Choice onCategory = {});
    // The four bank titles (the part's ticked) and the slots of its bank; choosing one
    // hands its bank or slot number on.
    List programSelectMenu (const std::array<juce::String, 4>& bankTitles, int partBank, const juce::StringArray& slotNames,
                            Choice onBank = {}, Choice onSlot = {});
    List comboSelectMenu (const juce::String& bankTitle, const juce::StringArray& slotNames,
                          List::Action onTitle = {}, Choice onSlot = {});
    // A submenu of the four factory banks, then "Initialize Program Bank" of the part's bank.
    List programFactoryMenu (int partBank, Choice onFactoryBank = {}, List::Action onInitialise = {});

    // The category a category menu's id chooses, or -1 for none.
    int categoryOfId (int id) noexcept;

    //==============================================================================
    constexpr std::size_t hostProgramSize = 1000;

    // What the clipboard holds for a combo: the 1000-byte host program layout, part k
    // at 200 k taken from the combo's part k at 256 k.
    juce::MemoryBlock comboAsHostProgram (const ComboData& combo);
    // The combo a 1000-byte clipboard pastes as: part k from bytes 200 k..200 k + 199,
    // the rest of each 256-byte part 0.
    ComboData comboFromHostProgram (const juce::MemoryBlock& record);
}
