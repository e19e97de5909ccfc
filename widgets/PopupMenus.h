#pragma once

#include "widgets/PopupItemList.h"

#include <functional>

// What shows a popup menu: the list, where it opens (at the mouse when target is
// null) and who gets the chosen id, or 0 when it was dismissed. The real one is
// showPopup; a test puts its own where an owner offers the seam.
using PopupPresenter = std::function<void (const PopupItemList& items, juce::Component* target,
                                           std::function<void (int)> onChosen)>;

// The one way the plug-in shows a popup menu: the list's menu in the popup look at
// target (at the mouse when target is null), the chosen id, or 0 when the menu is
// dismissed, handed to onChosen on the message thread. It returns at once and never
// runs a modal loop; a list with nothing to choose answers 0 at once. onChosen may
// run after target has gone: guard it with a SafePointer.
void showPopup (const PopupItemList& items, juce::Component* target, std::function<void (int)> onChosen);

// The 128 note names, item i + 1 for note i.
PopupItemList notePopupItems();

// The note of a note menu's result: 0..127, or -1 when the menu was dismissed.
int noteFromPopupResult (int result) noexcept;

// Shows the note menu at target and hands the chosen note 0..127, or -1 when the
// menu is dismissed, to onChosen.
void notePopup (juce::Component* target, std::function<void (int)> onChosen);
