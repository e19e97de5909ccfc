/*
 * Tests the seven-bit packing and the program and combo record holders: packing groups of seven
 * bytes, default records, name storage, building and parsing dumps, which input lengths are
 * accepted, and scanning a byte stream for program dumps. A program record is 400 bytes, of which
 * a dump carries 384, packed into 439; a combo record's 1024 bytes pack into 1171. A head of 4, 5
 * or 6 bytes plus the closing F7 gives program dumps of 444 and 446 bytes and combo dumps of 1176,
 * 1177 and 1178.
 */
#include <gtest/gtest.h>

#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/model/DsiPacking.h"

#include <array>
#include <numeric>

namespace
{
juce::MemoryBlock patternBlock (size_t size, int seed)
{
    juce::MemoryBlock b (size);
    auto* p = static_cast<uint8_t*> (b.getData());

    // Byte i is the low 8 bits of i * 37 + seed * 11 + i / 8; for example, seed 1 gives 11, 48 and
    // 85 for i = 0, 1 and 2.
    for (size_t i = 0; i < size; ++i)
        p[i] = (uint8_t) ((i * 37 + (size_t) seed * 11 + (i >> 3)) & 0xff);

    return b;
}

const uint8_t* bytesOf (const juce::MemoryBlock& b) { return static_cast<const uint8_t*> (b.getData()); }
}

TEST (DsiPacking, PacksGroupsOfSevenWithTheirTopBitsFirst)
{
    const uint8_t data[] = { 0x80, 0x01, 0xff, 0x7f, 0x00, 0x00, 0x81, 0x90, 0x05 };
    // packedSize (9) is the 9 data bytes plus one top-bit byte for each started group of seven: 9
    // + 2 = 11.
    uint8_t packed[DsiPacking::packedSize (9)] {};
    ASSERT_EQ (sizeof (packed), 11u);

    DsiPacking::pack (data, 9, packed);

    // In the first group, 0x80 sets bit 0, 0xff sets bit 2 and 0x81 sets bit 6, so 1 + 4 + 64 =
    // 0x45, followed by the seven low parts. The second group, 0x90 and 0x05, gives 0x01, then
    // 0x10 and 0x05.
    const uint8_t expected[] = { 0x45, 0x00, 0x01, 0x7f, 0x7f, 0x00, 0x00, 0x01, 0x01, 0x10, 0x05 };
    EXPECT_EQ (0, std::memcmp (packed, expected, sizeof (expected)));

    for (auto b : packed)
        EXPECT_LT (b, 0x80);
}

TEST (DsiPacking, RoundTripsEveryLengthIncludingThePartialGroup)
{
    for (size_t n : { 1u, 6u, 7u, 8u, 13u, 14u, 384u, 1024u })
    {
        std::vector<uint8_t> data (n);
        for (size_t i = 0; i < n; ++i)
            data[i] = (uint8_t) (255 - i * 13);

        std::vector<uint8_t> packed (DsiPacking::packedSize (n));
        DsiPacking::pack (data.data(), n, packed.data());

        // The output is larger than needed and prefilled with 0xee, so unpack must report the
        // decoded length n, not the capacity.
        std::vector<uint8_t> back (n + 10, 0xee);
        EXPECT_EQ (DsiPacking::unpack (packed.data(), packed.size(), back.data(), back.size()), n) << n;
        EXPECT_TRUE (std::equal (data.begin(), data.end(), back.begin())) << n;
    }
}

TEST (SoundRecords, DefaultsHoldTempoAndName)
{
    const auto p = ProgramData::makeDefault();
    EXPECT_EQ (p.bytes[101], 30);
    EXPECT_EQ (0, std::memcmp (p.data() + 184, "----------      ", 16));
    // The sum shows every other byte is zero: 30 at byte 101, plus ten '-' (0x2d) and six spaces
    // in the name.
    EXPECT_EQ (std::accumulate (p.bytes.begin(), p.bytes.end(), 0), 30 + 10 * 0x2d + 6 * 0x20);

    const auto c = ComboData::makeDefault();
    EXPECT_EQ (c.bytes[101], 30);
    EXPECT_EQ (0, std::memcmp (c.data() + 184, "Untitled        ", 16));
    // The same holds for the combo, where only the name bytes add to the 30.
    EXPECT_EQ (std::accumulate (c.bytes.begin(), c.bytes.end(), 0), 30 + std::accumulate (c.bytes.begin() + 184, c.bytes.begin() + 200, 0));
}

