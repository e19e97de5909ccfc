#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The keyboard strip's "Note Velocity" bar: shows and sets the velocity of the notes
// that the on-screen keys play. Dragging on the bar sets it, one step per pixel.
class VelIndClass : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState& link);
    ~VelIndClass() override;

    // Clamped to 0..127; a change is written to the synth link and shown.
    void setVelocity (int value);

    void pressAt (float x);
    void dragTo (float y);

    int shownVelocity = -1;
    float velScale = 1.0f;
    bool dragging = false;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    MidiCntrState& link;
    juce::Image valueBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
