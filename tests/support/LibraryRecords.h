#pragma once

#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"
#include "core/model/SoundRecords.h"

#include <juce_core/juce_core.h>

#include <initializer_list>

// Library records for tests: a named program of a category, told apart from others
// of the same name by a seed in two of its bytes, the dump the synthesizer sends of
// one, and several of them as one block.
namespace LibraryRecords
{
    inline ProgramData program (const juce::String& name, int category, int seed = 0)
    {
        auto p = ProgramData::makeDefault();
        SoundNameText::write (p.data() + SoundName::offset, name);
        p.bytes[ProgramData::categoryOffset] = (uint8_t) category;
        p.bytes[10] = (uint8_t) seed;
        p.bytes[11] = (uint8_t) (seed >> 8);
        return p;
    }

    // F0 01 26 02 bank program <439 packed bytes> F7, as the synthesizer sends it.
    inline juce::MemoryBlock programDump (const ProgramData& p, int bank = 0, int number = 0)
    {
        juce::MemoryBlock dump (DsiProgramDump::length, true);
        auto* d = static_cast<uint8_t*> (dump.getData());
        d[0] = 0xf0; d[1] = 0x01; d[2] = 0x26; d[3] = 0x02; d[4] = (uint8_t) bank; d[5] = (uint8_t) number;
        DsiPacking::pack (p.data(), ProgramData::dumpedSize, d + DsiProgramDump::dataOffset);
        d[DsiProgramDump::length - 1] = 0xf7;
        return dump;
    }

    inline juce::MemoryBlock blockOf (std::initializer_list<ProgramData> records)
    {
        juce::MemoryBlock block;

        for (const auto& r : records)
            block.append (r.data(), ProgramData::size);

        return block;
    }
}
