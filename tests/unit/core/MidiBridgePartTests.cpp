/*
 * Drives a MidiBridge built with the test's own lock and a callback that copies each finished
 * system exclusive message into the collected list, with no synth link around it. Thru tests stamp
 * messages in with addToThruAt and read them back through movedPositions, which empties the thru
 * buffer into a fresh host block. The filter tests call the two static checks directly, and
 * forwarding goes through a MIDI_PORTS_Control opened on a fake output device. On the input side,
 * noteInputMessage sees every message before collectSysex sees the rest. A note passed only to
 * noteInputMessage is what abandons a partial dump in the cut-off case.
 */
#include "core/synthlink/MidiBridge.h"
#include "support/FakeMidiDevices.h"

#include <gtest/gtest.h>

// The bridge on its own, with a lock of the test's own and no synth link: what goes
// thru and how it is spread over a block, what of the host's MIDI leaves for the
// synthesizer and when, and how system exclusive is collected from the input. What
// the same MIDI does to the model is MidiBridgeTests.

namespace
{
    using Bytes = std::vector<uint8_t>;

    // Wraps raw bytes as one message, truncated or malformed ones included, with the vector's size
    // as its length.
    juce::MidiMessage message (const Bytes& bytes)
    {
        return juce::MidiMessage (bytes.data(), (int) bytes.size());
    }

    // Raw bytes of a recorded message, for comparing with the expected vectors.
    Bytes bytesOf (const juce::MidiMessage& m)
    {
        return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
    }

    class MidiBridgePart : public ::testing::Test
    {
    protected:
        // Only the bridge uses this lock; the test never takes it itself.
        juce::CriticalSection thruLock;
        // Every system exclusive message the bridge finishes, copied out of its MemoryBlock in
        // order; the sysex test clears it before each case.
        std::vector<Bytes> collected;
        // Declared after thruLock and collected, so both are constructed before the bridge that is
        // given them.
        MidiBridge bridge { thruLock, [this] (const juce::MemoryBlock& m)
        {
            const auto* data = static_cast<const uint8_t*> (m.getData());
            collected.emplace_back (data, data + m.getSize());
        } };

        // Moves whatever is in the thru buffer into an empty host block of numSamples samples and
        // returns the positions the bridge chose, in buffer order.
        std::vector<int> movedPositions (int numSamples)
        {
            juce::MidiBuffer host;
            bridge.moveThruInto (host, numSamples);
            std::vector<int> positions;

            for (const auto m : host)
                positions.push_back (m.samplePosition);

            return positions;
        }
    };

    // MIDI_PORTS_Control needs an input callback; this one ignores everything, as only the output
    // is opened.
    struct NoInput final : juce::MidiInputCallback
    {
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override {}
    };
}

TEST_F (MidiBridgePart, ThruIsSpreadOverTheNextBlockAndKeptForHalfASecond)
{
    // Each case gives millisecond stamps and the positions they get: the first kept message lands
    // on sample 0 and later ones in proportion over the block, so 10 of 20 ms lands at 244 and 20
    // ms at 488 in 512 samples. Across the wrap, 0xFFFFFFF0 to 0x4 is 16 + 4 = 20 ms and also
    // lands at 488. A stamp earlier than the first is put at 0. The age limit counts back from the
    // newest stamp: from 701, stamps 100 and 200 are dropped and 201, exactly 500 ms back, is
    // kept.
    const struct { const char* what; std::vector<uint32_t> stamps; int numSamples; std::vector<int> positions; } cases[] = {
        { "three over 20 ms",          { 0, 10, 20 },                  512, { 0, 244, 488 } },
        { "one alone",                 { 5000 },                       512, { 0 } },
        { "a block of one sample",     { 0, 10, 20 },                  1,   { 0, 0, 0 } },
        { "across a counter wrap",     { 0xFFFFFFF0u, 0x00000004u },   512, { 0, 488 } },
        { "a stamp before the first",  { 1000, 990, 1010 },            512, { 0, 0, 465 } },
        { "older than 500 ms dropped", { 100, 200, 201, 701 },         512, { 0, 511 } },
        { "exactly 500 ms kept",       { 100, 600 },                   512, { 0, 511 } },
    };

    // One bridge serves every case, so each case relies on the previous move having emptied the
    // buffer.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        int note = 0;

        for (auto stamp : c.stamps)
            bridge.addToThruAt (juce::MidiMessage::noteOn (1, note++, (juce::uint8) 100), stamp);

        EXPECT_EQ (movedPositions (c.numSamples), c.positions);
        EXPECT_TRUE (movedPositions (c.numSamples).empty()) << "moved once";
    }

    // A message added without a stamp and then cleared never reaches a block.
    bridge.addToThru (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 100));
    bridge.clearThru();
    EXPECT_TRUE (movedPositions (512).empty());
}

