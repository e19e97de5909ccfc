#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <vector>

struct PopupItem;

// The items of a popup menu in order, each carrying what choosing it does. A list is
// plain data: it can be read, compared and chosen from without opening anything, and
// the one way of showing it (showPopup) hands back the chosen id for choose().
class PopupItemList
{
public:
    using Action = std::function<void()>;

    PopupItemList() = default;
    PopupItemList (std::initializer_list<PopupItem> items);

    // An item; an id of 0 or less stands for a separator.
    PopupItemList& add (const juce::String& text, int id, Action action = {});
    PopupItemList& add (PopupItem item);
    PopupItemList& addSeparator();

    int size() const noexcept;
    bool empty() const noexcept;
    const PopupItem& operator[] (int index) const;
    std::vector<PopupItem>::const_iterator begin() const noexcept;
    std::vector<PopupItem>::const_iterator end() const noexcept;

    // The texts and ids of the items in order (a separator's are empty and 0).
    juce::StringArray texts() const;
    juce::Array<int> identifiers() const;

    // The item with this id, in a submenu too; null when there is none (0 is none).
    const PopupItem* find (int id) const;

    // Runs what the item with this id does: true when it had something to run. A
    // dismissed menu's 0 runs nothing.
    bool choose (int id) const;

    // The menu of the list: an item for each id, ticked where the item is, a
    // submenu for each item with sub-items, a separator for each other; all enabled.
    // The look, when given, goes to the submenus too.
    juce::PopupMenu toPopupMenu (juce::LookAndFeel* look = nullptr) const;

private:
    std::vector<PopupItem> items;
};

struct PopupItem
{
    int id = 0;
    juce::String text;
    bool ticked = false;
    PopupItemList subItems;
    PopupItemList::Action action;

    static PopupItem item (int id, const juce::String& text, PopupItemList::Action action = {}, bool ticked = false);
    static PopupItem separator()                { return {}; }
    static PopupItem submenu (const juce::String& text, PopupItemList subItems);

    bool isSeparator() const noexcept           { return id <= 0 && subItems.empty(); }
};
