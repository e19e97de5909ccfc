// A data file's bytes straight into the banks of a synth link made once, with no
// file in between: each bank is exactly its range of the image (zero past a short
// image's end), the image written from the banks has every marker in place and
// holds the same banks, and read again it gives the same banks.
//
// The first byte says how the image is made. Even: the rest of the input is the
// image, for short images. Odd: the next three bytes give the image's size (up to a
// few KB past a whole file's) and the rest of the input, repeated, fills it. The
// readers copy bank bytes without looking at them, so what decides their path is
// the size; a whole image as input would cost the fuzzer a 336 KB copy per run.
#include "FuzzFast.h"
#include "FuzzMidi.h"

#include "core/model/TetraDataFile.h"

#include <cstring>

namespace
{
    // The five banks back to back, as the data file orders them.
    constexpr std::size_t allBanksSize = TetraDataFile::numProgramBanks * TetraDataFile::programBankSize
                                         + TetraDataFile::comboBankSize;

    void loadBanks (MidiCntrState& link, const void* image, std::size_t size)
    {
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            link.getProgramBank (b).loadFromImage (b, image, size);

        link.getComboBank().loadFromImage (image, size);
    }

    void copyBanks (MidiCntrState& link, uint8_t* dest)
    {
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            link.getProgramBank (b).copyDataTo (dest + (std::size_t) b * TetraDataFile::programBankSize);

        link.getComboBank().copyDataTo (dest + TetraDataFile::numProgramBanks * TetraDataFile::programBankSize);
    }

    // What each bank must hold: its range of the image, zero past the image's end.
    void expectedBanks (const uint8_t* image, std::size_t size, uint8_t* dest)
    {
        std::memset (dest, 0, allBanksSize);

        const auto copy = [&] (std::size_t offset, std::size_t length, uint8_t* to)
        {
            if (offset < size)
                std::memcpy (to, image + offset, std::min (length, size - offset));
        };

        for (std::size_t b = 0; b < TetraDataFile::numProgramBanks; ++b)
            copy (TetraDataFile::programBankOffsets[b], TetraDataFile::programBankSize, dest + b * TetraDataFile::programBankSize);

        copy (TetraDataFile::comboBankOffset, TetraDataFile::comboBankSize,
              dest + TetraDataFile::numProgramBanks * TetraDataFile::programBankSize);
    }

    bool hasText (const uint8_t* image, std::size_t offset, std::string_view text)
    {
        return std::memcmp (image + offset, text.data(), text.size()) == 0;
    }

    constexpr std::size_t maxImageSize = TetraDataFile::size + 4096;

    struct Image
    {
        const uint8_t* bytes;
        std::size_t size;
    };

    // The image the input describes.
    Image makeImage (const uint8_t* data, std::size_t size, FuzzBuffer& buffer)
    {
        if ((data[0] & 1) == 0)
            return { size > 1 ? data + 1 : nullptr, size - 1 };

        if (size < 4)
            return { nullptr, 0 };

        const auto length = (((std::size_t) data[1] << 16) | ((std::size_t) data[2] << 8) | data[3]) % (maxImageSize + 1);
        auto* image = buffer.use (length);
        const auto* pattern = data + 4;
        const auto patternSize = size - 4;

        if (patternSize == 0)
            std::memset (image, 0, length);

        for (std::size_t at = 0; patternSize > 0 && at < length; at += patternSize)
            std::memcpy (image + at, pattern, std::min (patternSize, length - at));

        return { image, length };
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();
    static std::vector<uint8_t> expected (allBanksSize), held (allBanksSize), written (TetraDataFile::size);
    static FuzzBuffer input (maxImageSize);

    if (size < 1)
        return 0;

    const auto [image, imageSize] = makeImage (data, size, input);

    loadBanks (*link, image, imageSize);
    expectedBanks (image, imageSize, expected.data());
    copyBanks (*link, held.data());

    if (held != expected)
        std::abort();

    link->writeDataFile (written.data());
    const auto* bytes = written.data();

    for (const auto& marker : TetraDataFile::markers)
        if (! hasText (bytes, marker.offset, marker.text))
            std::abort();

    if (! hasText (bytes, TetraDataFile::comboEndMarkerOffset, TetraDataFile::comboEndMarker))
        std::abort();

    // The written image holds the banks at their places, and reads back the same.
    expectedBanks (bytes, TetraDataFile::size, held.data());

    if (held != expected)
        std::abort();

    loadBanks (*link, bytes, TetraDataFile::size);
    copyBanks (*link, held.data());

    if (held != expected)
        std::abort();

    return 0;
}
