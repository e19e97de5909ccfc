/*
 * Covers the library file format and the byte-level record helpers. build wraps whole 400-byte
 * records between two 13-byte markers. wholeRecords reads back every whole record after the first
 * 13 bytes, whatever those bytes are. Names occupy 16 bytes from offset 184 of each record, and
 * records are compared over all 400 bytes. The last test writes a 300-record library to disk and
 * checks that a write made to fail leaves the earlier file readable.
 */
#include <gtest/gtest.h>

#include "librarian/FileMan.h"
#include "librarian/ProgramLibrary.h"

#include "core/model/SettingsFolder.h"
#include "core/model/SoundNameText.h"
#include "support/LibraryRecords.h"

namespace
{
using LibraryRecords::program;
using LibraryRecords::blockOf;

// Builds a block of the given size with every byte set to value, giving file contents of exact
// lengths for the cases below.
juce::MemoryBlock filled (size_t size, uint8_t value)
{
    juce::MemoryBlock b (size);

    if (size > 0) // an empty block has no data to fill
        b.fillWith (value);

    return b;
}
}

TEST (LibraryFile, OneRecordIsWrittenAs426BytesBetweenItsMarkers)
{
    const auto p = program ("Glass Pad", 24);
    const auto image = ProgramLibraryFile::build (blockOf ({ p }));

    // 13 + 400 + 13 = 426 bytes: the start marker, the record, then the end marker.
    ASSERT_EQ (image.getSize(), 426u);
    const auto* b = static_cast<const char*> (image.getData());
    EXPECT_EQ (juce::String (b, 13), "PX______Libr>");
    EXPECT_EQ (std::memcmp (b + 13, p.data(), 400), 0);
    EXPECT_EQ (juce::String (b + 413, 13), "<PX______Libr");

    EXPECT_TRUE (ProgramLibraryFile::build ({}).isEmpty());
    // 399 bytes hold no whole record, so build returns an empty image, just as it does for an
    // empty block.
    EXPECT_TRUE (ProgramLibraryFile::build (filled (399, 1)).isEmpty()) << "no whole record";
}

TEST (LibraryFile, ReadersTakeEveryWholeRecordAfterThe13ByteMarker)
{
    struct Case { size_t size; int records; };
    // The record count is (size - 13) / 400, rounded down, and no end marker is needed. For
    // example, 812 gives 799 / 400 = 1, 813 gives 2, and 4013 gives 10.
    const Case cases[] = { { 0, 0 }, { 12, 0 }, { 13, 0 }, { 412, 0 }, { 413, 1 }, { 426, 1 }, { 812, 1 }, { 813, 2 }, { 4013, 10 } };

    for (const auto& c : cases)
    {
        const auto file = filled (c.size, 0x33);
        const auto records = ProgramLibraryFile::wholeRecords (file);
        EXPECT_EQ (libraryRecordCount (records), c.records) << c.size;
        EXPECT_EQ (records.getSize(), (size_t) c.records * 400) << c.size;
    }

    // Whatever the 13 bytes in front are.
    auto odd = filled (13, 0xff);
    const auto p = program ("X", 1);
    odd.append (p.data(), 400);
    EXPECT_EQ (ProgramLibraryFile::wholeRecords (odd), blockOf ({ p }));
}

