/*
 * Names a note as a pitch name followed by note / 12.
 */
#include "core/tables/KeyPlayClass.h"

juce::String KeyPlayClass::getNoteName (int note)
{
    static const char* const pitchNames[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    const auto pitch = note % 12;
    juce::String name;

    // A negative note gives a negative remainder, which names no pitch.
    if (pitch >= 0)
        name = pitchNames[pitch];

    return name + juce::String (note / 12);
}