TEST (DSI_Program, NamesAreSixteenBytesOfStorableCharacters)
{
    struct Case { juce::String text; juce::String stored; };
    // Names over 16 characters are cut and short ones padded with spaces. Tab and character 233
    // become a space, while characters 20 and 159 are stored unchanged.
    const Case cases[] = {
        { "A name far longer than sixteen", "A name far longe" },
        { "Hi", "Hi              " },
        { juce::String ("a\tb"), "a b             " },
        { juce::String::charToString (233) + "x", " x              " },
        { juce::String::charToString (20), juce::String::charToString (20) + "               " },
        { juce::String::charToString (159), juce::String::charToString (159) + "               " },
    };

    for (const auto& c : cases)
    {
        DSI_Program p;
        p.setName (c.text);
        EXPECT_EQ (p.getName(), c.stored) << c.text;
    }

    DSI_Program p;
    p.setName ("ABCD");
    auto data = p.getData();
    // The name starts at 184, so byte 186 is its third character, 'C'. getName skips the zero byte
    // and returns 15 characters.
    static_cast<uint8_t*> (data.getData())[186] = 0;
    p.setData (data);
    EXPECT_EQ (p.getName(), "ABD" + juce::String::repeatedString (" ", 12)) << "a byte 0 adds no character";
}

TEST (DSI_Program, PackingRoundTripKeepsBytes0To383AndClearsTheRest)
{
    const auto record = patternBlock (400, 3);
    DSI_Program holder;
    const auto dump = holder.makeEditDump (record);

    ASSERT_EQ (dump.getSize(), 444u);
    EXPECT_EQ (0, std::memcmp (dump.getData(), "\xf0\x01\x26\x03", 4));
    EXPECT_EQ (bytesOf (dump)[443], 0xf7);
    EXPECT_EQ (holder.getDumpArray(), dump);

    DSI_Program back;
    ASSERT_TRUE (back.setFromBytes (dump));
    const auto data = back.getData();
    EXPECT_EQ (0, std::memcmp (data.getData(), record.getData(), 384));

    // Bytes 384..399 are not in the dump, so they come back zero.
    for (size_t i = 384; i < 400; ++i)
        EXPECT_EQ (bytesOf (data)[i], 0) << i;
}

TEST (DSI_Combo, PackingRoundTripKeepsAll1024Bytes)
{
    const auto record = patternBlock (1024, 5);
    DSI_Combo holder;
    const auto dump = holder.makeEditDump (record);

    ASSERT_EQ (dump.getSize(), 1176u);
    EXPECT_EQ (0, std::memcmp (dump.getData(), "\xf0\x01\x26\x37", 4));
    EXPECT_EQ (bytesOf (dump)[1175], 0xf7);

    DSI_Combo back;
    ASSERT_TRUE (back.setFromBytes (dump));
    EXPECT_EQ (back.getData(), record);
}

// Every input length around the layouts' sizes, with garbage content: only the
// lengths of the layouts are taken, nothing else changes the record, and nothing
// reads out of bounds (the suite also runs under ASan).
TEST (SoundRecordHolders, AcceptBytesByLengthOnly)
{
    const size_t lengths[] = { 0, 1, 399, 400, 401, 443, 444, 445, 446, 447, 1000, 1001, 1023, 1024, 1025,
                               1175, 1176, 1177, 1178, 1179, 336018, 336019, 400000 };

    for (auto n : lengths)
    {
        auto input = patternBlock (n, (int) n);
        for (size_t i = 0; i < n; ++i)
            static_cast<uint8_t*> (input.getData())[i] |= 0x80;   // never valid sysex

        DSI_Program p;
        const auto before = p.getData();
        const bool programAccepted = p.setFromBytes (input);
        EXPECT_EQ (programAccepted, n == 400 || n == 444 || n == 446) << n;

        if (! programAccepted)
        {
            EXPECT_EQ (p.getData(), before) << n;
        }
        else if (n == 400)
        {
            // A 400-byte input is taken as a raw record, byte for byte.
            EXPECT_EQ (p.getData(), input) << n;
        }

        DSI_Combo c;
        const auto comboBefore = c.getData();
        const bool comboAccepted = c.setFromBytes (input);
        EXPECT_EQ (comboAccepted, n == 1024 || n == 1176 || n == 1177 || n == 1178) << n;

        if (! comboAccepted)
        {
            EXPECT_EQ (c.getData(), comboBefore) << n;
        }
    }
}

TEST (SoundRecordHolders, DumpsAreFoundWhateverTheirHeaderAndUnpackedFromTheirOffsets)
{
    const auto record = patternBlock (400, 9);
    DSI_Program maker;
    auto edit = maker.makeEditDump (record);

    // A 446-byte program dump with other header bytes.
    juce::MemoryBlock dump (446, true);
    auto* d = static_cast<uint8_t*> (dump.getData());
    // The maker and device bytes differ from the F0 01 26 used elsewhere. The dump is accepted by
    // its length, and its data is read from offset 6.
    d[0] = 0xf0; d[1] = 0x55; d[2] = 0x66; d[3] = 0x02; d[4] = 3; d[5] = 127;
    // These are the 439 packed bytes that follow the edit dump's 4-byte head, so 6 + 439 plus the
    // F7 makes 446.
    std::memcpy (d + 6, bytesOf (edit) + 4, 439);
    d[445] = 0xf7;

    DSI_Program p;
    ASSERT_TRUE (p.setFromBytes (dump));
    EXPECT_EQ (0, std::memcmp (p.getData().getData(), record.getData(), 384));

    // The same with any header for an edit dump.
    static_cast<uint8_t*> (edit.getData())[1] = 0x42;
    DSI_Program q;
    ASSERT_TRUE (q.setFromBytes (edit));
    EXPECT_EQ (q.getData(), p.getData());

    // A combo in a 1178-byte message has its data at 6.
    const auto comboRecord = patternBlock (1024, 4);
    DSI_Combo comboMaker;
    const auto comboEdit = comboMaker.makeEditDump (comboRecord);
    juce::MemoryBlock longCombo (1178, true);
    // The 1171 packed bytes follow a 6-byte head of zeros. The last byte stays zero rather than
    // F7, and the message is still accepted.
    std::memcpy (static_cast<uint8_t*> (longCombo.getData()) + 6, bytesOf (comboEdit) + 4, 1171);
    DSI_Combo c;
    ASSERT_TRUE (c.setFromBytes (longCombo));
    EXPECT_EQ (c.getData(), comboRecord);
}

