#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The latency panel's "Delay:" slider, 0..1000 ms: a 164-pixel track between two
// arrow zones that step the value every 100 ms while held. Every set reports; the
// owner reads sliderValue.
class RateSlider : public juce::Component,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr int arrowWidth = 18;
    static constexpr int trackLength = 164;
    static constexpr int repeatMs = 100;

    RateSlider();
    ~RateSlider() override;

    // Negative gives 0, otherwise at most sliderMax; stored, shown and reported even
    // when unchanged.
    void setValue (float value);

    // Mouse entry points, in unscaled slider pixels.
    void pressAt (float x);
    void dragTo (float x);
    void release();

    // The auto-repeat's tick, for the timer and for tests.
    void fireRepeat()                   { timerCallback(); }
    bool isRepeating() const noexcept   { return isTimerRunning(); }

    float sliderValue = 0.0f;
    float sliderMax = 1000.0f;
    float pixelsPerUnit = (float) trackLength / 1000.0f;
    bool leftHeld = false, rightHeld = false, dragging = false;
    int repeatStep = 1;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    juce::Image body, litBody;
    float pressX = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
