#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

// The way into a MIDI output's sender thread: a bounded queue of fixed cells, all
// made when the output opens. Any number of threads push (the audio thread, the MIDI
// input thread, the message thread, host threads) without waiting and without
// allocating; the sender thread alone takes. A message longer than one cell takes
// several cells in a row, claimed in one step, so it is never interleaved with
// another thread's. A full queue refuses the message rather than wait.
class MidiOutputQueue
{
public:
    // Bytes of a message that one cell carries.
    static constexpr std::size_t cellPayload = 16;

    // One message, or several short messages due at the same time, back to back,
    // each after a byte that gives its length.
    enum class Kind : uint8_t { single, packed };

    explicit MidiOutputQueue (std::size_t capacityInCells);

    std::size_t getCapacity() const noexcept   { return capacity; }

    static std::size_t cellsFor (std::size_t size) noexcept
    {
        return size == 0 ? 1 : (size + cellPayload - 1) / cellPayload;
    }

    // Any thread. False (and nothing queued) when the message does not fit now.
    bool push (const uint8_t* data, std::size_t size, double dueMs, Kind kind = Kind::single) noexcept;

    // The taking thread only: the next whole message, copied into dest (of room
    // bytes); false when nothing is ready. A message longer than room is taken and
    // dropped (size is then 0).
    struct Taken
    {
        double dueMs = 0.0;
        std::size_t size = 0;
        Kind kind = Kind::single;
    };

    bool pop (uint8_t* dest, std::size_t room, Taken& taken) noexcept;

    // Whether a message may be waiting (a cheap look for the taking thread).
    bool mayHaveMessage() const noexcept;

private:
    struct Cell
    {
        std::atomic<std::size_t> sequence { 0 };
        double dueMs = 0.0;
        uint32_t size = 0;
        Kind kind = Kind::single;
        uint8_t bytes[cellPayload] {};
    };

    const std::size_t capacity, mask;
    std::unique_ptr<Cell[]> cells;
    alignas (64) std::atomic<std::size_t> pushPosition { 0 };
    alignas (64) std::size_t popPosition = 0;
};
