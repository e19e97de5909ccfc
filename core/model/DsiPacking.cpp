/*
 * Implements the 7-bit packing and the four dump layouts. pack and unpack turn 8-bit records into
 * groups of eight sysex bytes and back again. Each read decodes from its dump's dataOffset, and
 * each build writes the header, operation, any number bytes, the packed data and the closing F7.
 */
#include "core/model/DsiPacking.h"

#include <algorithm>
#include <cstring>

void DsiPacking::pack (const uint8_t* src, std::size_t n, uint8_t* dest) noexcept
{
    for (std::size_t start = 0; start < n; start += 7)
    {
        // The last group may be short: 384 program bytes give 54 full groups and a group of 6, so
        // 54 * 8 + 7 = 439 packed bytes.
        const auto m = std::min<std::size_t> (7, n - start);
        uint8_t topBits = 0;

        for (std::size_t j = 0; j < m; ++j)
        {
            // Bit 7 of byte j moves to bit j of the group's first byte, so bytes 80 01 pack to 01
            // 00 01.
            topBits |= (uint8_t) ((src[start + j] >> 7) << j);
            dest[j + 1] = (uint8_t) (src[start + j] & 0x7f);
        }

        dest[0] = topBits;
        dest += m + 1;
    }
}

std::size_t DsiPacking::unpack (const uint8_t* packed, std::size_t packedLength,
                                uint8_t* dest, std::size_t capacity) noexcept
{
    std::size_t written = 0;

    for (std::size_t start = 0; start < packedLength; start += 8)
    {
        const auto topBits = packed[start];
        // Because start < packedLength, the subtraction cannot wrap; a lone trailing top-bits byte
        // gives m = 0.
        const auto m = std::min<std::size_t> (7, packedLength - start - 1);

        // Once capacity is reached, the remaining groups are still walked, but nothing more is
        // written.
        for (std::size_t j = 0; j < m && written < capacity; ++j)
            dest[written++] = (uint8_t) ((packed[start + 1 + j] & 0x7f) | (((topBits >> j) & 1) << 7));
    }

    return written;
}

namespace
{
    void writeDump (uint8_t* dest, uint8_t operation, int number, bool numbered,
                    const uint8_t* record, std::size_t recordLength, std::size_t length) noexcept
    {
        std::memcpy (dest, DsiSysexHeader::bytes, 3);
        dest[3] = operation;
        std::size_t at = 4;

        // Only the combo dump carries a number, and only its low 7 bits are kept, so 130 is
        // written as 2.
        if (numbered)
            dest[at++] = (uint8_t) (number & 0x7f);

        DsiPacking::pack (record, recordLength, dest + at);
        // The F7 goes at length - 1, just after the packed data: 5 + 1171 = 1176 for the 1177-byte
        // combo dump.
        dest[length - 1] = DsiSysexHeader::end;
    }

    ProgramData readProgram (const uint8_t* packed) noexcept
    {
        ProgramData record;
        DsiPacking::unpack (packed, DsiPacking::programPackedSize, record.data(), ProgramData::dumpedSize);
        return record;
    }

    ComboData readCombo (const uint8_t* packed) noexcept
    {
        ComboData record;
        DsiPacking::unpack (packed, DsiPacking::comboPackedSize, record.data(), ComboData::size);
        return record;
    }
}

ProgramData DsiProgramDump::read (const uint8_t* dump) noexcept      { return readProgram (dump + dataOffset); }
ProgramData DsiProgramEditDump::read (const uint8_t* dump) noexcept  { return readProgram (dump + dataOffset); }
ComboData DsiComboDump::read (const uint8_t* dump) noexcept          { return readCombo (dump + dataOffset); }
ComboData DsiComboEditDump::read (const uint8_t* dump) noexcept      { return readCombo (dump + dataOffset); }

void DsiProgramEditDump::build (const ProgramData& program, uint8_t* dest) noexcept
{
    writeDump (dest, operation, 0, false, program.data(), ProgramData::dumpedSize, length);
}

void DsiProgramDump::build (const ProgramData& record, int bank, int program, uint8_t* dest) noexcept
{
    // Written out here rather than through writeDump, because this dump has two number bytes, bank
    // and program.
    std::memcpy (dest, DsiSysexHeader::bytes, 3);
    dest[3] = operation;
    dest[4] = (uint8_t) (bank & 0x7f);
    dest[5] = (uint8_t) (program & 0x7f);
    DsiPacking::pack (record.data(), ProgramData::dumpedSize, dest + dataOffset);
    dest[length - 1] = DsiSysexHeader::end;
}

void DsiComboDump::build (const ComboData& combo, int number, uint8_t* dest) noexcept
{
    writeDump (dest, operation, number, true, combo.data(), ComboData::size, length);
}

void DsiComboEditDump::build (const ComboData& combo, uint8_t* dest) noexcept
{
    writeDump (dest, operation, 0, false, combo.data(), ComboData::size, length);
}
