/*
 * Tests how MidiCntrState turns parameter indices into NRPN numbers and back, and how it sends and
 * receives NRPNs on the fake devices of FakeSynthLink. Each NRPN is four controller messages: 99
 * and 98 carry the number's high and low seven bits, 6 and 38 the value's. Sending keeps a cache
 * of what the synthesizer was last sent and leaves out unchanged controllers; a mode message or a
 * new output device makes the next NRPN go out in full. Received NRPNs update the stored bytes and
 * reach the host as values and gestures without being sent back, and announced program or combo
 * blocks are replayed to host parameters.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeSynthLink.h"

namespace
{
    using Controllers = std::vector<std::array<int, 3>>;

    // Builds the four controllers expected for NRPN n with value v on a channel; n = 314 gives 2
    // and 58, v = 200 gives 1 and 72.
    Controllers fullNrpn (int channel, int n, int v)
    {
        return { { channel, 99, n / 128 }, { channel, 98, n % 128 }, { channel, 6, v / 128 }, { channel, 38, v % 128 } };
    }

    // An NRPN as the synthesizer sends it.
    void nrpnFromSynth (FakeMidiInput& in, int channel, int n, int v)
    {
        // Control change status for the channel: channel 1 gives 0xB0, channel 16 gives 0xBF.
        const auto status = 0xB0 + channel - 1;
        in.deliver ({ status, 99, n / 128 });
        in.deliver ({ status, 98, n % 128 });
        in.deliver ({ status, 6, v / 128 });
        in.deliver ({ status, 38, v % 128 });
        // Waits for the fake input's thread to deliver all four, so the test sees their effect.
        in.waitUntilIdle();
    }

    // Takes everything queued for the host and scales each normalized value back to a byte by the
    // maximum of its base parameter; h % 200 maps a layer B or part index to that parameter, so
    // 205 uses the maximum of 5, 420 that of 20, and 130 / 164 for parameter 20 gives 130.
    std::vector<std::pair<int, int>> queuedForHost (MidiCntrState& link)
    {
        const auto taken = link.getValueNotifier().takeAll();
        std::vector<std::pair<int, int>> result;

        for (size_t i = 0; i < taken.values.size(); ++i)
        {
            const auto h = taken.valueIndices[i];
            result.emplace_back (h, (int) std::lround (taken.values[i] * (float) link.getLimitTables().maxOf (h % 200)));
        }

        return result;
    }

    // The parameter values a processor tells its host.
    struct HostValueRecorder : juce::AudioProcessorListener
    {
        std::vector<std::pair<int, float>> changes;
        // Records each index and normalized value the processor reports.
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    class Nrpn : public ::testing::Test
    {
    protected:
        FakeSynthLink f;
        SysexCapturingLink& link = *f.link;

        void TearDown() override { link.timerCallback(); }
    };
}

// Layer A's parameters follow a table order; layer B and combo parts keep their offset, so 205
// maps to 114 + 200 = 314 and 773, part 2's parameter 5, to 768 + 114 = 882.
TEST (NrpnNumbering, ParametersAndNumbersConvertBothWays)
{
    ScopedFakeMidiBackend fake;
    MidiCntrState link;

    // Every run of the order table at both of its ends.
    const std::pair<int, int> order[] = {
        { 0, 0 }, { 4, 4 }, { 5, 114 }, { 6, 5 }, { 10, 9 }, { 11, 115 }, { 12, 10 }, { 14, 12 }, { 15, 93 },
        { 16, 13 }, { 17, 14 }, { 18, 116 }, { 19, 110 }, { 20, 15 }, { 32, 27 }, { 33, 30 }, { 39, 36 },
        { 40, 28 }, { 41, 29 }, { 42, 37 }, { 69, 64 }, { 70, 98 }, { 71, 65 }, { 82, 76 }, { 83, 81 },
        { 92, 90 }, { 93, 95 }, { 94, 96 }, { 95, 99 }, { 96, 111 }, { 98, 113 }, { 99, 118 }, { 100, 119 },
        { 101, 91 }, { 102, 92 }, { 103, 97 }, { 104, 100 }, { 105, 94 }, { 106, 101 }, { 107, 77 },
        { 110, 80 }, { 111, 105 }, { 114, 108 }, { 115, 102 }, { 116, 103 }, { 117, 117 }, { 199, 199 },
    };

    for (const auto& [q, n] : order)
    {
        SCOPED_TRACE (q);
        EXPECT_EQ (link.paramToNrpn (q), n);
    }

    struct Case { int p, nrpn; };
    const Case toNrpn[] = {
        { 205, 314 }, { 773, 882 }, { 1044, 1039 }, { 1479, 1479 }, { 384, 384 }, { 399, 399 },
        { 511, 511 }, { 1535, 1535 }, { 2000, 2000 }, { -5, 0 },
    };

    for (const auto& c : toNrpn)
    {
        SCOPED_TRACE (c.p);
        // A negative index gives NRPN 0.
        EXPECT_EQ (link.paramToNrpn (c.p), c.nrpn);
    }

    const Case toParam[] = {
        { 99, 118 }, { 100, 119 }, { 104, 104 }, { 109, 109 }, { 5, 114 }, { 205, 314 }, { 773, 882 },
        { 1044, 1039 }, { 399, 399 }, { 1535, 1535 }, { 0, -3 },
    };

    for (const auto& c : toParam)
    {
        SCOPED_TRACE (c.nrpn);
        EXPECT_EQ (link.nrpnToParam (c.nrpn), c.p);
    }

    for (int q = 0; q <= 116; ++q)
        EXPECT_EQ (link.nrpnToParam (link.paramToNrpn (q)), q) << q;

    const std::pair<int, int> host[] = { { 0, 0 }, { 399, 399 }, { 512, 0 }, { 711, 199 }, { 768, 200 },
                                         { 1024, 400 }, { 1280, 600 }, { 1479, 799 } };

    // Host indices 0 to 399 are unchanged; combo part k starting at 512 + 256k maps from 200k
    // onward, so 1024 + 20 becomes 420 and 1479 becomes 799.
    for (const auto& [p, h] : host)
        EXPECT_EQ (MidiCntrState::hostParamIndex (p), h) << p;
}

TEST (NrpnNumbering, LimitTablesHoldEachParametersMaximumAndDisplayKind)
{
    ParamLimitTables limits;
    limits.build();

    const std::array<int, 3> cases[] = {
        { 0, 120, 777 }, { 2, 103, 2 }, { 13, 3, 11 }, { 15, 12, 93 }, { 20, 164, 222 }, { 25, 254, 555 },
        { 42, 166, 37 }, { 43, 4, 38 }, { 45, 47, 40 }, { 62, 47, 40 }, { 63, 254, 555 }, { 71, 22, 65 },
        { 93, 4, 95 }, { 94, 5, 96 }, { 96, 127, 111 }, { 98, 1, 113 }, { 100, 2, 1190 }, { 101, 250, 444 },
        { 102, 12, 92 }, { 103, 14, 97 }, { 105, 5, 94 }, { 108, 48, 40108 }, { 110, 48, 40110 },
        { 111, 200, 105 }, { 114, 200, 105 }, { 116, 1, 0 }, { 117, 127, 0 }, { 120, 127, 567 },
        { 135, 127, 567 }, { 136, 126, 567 }, { 184, 126, 567 }, { 185, 127, 0 }, { 199, 127, 0 },
    };

    for (const auto& [q, max, kind] : cases)
    {
        SCOPED_TRACE (q);
        EXPECT_EQ (limits.maxOf (q), max);
        // Kinds are compared as plain numbers from the built tables.
        EXPECT_EQ (limits.kindOf (q), kind);
    }

    // Indices 200 and -1 lie outside the tables and give maximum 0.
    EXPECT_EQ (limits.maxOf (200), 0);
    EXPECT_EQ (limits.maxOf (-1), 0);
}

TEST_F (Nrpn, TheSendCacheLeavesOutWhatTheSynthesizerAlreadyHas)
{
    struct Step { int p, value; Controllers expected; };

    // After 10 is sent for parameter 5, 11 changes only the low byte. Value 200 has high byte 1
    // and low 72; 130 has 1 and 2, so only controller 38 goes; 100 has high byte 0, so 6 and 38 go
    // but not the unchanged number. A new number, 314, goes out in full.
    const Step steps[] = {
        { 5, 10, fullNrpn (1, 114, 10) },
        { 5, 10, {} },                                           // same value: nothing
        { 5, 11, { { 1, 38, 11 } } },                            // low seven bits only
        { 25, 200, fullNrpn (1, 25 - 5, 200) },                  // another number: in full
        { 25, 130, { { 1, 38, 2 } } },
        { 25, 100, { { 1, 6, 0 }, { 1, 38, 100 } } },            // the MSB changed
        { 205, 100, fullNrpn (1, 314, 100) },                    // layer B, same value
    };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.p);
        f.clearSent();
        link.setAndSendParameter (s.p, s.value);
        EXPECT_EQ (f.sentControllers(), s.expected);
    }

    // After a mode message the next NRPN goes out in full even when it repeats.
    f.clearSent();
    // Sending NRPN 413 resets the cache, so the repeated parameter goes out in full after it.
    link.sendFullNrpn (413, 2);
    link.setAndSendParameter (205, 100);
    auto expected = fullNrpn (1, 413, 2);
    for (auto c : fullNrpn (1, 314, 100))
        expected.push_back (c);
    EXPECT_EQ (f.sentControllers(), expected);
}

TEST_F (Nrpn, ModesChooseChannelAndNumber)
{
    struct Case { const char* what; SynthMode mode; bool multi; int base; int p; Controllers expected; };

    // In multi mode the channel is the base plus the part less one: 1024 + 20 is part 3, sent on
    // channel 3 with parameter 20's number 15, and part 4 on base 13 uses channel 16. Combo parts
    // all use channel 1, part 2 with number 882.
    const Case cases[] = {
        { "combo part 2", SynthMode::combo, false, 1, 768 + 5, fullNrpn (1, 882, 9) },
        { "multi part 3", SynthMode::program, true, 1, 1024 + 20, fullNrpn (3, 15, 9) },
        { "multi part 4 on base 13", SynthMode::program, true, 13, 1280 + 5, fullNrpn (16, 114, 9) },
        // Base 15: part 3 would need channel 17; channel 16 belongs to part 2.
        { "multi part past channel 16", SynthMode::program, true, 15, 1024 + 20, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        link.setMode (c.mode);
        link.setMulti (c.multi);
        link.setBaseChannel (c.base);
        // A full NRPN send resets the cache, so each case's send goes out in full whatever the
        // previous case sent.
        link.sendFullNrpn (0, 0);
        f.clearSent();

        link.setAndSendParameter (c.p, 9);
        EXPECT_EQ (f.sentControllers(), c.expected);
        // The value is stored at its host index even when nothing can be sent, as in the last
        // case.
        EXPECT_EQ (link.getVirBank().getCurrentByte (MidiCntrState::hostParamIndex (c.p)), 9);
    }
}

TEST_F (Nrpn, ANewOutputDeviceHearsTheNextNrpnInFull)
{
    link.setAndSendParameter (5, 10);

    // Closed: nothing is sent and the stored value still changes.
    link.selectOutputPort (0);
    link.setAndSendParameter (5, 11);
    EXPECT_EQ (link.getVirBank().getCurrentByte (5), 11);

    f.clearSent();
    // Reopening the output at menu index 2 resets the cache, so 10 goes out in full although 10
    // was the last value sent.
    link.selectOutputPort (2);
    link.setAndSendParameter (5, 10);
    EXPECT_EQ (f.sentControllers(), fullNrpn (1, 114, 10));

    // And so does another device after a change.
    link.selectOutputPort (1);
    link.setAndSendParameter (5, 10);
    // Menu index 1 opens the other output, which receives all four controllers.
    EXPECT_EQ (f.otherOut->getSent().size(), 4u);
}

TEST_F (Nrpn, HostChangesLeaveAfterTheLatency)
{
    // Each message is due the delay after the moment of its send, which lies
    // between the clock readings taken around the call (however slow the machine).
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    const auto expectDueWithin = [] (const std::vector<RecordedMidi>& recorded, double from, double to)
    {
        for (const auto& r : recorded)
        {
            EXPECT_GE (r.dueMs, from - 0.001);
            EXPECT_LE (r.dueMs, to + 0.001);
        }
    };

    link.setDelayList ({ 20, 30 });
    // Sample rate index 0 selects the first delay, 20 ms, as the due times checked below show.
    link.setSampleRateIndex (0);
    const auto before = now();
    link.setAndSendParameter (5, 10);
    const auto after = now();

    // Delayed messages are written later, so the test waits for all four before reading.
    ASSERT_TRUE (f.out->waitForRecorded (4));
    const auto recorded = f.out->getRecorded();
    ASSERT_EQ (recorded.size(), 4u);
    expectDueWithin (recorded, before + 20.0, after + 20.0);

    // A latency mode of 100 or more means no delay: the editor's own sends are
    // never delayed either.
    link.setLatencyMode (100);
    f.clearSent();
    const auto againBefore = now();
    link.setAndSendParameter (5, 20);
    link.changeParameter (117, 3, true, false, true);
    const auto againAfter = now();
    const auto again = f.out->getRecorded();
    EXPECT_FALSE (again.empty());
    // Every due time falls within the call window, so nothing was delayed.
    expectDueWithin (again, againBefore, againAfter);
}

TEST_F (Nrpn, ReceivedNrpnsReachTheHostAsGestures)
{
    nrpnFromSynth (*f.in, 1, 114, 64);      // parameter 5
    nrpnFromSynth (*f.in, 1, 118, 60);      // parameter 99
    nrpnFromSynth (*f.in, 1, 119, 2);       // parameter 100
    nrpnFromSynth (*f.in, 1, 314, 7);       // layer B parameter 5
    nrpnFromSynth (*f.in, 1, 114, 65);      // the same parameter again

    // Each NRPN becomes one host value, the repeat included, in arrival order.
    EXPECT_EQ (queuedForHost (link), (std::vector<std::pair<int, int>> { { 5, 64 }, { 99, 60 }, { 100, 2 }, { 205, 7 }, { 5, 65 } }));
    // Gesture begins are queued once per parameter, so the repeat of parameter 5 adds no second
    // begin.
    EXPECT_EQ (link.getGestureBeginNotifier().takeAll().beginIndices, (std::vector<int> { 5, 99, 100, 205 }));

    // Stored at once, never sent back: the synthesizer already has them.
    EXPECT_EQ (link.getVirBank().getCurrentByte (5), 65);
    EXPECT_EQ (link.getVirBank().getCurrentByte (205), 7);
    EXPECT_TRUE (f.out->getRecorded().empty());

    link.timerCallback();
    // The timer ends each open gesture, one per parameter that began one.
    EXPECT_EQ (link.getGestureEndNotifier().takeAll().endIndices, (std::vector<int> { 5, 99, 100, 205 }));
}

TEST_F (Nrpn, NrpnsThatAreNoParameterOfTheModeAreIgnored)
{
    struct Case { const char* what; SynthMode mode; bool multi; int base, channel, n; };

    const Case cases[] = {
        { "mode message", SynthMode::program, false, 1, 1, 413 },
        { "multi flag", SynthMode::program, false, 1, 1, 407 },
        { "past layer B", SynthMode::program, false, 1, 1, 400 },
        { "combo number in program mode", SynthMode::program, false, 1, 1, 512 },
        { "program number in combo mode", SynthMode::combo, false, 1, 1, 5 },
        { "past a combo part", SynthMode::combo, false, 1, 1, 512 + 230 },
        { "multi, channel base + 4", SynthMode::program, true, 1, 5, 15 },
        { "multi, below the base", SynthMode::program, true, 2, 1, 15 },
        { "multi, number that lands on the next part", SynthMode::program, true, 2, 2, 300 },
        { "multi, layer B number", SynthMode::program, true, 2, 2, 205 },
        { "unknown number", SynthMode::program, false, 1, 1, 16000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        link.setMode (c.mode);
        link.setMulti (c.multi);
        link.setBaseChannel (c.base);
        nrpnFromSynth (*f.in, c.channel, c.n, 1);

        // Nothing reaches the host, neither a value nor a gesture.
        EXPECT_TRUE (queuedForHost (link).empty());
        EXPECT_TRUE (link.getGestureBeginNotifier().takeAll().beginIndices.empty());
    }

    // A data byte without any number before it is ignored as well.
    FakeSynthLink fresh;
    fresh.fromSynth ({ 0xB0, 38, 5 });
    EXPECT_TRUE (queuedForHost (*fresh.link).empty());
}

TEST_F (Nrpn, MultiModeReceivesEachPartOnItsChannel)
{
    link.setMulti (true);
    link.setBaseChannel (3);

    nrpnFromSynth (*f.in, 5, 15, 100);      // base + 2: part 3, parameter 20
    nrpnFromSynth (*f.in, 3, 114, 1);       // base: part 1, parameter 5

    // Part 3 maps parameter 20 to host index 400 + 20 = 420; part 1 keeps 5.
    EXPECT_EQ (queuedForHost (link), (std::vector<std::pair<int, int>> { { 420, 100 }, { 5, 1 } }));
}

TEST (NrpnRoundTrip, AReceivedChangeIsStoredAndShownToTheHostButNeverSentBack)
{
    ScopedFakeMidiBackend fake;
    auto in = fake.backend->addInput ("Tetra In");
    auto out = fake.backend->addOutput ("Tetra Out");
    writePortsFileNamed ("Tetra In", "Tetra Out");

    QuorinAudioProcessor processor;
    auto& link = processor.getMidiCntrState();
    ASSERT_TRUE (link.isOutputOpen());
    ASSERT_TRUE (in->isStarted());

    HostValueRecorder host;
    processor.addListener (&host);

    // With a latency set, an echo would leave later and pull the knob back.
    link.setDelayList ({ 20 });
    nrpnFromSynth (*in, 1, 15, 130);        // parameter 20, maximum 164
    link.getValueNotifier().dispatchPendingMessages();

    EXPECT_EQ (link.getVirBank().getCurrentByte (20), 130);
    ASSERT_EQ (host.changes.size(), 1u);
    EXPECT_EQ (host.changes[0].first, 20);
    // The host value is the byte over the parameter's maximum.
    EXPECT_FLOAT_EQ (host.changes[0].second, 130.0f / 164.0f);
    EXPECT_TRUE (out->getRecorded().empty());
    processor.removeListener (&host);

    std::vector<MidiCntrEvent> events;
    link.drainEvents (events);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].kind(), (int) MidiCntrEventKind::parameterChanged);
    EXPECT_EQ (events[0].b(), 20);
    EXPECT_EQ (events[0].c(), 130);

    // A host value of 0.5 for parameter 25 (maximum 254) becomes 127.
    out->clearRecorded();
    processor.setParameter (25, 0.5f);
    // 0.5 × 254 = 127, and the new value is sent as four controllers.
    EXPECT_EQ (link.getVirBank().getCurrentByte (25), 127);
    EXPECT_EQ (out->getSent().size(), 4u);
    link.timerCallback();
}

TEST_F (Nrpn, ReplaysAddressEachPartsOwnBase)
{
    // Byte i holds i % 100, with 117 set to 7 and 317 to 9, so each replayed value shows which
    // byte it came from.
    juce::MemoryBlock program (400, true);
    auto* bytes = static_cast<uint8_t*> (program.getData());
    for (int i = 0; i < 400; ++i)
        bytes[i] = (uint8_t) (i % 100);
    bytes[117] = 7;
    bytes[200 + 117] = 9;

    link.announceProgram (program);

    const auto queued = queuedForHost (link);
    // Layer A's bytes go to host parameters 0.., layer B's to 200...
    EXPECT_NE (std::find (queued.begin(), queued.end(), std::make_pair (5, 5)), queued.end());
    EXPECT_NE (std::find (queued.begin(), queued.end(), std::make_pair (205, 5)), queued.end());
    // Byte 118 holds 118 % 100 = 18.
    EXPECT_NE (std::find (queued.begin(), queued.end(), std::make_pair (118, 18)), queued.end());
    // 118 and 119 of layer B are not replayed.
    EXPECT_EQ (std::find_if (queued.begin(), queued.end(), [] (auto& e) { return e.first == 318; }), queued.end());
    // The category and the name are stored and sent at once.
    EXPECT_EQ (link.getVirBank().getCurrentByte (117), 7);
    EXPECT_EQ (link.getVirBank().getCurrentByte (317), 9);
    // Byte 384 holds 384 % 100 = 84.
    EXPECT_EQ (link.getVirBank().getCurrentByte (384), 84);

    const auto sent = f.sentControllers();
    ASSERT_GE (sent.size(), 4u);
    const Controllers firstSent (sent.begin(), sent.begin() + 4);
    // The category byte 117 is the first NRPN sent, with value 7.
    EXPECT_EQ (firstSent, fullNrpn (1, 117, 7));

    // In combo mode each part goes to its own host parameters.
    link.setMode (SynthMode::combo);
    juce::MemoryBlock combo (1024, true);
    // Combo part 3 starts at 3 × 256, so its byte 5 maps to host index 600 + 5 = 605.
    static_cast<uint8_t*> (combo.getData())[3 * 256 + 5] = 42;
    link.announceCombo (combo);

    const auto comboQueued = queuedForHost (link);
    EXPECT_NE (std::find (comboQueued.begin(), comboQueued.end(), std::make_pair (605, 42)), comboQueued.end());

    // A block of any other size is ignored.
    link.announceCombo (juce::MemoryBlock (500, true));
    // Nothing is queued for the host from the 500-byte block.
    EXPECT_TRUE (queuedForHost (link).empty());
}
