/*
 * Keeps the host's 128-slot program store and a current record that is edited byte by byte.
 * Whole-record operations take the model lock and copy between the store, the current record and
 * the program or combo layouts. Single bytes of the current record go through relaxed atomic loads
 * and stores, without the lock. A 400-byte program lies directly over the first 400 bytes of the
 * current record. A combo's 256-byte parts give their first 200 bytes to the record's 200-byte
 * parts. The clipboard holds one copied record, with a valid flag kept apart from it.
 */
#include "core/model/VirBank.h"
#include "core/model/SoundNameText.h"

namespace
{
    // The layouts of the records a host program converts to and from.
    constexpr int nameOffset = (int) SoundName::offset;
    constexpr int nameLength = (int) SoundName::length;
    constexpr int comboPartSize = (int) ComboData::partSize;
    constexpr int comboSize = (int) ComboData::size;
    constexpr int programRecordSize = (int) ProgramData::size;
}

VirBank::VirBank (juce::CriticalSection& lock)
    : modelLock (lock)
{
    // Every slot starts as the default program.
    const auto def = defaultProgram();

    for (int n = 0; n < numPrograms; ++n)
        std::memcpy (store.data() + n * programSize, def.getData(), programSize);

    // Read from the store after the copies, so the current record matches slot 0 byte for byte.
    for (int i = 0; i < programSize; ++i)
        current[(size_t) i].store (store[(size_t) i], std::memory_order_relaxed);
}

VirBank::~VirBank() = default;

juce::MemoryBlock VirBank::defaultPart()
{
    // Layer A of the default program.
    return { ProgramData::makeDefault().data(), (size_t) partSize };
}

juce::MemoryBlock VirBank::defaultProgram()
{
    // Zero-filled, so the spare bytes 800..999 stay 0 while all four parts repeat layer A of the
    // default program.
    juce::MemoryBlock record (programSize, true);
    const auto part = defaultPart();

    for (int k = 0; k < 4; ++k)
        record.copyFrom (part.getData(), k * partSize, partSize);

    return record;
}

juce::String VirBank::getProgramName (int n) const
{
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return {};

    const juce::ScopedLock sl (modelLock);
    // Slot n's name lies at n * 1000 + 184, which is part 1's name.
    return SoundNameText::read (store.data() + n * programSize + nameOffset, nameLength);
}

void VirBank::setProgramName (int n, const juce::String& text)
{
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return;

    const juce::ScopedLock sl (modelLock);
    SoundNameText::write (store.data() + n * programSize + nameOffset, text);
}

juce::MemoryBlock VirBank::getProgram (int n) const
{
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return {};

    const juce::ScopedLock sl (modelLock);
    return { store.data() + n * programSize, (size_t) programSize };
}

void VirBank::setProgram (int n, const void* data, size_t size)
{
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return;

    const juce::ScopedLock sl (modelLock);
    auto* slot = store.data() + n * programSize;
    // A shorter record zero-fills the rest of the slot; a longer one is cut at 1000 bytes.
    const auto count = juce::jmin (size, (size_t) programSize);
    std::memcpy (slot, data, count);
    std::memset (slot + count, 0, (size_t) programSize - count);
}

void VirBank::appendStoreTo (juce::MemoryBlock& dest) const
{
    const juce::ScopedLock sl (modelLock);
    dest.append (store.data(), store.size());
}

void VirBank::copyStoreTo (uint8_t* dest) const
{
    const juce::ScopedLock sl (modelLock);
    std::memcpy (dest, store.data(), store.size());
}

void VirBank::setStorePrefix (const void* data, size_t size)
{
    const juce::ScopedLock sl (modelLock);
    // Only the front of the store is overwritten: 500 bytes replace the first half of slot 0, and
    // every other slot keeps its bytes.
    std::memcpy (store.data(), data, juce::jmin (size, store.size()));
}

void VirBank::copyIntoCurrent (size_t at, const void* data, size_t size, size_t from, size_t count) noexcept
{
    const auto* src = static_cast<const uint8_t*> (data);

    // Source bytes at or past size read as 0; each byte is a separate relaxed store.
    for (size_t i = 0; i < count; ++i)
        current[at + i].store (from + i < size ? src[from + i] : (uint8_t) 0, std::memory_order_relaxed);
}

void VirBank::writeCurrentPrefix (const void* data, size_t size, size_t count)
{
    const juce::ScopedLock sl (modelLock);
    copyIntoCurrent (0, data, size, 0, count);
}

juce::MemoryBlock VirBank::readCurrentPrefix (size_t count) const
{
    juce::MemoryBlock record (count);
    auto* dest = static_cast<uint8_t*> (record.getData());
    const juce::ScopedLock sl (modelLock);

    for (size_t i = 0; i < count; ++i)
        dest[i] = current[i].load (std::memory_order_relaxed);

    return record;
}

void VirBank::setCurrent (const void* data, size_t size)
{
    writeCurrentPrefix (data, size, (size_t) programSize);
}

juce::MemoryBlock VirBank::getCurrent() const
{
    return readCurrentPrefix ((size_t) programSize);
}

