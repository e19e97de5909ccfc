/*
 * Lays out and reads a data file image. build writes the markers and then copies the four program
 * banks and the combo bank to their fixed offsets. readRange takes a byte range from an image that
 * may be shorter than the full layout.
 */
#include "core/model/TetraDataFile.h"

#include <algorithm>
#include <cstring>

// These checks tie the offsets together: bank 0 starts right after its 12-byte opening marker at
// 14, the combo bank ends where its closing marker begins, and markers of 12 and 13 bytes end the
// file.
static_assert (TetraDataFile::programBankOffsets[0] == 14 + 12);
static_assert (TetraDataFile::comboBankOffset + TetraDataFile::comboBankSize == TetraDataFile::comboEndMarkerOffset);
static_assert (TetraDataFile::comboEndMarkerOffset + 12 + 13 == TetraDataFile::size);

void TetraDataFile::writeMarkers (uint8_t* dest) noexcept
{
    // Marker texts are copied without a terminator.
    for (const auto& m : markers)
        std::memcpy (dest + m.offset, m.text.data(), m.text.size());

    std::memcpy (dest + comboEndMarkerOffset, comboEndMarker.data(), comboEndMarker.size());
}

void TetraDataFile::build (uint8_t* dest,
                           const std::array<const uint8_t*, numProgramBanks>& programBanks,
                           const uint8_t* comboBank,
                           bool factoryImage) noexcept
{
    writeMarkers (dest);

    for (std::size_t b = 0; b < numProgramBanks; ++b)
        std::memcpy (dest + programBankOffsets[b], programBanks[b], programBankSize);

    std::memcpy (dest + comboBankOffset, comboBank, comboBankSize);

    // Set after the markers, so it replaces the "*" that writeMarkers put at byte 0.
    if (factoryImage)
        dest[0] = 0;
}

void TetraDataFile::readRange (const uint8_t* image, std::size_t imageSize,
                               std::size_t offset, std::size_t length, uint8_t* dest) noexcept
{
    // On a full image, offset 336000 with length 100 copies 19 bytes and zeroes 81; an offset at
    // or past the end copies nothing.
    const auto available = offset < imageSize ? std::min (length, imageSize - offset) : std::size_t { 0 };

    if (available > 0)
        std::memcpy (dest, image + offset, available);

    std::memset (dest + available, 0, length - available);
}
