// A chunk from the host restored into a processor made once: the bank chunk puts its
// bytes over the front of the host bank and, with a whole current-program tail, the
// current program and its index; the program chunk fills the current host program's
// slot. Nothing else of the state changes, and the state got back restores to itself.
//
// The first byte chooses the call (bit 0: program chunk) and how the chunk is made
// (bit 1). Clear: the rest of the input is the chunk. Set: the next three bytes give
// the chunk's size (up to a few hundred bytes past a whole bank chunk with its
// current program), the next byte fills it, the one after gives how many of the
// remaining bytes go at its front, and the rest go where the current program's tail
// starts. The processor copies the bank's 128000 bytes without looking at them, so
// this reaches every path it has without 130 KB inputs, each of which would cost a
// block of that size per run.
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

    uint8_t* bytesOf (juce::MemoryBlock& block)   { return static_cast<uint8_t*> (block.getData()); }

    bool startsWith (const uint8_t* data, std::size_t size, const char* name)
    {
        const auto length = std::strlen (name);
        return size >= length && std::memcmp (data, name, length) == 0;
    }

    constexpr std::size_t maxChunkSize = stateSize + 512;

    struct Chunk
    {
        const uint8_t* bytes;
        std::size_t size;
    };

    // The chunk the input describes.
    Chunk makeChunk (const uint8_t* data, std::size_t size, FuzzBuffer& buffer)
    {
        if ((data[0] & 2) == 0)
            return { data + 1, size - 1 };

        if (size < 6)
            return { data + 1, 0 };

        const auto length = (((std::size_t) data[1] << 16) | ((std::size_t) data[2] << 8) | data[3]) % (maxChunkSize + 1);
        auto* chunk = buffer.use (length);
        std::memset (chunk, data[4], length);

        const auto* pieces = data + 6;
        const auto piecesSize = size - 6;
        const auto frontSize = std::min ((std::size_t) data[5], piecesSize);
        std::memcpy (chunk, pieces, std::min (frontSize, length));

        if (length > tailAt)
            std::memcpy (chunk + tailAt, pieces + frontSize, std::min (piecesSize - frontSize, length - tailAt));

        return { chunk, length };
    }

    // The state a bank chunk must leave, made from the state before it.
    void expectBankChunk (juce::MemoryBlock& state, const uint8_t* chunk, std::size_t size)
    {
        if (size < storeAt || ! startsWith (chunk, size, P::bankChunkName()))
            return;

        std::memcpy (bytesOf (state) + storeAt, chunk + storeAt, std::min (size, tailAt) - storeAt);

        if (size >= stateSize && startsWith (chunk + tailAt, size - tailAt, P::currentProgramMarker()))
        {
            const auto index = juce::ByteOrder::bigEndianInt (chunk + indexAt);

            if (index < (uint32_t) VirBank::numPrograms)
                std::memcpy (bytesOf (state) + indexAt, chunk + indexAt, 4 + (std::size_t) VirBank::programSize);
        }
    }

    // The state a program chunk must leave: the current host program's slot and the
    // current program are the record.
    void expectProgramChunk (juce::MemoryBlock& state, const uint8_t* chunk, std::size_t size)
    {
        if (size < (std::size_t) P::programChunkSize || ! startsWith (chunk, size, P::programChunkName()))
            return;

        const auto index = juce::ByteOrder::bigEndianInt (bytesOf (state) + indexAt);
        const auto* record = chunk + P::programChunkHeaderSize;
        std::memcpy (bytesOf (state) + storeAt + index * (std::size_t) VirBank::programSize, record, (std::size_t) VirBank::programSize);
        std::memcpy (bytesOf (state) + currentAt, record, (std::size_t) VirBank::programSize);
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

    // Every state block keeps its size from one run to the next, so getting the
    // state fills it in place: no 129 KB block is made and freed per call.
    static juce::MemoryBlock before, after, expected, committed, program;
    static FuzzBuffer chunkBuffer (maxChunkSize);

    if (size < 1)
        return 0;

    const auto programChunk = (data[0] & 1) != 0;
    const auto [chunk, chunkSize] = makeChunk (data, size, chunkBuffer);

    processor->getStateInformation (before);

    if (before.getSize() != stateSize)
        std::abort();

    if (programChunk)
        processor->setCurrentProgramStateInformation (chunk, (int) chunkSize);
    else
        processor->setStateInformation (chunk, (int) chunkSize);

    processor->getStateInformation (after);
    expected = before;

    if (programChunk)
        expectProgramChunk (expected, chunk, chunkSize);
    else
        expectBankChunk (expected, chunk, chunkSize);

    if (after != expected || ! juce::isPositiveAndBelow (processor->getCurrentProgram(), VirBank::numPrograms))
        std::abort();

    // What the host stores restores to itself.
    processor->setStateInformation (after.getData(), (int) after.getSize());
    processor->getStateInformation (expected);

    if (expected != after)
        std::abort();

    // The program chunk the host stores is the current program, put into its slot.
    processor->getCurrentProgramStateInformation (program);
    processor->getStateInformation (committed);
    const auto* programBytes = static_cast<const uint8_t*> (program.getData());
    expected = after;
    expectProgramChunk (expected, programBytes, program.getSize());

    if (program.getSize() != (std::size_t) P::programChunkSize || expected != committed)
        std::abort();

    processor->setCurrentProgramStateInformation (program.getData(), (int) program.getSize());
    processor->getStateInformation (expected);

    if (expected != committed)
        std::abort();

    static std::vector<MidiCntrEvent> events;
    events.clear();
    processor->getMidiCntrState().drainEvents (events);
    return 0;
}
