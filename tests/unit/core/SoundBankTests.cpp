/*
 * Exercises the 128-slot program and combo banks: setting and reading slots, filling them from
 * concatenated sysex dumps, building numbered and edit dumps, loading from a device image or the
 * factory image, and reading while another thread replaces the bank. The helpers build known
 * records and dump streams, so each slot's expected contents can be computed. Dumps fill slots in
 * the order they appear in the input, whatever slot their header names, and only whole dumps
 * count.
 */
#include <gtest/gtest.h>

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/model/FactoryImage.h"
#include "core/model/TetraDataFile.h"

#include <thread>

namespace
{
ProgramData namedProgram (int n)
{
    auto p = ProgramData::makeDefault();
    // Bytes 0..383, the part a dump carries, get a pattern shifted by 7 per program and kept below
    // 0x80, so n = 1 starts at 7. The name written next replaces the pattern at SoundName::offset.
    for (size_t i = 0; i < 384; ++i)
        p.bytes[i] = (uint8_t) ((i + (size_t) n * 7) & 0x7f);
    SoundName::write (p.data() + SoundName::offset, std::u32string (U"Prog ") + (char32_t) ('A' + n % 26));
    return p;
}

// n back-to-back 446-byte program dumps of namedProgram (0..n-1), each naming
// program 99 of bank 3.
juce::MemoryBlock programDumps (int n)
{
    juce::MemoryBlock dumps;
    DSI_Program maker;

    for (int k = 0; k < n; ++k)
    {
        const auto edit = maker.makeEditDump (namedProgram (k));
        // Every dump names bank 3, slot 99, yet the tests expect dump k in slot k, which shows
        // that loading ignores the slot in the header.
        const uint8_t head[] = { 0xf0, 0x01, 0x26, 0x02, 3, 99 };
        dumps.append (head, 6);
        // From offset 4 of the 444-byte edit dump, 440 bytes remain: the packed record and the
        // closing F7. Together with the 6-byte head that gives 446 bytes per dump.
        dumps.append (static_cast<const uint8_t*> (edit.getData()) + 4, 440);
    }

    return dumps;
}

juce::MemoryBlock comboDumps (int n)
{
    juce::MemoryBlock dumps;
    Bank_Combo source ("source");

    for (int k = 0; k < n; ++k)
    {
        auto c = ComboData::makeDefault();
        // Byte 0 tells the combos apart; from k = 128 on, k % 128 reuses slots in the source, but
        // each dump is still appended in order.
        c.bytes[0] = (uint8_t) k;
        source.setCombo (k % 128, c);
        const auto d = source.makeDump (true, k % 128);
        dumps.append (d.getData(), d.getSize());
    }

    return dumps;
}
}

TEST (Bank_Program, ANewBankHas128ZeroedSlotsAndInitAllFillsDefaults)
{
    Bank_Program bank ("Program Bank A");
    EXPECT_EQ (bank.getTitle(), "Program Bank A");
    EXPECT_EQ (bank.getData().getSize(), 51200u);
    EXPECT_EQ (bank.getProgram (127), ProgramData {});

    bank.setProgram (5, namedProgram (1));
    EXPECT_EQ (bank.getProgram (5), namedProgram (1));
    EXPECT_EQ (bank.getName (5), "Prog B          ");

    bank.initAll();
    for (int n = 0; n < 128; ++n)
        ASSERT_EQ (bank.getProgram (n), ProgramData::makeDefault()) << n;
    EXPECT_EQ (bank.getName (0), "----------      ");
}

TEST (Bank_Program, ShortRecordsAreZeroFilledAndBadSlotsIgnored)
{
    Bank_Program bank ("b");
    bank.initAll();
    // A two-byte record fills bytes 0 and 1, and the rest of the slot becomes zero, not the
    // defaults that initAll wrote.
    bank.setProgram (3, "\x01\x02", 2);
    auto expected = ProgramData {};
    expected.bytes[0] = 1; expected.bytes[1] = 2;
    EXPECT_EQ (bank.getProgram (3), expected);

    bank.setProgram (-1, namedProgram (0));
    bank.setProgram (128, namedProgram (0));
    // Slots -1 and 128 are out of range, so both writes were dropped, and reading slot 128 gives
    // an all-zero record.
    EXPECT_EQ (bank.getProgram (128), ProgramData {});
    EXPECT_EQ (bank.getProgramBlock (7).getSize(), 400u);
}

