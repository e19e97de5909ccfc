// A chunk from the host restored into a processor made once: the bank chunk puts its
// bytes over the front of the host bank and, with a whole current-program tail, the
// current program and its index; the program chunk fills the current host program's
// slot. Nothing else of the state changes, and the state got back restores to itself.
#include "FuzzFast.h"
#include "FuzzEnvironment.h"

#include "core/plugin/QuorinAudioProcessor.h"

#include <cstdlib>
#include <cstring>

namespace
{
    using P = QuorinAudioProcessor;

    constexpr std::size_t storeAt = (std::size_t) P::bankChunkHeaderSize;
    constexpr std::size_t tailAt = (std::size_t) P::bankChunkSize;
    constexpr std::size_t indexAt = tailAt + 16;
    constexpr std::size_t currentAt = indexAt + 4;
    constexpr std::size_t stateSize = (std::size_t) (P::bankChunkSize + P::currentProgramTailSize);

    juce::MemoryBlock stateOf (P& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    uint8_t* bytesOf (juce::MemoryBlock& block)   { return static_cast<uint8_t*> (block.getData()); }

    bool startsWith (const uint8_t* data, std::size_t size, const char* name)
    {
        const auto length = std::strlen (name);
        return size >= length && std::memcmp (data, name, length) == 0;
    }

    // The state a bank chunk must leave.
    juce::MemoryBlock afterBankChunk (juce::MemoryBlock state, const uint8_t* chunk, std::size_t size)
    {
        if (size < storeAt || ! startsWith (chunk, size, P::bankChunkName()))
            return state;

        std::memcpy (bytesOf (state) + storeAt, chunk + storeAt, std::min (size, tailAt) - storeAt);

        if (size >= stateSize && startsWith (chunk + tailAt, size - tailAt, P::currentProgramMarker()))
        {
            const auto index = juce::ByteOrder::bigEndianInt (chunk + indexAt);

            if (index < (uint32_t) VirBank::numPrograms)
                std::memcpy (bytesOf (state) + indexAt, chunk + indexAt, 4 + (std::size_t) VirBank::programSize);
        }

        return state;
    }

    // The state a program chunk must leave: the current host program's slot and the
    // current program are the record.
    juce::MemoryBlock afterProgramChunk (juce::MemoryBlock state, const uint8_t* chunk, std::size_t size)
    {
        if (size < (std::size_t) P::programChunkSize || ! startsWith (chunk, size, P::programChunkName()))
            return state;

        const auto index = juce::ByteOrder::bigEndianInt (bytesOf (state) + indexAt);
        const auto* record = chunk + P::programChunkHeaderSize;
        std::memcpy (bytesOf (state) + storeAt + index * (std::size_t) VirBank::programSize, record, (std::size_t) VirBank::programSize);
        std::memcpy (bytesOf (state) + currentAt, record, (std::size_t) VirBank::programSize);
        return state;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = new P();

    if (size < 1)
        return 0;

    // The first byte chooses the call; the rest is the chunk.
    const auto programChunk = (data[0] & 1) != 0;
    const auto* chunk = data + 1;
    const auto chunkSize = size - 1;

    const auto before = stateOf (*processor);

    if (before.getSize() != stateSize)
        std::abort();

    if (programChunk)
        processor->setCurrentProgramStateInformation (chunk, (int) chunkSize);
    else
        processor->setStateInformation (chunk, (int) chunkSize);

    const auto after = stateOf (*processor);

    if (after != (programChunk ? afterProgramChunk (before, chunk, chunkSize) : afterBankChunk (before, chunk, chunkSize))
         || ! juce::isPositiveAndBelow (processor->getCurrentProgram(), VirBank::numPrograms))
        std::abort();

    // What the host stores restores to itself.
    processor->setStateInformation (after.getData(), (int) after.getSize());

    if (stateOf (*processor) != after)
        std::abort();

    // The program chunk the host stores is the current program, put into its slot.
    juce::MemoryBlock program;
    processor->getCurrentProgramStateInformation (program);
    const auto committed = stateOf (*processor);
    const auto* programBytes = static_cast<const uint8_t*> (program.getData());

    if (program.getSize() != (std::size_t) P::programChunkSize
         || afterProgramChunk (after, programBytes, program.getSize()) != committed)
        std::abort();

    processor->setCurrentProgramStateInformation (program.getData(), (int) program.getSize());

    if (stateOf (*processor) != committed)
        std::abort();

    std::vector<MidiCntrEvent> events;
    processor->getMidiCntrState().drainEvents (events);
    return 0;
}
