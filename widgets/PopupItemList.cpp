/*
 * Holds an ordered tree of popup items. Each item has an id, text, tick, sub-items and an action.
 * find searches the tree by id, and choose runs the action it finds. toPopupMenu builds a JUCE
 * menu with the same ids, so the id the menu returns can go straight back to choose.
 */
#include "widgets/PopupItemList.h"

PopupItemList::PopupItemList (std::initializer_list<PopupItem> list)
    : items (list)
{
}

PopupItemList& PopupItemList::add (const juce::String& text, int id, Action action)
{
    return add (PopupItem::item (id, text, std::move (action)));
}

PopupItemList& PopupItemList::add (PopupItem item)
{
    items.push_back (std::move (item));
    return *this;
}

PopupItemList& PopupItemList::addSeparator()
{
    return add (PopupItem::separator());
}

int PopupItemList::size() const noexcept                                  { return (int) items.size(); }
bool PopupItemList::empty() const noexcept                                { return items.empty(); }
const PopupItem& PopupItemList::operator[] (int index) const              { return items[(std::size_t) index]; }
std::vector<PopupItem>::const_iterator PopupItemList::begin() const noexcept  { return items.begin(); }
std::vector<PopupItem>::const_iterator PopupItemList::end() const noexcept    { return items.end(); }

juce::StringArray PopupItemList::texts() const
{
    juce::StringArray result;

    for (const auto& i : items)
        result.add (i.text);

    return result;
}

juce::Array<int> PopupItemList::identifiers() const
{
    juce::Array<int> result;

    for (const auto& i : items)
        result.add (i.id);

    return result;
}

const PopupItem* PopupItemList::find (int id) const
{
    // Separators and submenu headers have id 0, so an id of zero or less names nothing to choose.
    if (id <= 0)
        return nullptr;

    for (const auto& i : items)
    {
        // Only an item with no sub-items can match. A submenu is searched before the items after
        // it, so among duplicate ids the first in that order wins.
        if (i.id == id && i.subItems.empty())
            return &i;

        if (const auto* inSubmenu = i.subItems.find (id))
            return inSubmenu;
    }

    return nullptr;
}

bool PopupItemList::choose (int id) const
{
    const auto* item = find (id);

    // An item added without an action counts as not chosen.
    if (item == nullptr || item->action == nullptr)
        return false;

    // A copy: the action may replace the list that holds it.
    const auto action = item->action;
    action();
    return true;
}

juce::PopupMenu PopupItemList::toPopupMenu (juce::LookAndFeel* look) const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (look);

    for (const auto& i : items)
    {
        // Sub-items are checked before isSeparator because a submenu's id is 0 too. A submenu with
        // an empty list therefore becomes a separator.
        if (! i.subItems.empty())
            menu.addSubMenu (i.text, i.subItems.toPopupMenu (look));
        else if (i.isSeparator())
            menu.addSeparator();
        else
            menu.addItem (i.id, i.text, true, i.ticked);
    }

    return menu;
}

//==============================================================================
PopupItem PopupItem::item (int id, const juce::String& text, PopupItemList::Action action, bool ticked)
{
    return { id, text, ticked, {}, std::move (action) };
}

PopupItem PopupItem::submenu (const juce::String& text, PopupItemList subItems)
{
    // The header's id is 0, so only its sub-items can be found or chosen.
    return { 0, text, false, std::move (subItems), {} };
}
