#pragma once

#include "core/model/SoundNameText.h"
#include "core/model/TetraDataFile.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstring>
#include <vector>

// 128 records of one kind back to back, the storage of the program and combo banks.
// Every whole record, and every whole bank, is copied in or out under the lock it
// is given (the synth link's model lock for its own banks). A whole bank decoded
// from dumps is built aside and swapped in; one copied from an image is written in
// place under the lock. Either way no reader ever sees it half filled.
template <typename Record>
class RecordBank
{
public:
    static constexpr int numSlots = 128;
    static constexpr std::size_t slotSize = Record::size;
    static constexpr std::size_t dataSize = (std::size_t) numSlots * slotSize;

    explicit RecordBank (juce::CriticalSection& lockToUse) : lock (lockToUse), data (dataSize, 0) {}

    static bool isSlot (int n) noexcept   { return juce::isPositiveAndBelow (n, numSlots); }

    Record get (int n) const
    {
        if (! isSlot (n))
            return {};

        const juce::ScopedLock sl (lock);
        return Record::fromBytes (data.data() + (std::size_t) n * slotSize, slotSize);
    }

    // Slot n's bytes as a block (all 0 when n is no slot).
    juce::MemoryBlock getBlock (int n) const
    {
        const auto record = get (n);
        return { record.data(), slotSize };
    }

    // Slot n takes the record's bytes, 0 where it is shorter.
    void set (int n, const void* src, std::size_t size)
    {
        if (! isSlot (n))
            return;

        const auto record = Record::fromBytes (src, size);
        const juce::ScopedLock sl (lock);
        std::memcpy (data.data() + (std::size_t) n * slotSize, record.data(), slotSize);
        ++changes;
    }

    void set (int n, const Record& record)   { set (n, record.data(), slotSize); }

    juce::String getName (int n) const
    {
        if (! isSlot (n))
            return {};

        const juce::ScopedLock sl (lock);
        return SoundNameText::read (data.data() + (std::size_t) n * slotSize + SoundName::offset, SoundName::length);
    }

    // Swaps in a whole bank of dataSize bytes; the old data is freed outside the lock.
    void replaceAll (std::vector<uint8_t>&& fresh)
    {
        jassert (fresh.size() == dataSize);
        fresh.resize (dataSize, 0);

        const juce::ScopedLock sl (lock);
        data.swap (fresh);
        ++changes;
    }

    void fillWith (const Record& record)
    {
        std::vector<uint8_t> fresh (dataSize);

        for (int n = 0; n < numSlots; ++n)
            std::memcpy (fresh.data() + (std::size_t) n * slotSize, record.data(), slotSize);

        replaceAll (std::move (fresh));
    }

    // The whole bank from the bytes at offset of an image; past the image's end, 0.
    // A plain copy, so it is done in place under the lock, as copyTo is: no block of
    // the bank's size is made and freed for it.
    void loadRange (const void* image, std::size_t imageSize, std::size_t offset)
    {
        const juce::ScopedLock sl (lock);
        TetraDataFile::readRange (static_cast<const uint8_t*> (image), image != nullptr ? imageSize : 0,
                                  offset, dataSize, data.data());
        ++changes;
    }

    // Back-to-back dumps of dumpLength bytes decoded by a Holder (DSI_Program or
    // DSI_Combo): 128 or more replace the whole bank with the first 128 in file
    // order; fewer replace slots 0.. in file order and leave the rest. The numbers
    // inside the dumps are not used.
    template <typename Holder>
    void loadFromDumps (const void* dumps, std::size_t size, std::size_t dumpLength)
    {
        const auto* bytes = static_cast<const uint8_t*> (dumps);
        const auto count = bytes != nullptr ? size / dumpLength : std::size_t { 0 };

        if (count == 0)
            return;

        Holder holder;

        auto decode = [&] (std::size_t k)
        {
            holder.setFromBytes (bytes + k * dumpLength, dumpLength);
            return holder.getRecord();
        };

        if (count >= (std::size_t) numSlots)
        {
            std::vector<uint8_t> fresh (dataSize);

            for (std::size_t k = 0; k < (std::size_t) numSlots; ++k)
                std::memcpy (fresh.data() + k * slotSize, decode (k).data(), slotSize);

            replaceAll (std::move (fresh));
            return;
        }

        for (std::size_t k = 0; k < count; ++k)
            set ((int) k, decode (k));
    }

    void copyTo (uint8_t* dest) const
    {
        const juce::ScopedLock sl (lock);
        std::memcpy (dest, data.data(), dataSize);
    }

    // Counts every change of a slot or of the whole bank, so an owner can tell
    // whether what it last saved is still what the bank holds.
    uint32_t getChangeCount() const noexcept   { return changes.load(); }

    juce::MemoryBlock getAll() const
    {
        juce::MemoryBlock all (dataSize);
        copyTo (static_cast<uint8_t*> (all.getData()));
        return all;
    }

private:
    juce::CriticalSection& lock;
    std::vector<uint8_t> data;
    std::atomic<uint32_t> changes { 0 };
};
