#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// What the synth link tells the editor. The numbers are part of the event word
// that listeners decode, so they never change.
enum class MidiCntrEventKind : int
{
    noteOn               = 16,
    noteOff              = 17,
    controller           = 18,
    pitchBend            = 19,
    parameterChanged     = 23,
    transferFinished     = 25,
    dataChanged          = 33,
    globalsReceived      = 34,
    globalsRequested     = 35,
    transferProgress     = 37,
    programStored        = 39,
    comboStored          = 41,
    modeReported         = 48,
    hostProgramSelected  = 49,
    dataFileWriteFailed  = 60
};

// One event as a 64-bit word: kind from bit 44 up, a in bits 28..31,
// b in bits 16..27 and c in bits 0..15. Each value is masked to its width.
struct MidiCntrEvent
{
    uint64_t word = 0;

    static MidiCntrEvent make (int kind, int a, int b, int c) noexcept
    {
        const auto k = (uint64_t) (uint32_t) kind;
        return { (k << 44)
                 | ((uint64_t) ((uint32_t) a & 15u) << 28)
                 | ((uint64_t) ((uint32_t) b & 4095u) << 16)
                 | (uint64_t) ((uint32_t) c & 65535u) };
    }

    static MidiCntrEvent make (MidiCntrEventKind kind, int a = 0, int b = 0, int c = 0) noexcept
    {
        return make ((int) kind, a, b, c);
    }

    int kind() const noexcept { return (int) (word >> 44); }
    int a() const noexcept    { return (int) ((word >> 28) & 15u); }
    int b() const noexcept    { return (int) ((word >> 16) & 4095u); }
    int c() const noexcept    { return (int) (word & 65535u); }
};

// A fixed ring of event words. It never allocates after construction, so the
// audio thread may post into it; when it is full the oldest event is dropped.
// It has no lock of its own: the synth link guards it with its thru lock.
class MidiCntrEventQueue
{
public:
    // A four-bank receive posts two events per program; this holds all of them
    // with room to spare for the notes and controllers around it.
    static constexpr size_t capacity = 4096;

    void push (MidiCntrEvent e) noexcept
    {
        ring[(head + count) % capacity] = e;

        if (count < capacity)
            ++count;
        else
        {
            head = (head + 1) % capacity;
            ++dropped;
        }
    }

    // Appends every queued word to dest in order and empties the queue.
    void takeAll (std::vector<MidiCntrEvent>& dest)
    {
        dest.reserve (dest.size() + count);

        for (size_t i = 0; i < count; ++i)
            dest.push_back (ring[(head + i) % capacity]);

        head = 0;
        count = 0;
    }

    size_t size() const noexcept          { return count; }
    uint64_t droppedCount() const noexcept { return dropped; }

private:
    std::array<MidiCntrEvent, capacity> ring {};
    size_t head = 0, count = 0;
    uint64_t dropped = 0;
};