juce::MemoryBlock VirBank::commitCurrent (int n)
{
    // An out-of-range slot stores nothing and returns the current record unchanged.
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return getCurrent();

    const juce::ScopedLock sl (modelLock);
    auto* slot = store.data() + n * programSize;

    for (size_t i = 0; i < (size_t) programSize; ++i)
        slot[i] = current[i].load (std::memory_order_relaxed);

    // Returns a copy of the slot as it was just stored.
    return { slot, (size_t) programSize };
}

void VirBank::loadCurrentFromSlot (int n)
{
    if (! juce::isPositiveAndBelow (n, numPrograms))
        return;

    const juce::ScopedLock sl (modelLock);
    const auto* slot = store.data() + n * programSize;

    for (size_t i = 0; i < (size_t) programSize; ++i)
        current[i].store (slot[i], std::memory_order_relaxed);
}

// A program fills parts 1 and 2; parts 3 and 4 and the spare bytes stay.
void VirBank::setCurrentFromProgram (const void* program, size_t size)
{
    // The 400 bytes of a program fill parts 1 and 2 (layers A and B).
    writeCurrentPrefix (program, size, (size_t) programRecordSize);
}

juce::MemoryBlock VirBank::getCurrentAsProgram() const
{
    return readCurrentPrefix ((size_t) programRecordSize);
}

void VirBank::setCurrentFromCombo (const void* combo, size_t size)
{
    const juce::ScopedLock sl (modelLock);

    // Combo part k starts at k * 256 in the combo but at k * 200 in the current record; the last
    // 56 bytes of each combo part are dropped, and parts beyond a short combo are zero-filled.
    for (size_t k = 0; k < 4; ++k)
        copyIntoCurrent (k * partSize, combo, size, k * comboPartSize, (size_t) partSize);
}

void VirBank::setCurrentPart (int k, const void* data, size_t size)
{
    if (! juce::isPositiveAndBelow (k, 4))
        return;

    const juce::ScopedLock sl (modelLock);
    copyIntoCurrent ((size_t) (k * partSize), data, size, 0, (size_t) partSize);
}

juce::MemoryBlock VirBank::getCurrentAsCombo() const
{
    // Zero-filled, so bytes 200..255 of each part in the result are 0.
    juce::MemoryBlock combo (comboSize, true);
    auto* dest = static_cast<uint8_t*> (combo.getData());
    const juce::ScopedLock sl (modelLock);

    for (size_t k = 0; k < 4; ++k)
        for (size_t i = 0; i < (size_t) partSize; ++i)
            dest[k * comboPartSize + i] = current[k * partSize + i].load (std::memory_order_relaxed);

    return combo;
}

juce::String VirBank::getPartName (int k) const
{
    if (! juce::isPositiveAndBelow (k, 4))
        return {};

    uint8_t name[nameLength];

    // Part k's name lies at k * 200 + 184; it is read through the atomic bytes without taking the
    // lock.
    for (int i = 0; i < nameLength; ++i)
        name[i] = current[(size_t) (k * partSize + nameOffset + i)].load (std::memory_order_relaxed);

    return SoundNameText::read (name, nameLength);
}

void VirBank::setPartName (const juce::String& text)
{
    uint8_t name[nameLength];
    SoundNameText::write (name, text);

    const juce::ScopedLock sl (modelLock);

    // Only part 1's name is written, and that is also the combo's name.
    for (int i = 0; i < nameLength; ++i)
        current[(size_t) (nameOffset + i)].store (name[i], std::memory_order_relaxed);
}

uint8_t VirBank::getCurrentByte (int i) const noexcept
{
    return juce::isPositiveAndBelow (i, programSize) ? current[(size_t) i].load (std::memory_order_relaxed)
                                                     : (uint8_t) 0;
}

void VirBank::setCurrentByte (int i, int value) noexcept
{
    // Only the low eight bits are kept, so 300 stores 44.
    if (juce::isPositiveAndBelow (i, programSize))
        current[(size_t) i].store ((uint8_t) (value & 0xff), std::memory_order_relaxed);
}

void VirBank::setClipboard (const juce::MemoryBlock& record)
{
    const juce::ScopedLock sl (modelLock);

    // A record too short to hold a part's name empties the clipboard but leaves
    // its valid mark alone.
    if (record.getSize() < (size_t) partSize)
    {
        clipboard.reset();
        return;
    }

    // Nothing in the shown code clears the flag, so it stays true after any record long enough has
    // been set.
    clipboard = record;
    clipboardValid = true;
}

juce::String VirBank::getClipboardName() const
{
    const juce::ScopedLock sl (modelLock);

    // An emptied clipboard gives an empty name even while it is still marked valid.
    if (clipboard.getSize() < (size_t) partSize)
        return {};

    return SoundNameText::read (static_cast<const uint8_t*> (clipboard.getData()) + nameOffset, nameLength);
}

juce::MemoryBlock VirBank::getClipboard() const
{
    const juce::ScopedLock sl (modelLock);
    return clipboard;
}

bool VirBank::isClipboardValid() const
{
    const juce::ScopedLock sl (modelLock);
    return clipboardValid;
}
