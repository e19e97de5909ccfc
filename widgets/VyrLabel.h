#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A text label with an optional fill and outline that reports when it is clicked.
class VyrLabel : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int noFrame = 0;
    static constexpr int filled = 1;
    static constexpr int filledAndOutlined = 2;

    VyrLabel();
    ~VyrLabel() override;

    // Stores everything; the owner repaints (or calls setText) when it shows it.
    void setup (const juce::String& text, const juce::String& fontName, float fontHeight,
                juce::Colour colour, int fontStyle, juce::Justification justification);
    void setText (const juce::String& text);

    // A press inside, not on the outermost left column or top row, reports.
    void pressAt (float x, float y);

    juce::String text, fontName;
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
    juce::Justification justification { juce::Justification::centred };
    juce::Colour textColour { Palette::Label::text };
    int frameStyle = noFrame;
    juce::Colour fillColour, outlineColour;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrLabel)
};