TEST_F (MidiBridgePart, WholeMessagesGoThruButNotWhatTheLinkAnswersItself)
{
    // Bank select MSB, system exclusive and the truncated note neither go thru nor stay with the
    // link; every other case that fails thru stays with the link. A program change whose data byte
    // is 0xFF fails thru yet still counts as the link's own.
    const struct { const char* what; Bytes bytes; bool thru, staysWithLink; } cases[] = {
        { "note on",              { 0x90, 60, 100 },      true,  false },
        { "note off",             { 0x80, 60, 0 },        true,  false },
        { "modulation",           { 0xB0, 1, 64 },        true,  false },
        { "bank select MSB",      { 0xB0, 0, 1 },         false, false },
        { "bank select LSB",      { 0xB0, 32, 1 },        false, true },
        { "NRPN number MSB",      { 0xB0, 99, 1 },        false, true },
        { "NRPN number LSB",      { 0xB0, 98, 1 },        false, true },
        { "NRPN data MSB",        { 0xB0, 6, 1 },         false, true },
        { "NRPN data LSB",        { 0xB0, 38, 1 },        false, true },
        { "program change",       { 0xC0, 5 },            false, true },
        { "pitch bend",           { 0xE0, 0, 64 },        true,  false },
        { "channel pressure",     { 0xD0, 20 },           true,  false },
        { "clock",                { 0xF8 },               true,  false },
        { "system exclusive",     { 0xF0, 1, 0xF7 },      false, false },
        { "a truncated note",     { 0x90, 60 },           false, false },
        { "a data byte too big",  { 0xC0, 0xFF },         false, true },
    };

    // Both checks are static, so the fixture's bridge plays no part here.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (MidiBridge::filterForThru (message (c.bytes)), c.thru);
        EXPECT_EQ (MidiBridge::staysWithLink (message (c.bytes)), c.staysWithLink);
    }
}

