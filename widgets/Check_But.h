#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// An image check box. It flips and reports on press; its label is drawn by the owner
// (paintLabel from the owner's paint), beside the box.
class Check_But : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    Check_But();
    ~Check_But() override;

    // White label of this text and height; bounds (20, y, width, 15).
    void setup (const juce::String& text, int y, int width, float fontHeight);

    // Draws the label into the owner's graphics, right of the box.
    void paintLabel (juce::Graphics& ownerGraphics) const;

    void press();
    void release();

    bool isChecked = false;
    bool isPressed = false;
    juce::String labelText;
    juce::Colour labelColour { Palette::Label::checkText };
    float labelFontHeight = 14.0f;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image checkedImage, uncheckedImage, pressedImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
