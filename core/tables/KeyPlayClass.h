#pragma once

#include <juce_core/juce_core.h>

// The computer-keyboard note player of the library window. Its note naming lives
// here in the core because the parameter value texts of note-valued parameters and
// the note menu use the same names.
class KeyPlayClass
{
public:
    // "C", "C#" .. "B" for note mod 12, followed by note / 12: 60 is "C5", 0 "C0",
    // 127 "G10". Division and remainder round toward zero, so a negative note has no
    // pitch name, only the number.
    static juce::String getNoteName (int note);
};