TEST_F (MidiBridgePart, HostMidiLeavesAfterTheLatencyWithoutWhatStaysWithTheLink)
{
    // The scoped fake backend supplies the output device that openOutputDevice opens.
    ScopedFakeMidiBackend fake;
    auto out = fake.backend->addOutput ("Tetra Out");
    NoInput noInput;
    MIDI_PORTS_Control ports (noInput);
    ASSERT_TRUE (ports.openOutputDevice (1));

    // At 44100 Hz the dump at sample 441 is due 441 * 1000 / 44100 = 10 ms after the note, and the
    // note 20 ms after the call.
    constexpr double latencyMs = 20.0;
    constexpr int rate = 44100;
    const Bytes note { 0x90, 60, 100 }, volume { 0xB1, 7, 90 }, dump { 0xF0, 1, 0x26, 0x02, 0xF7 };

    // All of a block that may leave goes as it is; a block with what stays with the
    // link goes without it. Positions keep their distance in samples.
    const struct { const char* what; bool withOwnMessages; } cases[] = { { "only forwarded", false }, { "with the link's own", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        out->clearRecorded();
        juce::MidiBuffer host;
        host.addEvent (message (note), 0);
        host.addEvent (message (volume), 100);
        host.addEvent (message (dump), 441);

        // An NRPN number controller at sample 10 and a program change at sample 200 stay with the
        // link, so the output must hold the same three messages as in the first case.
        if (c.withOwnMessages)
        {
            host.addEvent (message ({ 0xB0, 99, 3 }), 10);
            host.addEvent (message ({ 0xC0, 9 }), 200);
        }

        // The readings before and after the call bound the first due time once the latency is
        // added.
        const auto from = juce::Time::getMillisecondCounterHiRes();
        bridge.forwardHostMidi (host, ports, latencyMs, rate);
        const auto to = juce::Time::getMillisecondCounterHiRes();

        // Waits for the three messages and then for their writes, so the exact count is checked
        // after the output has finished.
        ASSERT_TRUE (out->waitForRecorded (3));
        out->waitUntilWritten();
        const auto recorded = out->getRecorded();
        ASSERT_EQ (recorded.size(), 3u);
        EXPECT_EQ (bytesOf (recorded[0].message), note);
        EXPECT_EQ (bytesOf (recorded[1].message), volume);
        EXPECT_EQ (bytesOf (recorded[2].message), dump);

        EXPECT_GE (recorded[0].dueMs, from + latencyMs - 0.001);
        EXPECT_LE (recorded[0].dueMs, to + latencyMs + 0.001);
        EXPECT_NEAR (recorded[2].dueMs - recorded[0].dueMs, 441.0 * 1000.0 / rate, 0.001);
    }
}

TEST_F (MidiBridgePart, SystemExclusiveIsCollectedWholeAndAbandonedWhenTheWireSaysItEnded)
{
    const Bytes whole { 0xF0, 1, 0x26, 0x0F, 5, 0xF7 };
    // One byte over maxSysexSize, framed by F0 and F7, so only its length keeps it from being
    // collected.
    Bytes tooLong (MidiBridge::maxSysexSize + 1, 0x11);
    tooLong.front() = 0xF0;
    tooLong.back() = 0xF7;

    // A clock byte between pieces is a whole short message and is only noted, so the dump
    // survives; a note is also only noted, yet it ends the dump. An end with no start collects
    // nothing, and a second F0 discards the unfinished first.
    const struct { const char* what; std::vector<Bytes> pieces; std::vector<Bytes> collected; } cases[] = {
        { "in one piece",                   { whole },                                          { whole } },
        { "in two pieces",                  { { 0xF0, 1, 0x26 }, { 0x0F, 5, 0xF7 } },           { whole } },
        { "with a clock byte between",      { { 0xF0, 1, 0x26 }, { 0xF8 }, { 0x0F, 5, 0xF7 } }, { whole } },
        { "cut off by a note",              { { 0xF0, 1, 0x26 }, { 0x90, 60, 1 }, { 0x0F, 5, 0xF7 } }, {} },
        { "an end without a start",         { { 0x0F, 5, 0xF7 } },                               {} },
        { "a new start replaces the old",   { { 0xF0, 9, 9 }, { 0xF0, 1, 0x26 }, { 0x0F, 5, 0xF7 } }, { whole } },
        { "longer than any the Tetra sends", { tooLong },                                        {} },
        { "one after another",              { whole, whole },                                   { whole, whole } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        collected.clear();

        // As the input delivers them: every message is noted, and what is not a
        // whole short message is collected.
        for (const auto& piece : c.pieces)
        {
            const auto m = message (piece);
            bridge.noteInputMessage (m);

            // Whole short messages go to noteInputMessage only; everything else, dump pieces
            // included, is also offered for collection.
            if (! MidiBridge::isWholeShortMessage (m))
                bridge.collectSysex (m);
        }

        EXPECT_EQ (collected, c.collected);

        // Nothing is left over for the next case.
        bridge.noteInputMessage (message ({ 0x80, 0, 0 }));
    }
}
