#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "core/model/SettingsFolder.h"
#include "core/model/TetraDataFile.h"
#include "support/FakeMidiDevices.h"

#include <thread>

namespace
{
    juce::MemoryBlock bytesOf (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return b;
    }

    // The files an instance keeps, each as it stands on disk.
    struct SavedFiles
    {
        juce::MemoryBlock settings, data, ports;

        static SavedFiles read()
        {
            return { bytesOf (MidiCntrState::getSettingsFile()),
                     bytesOf (MidiCntrState::getDataFile()),
                     bytesOf (MidiCntrState::getPortsFile()) };
        }

        bool operator== (const SavedFiles& o) const
        {
            return settings == o.settings && data == o.data && ports == o.ports;
        }
    };

    // A whole data file: full length with every marker where readers expect it.
    void expectWholeDataFile (const juce::MemoryBlock& image)
    {
        ASSERT_EQ (image.getSize(), TetraDataFile::size);
        const auto* bytes = static_cast<const char*> (image.getData());

        for (const auto& marker : TetraDataFile::markers)
            EXPECT_EQ (std::string_view (bytes + marker.offset, marker.text.size()), marker.text) << marker.offset;

        EXPECT_EQ (std::string_view (bytes + TetraDataFile::comboEndMarkerOffset, TetraDataFile::comboEndMarker.size()),
                   TetraDataFile::comboEndMarker);
    }

    int leftoverTemporaries()
    {
        int n = 0;

        for (const auto& f : SettingsFolder::get().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
            if (f.getFileName().startsWithChar ('.'))
                ++n;

        return n;
    }

    // Every write stops after n bytes while it lives.
    struct ScopedFailingWrites
    {
        explicit ScopedFailingWrites (juce::int64 n) { SettingsFolder::failWritesAfter (n); }
        ~ScopedFailingWrites()                       { SettingsFolder::failWritesAfter (-1); }
    };

    // Settings, ports and data files of an instance with a changed program, settings
    // byte and port name, so that a successful write would change each file.
    SavedFiles writeFilesThenChangeEverything (MidiCntrState& link)
    {
        link.writePortsFile();
        link.loadSaveSettings (MidiCntrState::saveSettings);
        const auto before = SavedFiles::read();
        EXPECT_EQ (before.data.getSize(), TetraDataFile::size);

        auto record = link.getProgramBank (2).getProgramBlock (5);
        static_cast<uint8_t*> (record.getData())[3] ^= 0x55;
        link.getProgramBank (2).setProgram (5, record);
        link.setSettingByte (T4SettingsRecord::clockByte, 1);
        link.setBaseChannel (9);
        return before;
    }
}

TEST (TornWrites, AWriteThatFailsPartWayLeavesEveryPreviousFileWhole)
{
    MidiCntrState::getDataFile().deleteFile();
    MidiCntrState::getSettingsFile().deleteFile();
    MidiCntrState::getPortsFile().deleteFile();
    ScopedFakeMidiBackend fake;
    fake.backend->addInput ("Tetra In");

    // A data file to keep.
    {
        MidiCntrState first;
        ASSERT_TRUE (MidiCntrState::saveBlockToFile (MidiCntrState::getDataFile(), first.buildDataFile()));
    }

    for (const juce::int64 failAfter : { 0, 1, 399, 400, 4096, 336018 })
    {
        SCOPED_TRACE (failAfter);
        auto link = std::make_unique<MidiCntrState>();
        const auto before = writeFilesThenChangeEverything (*link);

        {
            ScopedFailingWrites failing (failAfter);
            link->selectInputPort (1);
            EXPECT_FALSE (link->writePortsFile());
            EXPECT_FALSE (MidiCntrState::saveBlockToFile (MidiCntrState::getDataFile(), link->buildDataFile()));
            // The instance writes the settings and the data file as it goes.
            link.reset();
        }

        EXPECT_TRUE (SavedFiles::read() == before);
        EXPECT_EQ (leftoverTemporaries(), 0);
        expectWholeDataFile (bytesOf (MidiCntrState::getDataFile()));
    }

    // Once writes succeed again, the changes land.
    auto link = std::make_unique<MidiCntrState>();
    const auto before = writeFilesThenChangeEverything (*link);
    link.reset();
    const auto after = SavedFiles::read();
    EXPECT_NE (after.data, before.data);
    EXPECT_EQ (after.settings.getSize(), T4SettingsRecord::size);
    expectWholeDataFile (after.data);

    MidiCntrState reread;
    EXPECT_TRUE (reread.getSettingsRecord().isOn (T4SettingsRecord::clockByte));
}

TEST (TornWrites, EightInstancesMadeAndDestroyedAtOnceLeaveWholeFiles)
{
    MidiCntrState::getDataFile().deleteFile();
    MidiCntrState::getSettingsFile().deleteFile();
    MidiCntrState::getPortsFile().deleteFile();

    std::vector<std::thread> threads;

    for (int t = 0; t < 8; ++t)
    {
        threads.emplace_back ([t]
        {
            for (int round = 0; round < 3; ++round)
            {
                QuorinAudioProcessor processor;
                auto& link = processor.getMidiCntrState();

                // Each instance leaves its own mark in the banks it writes back.
                auto record = link.getProgramBank (t % 4).getProgramBlock (t);
                static_cast<uint8_t*> (record.getData())[0] = (uint8_t) (10 + t);
                link.getProgramBank (t % 4).setProgram (t, record);
            }
        });
    }

    for (auto& t : threads)
        t.join();

    const auto files = SavedFiles::read();
    EXPECT_EQ (files.settings.getSize(), T4SettingsRecord::size);
    expectWholeDataFile (files.data);
    EXPECT_EQ (leftoverTemporaries(), 0);

    // The files read back: the ports file names no device, the banks hold a record
    // written by one of the instances.
    MidiCntrState link;
    EXPECT_EQ (link.getInputPortName(), MidiCntrState::noPortName);
    EXPECT_EQ (link.getOutputPortName(), MidiCntrState::noPortName);
    EXPECT_EQ (link.getBaseChannel(), 1);

    const auto image = bytesOf (MidiCntrState::getDataFile());
    EXPECT_EQ (link.buildDataFile(), image);

    int marks = 0;

    for (int t = 0; t < 8; ++t)
        marks += link.getProgramBank (t % 4).getProgram (t).bytes[0] == 10 + t ? 1 : 0;

    EXPECT_GE (marks, 1);
}
