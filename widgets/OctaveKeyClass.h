#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The keyboard strip's octave window: the miniature keyboard with the five octaves
// that the on-screen keys play left bright. A press or drag moves the window so the
// pointer lands one octave inside it, and sets the synth link's keyboard octave.
class OctaveKeyClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    explicit OctaveKeyClass (MidiCntrState& link);
    ~OctaveKeyClass() override;

    // Below 12 (negative too) gives 0; otherwise rounded down to an octave, at most 72.
    void setStartNote (int note);
    // Bounds (40, 38, width, 16) times the scale.
    void setScale (float scale, int width);

    static int noteToX (int note) noexcept;
    static int xToNote (float x) noexcept;

    // Press and drag share one handler, in the strip's own pixels.
    void pressOrDragAt (float x);

    int windowStart = 0;
    static constexpr int windowLength = 60;
    float stripScale = 1.0f;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    MidiCntrState& link;
    juce::Image keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
