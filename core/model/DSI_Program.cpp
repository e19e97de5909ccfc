/*
 * Holds one program record and converts it to and from the synthesizer's dumps. setFromBytes picks
 * the format by length alone and then refreshes the cached component name. makeEditDump builds a
 * 444-byte dump and keeps a copy of it as the dump array.
 */
#include "core/model/DSI_Program.h"

DSI_Program::DSI_Program()
    : SoundRecordHolder (ProgramData::size, DsiPacking::programPackedSize, DsiProgramDump::length, DsiProgramDump::operation)
{
    const auto def = ProgramData::makeDefault();
    setData (def.data(), ProgramData::size);
    getName();
}

DSI_Program::~DSI_Program() = default;

ProgramData DSI_Program::getRecord() const
{
    return ProgramData::fromBytes (getRawData().getData(), getRawData().getSize());
}

bool DSI_Program::setFromBytes (const void* bytes, std::size_t size)
{
    const auto* b = static_cast<const uint8_t*> (bytes);

    if (b == nullptr)
        return false;

    switch (size)
    {
        case ProgramData::size:          setData (b, size); break;
        case DsiProgramEditDump::length: setData (DsiProgramEditDump::read (b).data(), ProgramData::size); break;
        case DsiProgramDump::length:     setData (DsiProgramDump::read (b).data(), ProgramData::size); break;
        // Any other length returns here before setData, so the record and the name stay as they
        // were.
        default:                         return false;
    }

    getName();
    return true;
}

juce::MemoryBlock DSI_Program::makeEditDump (const ProgramData& record)
{
    juce::MemoryBlock built (DsiProgramEditDump::length);
    DsiProgramEditDump::build (record, static_cast<uint8_t*> (built.getData()));
    // The dump array gets its own copy, so the returned block stays the caller's.
    setDump (juce::MemoryBlock (built));
    return built;
}

juce::MemoryBlock DSI_Program::makeEditDump (const juce::MemoryBlock& record)
{
    return makeEditDump (ProgramData::fromBytes (record.getData(), record.getSize()));
}
