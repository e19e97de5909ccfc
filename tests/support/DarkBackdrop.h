#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dark editor panel that a widget sits on, for screenshots of widgets that
// leave their background to the page. It borrows the widget for its lifetime.
struct DarkBackdrop : juce::Component
{
    explicit DarkBackdrop (juce::Component& c, int margin = 10) : content (c)
    {
        setSize (c.getWidth() + 2 * margin, c.getHeight() + 2 * margin);
        addAndMakeVisible (content);
        content.setTopLeftPosition (margin, margin);
    }

    ~DarkBackdrop() override  { removeChildComponent (&content); }

    void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xFF1C1F23u)); }

    juce::Component& content;
};