TEST (Bank_Program, DumpsFillSlotsInFileOrder)
{
    struct Case { int dumps; int filled; };
    // 130 dumps still fill only 128 slots; the last two have no slot left.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 127, 127 }, { 128, 128 }, { 130, 128 } };

    for (const auto& c : cases)
    {
        Bank_Program bank ("b");
        bank.initAll();
        bank.loadFromDumps (programDumps (c.dumps));

        for (int n = 0; n < 128; ++n)
        {
            auto expected = n < c.filled ? namedProgram (n) : ProgramData::makeDefault();
            // A dump carries only bytes 0..383, so a loaded record's last 16 bytes are zero rather
            // than the defaults.
            if (n < c.filled)
                std::fill (expected.bytes.begin() + 384, expected.bytes.end(), 0);
            ASSERT_EQ (bank.getProgram (n), expected) << c.dumps << " dumps, slot " << n;
        }
    }

    // Less than one whole dump changes nothing.
    Bank_Program bank ("b");
    bank.initAll();
    auto partial = programDumps (1);
    partial.setSize (445);
    bank.loadFromDumps (partial);
    EXPECT_EQ (bank.getProgram (0), ProgramData::makeDefault());
}

// Garbage of every length around the dump sizes: whole dumps' worth of slots are
// replaced from the front, the rest stay, nothing is read past the input.
TEST (SoundBanks, DumpInputsOfAnyLengthChangeOnlyTheirWholeDumpsWorthOfSlots)
{
    const size_t lengths[] = { 0, 1, 399, 400, 443, 444, 445, 446, 447, 892, 1000, 1001, 1176, 1177, 1178,
                               2354, 56887, 57088, 151000, 336018, 336019 };

    for (auto n : lengths)
    {
        std::vector<uint8_t> input (n);
        for (size_t i = 0; i < n; ++i)
            input[i] = (uint8_t) (i * 131 + 7);

        Bank_Program programs ("p");
        programs.initAll();
        programs.loadFromDumps (input.data(), input.size());

        Bank_Combo combos ("c");
        combos.initAll();
        combos.loadFromDumps (input.data(), input.size());

        // Worked example: 892 bytes is two program dumps' worth (892 / 446 = 2) and no combo's
        // (892 / 1177 = 0), while 57088 = 128 * 446 fills every program slot.
        const auto programSlots = (int) std::min<size_t> (n / 446, 128);
        const auto comboSlots = (int) std::min<size_t> (n / 1177, 128);

        for (int k = programSlots; k < 128; ++k)
            ASSERT_EQ (programs.getProgram (k), ProgramData::makeDefault()) << n << " bytes, slot " << k;

        for (int k = comboSlots; k < 128; ++k)
            ASSERT_EQ (combos.getCombo (k), ComboData::makeDefault()) << n << " bytes, slot " << k;

        if (programSlots > 0)
        {
            EXPECT_NE (programs.getProgram (0), ProgramData::makeDefault()) << n;
        }
    }
}

TEST (Bank_Program, EditDumpOfASlotCarriesNoSlotNumber)
{
    Bank_Program bank ("b");
    bank.setProgram (77, namedProgram (2));
    const auto dump = bank.makeEditDump (77);
    ASSERT_EQ (dump.getSize(), 444u);
    // Byte 3 is the command byte. The edit dump's 0x03 has no slot byte after it, which is why it
    // is 444 bytes rather than 446.
    EXPECT_EQ (static_cast<const uint8_t*> (dump.getData())[3], 0x03);

    DSI_Program holder;
    ASSERT_TRUE (holder.setFromBytes (dump));
    EXPECT_EQ (0, std::memcmp (holder.getData().getData(), namedProgram (2).data(), 384));
}

