#pragma once

#include <juce_core/juce_core.h>

// One Tetra program as the synthesizer stores it.
class DSI_Program
{
public:
    // Sound names hold one byte per character; a character whose code lies outside
    // 20..159 is stored as a blank.
    static uint8_t nameCharCode (juce::juce_wchar c) noexcept
    {
        return (c >= 20 && c <= 159) ? (uint8_t) c : (uint8_t) 32;
    }
};
