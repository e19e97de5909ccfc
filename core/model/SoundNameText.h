#pragma once

#include "core/model/SoundRecords.h"

#include <juce_core/juce_core.h>

// Sound names as text: 16 bytes, one character per byte.
struct SoundNameText
{
    // The name in the 16 bytes at src, of which only `available` exist; a byte 0,
    // or a byte that does not exist, adds no character.
    static juce::String read (const uint8_t* src, std::size_t available)
    {
        juce::String name;

        for (std::size_t i = 0; i < SoundName::length && i < available; ++i)
            if (src[i] != 0)
                name += juce::String::charToString ((juce::juce_wchar) src[i]);

        return name;
    }

    // The name at `offset` of a record of `size` bytes.
    static juce::String readAt (const void* record, std::size_t size, std::size_t offset)
    {
        return offset < size ? read (static_cast<const uint8_t*> (record) + offset, size - offset)
                             : juce::String();
    }

    // Cut to 16 characters or padded with blanks; each character's code when it lies
    // in 20..159, else a blank.
    static juce::String padded (const juce::String& text)
    {
        return text.substring (0, (int) SoundName::length).paddedRight (' ', (int) SoundName::length);
    }

    static void write (uint8_t* dest, const juce::String& text)
    {
        const auto t = padded (text);

        for (int i = 0; i < (int) SoundName::length; ++i)
            dest[i] = SoundName::charCode ((char32_t) t[i]);
    }
};