TEST (Bank_Combo, NumberedAndEditDumps)
{
    Bank_Combo bank ("Combo Bank");
    bank.initAll();
    EXPECT_EQ (bank.getName (9), "Untitled        ");

    const auto numbered = bank.makeDump (true, 9);
    ASSERT_EQ (numbered.getSize(), 1177u);
    // The numbered combo dump uses command 0x22 and has its slot at byte 4, making it one byte
    // longer than the 0x37 edit dump below.
    EXPECT_EQ (static_cast<const uint8_t*> (numbered.getData())[3], 0x22);
    EXPECT_EQ (static_cast<const uint8_t*> (numbered.getData())[4], 9);
    EXPECT_EQ (static_cast<const uint8_t*> (numbered.getData())[1176], 0xf7);

    const auto edit = bank.makeDump (false, 9);
    ASSERT_EQ (edit.getSize(), 1176u);
    EXPECT_EQ (static_cast<const uint8_t*> (edit.getData())[3], 0x37);
}

TEST (Bank_Combo, DumpsFillSlotsInFileOrder)
{
    for (int count : { 0, 3, 128, 129 })
    {
        Bank_Combo bank ("c");
        bank.initAll();
        // With 129 dumps, the last one has byte 0 = 128 but no slot left for it, so slot 0 still
        // expects byte 0 = 0.
        bank.loadFromDumps (comboDumps (count));

        for (int n = 0; n < 128; ++n)
        {
            auto expected = ComboData::makeDefault();
            if (n < count)
                expected.bytes[0] = (uint8_t) n;
            ASSERT_EQ (bank.getCombo (n), expected) << count << " dumps, slot " << n;
        }
    }
}

TEST (SoundBanks, ImagesShorterThanABankAreReadWithZerosPastTheirEnd)
{
    std::vector<uint8_t> image (60000, 0x11);
    Bank_Program bank ("b");
    bank.loadFromImage (1, image.data(), image.size());   // bank B starts at 51250

    for (int n = 0; n < 128; ++n)
    {
        const auto p = bank.getProgram (n);
        for (size_t i = 0; i < 400; ++i)
        {
            const auto at = 51250 + (size_t) n * 400 + i;
            // 60000 - 51250 = 8750 bytes of bank B lie inside the image: slots 0..20 are whole,
            // slot 21 reaches its byte 349, and everything after that is zeros.
            ASSERT_EQ (p.bytes[i], at < image.size() ? 0x11 : 0) << n << " " << i;
        }
    }

    Bank_Combo combos ("c");
    combos.loadFromImage (image.data(), image.size());
    // The combo range starts at 204922, far past this 60000-byte image, so every combo slot reads
    // as zeros.
    EXPECT_EQ (combos.getCombo (0), ComboData {});
}

TEST (SoundBanks, FactoryLoadsTakeTheFixedRanges)
{
    ASSERT_EQ (FactoryImage::size(), TetraDataFile::size);

    for (int b = 0; b < 4; ++b)
    {
        Bank_Program bank ("b");
        bank.loadFactory (b);
        EXPECT_EQ (0, std::memcmp (bank.getData().getData(),
                                   FactoryImage::data() + TetraDataFile::programBankOffsets[(size_t) b], 51200)) << b;
    }

    Bank_Combo combos ("c");
    combos.loadFactory();
    EXPECT_EQ (0, std::memcmp (combos.getData().getData(), FactoryImage::data() + 204922, 131072));
}

// While one thread replaces the whole bank again and again, another reads slots:
// every record it reads is whole, from one bank or the other.
TEST (SoundBanks, ReadersNeverSeeAHalfReplacedBank)
{
    juce::CriticalSection modelLock;
    // The bank is given modelLock, the form under which this test expects whole-record reads while
    // another thread writes.
    Bank_Program bank ("b", modelLock);
    bank.initAll();

    std::vector<uint8_t> image (TetraDataFile::size, 0x42);
    std::atomic<bool> stop { false };

    std::thread writer ([&]
    {
        for (int i = 0; i < 200; ++i)
        {
            bank.loadFromImage (0, image.data(), image.size());
            bank.initAll();
        }
        stop = true;
    });

    const auto def = ProgramData::makeDefault();
    auto full = ProgramData {};
    full.bytes.fill (0x42);
    int reads = 0;

    // The reads == 0 term forces at least one read, even if the writer finishes before this loop
    // starts.
    while (! stop.load() || reads == 0)
    {
        const auto p = bank.getProgram (reads % 128);
        ++reads;

        // Each slot alternates between all 0x42 and the default record, so anything else is a mix
        // of the two.
        if (! (p == def || p == full))
        {
            ADD_FAILURE() << "a mixed record at read " << reads;
            break;
        }
    }

    writer.join();
}
