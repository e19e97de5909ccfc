/*
 * Checks the model that holds one current 1000-byte record, a store of program slots and a
 * clipboard. The current record is four 200-byte parts followed by 200 spare bytes, and each part
 * keeps a 16-byte name at its offset 184. Conversions map the current record to a 1024-byte combo
 * of four 256-byte parts and to a 400-byte program made of the first two parts. Each test fills
 * the current record from a known byte pattern, converts or edits it, then compares bytes at the
 * part offsets.
 */
#include <gtest/gtest.h>

#include "core/model/VirBank.h"

namespace
{
struct VirBankFixture : public ::testing::Test
{
    // Declared before the bank, because members are built in declaration order: the lock must
    // exist before the bank's constructor receives it.
    juce::CriticalSection modelLock;
    VirBank bank { modelLock };

    // Byte i is (i * 7 + seed) & 0xff, so seed 3 gives 3, 10, 17, and so on. The same size and
    // seed always give the same block, which later checks compare against.
    static juce::MemoryBlock pattern (size_t size, int seed)
    {
        juce::MemoryBlock b (size);
        for (size_t i = 0; i < size; ++i)
            static_cast<uint8_t*> (b.getData())[i] = (uint8_t) ((i * 7 + (size_t) seed) & 0xff);
        return b;
    }

    static uint8_t at (const juce::MemoryBlock& b, size_t i) { return static_cast<const uint8_t*> (b.getData())[i]; }
};
}

TEST_F (VirBankFixture, NewBankHoldsTheDefaultProgramEverywhere)
{
    for (int n : { 0, 5, 127 })
        EXPECT_EQ (bank.getProgramName (n), "----------      ");

    const auto current = bank.getCurrent();
    ASSERT_EQ (current.getSize(), 1000u);

    // Part k starts at k * 200, so part 2's name field begins at 584. In the default record byte 0
    // is 0, byte 101 is 30, and the name is ten dashes then six blanks.
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ (at (current, k * 200 + 101), 30);
        EXPECT_EQ (at (current, k * 200 + 0), 0);
        EXPECT_EQ (at (current, k * 200 + 184), '-');
        EXPECT_EQ (at (current, k * 200 + 199), ' ');
    }

    // A new bank's 200 spare bytes after the four parts are all zero.
    for (size_t i = 800; i < 1000; ++i)
        EXPECT_EQ (at (current, i), 0);

    EXPECT_FALSE (bank.isClipboardValid());
    EXPECT_EQ (bank.getClipboardName(), "");
}

TEST_F (VirBankFixture, ComboConversionRoundTripsAndKeepsSpareBytes)
{
    bank.setCurrent (pattern (1000, 3));
    const auto combo = bank.getCurrentAsCombo();
    ASSERT_EQ (combo.getSize(), 1024u);

    // Part k goes to k * 256 in the combo; the 56 bytes after its 200 are zero, for example bytes
    // 456..511 after part 1.
    for (size_t k = 0; k < 4; ++k)
        for (size_t i = 200; i < 256; ++i)
            EXPECT_EQ (at (combo, k * 256 + i), 0) << "part " << k << " byte " << i;

    // Sets the pattern again so the spare bytes hold known values. Converting back from the combo
    // must then restore all 1000 bytes, including the tail that the combo never carried.
    bank.setCurrent (pattern (1000, 3));
    bank.setCurrentFromCombo (combo);
    EXPECT_EQ (bank.getCurrent(), pattern (1000, 3));

    // A short combo gives zeros where it ends; the spare bytes stay.
    bank.setCurrentFromCombo (juce::MemoryBlock (300, true));
    // The 300-byte combo of zeros covers only part 0 and some of part 1, yet all of bytes 0..799
    // read zero: bytes the combo lacks become zeros, not old values.
    const auto after = bank.getCurrent();
    for (size_t i = 0; i < 800; ++i)
        EXPECT_EQ (at (after, i), 0);
    for (size_t i = 800; i < 1000; ++i)
        EXPECT_EQ (at (after, i), at (pattern (1000, 3), i));
}

