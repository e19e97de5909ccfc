#include "core/midi/MidiOutputQueue.h"

#include <algorithm>
#include <thread>

namespace
{
    std::size_t powerOfTwoAtLeast (std::size_t n) noexcept
    {
        std::size_t p = 2;

        while (p < n)
            p <<= 1;

        return p;
    }
}

MidiOutputQueue::MidiOutputQueue (std::size_t capacityInCells)
    : capacity (powerOfTwoAtLeast (capacityInCells)), mask (capacity - 1), cells (new Cell[capacity])
{
    for (std::size_t i = 0; i < capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);
}

// Each cell's sequence tells whose turn it is: equal to a position, the cell is free
// for the pusher of that position; one past it, the message is there for the taker;
// a lap later, free again. The taker frees cells in order, so when the last cell of
// a run is free for this lap, every cell before it is too.
bool MidiOutputQueue::push (const uint8_t* data, std::size_t size, double dueMs, Kind kind) noexcept
{
    const auto n = cellsFor (size);

    if (n > capacity || (size > 0 && data == nullptr) || size > UINT32_MAX)
        return false;

    auto position = pushPosition.load (std::memory_order_relaxed);

    for (;;)
    {
        const auto last = position + n - 1;
        const auto sequence = cells[last & mask].sequence.load (std::memory_order_acquire);
        const auto difference = (std::intptr_t) sequence - (std::intptr_t) last;

        if (difference == 0)
        {
            if (pushPosition.compare_exchange_weak (position, position + n, std::memory_order_relaxed))
                break;
        }
        else if (difference < 0)
        {
            return false;   // full: the taker has not freed that cell yet
        }
        else
        {
            position = pushPosition.load (std::memory_order_relaxed);
        }
    }

    for (std::size_t k = 0; k < n; ++k)
    {
        auto& cell = cells[(position + k) & mask];

        if (k == 0)
        {
            cell.dueMs = dueMs;
            cell.size = (uint32_t) size;
            cell.kind = kind;
        }

        const auto offset = k * cellPayload;
        const auto count = std::min (cellPayload, size - std::min (size, offset));

        if (count > 0)
            std::memcpy (cell.bytes, data + offset, count);

        cell.sequence.store (position + k + 1, std::memory_order_release);
    }

    return true;
}

bool MidiOutputQueue::mayHaveMessage() const noexcept
{
    return cells[popPosition & mask].sequence.load (std::memory_order_acquire) == popPosition + 1;
}

bool MidiOutputQueue::pop (uint8_t* dest, std::size_t room, Taken& taken) noexcept
{
    auto& first = cells[popPosition & mask];

    if (first.sequence.load (std::memory_order_acquire) != popPosition + 1)
        return false;

    taken.dueMs = first.dueMs;
    taken.kind = first.kind;
    const std::size_t size = first.size;
    const auto n = cellsFor (size);
    const auto fits = size <= room;

    for (std::size_t k = 0; k < n; ++k)
    {
        auto& cell = cells[(popPosition + k) & mask];

        // The pusher claimed the whole run at once and fills it now; it never waits,
        // so the rest arrives in a moment.
        while (cell.sequence.load (std::memory_order_acquire) != popPosition + k + 1)
            std::this_thread::yield();

        const auto offset = k * cellPayload;
        const auto count = std::min (cellPayload, size - std::min (size, offset));

        if (fits && count > 0)
            std::memcpy (dest + offset, cell.bytes, count);
    }

    for (std::size_t k = 0; k < n; ++k)
        cells[(popPosition + k) & mask].sequence.store (popPosition + k + capacity, std::memory_order_release);

    popPosition += n;
    taken.size = fits ? size : 0;
    return true;
}
