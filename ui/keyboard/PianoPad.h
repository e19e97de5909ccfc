#pragma once

#include "ui/keyboard/KeyOverlay.h"
#include "ui/keyboard/PianoKey.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The 60 keys (five octaves) of the on-screen keyboard with the overlay that plays
// them. Deleting the pad releases every key that still sounds.
class PianoPad : public juce::Component
{
public:
    static constexpr int numKeys = 60;
    static constexpr int whiteKeySlots = 38;   // the pad is this many white keys wide

    explicit PianoPad (MidiCntrState& midiCntrState);
    ~PianoPad() override;

    // Whether key k of an octave pattern is black, and its table offset: a white
    // key's width, a black key's x inside its octave.
    static bool isBlackKey (int key) noexcept;
    static int keyOffset (int key) noexcept;

    void layoutKeys (float scale);

    PianoKey& getKey (int k)               { return *keys.getUnchecked (k); }
    KeyOverlay& getOverlay() noexcept      { return overlay; }

    // Ends every sounding note (the strip hides, the editor closes).
    void releaseAll();
    int countPressed() const;

    void paint (juce::Graphics& g) override;

private:
    juce::OwnedArray<PianoKey> keys;
    KeyOverlay overlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
