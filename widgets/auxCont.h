#pragma once

#include "widgets/VyrContBase.h"

// The parameter control of the on-screen keyboard strip: one fixed list selector for
// the MIDI channel of the keyboard (0 Global, 1..16). It draws, takes the mouse and
// reports like a page's VyrCont; its owner opens its own menu.
class auxCont : public VyrContBase
{
public:
    explicit auxCont (MidiCntrState* link = nullptr);

    // Range 0..16, list selector, display code midiChannel, at (60, 137) in 50 x 20.
    void setup (const juce::String& controlName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (auxCont)
};
