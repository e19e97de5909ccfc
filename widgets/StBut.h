#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A push button drawn from a three-slice skin (caps and a stretched middle). It
// reports on a release inside itself; the owner reads index.
class StBut : public juce::Component,
              public juce::ChangeBroadcaster
{
public:
    StBut (const juce::String& caption, int index);
    ~StBut() override;

    // Takes the skin and the default colours and font, at (0, 0, 100, 18).
    void loadSkin();

    // Mouse entry points, in the button's own pixels.
    void enter();
    void exit();
    void press();
    void releaseAt (float x, float y);

    juce::String caption;
    int index;
    bool isHovered = false;
    bool isPressed = false;
    juce::Colour normalTextColour { Palette::Button::text }, pressedTextColour { Palette::Button::pressedText };
    float fontHeight = 12.0f;
    static constexpr int skinHeight = 18;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image skin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StBut)
};
