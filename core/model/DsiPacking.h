#pragma once

#include "core/model/SoundRecords.h"

#include <cstddef>
#include <cstdint>

// The synthesizer's packing of 8-bit data into 7-bit system exclusive bytes: each
// group of up to 7 bytes becomes a byte of their top bits (bit j for byte j) and
// then the bytes with bit 7 cleared.
struct DsiPacking
{
    static constexpr std::size_t packedSize (std::size_t n) noexcept
    {
        return n / 7 * 8 + (n % 7 != 0 ? n % 7 + 1 : 0);
    }

    static constexpr std::size_t programPackedSize = 439;   // program bytes 0..383
    static constexpr std::size_t comboPackedSize = 1171;    // combo bytes 0..1023

    // Packs n bytes of src into packedSize (n) bytes of dest.
    static void pack (const uint8_t* src, std::size_t n, uint8_t* dest) noexcept;

    // Unpacks packedLength bytes, the last partial group included, writing at most
    // capacity bytes; returns how many were written.
    static std::size_t unpack (const uint8_t* packed, std::size_t packedLength,
                               uint8_t* dest, std::size_t capacity) noexcept;
};

static_assert (DsiPacking::packedSize (ProgramData::dumpedSize) == DsiPacking::programPackedSize);
static_assert (DsiPacking::packedSize (ComboData::size) == DsiPacking::comboPackedSize);

// The header every request and dump starts with: start of sysex, DSI, Tetra.
struct DsiSysexHeader
{
    static constexpr uint8_t bytes[3] = { 0xf0, 0x01, 0x26 };
    static constexpr uint8_t end = 0xf7;
};

// The four dump layouts. Each gives its length, operation byte and where its packed
// data begins. read() decodes the record from a dump of exactly that length (the
// caller has checked it); build() writes one.
struct DsiProgramDump       // F0 01 26 02 bank program <439> F7
{
    static constexpr std::size_t length = 446;
    static constexpr uint8_t operation = 0x02;
    static constexpr std::size_t dataOffset = 6;

    static ProgramData read (const uint8_t* dump) noexcept;

    // Writes the dump of bytes 0..383 of the record for slot program (0..127) of
    // bank (0..3) into dest[0..445]; the synthesizer stores it in that slot.
    static void build (const ProgramData& record, int bank, int program, uint8_t* dest) noexcept;
};

struct DsiProgramEditDump   // F0 01 26 03 <439> F7
{
    static constexpr std::size_t length = 444;
    static constexpr uint8_t operation = 0x03;
    static constexpr std::size_t dataOffset = 4;

    // Bytes 0..383 of the program; the rest stays zero.
    static ProgramData read (const uint8_t* dump) noexcept;

    // Writes the dump of bytes 0..383 of the program into dest[0..443].
    static void build (const ProgramData& program, uint8_t* dest) noexcept;
};

struct DsiComboDump         // F0 01 26 22 number <1171> F7
{
    static constexpr std::size_t length = 1177;
    static constexpr uint8_t operation = 0x22;
    static constexpr std::size_t dataOffset = 5;

    static ComboData read (const uint8_t* dump) noexcept;
    static void build (const ComboData& combo, int number, uint8_t* dest) noexcept;
};

struct DsiComboEditDump     // F0 01 26 37 <1171> F7
{
    static constexpr std::size_t length = 1176;
    static constexpr uint8_t operation = 0x37;
    static constexpr std::size_t dataOffset = 4;

    static ComboData read (const uint8_t* dump) noexcept;
    static void build (const ComboData& combo, uint8_t* dest) noexcept;
};
