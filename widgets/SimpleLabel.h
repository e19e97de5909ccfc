#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A filled text label without input; the owner sets text and colours directly.
class SimpleLabel : public juce::Component
{
public:
    SimpleLabel (float fontHeight, juce::Colour backgroundColour, int fontStyle, juce::Justification justification);
    ~SimpleLabel() override;

    juce::String text;
    juce::Colour backgroundColour;
    juce::Colour textColour { Palette::Label::text };
    float fontHeight;
    int fontStyle;
    juce::Justification justification;

    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleLabel)
};
