/*
 * These tests check the byte layout of the 400-byte settings record, the factory image's markers
 * and values, and how MidiCntrState loads and saves its settings file and data file. Constructing
 * a MidiCntrState reads both files from the per-test settings folder. It falls back to the factory
 * image or default record when a file is missing or too short, and writes a missing settings file
 * at once. Destroying it writes the data file only if the banks changed. A second instance then
 * reads back what the first left on disk.
 */
#include <gtest/gtest.h>

#include "core/model/FactoryImage.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/synthlink/ParamTables.h"
#include "core/model/TetraDataFile.h"
#include "support/ScopedSettingsFolder.h"

#include <set>

namespace
{
// Each test starts with an empty settings folder of its own, apart from the other
// test processes CTest runs at the same time.
class SettingsFiles : public ::testing::Test
{
protected:
    // Deleting first means a shorter block never leaves the tail of an older, longer file behind.
    static void writeFile (const juce::File& f, const juce::MemoryBlock& b)
    {
        f.deleteFile();
        ASSERT_TRUE (f.create());   // an empty file too
        // An empty block skips replaceWithData, so the create above is what leaves a zero-length
        // file on disk.
        ASSERT_TRUE (b.getSize() == 0 || f.replaceWithData (b.getData(), b.getSize()));
    }

    // Makes deterministic filler where byte i is (i * 31 + seed) mod 256; with seed 7 the block
    // starts 7, 38, 69. The same call always yields the same bytes, so tests can compare them with
    // what was loaded.
    static juce::MemoryBlock garbage (size_t size, uint8_t seed)
    {
        juce::MemoryBlock b (size);
        for (size_t i = 0; i < size; ++i)
            static_cast<uint8_t*> (b.getData())[i] = (uint8_t) (i * 31 + seed);
        return b;
    }

