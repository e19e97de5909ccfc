#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The pitch wheel or the modulation wheel of the keyboard strip. Moving it sends
// pitch bend, or controller 1, to the synthesizer at once through the synth link;
// moves that arrive from the synthesizer are shown without being sent back.
class WheelCnt : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int maxValue = 127;
    static constexpr int numFrames = 35;
    static constexpr int framePitch = 54;
    static constexpr int pitchCentre = 64;

    WheelCnt (MidiCntrState& link, int initialValue, bool isPitchWheel);
    ~WheelCnt() override;

    // Clamped to 0..127; a change is stored, sent when asked and shown.
    void setValue (int value, bool send);
    // Bounds = wheelBounds times the scale.
    void setScale (float scale);

    // Mouse entry points, in the wheel's own pixels.
    void pressAt (float y);
    void dragTo (float y);
    void release();
    void wheelMoved (float deltaY);

    const bool isPitchWheel;
    float wheelValue = -1.0f;
    int wheelFrame = 0;
    float wheelScale = 1.0f;
    juce::Rectangle<float> wheelBounds;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

private:
    MidiCntrState& link;
    juce::Image strip;
    float pressY = 0.0f;
    int valueAtPress = 0;

    void send (int value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
