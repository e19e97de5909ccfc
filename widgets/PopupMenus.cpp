#include "widgets/PopupMenus.h"
#include "widgets/XQueueWatch.h"

#include "core/tables/KeyPlayClass.h"
#include "core/tables/PopupLook.h"

#include <memory>

void showPopup (const PopupItemList& items, juce::Component* target, std::function<void (int)> onChosen)
{
    // The look must outlive the menu's windows, which JUCE deletes before it calls
    // back: the callback owns it.
    std::shared_ptr<juce::LookAndFeel> look = makePopupLookAndFeel();
    auto menu = items.toPopupMenu (look.get());

    // A menu without an item opens no window, and JUCE would never call back.
    if (menu.getNumItems() == 0)
    {
        if (onChosen != nullptr)
            onChosen (0);

        return;
    }

    auto options = juce::PopupMenu::Options();
    options = target != nullptr ? options.withTargetComponent (target) : options.withMousePosition();

    // The menu's windows are open until JUCE calls back, which then lets go of this.
    auto windowOpen = std::make_shared<XQueueWatch::WindowOpen>();

    menu.showMenuAsync (options, [look, windowOpen, onChosen = std::move (onChosen)] (int result)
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
