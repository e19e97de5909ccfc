/*
 * Reads and writes 400-byte program records packed back to back in a memory block, and frames such
 * a block as a library file. Every indexed access goes through recordAt, which counts only whole
 * records, so a trailing partial record is never read or written. build and wholeRecords are the
 * two directions of the file format: build wraps the records in the opening and closing markers,
 * and wholeRecords takes them back out after the opening bytes.
 */
#include "librarian/ProgramLibrary.h"

#include "core/model/SoundNameText.h"

#include <cstring>

namespace
{
    const uint8_t* recordAt (const juce::MemoryBlock& block, int i) noexcept
    {
        // A 1000-byte block holds 2 records (1000 / 400), so index 2 is refused even though 200
        // bytes follow.
        if (! juce::isPositiveAndBelow (i, libraryRecordCount (block)))
            return nullptr;

        return static_cast<const uint8_t*> (block.getData()) + (std::size_t) i * libraryRecordSize;
    }
}

int libraryRecordCount (const juce::MemoryBlock& block) noexcept
{
    return (int) (block.getSize() / libraryRecordSize);
}

juce::MemoryBlock getLibraryRecord (const juce::MemoryBlock& block, int i)
{
    if (const auto* r = recordAt (block, i))
        return { r, libraryRecordSize };

    return {};
}

juce::String getLibraryRecordName (const juce::MemoryBlock& block, int i)
{
    const auto* r = recordAt (block, i);

    if (r == nullptr)
        return {};

    juce::String name;

    for (std::size_t k = 0; k < SoundName::length; ++k)
    {
        const auto c = r[SoundName::offset + k];
        name += juce::String::charToString (c >= 32 && c <= 127 ? (juce::juce_wchar) c : (juce::juce_wchar) 'A');
    }

    return name;
}

void setLibraryRecordName (juce::MemoryBlock& block, int i, const juce::String& text)
{
    // Checked first so that the write below stays inside a whole record.
    if (recordAt (block, i) == nullptr)
        return;

    SoundNameText::write (static_cast<uint8_t*> (block.getData()) + (std::size_t) i * libraryRecordSize + SoundName::offset, text);
}

int getLibraryRecordCategory (const juce::MemoryBlock& block, int i) noexcept
{
    const auto* r = recordAt (block, i);
    return r != nullptr ? (int) r[ProgramData::categoryOffset] : -1;
}

bool libraryContainsRecord (const juce::MemoryBlock& block, const void* record, std::size_t size)
{
    // A null record is treated as zero length instead of being read.
    const auto wanted = ProgramData::fromBytes (record, record != nullptr ? size : 0);
    const auto* w = wanted.data();
    const auto count = libraryRecordCount (block);
    const auto* data = static_cast<const uint8_t*> (block.getData());

    for (int i = 0; i < count; ++i)
    {
        const auto* r = data + (std::size_t) i * libraryRecordSize;

        // The category and two name bytes tell most records apart before the full test.
        if (r[117] == w[117] && r[184] == w[184] && r[187] == w[187]
            && std::memcmp (r, w, libraryRecordSize) == 0)
            return true;
    }

    return false;
}

bool libraryContainsRecord (const juce::MemoryBlock& block, const juce::MemoryBlock& record)
{
    return libraryContainsRecord (block, record.getData(), record.getSize());
}

juce::MemoryBlock getCurrentHostProgram (const VirBank& bank)
{
    auto current = bank.getCurrent();
    // Resizing with zero fill makes the result exactly programSize bytes: a shorter program is
    // padded with zeros and a longer one is cut.
    current.setSize ((std::size_t) VirBank::programSize, true);
    return current;
}

juce::MemoryBlock ProgramLibraryFile::build (const juce::MemoryBlock& libraryBlock)
{
    const auto count = libraryRecordCount (libraryBlock);

    if (count == 0)
        return {};

    // Two records give 800 + 2 * 13 = 826 bytes: the opening marker at 0..12, the records at
    // 13..812 and the closing marker at 813..825.
    const auto recordBytes = (std::size_t) count * libraryRecordSize;
    juce::MemoryBlock image (recordBytes + 2 * markerSize);
    // Only markerSize characters of each marker are copied, without the string's terminator.
    image.copyFrom (openingMarker, 0, markerSize);
    image.copyFrom (libraryBlock.getData(), (int) markerSize, recordBytes);
    image.copyFrom (closingMarker, (int) (markerSize + recordBytes), markerSize);
    return image;
}

juce::MemoryBlock ProgramLibraryFile::wholeRecords (const juce::MemoryBlock& bytes, std::size_t offset)
{
    // This check comes before the subtraction below so that it cannot wrap. For example, 830 bytes
    // with offset 13 give (830 - 13) / 400 = 2 records, and the last 17 bytes are dropped.
    if (bytes.getSize() < offset + libraryRecordSize)
        return {};

    const auto count = (bytes.getSize() - offset) / libraryRecordSize;
    return { static_cast<const uint8_t*> (bytes.getData()) + offset, count * libraryRecordSize };
}
