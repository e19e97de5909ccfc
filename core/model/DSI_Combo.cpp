/*
 * Holds one combo record and converts it to and from the synthesizer's dumps. setFromBytes picks
 * the format by length alone and then refreshes the cached component name. makeEditDump goes the
 * other way and keeps a copy of its result as the dump array.
 */
#include "core/model/DSI_Combo.h"

DSI_Combo::DSI_Combo()
    : SoundRecordHolder (ComboData::size, DsiPacking::comboPackedSize, DsiComboDump::length, DsiComboDump::operation)
{
    const auto def = ComboData::makeDefault();
    setData (def.data(), ComboData::size);
    // Keeps the component name in step with the default record's name bytes.
    getName();
}

DSI_Combo::~DSI_Combo() = default;

ComboData DSI_Combo::getRecord() const
{
    return ComboData::fromBytes (getRawData().getData(), getRawData().getSize());
}

bool DSI_Combo::setFromBytes (const void* bytes, std::size_t size)
{
    const auto* b = static_cast<const uint8_t*> (bytes);

    if (b == nullptr)
        return false;

    switch (size)
    {
        case ComboData::size:          setData (b, size); break;
        case DsiComboEditDump::length: setData (DsiComboEditDump::read (b).data(), ComboData::size); break;
        case DsiComboDump::length:     setData (DsiComboDump::read (b).data(), ComboData::size); break;
        // A 1178-byte message has its packed data from byte 6, and the 1171 bytes there match
        // comboPackedSize, so unpackSysex decodes them.
        case DsiComboDump::length + 1: unpackSysex (b + 6, DsiPacking::comboPackedSize); break;
        // An unknown length returns before getName, so the record and the name stay as they were.
        default:                       return false;
    }

    getName();
    return true;
}

juce::MemoryBlock DSI_Combo::makeEditDump (const ComboData& record)
{
    juce::MemoryBlock built (DsiComboEditDump::length);
    DsiComboEditDump::build (record, static_cast<uint8_t*> (built.getData()));
    setDump (juce::MemoryBlock (built));
    return built;
}

juce::MemoryBlock DSI_Combo::makeEditDump (const juce::MemoryBlock& record)
{
    return makeEditDump (ComboData::fromBytes (record.getData(), record.getSize()));
}
