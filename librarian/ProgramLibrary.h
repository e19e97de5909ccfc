#pragma once

#include "core/model/SoundRecords.h"
#include "core/model/VirBank.h"

#include <juce_core/juce_core.h>

// A library block: whole 400-byte program records back to back, record i at
// i * 400. Record indexes outside the block give empty results and change nothing.
constexpr std::size_t libraryRecordSize = ProgramData::size;

int libraryRecordCount (const juce::MemoryBlock& block) noexcept;

// Record i's 400 bytes.
juce::MemoryBlock getLibraryRecord (const juce::MemoryBlock& block, int i);

// Record i's name as shown: 16 characters, a byte outside 32..127 shown as "A",
// trailing blanks kept.
juce::String getLibraryRecordName (const juce::MemoryBlock& block, int i);

// Writes record i's name: cut or padded to 16, a character outside codes 20..159
// stored as a blank.
void setLibraryRecordName (juce::MemoryBlock& block, int i, const juce::String& text);

// Record i's category byte; -1 for no record.
int getLibraryRecordCategory (const juce::MemoryBlock& block, int i) noexcept;

// Whether the block holds a record equal in all 400 bytes to the record's first
// 400 (0 past a shorter record's end).
bool libraryContainsRecord (const juce::MemoryBlock& block, const void* record, std::size_t size);
bool libraryContainsRecord (const juce::MemoryBlock& block, const juce::MemoryBlock& record);

// The current host program: 1000 bytes, copied under the model lock.
juce::MemoryBlock getCurrentHostProgram (const VirBank& bank);

// The program library file: "PX______Libr>", the records, "<PX______Libr".
struct ProgramLibraryFile
{
    static constexpr const char* openingMarker = "PX______Libr>";
    static constexpr const char* closingMarker = "<PX______Libr";
    static constexpr std::size_t markerSize = 13;

    // Empty for a block with no whole record.
    static juce::MemoryBlock build (const juce::MemoryBlock& libraryBlock);

    // Every whole record after the first `offset` bytes, whatever those bytes and
    // whatever follows the last whole record; empty when there is none.
    static juce::MemoryBlock wholeRecords (const juce::MemoryBlock& bytes, std::size_t offset = markerSize);
};