TEST (SoundRecordHolders, UnpackingAWrongLengthChangesNothing)
{
    DSI_Program p;
    const auto before = p.getData();
    // 438 is one short of the 439 packed bytes a program needs, just as 1170 below is one short of
    // a combo's 1171.
    const auto packed = patternBlock (438, 1);
    p.unpackSysex (packed);
    EXPECT_EQ (p.getData(), before);

    DSI_Combo c;
    const auto comboBefore = c.getData();
    c.unpackSysex (patternBlock (1170, 1));
    EXPECT_EQ (c.getData(), comboBefore);
}

TEST (SoundRecordHolders, ShortSetDataIsZeroFilled)
{
    DSI_Program p;
    p.setData (patternBlock (10, 2));
    const auto data = p.getData();
    ASSERT_EQ (data.getSize(), 400u);
    EXPECT_EQ (0, std::memcmp (data.getData(), patternBlock (10, 2).getData(), 10));

    for (size_t i = 10; i < 400; ++i)
        ASSERT_EQ (bytesOf (data)[i], 0) << i;
}

TEST (SoundRecordHolders, ScanFindsDumpsAmongOtherMessages)
{
    DSI_Program maker;
    const auto dumpA = patternBlock (446, 1);
    juce::MemoryBlock a (dumpA), b (patternBlock (446, 2));
    // Same-length messages that are not the Tetra's program dumps: another maker's,
    // another device's, and a Tetra message with another command byte.
    juce::MemoryBlock otherMaker (patternBlock (446, 3)), otherDevice (patternBlock (446, 4)), otherCommand (patternBlock (446, 5));
    const std::pair<juce::MemoryBlock*, std::array<uint8_t, 4>> headers[] = {
        { &a, { 0xf0, 0x01, 0x26, 0x02 } }, { &b, { 0xf0, 0x01, 0x26, 0x02 } },
        { &otherMaker, { 0xf0, 0x02, 0x26, 0x02 } }, { &otherDevice, { 0xf0, 0x01, 0x25, 0x02 } },
        { &otherCommand, { 0xf0, 0x01, 0x26, 0x03 } } };

    for (auto& [m, head] : headers)
    {
        auto* bytes = static_cast<uint8_t*> (m->getData());
        // Data bytes lose their top bit, so only the leading F0 and the trailing F7 look like
        // status bytes.
        for (size_t i = 1; i < 445; ++i)
            bytes[i] &= 0x7f;
        std::copy (head.begin(), head.end(), bytes);
        bytes[445] = 0xf7;
    }

    juce::MemoryBlock file;
    file.append ("\xf0\x01\x26\x06\xf7", 5);          // another message
    file.append (otherMaker.getData(), otherMaker.getSize());
    file.append (a.getData(), a.getSize());
    file.append ("\x90\x3c\x40\xf0\x00", 5);          // stray bytes and an unfinished message
    file.append (otherDevice.getData(), otherDevice.getSize());
    file.append (otherCommand.getData(), otherCommand.getSize());
    file.append (b.getData(), b.getSize());
    file.append ("\xf0", 1);

    DSI_Program scanner;
    // Only a and b have the F0 01 26 02 head at 446 bytes. The other maker, device and command
    // byte are passed over, as are the short and unfinished messages.
    EXPECT_EQ (scanner.scanDumps (file), 2);
    EXPECT_EQ (scanner.getDumpCount(), 2);
    // Found dumps are kept back to back in file order: 2 * 446 = 892 bytes.
    ASSERT_EQ (scanner.getRawData().getSize(), 892u);
    EXPECT_EQ (0, std::memcmp (scanner.getRawData().getData(), a.getData(), 446));
    EXPECT_EQ (0, std::memcmp (bytesOf (scanner.getRawData()) + 446, b.getData(), 446));

    // A new scan replaces the previous result, so an input with no dump leaves the raw data empty.
    EXPECT_EQ (scanner.scanDumps (juce::MemoryBlock ("\xf0\xf7", 2)), 0);
    EXPECT_EQ (scanner.getRawData().getSize(), 0u);
}
