#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A two-state switch shown as an LED with a label. A press on the LED (left of
// x 20) flips it and reports; the owner reads isOn.
class SwitchLED : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    SwitchLED (const juce::String& text, float fontHeight);
    ~SwitchLED() override;

    void pressAt (float x);

    bool isOn = false;
    juce::String labelText;
    juce::Colour textColour { Palette::Label::switchText };
    float fontHeight;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image led;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SwitchLED)
};
