#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// The items of a menu in order: a text and an identifier each. An identifier of 0
// or less stands for a separator.
struct PopupItemList
{
    juce::StringArray texts;
    juce::Array<int> identifiers;

    void add (const juce::String& text, int identifier)  { texts.add (text); identifiers.add (identifier); }
    void addSeparator()                                  { add ({}, 0); }
    int size() const noexcept                            { return juce::jmin (texts.size(), identifiers.size()); }
};

// The look every menu of the plug-in has: white text on black, a mid-grey highlight.
// Whoever gives it to a menu keeps it alive until that menu has closed.
std::unique_ptr<juce::LookAndFeel> makePopupLookAndFeel();

// The menu of an item list: an item for each positive identifier, a separator for
// each other, in list order.
juce::PopupMenu buildPopupMenu (const PopupItemList& items);

// Shows the list's menu in the popup look at target (at the mouse when target is
// null) and hands the chosen identifier, or 0 when the menu is dismissed, to
// onChosen on the message thread. It returns at once; the menu never runs a modal
// loop. onChosen may run after target has gone: guard it with a SafePointer.
void showPopup (const PopupItemList& items, juce::Component* target, std::function<void (int)> onChosen);

// The 128 note names, item i + 1 for note i.
PopupItemList notePopupItems();

// The note of a note menu's result: 0..127, or -1 when the menu was dismissed.
int noteFromPopupResult (int result) noexcept;

// Shows the note menu at target and hands the chosen note 0..127, or -1 when the
// menu is dismissed, to onChosen.
void notePopup (juce::Component* target, std::function<void (int)> onChosen);
