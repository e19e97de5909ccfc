#pragma once

#include "core/model/SoundRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// The synthesizer's dumps as the fast fuzz targets expect them to be read, written
// here apart from the plug-in's own code so that a fault in it is not repeated:
// F0 01 26, the operation, the number (numbered dumps), the packed record, F7.
namespace FuzzDumps
{
    struct Layout
    {
        uint8_t operation;
        std::size_t length;
        bool numbered;
        std::size_t recordSize;   // bytes the packed data fills
    };

    constexpr Layout programDump     { 0x02, 446, true, 384 };
    constexpr Layout programEditDump { 0x03, 444, false, 384 };
    constexpr Layout comboDump       { 0x22, 1177, true, 1024 };
    constexpr Layout comboEditDump   { 0x37, 1176, false, 1024 };

    inline std::size_t dataOffset (const Layout& l) noexcept  { return l.numbered ? 5 : 4; }

    // A program dump carries bank and program; a combo dump only its number.
    inline std::size_t firstPackedByte (const Layout& l) noexcept
    {
        return l.operation == programDump.operation ? 6 : dataOffset (l);
    }

    inline bool hasHeader (const uint8_t* m, std::size_t size, uint8_t operation) noexcept
    {
        return size >= 5 && m[0] == 0xf0 && m[1] == 0x01 && m[2] == 0x26 && m[3] == operation && m[size - 1] == 0xf7;
    }

    // Eight packed bytes give seven: the first holds their top bits, bit j for byte j.
    inline void unpack (const uint8_t* packed, std::size_t packedLength, uint8_t* dest, std::size_t capacity) noexcept
    {
        std::size_t written = 0;

        for (std::size_t group = 0; group < packedLength; group += 8)
            for (std::size_t j = 1; j < 8 && group + j < packedLength && written < capacity; ++j)
                dest[written++] = (uint8_t) ((packed[group + j] & 0x7f) | (((packed[group] >> (j - 1)) & 1) << 7));
    }

    template <typename Record>
    Record decode (const uint8_t* dump, const Layout& l) noexcept
    {
        Record record;
        const auto start = firstPackedByte (l);
        unpack (dump + start, l.length - 1 - start, record.data(), l.recordSize);
        return record;
    }

    inline ProgramData decodeProgram (const uint8_t* dump, const Layout& l) noexcept  { return decode<ProgramData> (dump, l); }
    inline ComboData decodeCombo (const uint8_t* dump, const Layout& l) noexcept      { return decode<ComboData> (dump, l); }
}
