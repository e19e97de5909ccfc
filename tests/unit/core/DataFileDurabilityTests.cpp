#include <gtest/gtest.h>

#include "core/model/SettingsFolder.h"
#include "core/model/TetraDataFile.h"
#include "core/synthlink/MidiCntrState.h"
#include "support/SimulatedTetraRig.h"

// The data file follows the banks of the instance that changed them: written soon
// after a change, not by instances that changed nothing, and a failed write is
// reported while the old file stays.

namespace
{
    juce::MemoryBlock dataFile()
    {
        return MidiCntrState::loadFileToBlock (MidiCntrState::getDataFile());
    }

    ProgramData programInFile (const juce::MemoryBlock& file, int bank, int slot)
    {
        const auto at = TetraDataFile::programBankOffsets[(size_t) bank] + (size_t) slot * ProgramData::size;

        if (file.getSize() < at + ProgramData::size)
            return {};

        return ProgramData::fromBytes (static_cast<const uint8_t*> (file.getData()) + at, ProgramData::size);
    }

    ProgramData marked (MidiCntrState& link, int bank, int slot, uint8_t mark)
    {
        auto record = link.getProgramBank (bank).getProgram (slot);
        record.bytes[20] = mark;
        return record;
    }

    // Two checks of the file's timer: the first sees the change, the second finds the
    // banks settled and writes.
    void letTheTimerRun (MidiCntrState& link)
    {
        link.checkDataFile();
        link.checkDataFile();
    }

    struct DataFileDurability : public ::testing::Test
    {
        void SetUp() override { MidiCntrState::getDataFile().deleteFile(); }
        void TearDown() override { SettingsFolder::failWritesAfter (-1); }
    };
}

TEST_F (DataFileDurability, AnInstanceThatChangedNothingDoesNotPutBackOldBanks)
{
    auto changer = std::make_unique<MidiCntrState>();
    auto bystander = std::make_unique<MidiCntrState>();

    // Neither wrote anything at creation, and unchanged banks are not written.
    EXPECT_FALSE (MidiCntrState::getDataFile().exists());
    letTheTimerRun (*bystander);
    EXPECT_FALSE (MidiCntrState::getDataFile().exists());

    const auto record = marked (*changer, 1, 7, 77);
    changer->getProgramBank (1).setProgram (7, record);
    EXPECT_TRUE (changer->isDataFileBehind());
    changer.reset();

    EXPECT_EQ (programInFile (dataFile(), 1, 7), record);

    // The other instance closes later with the banks it read before the change.
    const auto fileBefore = dataFile();
    bystander.reset();
    EXPECT_EQ (dataFile(), fileBefore);

    // And a new instance starts from the change.
    MidiCntrState next;
    EXPECT_EQ (next.getProgramBank (1).getProgram (7), record);
}

TEST_F (DataFileDurability, AChangeIsWrittenOnceTheBanksSettleAndOnlyOnce)
{
    MidiCntrState link;

    link.getProgramBank (0).setProgram (3, marked (link, 0, 3, 1));
    link.checkDataFile();
    EXPECT_FALSE (MidiCntrState::getDataFile().exists()) << "the first check only sees the change";

    // Still changing at the next check: a receive under way is not written half done.
    link.getProgramBank (0).setProgram (4, marked (link, 0, 4, 2));
    link.checkDataFile();
    EXPECT_FALSE (MidiCntrState::getDataFile().exists());

    link.checkDataFile();
    ASSERT_TRUE (MidiCntrState::getDataFile().existsAsFile());
    EXPECT_EQ (programInFile (dataFile(), 0, 4).bytes[20], 2);
    EXPECT_FALSE (link.isDataFileBehind());

    // Written: further checks and a whole-bank load behave alike.
    const auto modified = MidiCntrState::getDataFile().getLastModificationTime();
    MidiCntrState::getDataFile().setLastModificationTime (modified - juce::RelativeTime::hours (1));
    letTheTimerRun (link);
    EXPECT_LT (MidiCntrState::getDataFile().getLastModificationTime(), modified);

    link.getComboBank().initAll();
    letTheTimerRun (link);
    EXPECT_EQ (dataFile(), link.buildDataFile());
}

TEST_F (DataFileDurability, AFailedWriteIsReportedAndTheOldFileStays)
{
    MidiCntrState link;
    link.getProgramBank (2).setProgram (0, marked (link, 2, 0, 5));
    letTheTimerRun (link);
    const auto good = dataFile();
    ASSERT_EQ (good.getSize(), TetraDataFile::size);

    std::vector<MidiCntrEvent> events;
    link.drainEvents (events);

    link.getProgramBank (2).setProgram (0, marked (link, 2, 0, 6));
    SettingsFolder::failWritesAfter (1000);
    letTheTimerRun (link);

    EXPECT_EQ (dataFile(), good);
    events.clear();
    link.drainEvents (events);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].kind(), (int) MidiCntrEventKind::dataFileWriteFailed);

    // Not tried again and again while nothing changes; destruction tries once more.
    letTheTimerRun (link);
    events.clear();
    link.drainEvents (events);
    EXPECT_TRUE (events.empty());
    EXPECT_TRUE (link.isDataFileBehind());

    SettingsFolder::failWritesAfter (-1);
    EXPECT_TRUE (link.saveDataFileIfChanged());
    EXPECT_EQ (programInFile (dataFile(), 2, 0).bytes[20], 6);
}

// The host dies right after a bank receive completes, before any instance is
// destroyed: what the file holds then is what a crash leaves.
TEST_F (DataFileDurability, ACrashAfterACompletedReceiveKeepsTheReceivedBanks)
{
    SimulatedTetraRig rig;
    rig.startReceive (0, 2);
    ASSERT_TRUE (rig.finishReceive());

    letTheTimerRun (*rig.link);

    const auto file = dataFile();
    ASSERT_EQ (file.getSize(), TetraDataFile::size);

    for (int s = 0; s < 128; ++s)
    {
        const auto expected = simProgramBlock (rig.tetra->getProgram (2, s));
        ASSERT_EQ (programInFile (file, 2, s), ProgramData::fromBytes (expected.getData(), expected.getSize())) << s;
    }
}
