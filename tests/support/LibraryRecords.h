#pragma once

#include "core/model/SoundNameText.h"
#include "core/model/SoundRecords.h"

#include <juce_core/juce_core.h>

#include <initializer_list>

// Library records for tests: a named program of a category, told apart from others
// of the same name by a seed in two of its bytes, and several of them as one block.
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

    inline juce::MemoryBlock blockOf (std::initializer_list<ProgramData> records)
    {
        juce::MemoryBlock block;

        for (const auto& r : records)
            block.append (r.data(), ProgramData::size);

        return block;
    }
}
