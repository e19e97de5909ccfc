#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The two fixed-size records in which every Tetra sound is kept. Plain bytes with
// no dependency on JUCE, so the factory bank generator can build them too.

// Sound names: always 16 bytes, one byte per character.
struct SoundName
{
    static constexpr std::size_t offset = 184;
    static constexpr std::size_t length = 16;

    // A character is stored as its code when that lies in 20..159, else as a blank.
    static constexpr uint8_t charCode (char32_t c) noexcept
    {
        return (c >= 20 && c <= 159) ? (uint8_t) c : (uint8_t) 32;
    }

    // Cuts the text to 16 characters or pads it with blanks, and writes the codes
    // to dest[0..15].
    static void write (uint8_t* dest, std::u32string_view text) noexcept;
};

// One program: layer A in bytes 0..199 (category at 117, name at 184..199), layer B
// from byte 200. The synthesizer's dumps carry bytes 0..383 only.
struct ProgramData
{
    static constexpr std::size_t size = 400;
    static constexpr std::size_t layerSize = 200;
    static constexpr std::size_t dumpedSize = 384;
    static constexpr std::size_t categoryOffset = 117;
    static constexpr std::size_t tempoOffset = 101;

    std::array<uint8_t, size> bytes {};

    // All zero except a tempo of 30 and the name "----------" and six blanks.
    static ProgramData makeDefault() noexcept;

    // The first 400 bytes of src, zero past its end.
    static ProgramData fromBytes (const void* src, std::size_t n) noexcept;

    uint8_t* data() noexcept               { return bytes.data(); }
    const uint8_t* data() const noexcept   { return bytes.data(); }

    bool operator== (const ProgramData& other) const noexcept  { return bytes == other.bytes; }
};

// One combo: four parts of 256 bytes, of which the first 200 carry the part's
// program parameters; the combo's name is part 1's name.
struct ComboData
{
    static constexpr std::size_t size = 1024;
    static constexpr std::size_t partSize = 256;
    static constexpr std::size_t numParts = 4;

    std::array<uint8_t, size> bytes {};

    // All zero except a tempo of 30 and the name "Untitled" and eight blanks.
    static ComboData makeDefault() noexcept;

    static ComboData fromBytes (const void* src, std::size_t n) noexcept;

    uint8_t* data() noexcept               { return bytes.data(); }
    const uint8_t* data() const noexcept   { return bytes.data(); }

    bool operator== (const ComboData& other) const noexcept  { return bytes == other.bytes; }
};
