#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// "data.tt4": the four program banks and the combo bank, each bracketed by readable
// markers, at fixed offsets. The factory image built into the plug-in has the same
// layout with byte 0 = 00 in place of "*". Readers use the fixed offsets and never
// check a marker.
struct TetraDataFile
{
    static constexpr std::size_t size = 336019;
    static constexpr std::size_t numProgramBanks = 4;
    static constexpr std::size_t programBankSize = 128 * 400;
    static constexpr std::size_t comboBankSize = 128 * 1024;

    static constexpr std::array<std::size_t, numProgramBanks> programBankOffsets { 26, 51250, 102474, 153698 };
    static constexpr std::size_t comboBankOffset = 204922;

    // A file must hold more than this many bytes for its banks to be used.
    static constexpr std::size_t ignoredSizeLimit = 1000;

    struct Marker
    {
        std::size_t offset;
        std::string_view text;
    };

    static constexpr std::array<Marker, 11> markers {{
        { 0,      "*Tetra  Data >" },
        { 14,     "T4 PrgBnk 0>" },
        { 51226,  "<T4 PrgBnk 0" },
        { 51238,  "T4 PrgBnk 1>" },
        { 102450, "<T4 PrgBnk 1" },
        { 102462, "T4 PrgBnk 2>" },
        { 153674, "<T4 PrgBnk 2" },
        { 153686, "T4 PrgBnk 3>" },
        { 204898, "<T4 PrgBnk 3" },
        { 204910, "T4 CmbBnk 0>" },
        { 336006, "< Tetra  Data" },
    }};

    static constexpr std::size_t comboEndMarkerOffset = 335994;
    static constexpr std::string_view comboEndMarker = "<T4 CmbBnk 0";

    // Writes every marker of a data file image into dest[0..size-1]; the bank
    // ranges are left alone.
    static void writeMarkers (uint8_t* dest) noexcept;

    // Writes the whole image into dest[0..size-1]: markers, the four program banks
    // (51200 bytes each) and the combo bank (131072 bytes). A factory image has
    // byte 0 = 00.
    static void build (uint8_t* dest,
                       const std::array<const uint8_t*, numProgramBanks>& programBanks,
                       const uint8_t* comboBank,
                       bool factoryImage = false) noexcept;

    // Copies length bytes from offset of an image of imageSize bytes into dest; the
    // bytes past the image's end are taken as 0.
    static void readRange (const uint8_t* image, std::size_t imageSize,
                           std::size_t offset, std::size_t length, uint8_t* dest) noexcept;
};
