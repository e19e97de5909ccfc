#include "core/model/FactoryImage.h"
#include "core/model/SettingsFolder.h"
#include "core/model/TetraDataFile.h"
#include "core/synthlink/SettingsAndDataFiles.h"

#include <gtest/gtest.h>

// The settings record and the data file on their own, with banks of the test's own
// and no synth link: what loading makes of the files, the base channel and latency
// kept in the record, and when the data file is written. The same through whole
// instances is SettingsAndDataFileTests and DataFileDurabilityTests.

namespace
{
    using Files = SettingsAndDataFiles;

    class SettingsAndDataFilesTest : public ::testing::Test
    {
    protected:
        juce::CriticalSection modelLock;
        juce::OwnedArray<Bank_Program> programBanks;
        Bank_Combo comboBank { "Combo Bank", modelLock };
        int writeFailures = 0;
        std::unique_ptr<Files> files;

        void SetUp() override
        {
            Files::getSettingsFile().deleteFile();
            Files::getDataFile().deleteFile();

            for (int b = 0; b < Files::numProgramBanks; ++b)
                programBanks.add (std::make_unique<Bank_Program> ("Bank", modelLock));

            files = std::make_unique<Files> (std::array<Bank_Program*, Files::numProgramBanks> { programBanks[0], programBanks[1], programBanks[2], programBanks[3] },
                                             comboBank, [this] { ++writeFailures; });
        }

        void TearDown() override
        {
            SettingsFolder::failWritesAfter (-1);
            files.reset();
        }

        static juce::MemoryBlock fileBytes (const juce::File& file)  { return Files::loadFileToBlock (file); }

        // A program of bank 1 that differs from what it held.
        void changeABank (uint8_t mark)
        {
            auto record = programBanks[1]->getProgram (9);
            record.bytes[30] = mark;
            programBanks[1]->setProgram (9, record);
        }
    };

    juce::MemoryBlock recordBlock (const T4SettingsRecord& r)  { return { r.bytes.data(), r.bytes.size() }; }
}

TEST_F (SettingsAndDataFilesTest, TheRecordIsReadAsTheFileSaysAndSavedAsItStandsInMemory)
{
    // A missing file is written at once with the defaults.
    files->loadSaveSettings (Files::loadSettings);
    EXPECT_EQ (fileBytes (Files::getSettingsFile()), recordBlock (T4SettingsRecord::makeDefault()));

    // The first 400 bytes of a longer file are the record; a shorter one gives the
    // defaults in memory and stays as it is until the next save.
    auto stored = T4SettingsRecord::makeDefault();
    stored.setByte (T4SettingsRecord::clockByte, 1);
    auto longer = recordBlock (stored);
    longer.append ("tail", 4);
    ASSERT_TRUE (Files::saveBlockToFile (Files::getSettingsFile(), longer));
    files->loadSaveSettings (Files::loadSettings);
    EXPECT_EQ (recordBlock (files->getSettingsRecord()), recordBlock (stored));

    const juce::MemoryBlock shorter (T4SettingsRecord::size - 1, true);
    ASSERT_TRUE (Files::saveBlockToFile (Files::getSettingsFile(), shorter));
    files->loadSaveSettings (Files::loadSettings);
    EXPECT_EQ (recordBlock (files->getSettingsRecord()), recordBlock (T4SettingsRecord::makeDefault()));
    EXPECT_EQ (fileBytes (Files::getSettingsFile()), shorter);

    // Saving writes what memory holds, with the file gone or not.
    files->putSettingInt (28, -1);
    Files::getSettingsFile().deleteFile();
    files->loadSaveSettings (Files::saveSettings);
    const auto saved = fileBytes (Files::getSettingsFile());
    ASSERT_EQ (saved.getSize(), T4SettingsRecord::size);
    EXPECT_EQ (saved, recordBlock (files->getSettingsRecord()));
    EXPECT_EQ (files->getSettingInt (28), -1);
}

TEST_F (SettingsAndDataFilesTest, TheBaseChannelIsTakenFromTheRecordAndRepairedThere)
{
    const struct { uint8_t stored; int channel; } cases[] = { { 0, 1 }, { 1, 1 }, { 9, 9 }, { 16, 16 }, { 17, 1 }, { 255, 1 } };

    for (const auto& c : cases)
    {
        files->setSettingByte ((int) T4SettingsRecord::baseChannelByte, c.stored);
        EXPECT_EQ (files->takeBaseChannel(), c.channel) << (int) c.stored;
        EXPECT_EQ (files->getSettingByte ((int) T4SettingsRecord::baseChannelByte), c.channel) << (int) c.stored;
    }
}

