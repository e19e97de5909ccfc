/*
 * Tests the popup helpers. PopupItemList builds a juce::PopupMenu, showPopup calls its callback
 * with the chosen id, notePopupItems and noteFromPopupResult give a 128-note menu and map its
 * result back, and choose runs the action stored with an item, searching submenus too. entriesOf
 * walks a built menu with MenuItemIterator so items can be compared in order.
 */
#include <gtest/gtest.h>

#include "widgets/PopupMenus.h"

#include <vector>

namespace
{
struct MenuEntry { int id; juce::String text; bool separator; };

std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        entries.push_back ({ item.itemID, item.text, item.isSeparator });
    }

    return entries;
}
}

TEST (Popups, ItemListBuildsItemsAndSeparatorsInOrder)
{
    PopupItemList list;
    // add with an id of zero or below puts a separator in place of the item, so the two ignored
    // texts become the separators at entries 1 and 3.
    list.add ("Load Preset", 11);
    list.add ("ignored", 0);
    list.add ("Save Preset", 10);
    list.add ("also ignored", -3);

    const auto entries = entriesOf (list.toPopupMenu());
    ASSERT_EQ (entries.size(), 4u);
    EXPECT_EQ (entries[0].id, 11);
    EXPECT_EQ (entries[0].text, "Load Preset");
    EXPECT_TRUE (entries[1].separator);
    EXPECT_EQ (entries[2].id, 10);
    EXPECT_EQ (entries[2].text, "Save Preset");
    EXPECT_TRUE (entries[3].separator);
}

TEST (Popups, AMenuWithNothingToChooseAnswersDismissedAtOnce)
{
    PopupItemList onlySeparators;
    onlySeparators.addSeparator();

    int chosen = -99;
    // With no item to pick, showPopup calls back with 0, the dismissed result, before it returns;
    // no parent component is given.
    showPopup (onlySeparators, nullptr, [&chosen] (int id) { chosen = id; });
    EXPECT_EQ (chosen, 0);
}

TEST (Popups, NoteMenuNamesEveryNoteAndMapsItsResult)
{
    const auto items = notePopupItems();
    ASSERT_EQ (items.size(), 128);

    // Notes are named from C0, so note 60 is C5 and note 127 is G10; each item's id is mapped back
    // through noteFromPopupResult rather than taken as the index.
    const auto c5 = items.texts().indexOf ("C5");
    ASSERT_EQ (c5, 60);
    EXPECT_EQ (noteFromPopupResult (items.identifiers()[c5]), 60);

    EXPECT_EQ (items.texts()[0], "C0");
    EXPECT_EQ (noteFromPopupResult (items.identifiers()[0]), 0);
    EXPECT_EQ (items.texts()[127], "G10");
    EXPECT_EQ (noteFromPopupResult (items.identifiers()[127]), 127);

    // Dismissed, or anything the menu cannot have answered.
    EXPECT_EQ (noteFromPopupResult (0), -1);
    EXPECT_EQ (noteFromPopupResult (129), -1);
    EXPECT_EQ (noteFromPopupResult (-5), -1);
}

// The chosen id runs the action its item carries, in a submenu too; a dismissed menu,
// an id no item has, a separator or an item without an action run nothing.
TEST (Popups, AChoiceRunsTheActionOfItsItemOnly)
{
    std::vector<juce::String> ran;
    const auto run = [&ran] (const char* what) { return [&ran, what] { ran.push_back (what); }; };

    const PopupItemList list {
        PopupItem::item (1, "One", run ("one")),
        PopupItem::separator(),
        PopupItem::submenu ("More", { PopupItem::item (100, "Hundred", run ("hundred"), true),
                                      PopupItem::item (101, "Hundred and one", run ("hundred and one")) }),
        PopupItem::item (7, "No action"),
    };

    struct Case { int id; bool runs; const char* expected; };
    const Case cases[] = {
        { 1, true, "one" },
        { 101, true, "hundred and one" },
        { 100, true, "hundred" },
        { 0, false, nullptr },
        { 7, false, nullptr },
        { 2, false, nullptr },
        { -1, false, nullptr },
    };

    for (const auto& c : cases)
    {
        ran.clear();
        // choose returns true only when an action ran, so 7 (an item without an action), 2 (no
        // item), 0 and -1 give false and run nothing.
        EXPECT_EQ (list.choose (c.id), c.runs) << c.id;
        EXPECT_EQ (ran, c.runs ? std::vector<juce::String> { c.expected } : std::vector<juce::String> {}) << c.id;
    }

    // find also reaches into submenus; the true passed with item 100 sets its tick.
    ASSERT_NE (list.find (100), nullptr);
    EXPECT_TRUE (list.find (100)->ticked);
    EXPECT_EQ (list.find (0), nullptr);
}
