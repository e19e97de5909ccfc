#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One key of the on-screen keyboard. A press plays its note on the synthesizer's
// channel at the keyboard's octave; the release ends exactly the note that the
// press started, on the channel it started on, whatever the octave or channel are by
// then, so no note is left hanging.
class PianoKey : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    static constexpr int whiteWidth = 25, whiteHeight = 152;
    static constexpr int blackWidth = 16, blackHeight = 100;

    PianoKey (MidiCntrState& midiCntrState, int note, bool isBlack);
    ~PianoKey() override;

    const int note;       // 0..59 on the keyboard
    const bool isBlack;
    bool pressed = false;
    int velocity = 0;     // of the sounding note, 0 when released
    int hitLeft = 0;      // where the key's zone begins for the pointer, in pad pixels

    void setKeyScale (float scale)          { keyScale = scale; }

    // y in pixels from the key's top. Nothing happens while the key is pressed.
    void press (float y);
    void release();

    // The note the key is sounding, or -1.
    int getSoundingNote() const noexcept    { return pressed ? sentNote : -1; }

    // The velocity of a press at y key units from the top (pixels / scale) for the
    // keyboard velocity setting; below 6 the velocity follows the position. -1 when
    // the press plays nothing.
    static int velocityFor (int keyboardVelocity, bool black, float yUnits) noexcept;

    // Repaints once the look lags behind the pressed state.
    void timerCallback() override;

    void paint (juce::Graphics& g) override;

private:
    MidiCntrState& midiCntrState;
    float keyScale = 1.0f;
    bool paintedPressed = false;
    int sentNote = -1, sentChannel = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