TEST_F (SettingsAndDataFilesTest, TheDelayOfARateComesFromTheRecordWhileTheModeAppliesOne)
{
    // A record without the marker gets the latency defaults; one with it keeps its
    // delays, each held to the panel's range.
    files->resetSettings();
    files->loadLatencySettings();
    EXPECT_EQ (files->getDelayList(), std::vector<int> (7, 0));
    EXPECT_EQ (files->getSettingInt ((int) T4SettingsRecord::latencyModeInt), T4SettingsRecord::defaultLatencyMode);
    EXPECT_EQ (files->getLatencyMode(), 0);

    const std::vector<int> stored { 5, -3, 20, Files::maxLatencyMs + 1, 0, 40, 7 };

    for (size_t i = 0; i < stored.size(); ++i)
        files->putSettingInt ((int) T4SettingsRecord::latencyDelayInts[i], stored[i]);

    files->loadLatencySettings();
    EXPECT_EQ (files->getDelayList(), (std::vector<int> { 5, 0, 20, Files::maxLatencyMs, 0, 40, 7 }));

    const struct { int mode, rateIndex, delay; } cases[] = {
        { 0, 0, 5 }, { 0, 2, 20 }, { 0, 6, 7 }, { 0, 7, 0 }, { 0, -1, 0 },
        { Files::firstModeWithoutDelay - 1, 2, 20 }, { Files::firstModeWithoutDelay, 2, 0 },
    };

    for (const auto& c : cases)
    {
        files->setLatencyMode (c.mode);
        EXPECT_EQ (files->latencyMsAt (c.rateIndex), c.delay) << c.mode << " " << c.rateIndex;
    }

    // The panel's change goes into memory and the record.
    files->setLatencySettings (0, { 1, 2, 3 });
    EXPECT_EQ (files->getDelayList(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (files->latencyMsAt (1), 2);
    auto record = files->getSettingsRecord();
    EXPECT_EQ (record.getInt (T4SettingsRecord::latencyMarkerInt), T4SettingsRecord::latencyMarkerValid);
    EXPECT_EQ (record.loadLatency(), (std::vector<int> { 1, 2, 3, 0, 0, 0, 0 }));
}

TEST_F (SettingsAndDataFilesTest, BanksComeFromADataFileThatHoldsThemOrElseTheFactory)
{
    const auto factory = juce::MemoryBlock (FactoryImage::data(), FactoryImage::size());

    for (const auto fileSize : { (size_t) 0, TetraDataFile::ignoredSizeLimit, TetraDataFile::size })
    {
        SCOPED_TRACE (fileSize);
        Files::getDataFile().deleteFile();
        juce::MemoryBlock file (fileSize, true);

        if (fileSize > 0)
        {
            file.fillWith (0x21);
            ASSERT_TRUE (Files::saveBlockToFile (Files::getDataFile(), file));
        }

        files->loadBanks();
        const auto useFile = fileSize > TetraDataFile::ignoredSizeLimit;
        // The banks' image is what they came from, with the data file's markers.
        juce::MemoryBlock expected (useFile ? file : factory);
        TetraDataFile::writeMarkers (static_cast<uint8_t*> (expected.getData()));

        EXPECT_EQ (files->buildDataFile(), expected);
        EXPECT_FALSE (files->isDataFileBehind());
        files->stopDataFileChecks();
    }
}

TEST_F (SettingsAndDataFilesTest, TheDataFileIsWrittenOnceTheBanksSettleAndAFailureIsToldOnce)
{
    files->loadBanks();
    files->stopDataFileChecks();
    files->checkDataFile();
    files->checkDataFile();
    EXPECT_FALSE (Files::getDataFile().exists()) << "unchanged banks are never written";

    // A check sees the change; the next writes it if nothing changed meanwhile.
    changeABank (1);
    EXPECT_TRUE (files->isDataFileBehind());
    files->checkDataFile();
    changeABank (2);
    files->checkDataFile();
    EXPECT_FALSE (Files::getDataFile().exists());
    files->checkDataFile();
    EXPECT_EQ (fileBytes (Files::getDataFile()), files->buildDataFile());
    EXPECT_FALSE (files->isDataFileBehind());

    // A failed write leaves the old file, is told once and not tried again until
    // the banks change once more.
    const auto good = fileBytes (Files::getDataFile());
    SettingsFolder::failWritesAfter (1000);
    changeABank (3);

    for (int check = 0; check < 4; ++check)
        files->checkDataFile();

    EXPECT_EQ (writeFailures, 1);
    EXPECT_EQ (fileBytes (Files::getDataFile()), good);
    EXPECT_TRUE (files->isDataFileBehind());

    changeABank (4);
    files->checkDataFile();
    files->checkDataFile();
    EXPECT_EQ (writeFailures, 2);

    // Writing now, as destruction does, catches up.
    SettingsFolder::failWritesAfter (-1);
    EXPECT_TRUE (files->saveDataFileIfChanged());
    EXPECT_EQ (fileBytes (Files::getDataFile()), files->buildDataFile());
    EXPECT_EQ (writeFailures, 2);
}
