#pragma once

#include "librarian/LibraryListeners.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The push button of the library window, its pages and dialogs: an image with a
// centred caption. A press reports at once (there is no release to wait for); the
// pointer entering and leaving it is reported too, so a page can show the button's
// description. Hiding a button is how a page disables it.
class LibBut : public juce::Component
{
public:
    LibBut (const juce::String& caption, int buttonId, float captionFontHeight);
    ~LibBut() override;

    void addListener (LibButListener* listener)     { listeners.add (listener); }

    // Places the button at (x, y) with its usual size, 100 x 34.
    void setPosition (int x, int y);

    // What the mouse overrides call.
    void press();
    void pointerEntered();
    void pointerExited();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override   { press(); }
    void mouseEnter (const juce::MouseEvent&) override  { pointerEntered(); }
    void mouseExit (const juce::MouseEvent&) override   { pointerExited(); }

    int getButtonId() const noexcept                    { return buttonId; }

    // The owner writes these directly.
    juce::String description;
    juce::String caption;

    static constexpr int usualWidth = 100;
    static constexpr int usualHeight = 34;

private:
    LibListenerArray<LibButListener> listeners;
    const int buttonId;
    const float captionFontHeight;
    juce::Image body, edge;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibBut)
};
