/*
 * Builds menus from item lists and shows them asynchronously in the popup look. The callback's
 * capture holds the look until the result arrives. The note menu offsets each note by one so that
 * no note takes identifier 0.
 */
#include "core/tables/PopupMenus.h"
#include "core/tables/KeyPlayClass.h"

std::unique_ptr<juce::LookAndFeel> makePopupLookAndFeel()
{
    auto look = std::make_unique<juce::LookAndFeel_V2>();
    look->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff000000));
    look->setColour (juce::PopupMenu::textColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::headerTextColourId, juce::Colour (0xffffffff));
    look->setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff808080));
    look->setColour (juce::PopupMenu::highlightedTextColourId, juce::Colour (0xffffffff));
    return look;
}

juce::PopupMenu buildPopupMenu (const PopupItemList& items)
{
    juce::PopupMenu menu;

    // size() is the shorter of the two arrays, so lists of unequal length are never indexed past
    // their end.
    for (int i = 0; i < items.size(); ++i)
    {
        // The text of a separator entry is ignored.
        if (const auto id = items.identifiers.getUnchecked (i); id > 0)
            menu.addItem (id, items.texts[i]);
        else
            menu.addSeparator();
    }

    return menu;
}

void showPopup (const PopupItemList& items, juce::Component* target, std::function<void (int)> onChosen)
{
    auto menu = buildPopupMenu (items);

    // A menu without an item opens no window, and JUCE would never call back.
    if (menu.getNumItems() == 0)
    {
        // Here onChosen runs before showPopup returns, not later on the message loop.
        if (onChosen != nullptr)
            onChosen (0);

        return;
    }

    // The look must outlive the menu's window, which JUCE deletes before it calls
    // back; the callback owns it.
    std::shared_ptr<juce::LookAndFeel> look = makePopupLookAndFeel();
    menu.setLookAndFeel (look.get());

    auto options = juce::PopupMenu::Options();
    options = target != nullptr ? options.withTargetComponent (target) : options.withMousePosition();

    // Copying the shared pointer into the callback keeps the look alive until the result arrives.
    menu.showMenuAsync (options, [look, onChosen = std::move (onChosen)] (int result)
    {
        if (onChosen != nullptr)
            onChosen (result);
    });
}

PopupItemList notePopupItems()
{
    PopupItemList items;

    for (int note = 0; note < 128; ++note)
        items.add (KeyPlayClass::getNoteName (note), note + 1);

    return items;
}

int noteFromPopupResult (int result) noexcept
{
    // Result 1 gives note 0 and 128 gives 127; 0 or anything outside 1..128 gives -1.
    return result >= 1 && result <= 128 ? result - 1 : -1;
}

void notePopup (juce::Component* target, std::function<void (int)> onChosen)
{
    showPopup (notePopupItems(), target, [onChosen = std::move (onChosen)] (int result)
    {
        if (onChosen != nullptr)
            onChosen (noteFromPopupResult (result));
    });
}