TEST_F (VirBankFixture, ProgramConversionTouchesOnlyTheFirstTwoParts)
{
    const auto before = pattern (1000, 11);
    bank.setCurrent (before);
    // A 400-byte program replaces bytes 0..399, which are parts 0 and 1. Parts 2 and 3 and the
    // spare tail keep the earlier pattern.
    bank.setCurrentFromProgram (pattern (400, 99));

    const auto after = bank.getCurrent();
    for (size_t i = 0; i < 400; ++i)
        EXPECT_EQ (at (after, i), at (pattern (400, 99), i));
    for (size_t i = 400; i < 1000; ++i)
        EXPECT_EQ (at (after, i), at (before, i));

    const auto program = bank.getCurrentAsProgram();
    ASSERT_EQ (program.getSize(), 400u);
    // Part 2's name is the program's bytes 384..399.
    for (size_t i = 384; i < 400; ++i)
        EXPECT_EQ (at (program, i), at (after, i));
}

TEST_F (VirBankFixture, NamesAreSixteenBytesOfKeptCharacters)
{
    bank.setCurrent (bank.getProgram (5));
    // "Br", a blank for the a-umlaut, "ss", a blank for the snowman, then " Lead that" fill the 16
    // bytes. The rest of the text is cut off.
    bank.setProgramName (5, juce::String (juce::CharPointer_UTF8 ("Br\xc3\xa4ss\xe2\x98\x83 Lead that is far too long")));

    // \u00e4 (228) is outside 20..159 and \u2603 too: both become blanks.
    EXPECT_EQ (bank.getProgramName (5), "Br ss  Lead that");
    // The store changed, the current record did not, even if slot 5 were current.
    EXPECT_EQ (bank.getPartName (0), "----------      ");

    // A short part name is padded with blanks to 16 and changes only part 0. A part index past the
    // four parts reads as an empty name.
    bank.setPartName ("Pad");
    EXPECT_EQ (bank.getPartName (0), "Pad             ");
    EXPECT_EQ (bank.getPartName (1), "----------      ");
    EXPECT_EQ (bank.getPartName (4), "");
}

TEST_F (VirBankFixture, CommitCopiesTheCurrentRecordIntoItsSlot)
{
    // Writing a byte changes only the current record; slot 9 still reads 0 at that byte until
    // commitCurrent copies the record in and returns the stored slot.
    bank.setCurrentByte (17, 99);
    EXPECT_EQ (at (bank.getProgram (9), 17), 0);

    const auto committed = bank.commitCurrent (9);
    EXPECT_EQ (committed, bank.getProgram (9));
    EXPECT_EQ (at (bank.getProgram (9), 17), 99);

    bank.setCurrentByte (17, 300); // only the low eight bits are kept
    EXPECT_EQ (bank.getCurrentByte (17), 300 & 0xff);
    // Indexes outside 0..999 read as 0 instead of failing.
    EXPECT_EQ (bank.getCurrentByte (1000), 0);
    EXPECT_EQ (bank.getCurrentByte (-1), 0);
}

TEST_F (VirBankFixture, ClipboardTakesOnlyRecordsThatHoldAName)
{
    auto record = VirBank::defaultProgram();
    // Puts a 16-byte name into part 0's name field of an otherwise default record.
    std::memcpy (static_cast<uint8_t*> (record.getData()) + 184, "Copied Sound    ", 16);

    bank.setClipboard (record);
    EXPECT_TRUE (bank.isClipboardValid());
    EXPECT_EQ (bank.getClipboardName(), "Copied Sound    ");

    // A 199-byte block is shorter than one 200-byte part. The clipboard is then left empty and
    // reports no name.
    bank.setClipboard (juce::MemoryBlock (199, true));
    EXPECT_TRUE (bank.isClipboardValid());
    EXPECT_EQ (bank.getClipboard().getSize(), 0u);
    EXPECT_EQ (bank.getClipboardName(), "");
}

TEST_F (VirBankFixture, StorePrefixReplacesOnlyWhatItCovers)
{
    const auto slot0 = pattern (1000, 1);
    // A 1000-byte prefix covers exactly slot 0, so slot 1 keeps its default name. Appending the
    // store to an empty block then adds storeSize bytes.
    bank.setStorePrefix (slot0.getData(), slot0.getSize());
    EXPECT_EQ (bank.getProgram (0), slot0);
    EXPECT_EQ (bank.getProgramName (1), "----------      ");

    juce::MemoryBlock whole;
    bank.appendStoreTo (whole);
    EXPECT_EQ (whole.getSize(), (size_t) VirBank::storeSize);
}
