#pragma once

#include "core/model/DsiPacking.h"
#include "core/model/SoundRecordHolder.h"
#include "core/model/SoundRecords.h"

// One Tetra program, converted between its raw record, its dumps and file images.
class DSI_Program : public SoundRecordHolder
{
public:
    // Holds the default program.
    DSI_Program();
    ~DSI_Program() override;

    // Sound names hold one byte per character; a character whose code lies outside
    // 20..159 is stored as a blank.
    static uint8_t nameCharCode (juce::juce_wchar c) noexcept   { return SoundName::charCode ((char32_t) c); }

    // The record becomes the first 400 bytes of the block, 0 past its end.
    void setData (const void* src, std::size_t size)            { replaceRecord (src, size); }
    void setData (const juce::MemoryBlock& block)               { setData (block.getData(), block.getSize()); }

    ProgramData getRecord() const;

    // By length only: 400 raw bytes, a 444-byte edit dump or a 446-byte program
    // dump; anything else is refused and changes nothing.
    bool setFromBytes (const void* bytes, std::size_t size);
    bool setFromBytes (const juce::MemoryBlock& bytes)          { return setFromBytes (bytes.getData(), bytes.getSize()); }

    // The 444-byte edit dump of the record's bytes 0..383, also kept as the dump array.
    juce::MemoryBlock makeEditDump (const ProgramData& record);
    juce::MemoryBlock makeEditDump (const juce::MemoryBlock& record);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DSI_Program)
};