TEST (LibraryFile, NamesAreShownAndStoredByTheirByteRules)
{
    auto block = blockOf ({ program ("Init", 0), program ("Second", 1) });
    auto* b = static_cast<uint8_t*> (block.getData());

    // Record 0's first four name bytes become 0, 200, 127 and 31. On reading, 0, 200 and 31 show
    // as 'A' and 127 is kept, while the 12 padding spaces stay as they are.
    b[184] = 0;
    b[185] = 200;
    b[186] = 127;
    b[187] = 31;
    EXPECT_EQ (getLibraryRecordName (block, 0), juce::String ("AA") + juce::String::charToString (127) + "A" + juce::String ("            "));
    EXPECT_EQ (getLibraryRecordName (block, 0).length(), 16);

    // Record 1 starts at byte 400, so its name is at 584. The short name is padded with spaces
    // (32) up to 16 bytes.
    setLibraryRecordName (block, 1, "abc");
    EXPECT_EQ (b[400 + 184], 97);
    EXPECT_EQ (b[400 + 186], 99);
    for (int k = 3; k < 16; ++k)
        EXPECT_EQ (b[400 + 184 + k], 32) << k;

    // A longer name is cut to its first 16 characters.
    setLibraryRecordName (block, 1, "abcdefghijklmnopqrst");
    EXPECT_EQ (getLibraryRecordName (block, 1), "abcdefghijklmnop");

    // Both the 233 and the 0x2603 characters are stored as spaces, while 'x' keeps its place as
    // the third byte.
    setLibraryRecordName (block, 1, juce::String::charToString (233) + juce::String::charToString (0x2603) + "x");
    EXPECT_EQ (b[400 + 184], 32) << "code 233 lies outside 20..159";
    EXPECT_EQ (b[400 + 185], 32);
    EXPECT_EQ (b[400 + 186], 'x');

    // Indexes that are no record change nothing and read as nothing.
    const auto before = block;
    // Index 2 is one past the last record of this two-record block, and -1 is before the first.
    setLibraryRecordName (block, 2, "zzz");
    setLibraryRecordName (block, -1, "zzz");
    EXPECT_EQ (block, before);
    EXPECT_TRUE (getLibraryRecordName (block, 2).isEmpty());
    EXPECT_TRUE (getLibraryRecord (block, 2).isEmpty());
    EXPECT_EQ (getLibraryRecordCategory (block, 1), 1);
    // A category read from a missing record comes back as -1.
    EXPECT_EQ (getLibraryRecordCategory (block, 5), -1);
}

TEST (LibraryFile, EqualRecordsAreEqualInAll400Bytes)
{
    const auto a = program ("Same Name", 5, 1);
    const auto b = program ("Same Name", 5, 2);   // same quick-test bytes, differs at 10
    auto c = a;
    c.bytes[399] = 1;                              // differs in the last byte only

    const auto block = blockOf ({ a });
    // A match needs all 400 bytes to agree, so a difference at byte 10 or at byte 399 means no
    // match.
    EXPECT_TRUE (libraryContainsRecord (block, a.data(), 400));
    EXPECT_FALSE (libraryContainsRecord (block, b.data(), 400));
    EXPECT_FALSE (libraryContainsRecord (block, c.data(), 400));
    EXPECT_FALSE (libraryContainsRecord ({}, a.data(), 400));
    EXPECT_FALSE (libraryContainsRecord (filled (399, 0), a.data(), 400)) << "no whole record";

    // A longer record is compared by its first 400 bytes.
    juce::MemoryBlock longer (a.data(), 400);
    longer.append ("tail", 4);
    // The MemoryBlock overload compares only the first 400 bytes, so the appended tail does not
    // matter.
    EXPECT_TRUE (libraryContainsRecord (block, longer));
}

TEST (LibraryFile, RoundTripThroughADiskFileAndAFailedWriteKeepsTheOldOne)
{
    juce::MemoryBlock library;
    // This makes 300 records, with categories cycling through 0..29, for a file of 300 * 400 + 26
    // = 120,026 bytes.
    for (int i = 0; i < 300; ++i)
    {
        const auto p = program ("Prog " + juce::String (i), i % 30, i);
        library.append (p.data(), 400);
    }

    const auto file = SettingsFolder::get().getChildFile ("roundtrip.t4l");
    ASSERT_TRUE (FileMan::writeFile (file, ProgramLibraryFile::build (library)));

    FileMan reader;
    EXPECT_EQ (ProgramLibraryFile::wholeRecords (reader.readFile (file)), library);

    // Writes fail after 100 bytes, far short of the full file; -1 restores normal writing.
    SettingsFolder::failWritesAfter (100);
    EXPECT_FALSE (FileMan::writeFile (file, ProgramLibraryFile::build (blockOf ({ program ("Other", 1) }))));
    SettingsFolder::failWritesAfter (-1);
    // The file still reads back as the 300 records, so the failed writeFile left the existing file
    // in place.
    EXPECT_EQ (ProgramLibraryFile::wholeRecords (reader.readFile (file)), library);
    file.deleteFile();
}
