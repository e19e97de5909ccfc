#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "core/model/SettingsFolder.h"
#include "support/FakeSynthLink.h"

#include <climits>

// Inputs that fuzzing and review turned up, kept as cases.

TEST (BadInput, DelaysOfADamagedSettingsFileAreHeldToWhatThePanelOffers)
{
    // A record with the valid latency marker and delays no panel could have stored:
    // a delay of days would keep every message from reaching the synthesizer.
    T4SettingsRecord record = T4SettingsRecord::makeDefault();
    record.putInt (T4SettingsRecord::latencyMarkerInt, T4SettingsRecord::latencyMarkerValid);
    const int stored[] = { -5, INT_MAX, INT_MIN, 20, 1000, 1001, 7 };

    for (size_t i = 0; i < T4SettingsRecord::latencyDelayInts.size(); ++i)
        record.putInt (T4SettingsRecord::latencyDelayInts[i], stored[i]);

    ASSERT_TRUE (SettingsFolder::replaceFileWith (MidiCntrState::getSettingsFile(), record.bytes.data(), record.bytes.size()));

    MidiCntrState link;
    EXPECT_EQ (link.getDelayList(), (std::vector<int> { 0, 1000, 0, 20, 1000, 1000, 7 }));

    for (int rate = 0; rate < 7; ++rate)
    {
        link.setSampleRateIndex (rate);
        EXPECT_TRUE (link.currentLatencyMs() >= 0 && link.currentLatencyMs() <= MidiCntrState::maxLatencyMs);
    }

    MidiCntrState::getSettingsFile().deleteFile();
}

TEST (BadInput, APortsFileNameThatIsNotUtf8ReadsBackTheSameAfterItIsWritten)
{
    // Found by fuzzing: names of bytes that are not UTF-8, with a zero inside,
    // changed each time the file was written and read again.
    const std::vector<std::vector<uint8_t>> files {
        { 0xff, 0xc1, 0xc1, 0xc1, 0x0f, 0xc1, 0xbe, 0x54, 0x65, 0x00, 0xc1, 0x00, 0x74, 0x10, 0x4e, 0x00, 0x00, 0x00, 0x18 },
        { 'T', 0xe9, 't', 'r', 'a', 0x0f, 'O', 'u', 't', 0x10, 'N', 'O', 'N', 'E', 0x11 },
        { 0xff, 0xfe, 'T', 0, 0x0f, 0, 0x0f, 'O', 0x10, 0x11 },
    };

    for (const auto& bytes : files)
    {
        ASSERT_TRUE (SettingsFolder::replaceFileWith (MidiCntrState::getPortsFile(), bytes.data(), bytes.size()));
        MidiCntrState link;
        const auto input = link.getInputPortName(), output = link.getOutputPortName();

        ASSERT_TRUE (link.writePortsFile());
        link.readPortsFile();
        EXPECT_EQ (link.getInputPortName(), input);
        EXPECT_EQ (link.getOutputPortName(), output);
    }

    MidiCntrState::getPortsFile().deleteFile();
}

TEST (BadInput, ChannelMessagesWithATopBitInTheirDataAreIgnored)
{
    // Found by fuzzing: a program change of 255 from the input became the part's
    // program number, outside every bank.
    FakeSynthLink synth;
    auto& link = *synth.link;
    link.setProgramOfPart (0, 7);
    link.setBankOfPart (0, 1);

    synth.fromSynth ({ 0xC0, 0xFF });
    synth.fromSynth ({ 0xB0, 0x00, 0x00 });
    synth.fromSynth ({ 0xB0, 0x20, 0x85 });
    EXPECT_EQ (link.getProgramOfPart (0), 7);
    EXPECT_EQ (link.getBankOfPart (0), 1);

    // A broken channel message in the middle of a dump is not taken into the dump:
    // its status byte ended the dump, as on the wire, so the rest of the dump makes
    // nothing; the next whole dump is taken as it is.
    std::vector<uint8_t> dump (446, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    synth.in->deliver (juce::MidiMessage (dump.data(), 100));
    synth.in->deliver ({ 0x90, 0x3C });
    synth.in->deliver ({ 0xC0, 0x99 });
    synth.in->deliver (juce::MidiMessage (dump.data() + 100, (int) dump.size() - 100));
    synth.in->deliver (juce::MidiMessage (dump.data(), (int) dump.size()));
    ASSERT_TRUE (synth.in->waitUntilIdle());

    const auto captured = link.getCaptured();
    ASSERT_EQ (captured.size(), 1u);
    EXPECT_EQ (captured.front(), juce::MemoryBlock (dump.data(), dump.size()));
}
