#pragma once

#include "core/model/DsiPacking.h"
#include "core/model/SoundRecordHolder.h"
#include "core/model/SoundRecords.h"

// One Tetra combo, converted between its raw record, its dumps and file images.
class DSI_Combo : public SoundRecordHolder
{
public:
    // Holds the default combo.
    DSI_Combo();
    ~DSI_Combo() override;

    void setData (const void* src, std::size_t size)            { replaceRecord (src, size); }
    void setData (const juce::MemoryBlock& block)               { setData (block.getData(), block.getSize()); }

    ComboData getRecord() const;

    // By length only: 1024 raw bytes, a 1176-byte edit dump, a 1177-byte numbered
    // dump or a 1178-byte message with its data at 6; anything else is refused.
    bool setFromBytes (const void* bytes, std::size_t size);
    bool setFromBytes (const juce::MemoryBlock& bytes)          { return setFromBytes (bytes.getData(), bytes.getSize()); }

    // The 1176-byte edit dump of the record, also kept as the dump array.
    juce::MemoryBlock makeEditDump (const ComboData& record);
    juce::MemoryBlock makeEditDump (const juce::MemoryBlock& record);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DSI_Combo)
};
