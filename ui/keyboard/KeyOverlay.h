#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

// A transparent layer over the keys that turns pointer positions into keys, so a
// glide across the keyboard moves from key to key.
class KeyOverlay : public juce::Component
{
public:
    KeyOverlay();

    void setKeys (juce::Array<PianoKey*> keys, float keyScale);

    // The key under (x, y) in pad pixels, or -1. In the upper zone a black key
    // reaches 2 * scale pixels past its right edge.
    int keyAt (float x, float y) const;

    int currentKey = -1;

    // Pointer input in pad pixels; the mouse overrides call these.
    void press (float x, float y);
    void drag (float x, float y);
    // Releases every pressed key.
    void releaseAll();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    juce::Array<PianoKey*> keys;
    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
