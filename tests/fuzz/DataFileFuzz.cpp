// "data.tt4" as it may be found: any length, any bytes. An instance created over it
// holds exactly the banks the file gives (or the factory banks for a file too short
// to count), and leaves a whole file behind that gives the same banks again.
#include "FuzzEnvironment.h"

#include "core/synthlink/MidiCntrState.h"

#include <cstdlib>

namespace
{
    std::vector<juce::MemoryBlock> banksOf (MidiCntrState& link)
    {
        std::vector<juce::MemoryBlock> banks;

        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            banks.push_back (link.getProgramBank (b).getData());

        banks.push_back (link.getComboBank().getData());
        return banks;
    }

    std::vector<juce::MemoryBlock> expectedBanks (const uint8_t* data, size_t size)
    {
        std::vector<juce::MemoryBlock> banks;

        for (auto offset : TetraDataFile::programBankOffsets)
        {
            juce::MemoryBlock bank (TetraDataFile::programBankSize);
            TetraDataFile::readRange (data, size, offset, bank.getSize(), static_cast<uint8_t*> (bank.getData()));
            banks.push_back (bank);
        }

        juce::MemoryBlock combos (TetraDataFile::comboBankSize);
        TetraDataFile::readRange (data, size, TetraDataFile::comboBankOffset, combos.getSize(), static_cast<uint8_t*> (combos.getData()));
        banks.push_back (combos);
        return banks;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static const auto factory = []
    {
        MidiCntrState::getDataFile().deleteFile();
        MidiCntrState link;
        return banksOf (link);
    }();

    const auto file = MidiCntrState::getDataFile();
    file.replaceWithData (data, size);

    std::vector<juce::MemoryBlock> loaded;

    {
        MidiCntrState link;
        loaded = banksOf (link);

        if (loaded != (size > TetraDataFile::ignoredSizeLimit ? expectedBanks (data, size) : factory))
            std::abort();
    }

    // An instance that changed nothing leaves the file as it found it.
    if (file.getSize() != (juce::int64) size)
        std::abort();

    MidiCntrState again;

    if (banksOf (again) != loaded)
        std::abort();

    return 0;
}
