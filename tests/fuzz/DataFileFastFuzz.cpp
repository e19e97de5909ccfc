// A data file's bytes straight into the banks of a synth link made once, with no
// file in between: each bank is exactly its range of the image (zero past a short
// image's end), the image written from the banks has every marker in place and
// holds the same banks, and read again it gives the same banks.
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
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();
    static std::vector<uint8_t> expected (allBanksSize), held (allBanksSize);

    loadBanks (*link, data, size);
    expectedBanks (data, size, expected.data());
    copyBanks (*link, held.data());

    if (held != expected)
        std::abort();

    const auto image = link->buildDataFile();
    const auto* bytes = static_cast<const uint8_t*> (image.getData());

    if (image.getSize() != TetraDataFile::size)
        std::abort();

    for (const auto& marker : TetraDataFile::markers)
        if (! hasText (bytes, marker.offset, marker.text))
            std::abort();

    if (! hasText (bytes, TetraDataFile::comboEndMarkerOffset, TetraDataFile::comboEndMarker))
        std::abort();

    // The written image holds the banks at their places, and reads back the same.
    expectedBanks (bytes, image.getSize(), held.data());

    if (held != expected)
        std::abort();

    loadBanks (*link, image.getData(), image.getSize());
    copyBanks (*link, held.data());

    if (held != expected)
        std::abort();

    return 0;
}
