/*
 * Builds the fixed-size program and combo byte records and fills them from raw bytes. A default
 * record starts all zero, then gets a tempo byte and a blank-padded name; fromBytes copies raw
 * bytes into a zeroed record.
 */
#include "core/model/SoundRecords.h"

#include <algorithm>
#include <cstring>

void SoundName::write (uint8_t* dest, std::u32string_view text) noexcept
{
    // Always writes exactly length bytes: "Untitled" gives its 8 codes and then 8 blanks, and a
    // longer text is cut at 16.
    for (std::size_t i = 0; i < length; ++i)
        dest[i] = i < text.size() ? charCode (text[i]) : (uint8_t) ' ';
}

namespace
{
    template <typename Record>
    Record recordFromBytes (const void* src, std::size_t n) noexcept
    {
        Record r;

        // The array starts zeroed, so a null source gives an all-zero record and a short one
        // leaves the bytes past n at 0.
        if (src != nullptr)
            std::memcpy (r.bytes.data(), src, std::min (n, r.bytes.size()));

        return r;
    }
}

ProgramData ProgramData::makeDefault() noexcept
{
    ProgramData p;
    p.bytes[tempoOffset] = 30;
    SoundName::write (p.bytes.data() + SoundName::offset, U"----------");
    return p;
}

ProgramData ProgramData::fromBytes (const void* src, std::size_t n) noexcept
{
    return recordFromBytes<ProgramData> (src, n);
}

ComboData ComboData::makeDefault() noexcept
{
    ComboData c;
    c.bytes[ProgramData::tempoOffset] = 30;
    SoundName::write (c.bytes.data() + SoundName::offset, U"Untitled");
    return c;
}

ComboData ComboData::fromBytes (const void* src, std::size_t n) noexcept
{
    return recordFromBytes<ComboData> (src, n);
}