    static juce::MemoryBlock fileBytes (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    // Built afresh for each test object, so every test starts with an empty folder of its own.
    const ScopedSettingsFolder settingsFolder { "zentrel-settings-" };
    // Declared after settingsFolder, so the member it refers to is already constructed when this
    // reference is bound.
    const juce::File& folder = settingsFolder.get();

    // The lengths straddle 400 (the record's size), 1000 (the largest data file still ignored) and
    // 336019 (the full data file), with zero and much larger sizes at both ends.
    static constexpr size_t boundaryLengths[] = { 0, 1, 399, 400, 401, 443, 444, 445, 446, 447, 1000, 1001,
                                                  60000, 336018, 336019, 400000 };
};

}

TEST (T4SettingsRecord, IntegersAreBigEndian)
{
    auto r = T4SettingsRecord::makeDefault();
    // 1000 is 0x000003E8, so the four bytes from offset 28 hold the most significant byte first.
    r.putInt (28, 1000);
    EXPECT_EQ (0, std::memcmp (r.bytes.data() + 28, "\x00\x00\x03\xe8", 4));
    r.putInt (28, -1);
    EXPECT_EQ (0, std::memcmp (r.bytes.data() + 28, "\xff\xff\xff\xff", 4));
    EXPECT_EQ (r.getInt (28), -1);

    // An int at 397 would need bytes 397 to 400, past the 400-byte record, so the write is dropped
    // and the read gives 0.
    r.putInt (397, 5);        // would not fit: ignored
    EXPECT_EQ (r.getInt (397), 0);
}

TEST (T4SettingsRecord, DefaultRecord)
{
    const auto r = T4SettingsRecord::makeDefault();
    EXPECT_EQ (0, std::memcmp (r.bytes.data(), "\xff\xff\xff\x64", 4));
    EXPECT_EQ (r.getInt (28), 1000);
    EXPECT_EQ (r.getInt (60), 1);

    int sum = 0;
    for (auto b : r.bytes)
        sum += b;
    // The bytes sum to 255 * 3 + 100 from the leading four bytes, 3 + 232 from 1000 at offset 28
    // and 1 from the int at 60, so every other byte of the default record is zero.
    EXPECT_EQ (sum, 3 * 255 + 100 + 3 + 232 + 1);
}

TEST (T4SettingsRecord, LatencyMarkerDecidesWhetherStoredDelaysAreKept)
{
    auto kept = T4SettingsRecord::makeDefault();
    // storeLatency sets the marker, so loadLatency keeps these delays as stored.
    kept.storeLatency (0, { 5, 6, 7, 8, 9, 10, 11 });
    EXPECT_EQ (kept.loadLatency(), (std::vector<int> { 5, 6, 7, 8, 9, 10, 11 }));

    auto reset = T4SettingsRecord::makeDefault();
    // Values written by hand without the marker are dropped: loadLatency zeroes all seven delays
    // and writes 333 at int 68 and 402 at int 196.
    reset.putInt (172, 44);
    reset.putInt (200, 9);
    EXPECT_EQ (reset.loadLatency(), std::vector<int> (7, 0));
    EXPECT_EQ (reset.getInt (68), 333);
    EXPECT_EQ (reset.getInt (196), 402);

    auto shortList = T4SettingsRecord::makeDefault();
    // A list shorter than seven is padded with zeros, and the mode given, 3, lands at int 196.
    shortList.storeLatency (3, { 1, 2 });
    EXPECT_EQ (shortList.loadLatency(), (std::vector<int> { 1, 2, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (shortList.getInt (196), 3);
}

TEST (FactoryImageContent, LayoutMarkersAndEveryValueWithinItsLimit)
{
    ASSERT_EQ (FactoryImage::size(), 336019u);
    const auto* image = FactoryImage::data();
    EXPECT_EQ (image[0], 0);

    // Image byte 0 is zero, while a built data file carries '*' there, so a marker at offset 0 is
    // compared without its first byte.
    for (const auto& m : TetraDataFile::markers)
        EXPECT_EQ (0, std::memcmp (image + m.offset + (m.offset == 0 ? 1 : 0),
                                   m.text.data() + (m.offset == 0 ? 1 : 0),
                                   m.text.size() - (m.offset == 0 ? 1 : 0))) << m.text;
    EXPECT_EQ (0, std::memcmp (image + 335994, "<T4 CmbBnk 0", 12));

    ParamLimitTables limits;
    limits.build();
    std::set<int> categories;

    auto checkPart = [&] (const uint8_t* part, const char* what, int index)
    {
        // A program layer or combo part is 200 parameter bytes, each of which must not exceed the
        // limit table's maximum for its index.
        for (int q = 0; q < 200; ++q)
            EXPECT_LE (part[q], limits.maxOf (q)) << what << " " << index << " parameter " << q;
    };

    auto checkName = [&] (const uint8_t* record, const char* what, int index)
    {
        // A name is 16 bytes at offset 184, each printable ASCII from space to tilde.
        for (size_t i = 0; i < 16; ++i)
        {
            const auto c = record[184 + i];
            EXPECT_TRUE (c >= 32 && c <= 126) << what << " " << index << " name byte " << i;
        }
    };

    for (int b = 0; b < 4; ++b)
        for (int n = 0; n < 128; ++n)
        {
            // Programs are 400 bytes apart, with layer A in the first 200 bytes and layer B in the
            // next 200.
            const auto* program = image + TetraDataFile::programBankOffsets[(size_t) b] + (size_t) n * 400;
            checkPart (program, "program", b * 128 + n);
            checkPart (program + 200, "layer B of program", b * 128 + n);
            checkName (program, "program", b * 128 + n);
            // Byte 117 is collected to check the range of category values across all 512 programs.
            categories.insert (program[117]);
        }

    for (int n = 0; n < 128; ++n)
    {
        // A combo is 1024 bytes made of four 256-byte parts: 200 parameter bytes followed by 56
        // bytes that must be zero.
        const auto* combo = image + TetraDataFile::comboBankOffset + (size_t) n * 1024;

        for (int k = 0; k < 4; ++k)
        {
            checkPart (combo + k * 256, "combo", n);
            for (int i = 200; i < 256; ++i)
                EXPECT_EQ (combo[k * 256 + i], 0) << "combo " << n << " spare byte " << k * 256 + i;
        }

        checkName (combo, "combo", n);
    }

    // The bytes are unsigned, so 26 distinct values with a largest of 25 means every value from 0
    // to 25 occurs.
    EXPECT_EQ (categories.size(), 26u);
    EXPECT_EQ (*categories.rbegin(), 25);
}

TEST_F (SettingsFiles, AnInstanceWithoutFilesStartsFromTheFactoryAndWritesItsSettings)
{
    juce::MemoryBlock data;

    {
        MidiCntrState state;
        EXPECT_TRUE (MidiCntrState::getSettingsFile().existsAsFile()) << "a missing settings file is written at once";
        EXPECT_FALSE (MidiCntrState::getDataFile().exists());

        for (int b = 0; b < 4; ++b)
            EXPECT_EQ (0, std::memcmp (state.getProgramBank (b).getData().getData(),
                                       FactoryImage::data() + TetraDataFile::programBankOffsets[(size_t) b], 51200));

        EXPECT_EQ (state.getProgramBank (2).getTitle(), "Program Bank C");
        EXPECT_EQ (state.getComboBank().getTitle(), "Combo Bank");
        EXPECT_EQ (state.getBaseChannel(), 1);
        EXPECT_EQ (state.getSettingByte (6), 1);
        EXPECT_EQ (state.getDelayList(), std::vector<int> (7, 0));
        EXPECT_EQ (state.getLatencyMode(), 0);
        EXPECT_EQ (state.getSettingInt (196), 402);
        data = state.buildDataFile();
    }

    // Banks that did not change are not written: another instance may have saved
    // newer ones meanwhile.
    EXPECT_FALSE (MidiCntrState::getDataFile().exists());

    ASSERT_EQ (data.getSize(), 336019u);
    EXPECT_EQ (static_cast<const uint8_t*> (data.getData())[0], '*');
    // A built data file is the factory image with byte 0 set to '*'.
    EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (data.getData()) + 1, FactoryImage::data() + 1, 336018))
        << "only byte 0 differs from the factory image";

    const auto settings = fileBytes (MidiCntrState::getSettingsFile());
    ASSERT_EQ (settings.getSize(), 400u);

    // The expected record is the default with the base channel repaired to 1 and the latency
    // defaults applied, because the default record has no latency marker.
    auto expected = T4SettingsRecord::makeDefault();
    expected.setByte (6, 1);
    expected.loadLatency();
    EXPECT_EQ (0, std::memcmp (settings.getData(), expected.bytes.data(), 400));
}

TEST_F (SettingsFiles, ASecondInstanceReadsBackWhatTheFirstWrote)
{
    {
        MidiCntrState first;
        auto program = ProgramData::makeDefault();
        program.bytes[20] = 99;
        first.getProgramBank (3).setProgram (127, program);
        auto combo = ComboData::makeDefault();
        combo.bytes[1000] = 7;
        first.getComboBank().setCombo (0, combo);
        first.setSettingByte (7, 1);
        first.setSettingByte (10, 1);
        first.setSettingByte (6, 9);
        first.setLatencySettings (0, { 3, 4, 5, 6, 7, 8, 9 });
    }

    const auto settingsWritten = fileBytes (MidiCntrState::getSettingsFile());
    const auto dataWritten = fileBytes (MidiCntrState::getDataFile());

    {
        MidiCntrState second;
        EXPECT_EQ (second.getProgramBank (3).getProgram (127).bytes[20], 99);
        EXPECT_EQ (second.getComboBank().getCombo (0).bytes[1000], 7);
        EXPECT_TRUE (second.isClockOn());
        EXPECT_TRUE (second.isThruToHost());
        EXPECT_TRUE (second.isForwardingToDevice());
        EXPECT_EQ (second.getBaseChannel(), 9);
        EXPECT_EQ (second.getDelayList(), (std::vector<int> { 3, 4, 5, 6, 7, 8, 9 }));
        // The data file rebuilt from the loaded banks must match the written file byte for byte.
        EXPECT_EQ (second.buildDataFile(), dataWritten);
        EXPECT_EQ (0, std::memcmp (second.getSettingsRecord().bytes.data(), settingsWritten.getData(), 400));
    }

    // The second instance changes nothing, so its destruction must leave both files exactly as the
    // first one wrote them.
    EXPECT_EQ (fileBytes (MidiCntrState::getDataFile()), dataWritten);
    EXPECT_EQ (fileBytes (MidiCntrState::getSettingsFile()), settingsWritten);
}

TEST_F (SettingsFiles, SavingWithTheSettingsFileGoneWritesTheRecordInMemory)
{
    MidiCntrState state;
    state.setSettingByte (7, 1);
    ASSERT_TRUE (MidiCntrState::getSettingsFile().deleteFile());

    // Saving writes the in-memory record, including byte 7 set above, even though the file no
    // longer exists.
    state.loadSaveSettings (MidiCntrState::saveSettings);

    const auto written = fileBytes (MidiCntrState::getSettingsFile());
    ASSERT_EQ (written.getSize(), 400u);
    EXPECT_EQ (static_cast<const uint8_t*> (written.getData())[7], 1);
}

TEST_F (SettingsFiles, BaseChannelOutsideOneToSixteenBecomesOne)
{
    // Channels 0 and 17 lie just outside 1 to 16 and 255 is the byte's top value; each must come
    // back as 1, in memory as well as through the getter.
    for (uint8_t channel : { 0, 17, 255 })
    {
        auto record = T4SettingsRecord::makeDefault();
        record.setByte (6, channel);
        writeFile (MidiCntrState::getSettingsFile(), { record.bytes.data(), 400 });

        MidiCntrState state;
        EXPECT_EQ (state.getBaseChannel(), 1) << (int) channel;
        EXPECT_EQ (state.getSettingByte (6), 1) << (int) channel;
    }
}

// Settings files of every length around the record's size, with garbage content.
TEST_F (SettingsFiles, SettingsFilesOfAnyLengthLoadSafely)
{
    for (size_t n : boundaryLengths)
    {
        const auto content = garbage (n, 7);
        writeFile (MidiCntrState::getSettingsFile(), content);

        MidiCntrState state;
        const auto record = state.getSettingsRecord();

        // A file shorter than the record is ignored: memory holds the repaired defaults, and the
        // file keeps its own bytes until something saves.
        if (n < 400)
        {
            auto expected = T4SettingsRecord::makeDefault();
            expected.setByte (6, 1);
            expected.loadLatency();
            EXPECT_EQ (0, std::memcmp (record.bytes.data(), expected.bytes.data(), 400)) << n;
            const auto onDisk = fileBytes (MidiCntrState::getSettingsFile());
            EXPECT_TRUE (onDisk.getSize() == n && (n == 0 || onDisk == content)) << "unchanged until the next save";
        }
        else
        {
            // Only the 100 bytes from offset 72 are compared. That span lies clear of the base
            // channel at byte 6 and the latency ints at 68 and 196, which loading may rewrite.
            EXPECT_EQ (0, std::memcmp (record.bytes.data() + 72, static_cast<const uint8_t*> (content.getData()) + 72, 100)) << n;
        }
    }
}

// Data files of every length around the limits, with garbage content: up to 1000
// bytes the factory banks; above, the file's bytes at the fixed offsets and zeros
// past its end.
TEST_F (SettingsFiles, DataFilesOfAnyLengthLoadSafely)
{
    for (size_t n : boundaryLengths)
    {
        const auto content = garbage (n, 3);
        writeFile (MidiCntrState::getDataFile(), content);

        MidiCntrState state;
        const auto built = state.buildDataFile();
        ASSERT_EQ (built.getSize(), 336019u);

        // Files of up to 1000 bytes are ignored in favour of the factory image; longer ones are
        // the source even when they are too short, and readRange fills the missing part.
        const auto* source = n > 1000 ? static_cast<const uint8_t*> (content.getData()) : FactoryImage::data();
        const auto sourceSize = n > 1000 ? n : FactoryImage::size();

        // The first and last program banks and the combo bank cover the start, the middle and the
        // end of the file layout.
        for (size_t offset : { TetraDataFile::programBankOffsets[0], TetraDataFile::programBankOffsets[3], TetraDataFile::comboBankOffset })
        {
            const auto length = offset == TetraDataFile::comboBankOffset ? TetraDataFile::comboBankSize : TetraDataFile::programBankSize;
            std::vector<uint8_t> expected (length);
            TetraDataFile::readRange (source, sourceSize, offset, length, expected.data());
            EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (built.getData()) + offset, expected.data(), length))
                << n << " bytes, bank at " << offset;
        }

        // Markers are present in every built file whatever the source held at their offsets.
        for (const auto& m : TetraDataFile::markers)
            EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (built.getData()) + m.offset, m.text.data(), m.text.size()));
    }
}

TEST_F (SettingsFiles, LoadingAMissingFileGivesAnEmptyBlock)
{
    // A missing file loads as an empty block rather than failing.
    EXPECT_EQ (MidiCntrState::loadFileToBlock (folder.getChildFile ("nothing")).getSize(), 0u);

    juce::Array<uint8_t> bytes { 1, 2, 3 };
    EXPECT_TRUE (MidiCntrState::saveDataToFile (bytes, folder.getChildFile ("x.dat")));
    EXPECT_EQ (MidiCntrState::loadFileToBlock (folder.getChildFile ("x.dat")), juce::MemoryBlock ("\x01\x02\x03", 3));
}
