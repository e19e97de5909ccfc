/*
 * Runs MidiCntrState against FakeSynthLink: fromSynth and f.in->deliver play bytes in as the
 * synthesizer's input, processHostMidi takes a host block and leaves in it what the link sends to
 * the host, and f.out records what went to the device with due and sent times. Effects on the
 * model are read from the drained event queue, the value notifier and the part, bank and program
 * getters. Tests that deliver raw pieces wait for the fake input to go idle before checking. A
 * later group builds patterned records and checks program and combo selection made by the
 * synthesizer, the editor and the host.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeSynthLink.h"

namespace
{
    // Empties the link's event queue, so each call returns only what happened since the last one.
    std::vector<MidiCntrEvent> drain (MidiCntrState& link)
    {
        std::vector<MidiCntrEvent> events;
        link.drainEvents (events);
        return events;
    }

    // What the host receives from one block, as (position, raw bytes).
    std::vector<std::pair<int, std::vector<uint8_t>>> hostOutputOf (MidiCntrState& link, juce::MidiBuffer& host, int n = 512)
    {
        link.processHostMidi (host, n, 44100);
        std::vector<std::pair<int, std::vector<uint8_t>>> result;

        for (const auto m : host)
            result.push_back ({ m.samplePosition, std::vector<uint8_t> (m.data, m.data + m.numBytes) });

        return result;
    }

    // The same with an empty block, for reading what the link has queued for the host.
    std::vector<std::pair<int, std::vector<uint8_t>>> hostOutputOf (MidiCntrState& link)
    {
        juce::MidiBuffer host;
        return hostOutputOf (link, host);
    }

    // Fills with a data byte below 0x80, so nothing inside reads as a status byte; size must be at
    // least 2 to hold both framing bytes.
    juce::MemoryBlock sysex (size_t size, uint8_t fill = 0x22)
    {
        juce::MemoryBlock b (size);
        b.fillWith (fill);
        static_cast<uint8_t*> (b.getData())[0] = 0xF0;
        static_cast<uint8_t*> (b.getData())[size - 1] = 0xF7;
        return b;
    }

    // Bytes from up to to as one message, the way an input may hand a long dump over in pieces,
    // later pieces without F0.
    juce::MidiMessage raw (const juce::MemoryBlock& b, size_t from, size_t to)
    {
        return juce::MidiMessage (static_cast<const uint8_t*> (b.getData()) + from, (int) (to - from));
    }

    class Bridge : public ::testing::Test
    {
    protected:
        FakeSynthLink f;
        // Declared after f, so the link it refers to exists when the reference is bound.
        SysexCapturingLink& link = *f.link;
    };
}

TEST_F (Bridge, SynthesizerMessagesReachTheModelWhenThruIsOff)
{
    f.fromSynth ({ 0x9F, 60, 100 });        // note on, channel 16
    f.fromSynth ({ 0x90, 61, 0 });          // note on with velocity 0 is a note off
    f.fromSynth ({ 0xB2, 1, 77 });          // modulation wheel, channel 3
    f.fromSynth ({ 0xB2, 7, 77 });          // other controllers: nothing
    f.fromSynth ({ 0xE0, 0x00, 0x60 });     // pitch bend

    const auto events = drain (link);
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[0].word, MidiCntrEvent::make (MidiCntrEventKind::noteOn, 16, 60, 100).word);
    EXPECT_EQ (events[0].a(), 0);           // channel 16 does not fit four bits
    EXPECT_EQ (events[1].word, MidiCntrEvent::make (MidiCntrEventKind::noteOff, 1, 61, 0).word);
    EXPECT_EQ (events[2].word, MidiCntrEvent::make (MidiCntrEventKind::controller, 3, 1, 77).word);
    // Pitch bend with LSB 0 and MSB 0x60: 0x60 * 128 = 12288, shifted right by 7, gives 96.
    EXPECT_EQ (events[3].word, MidiCntrEvent::make (MidiCntrEventKind::pitchBend, 1, 0, (0x60 * 128) >> 7).word);
    // With thru off, the synthesizer's MIDI stays out of the host block.
    EXPECT_TRUE (hostOutputOf (link).empty());
}

TEST_F (Bridge, WithThruOnSynthesizerMessagesGoToTheHostInstead)
{
    // From here the synthesizer's MIDI is copied to the host block instead of producing note and
    // controller events.
    link.setThruToHost (true);

    f.fromSynth ({ 0x90, 60, 100 });
    f.fromSynth ({ 0xB0, 99, 0 });          // NRPN controllers never pass
    f.fromSynth ({ 0xB0, 98, 114 });
    f.fromSynth ({ 0xB0, 6, 0 });
    f.fromSynth ({ 0xB0, 38, 64 });
    f.fromSynth ({ 0xB0, 0, 0 });           // nor bank selects and program changes
    f.fromSynth ({ 0xC0, 5 });
    f.fromSynth ({ 0xD0, 40 });             // channel pressure passes
    f.fromSynth ({ 0xF8 });                 // and so does the clock

    // Thru MIDI does not reach the editor.
    for (const auto& e : drain (link))
        EXPECT_EQ (e.kind(), (int) MidiCntrEventKind::parameterChanged);

    // The program change itself selected the program, whose bank and number the
    // host then hears from the plug-in.
    std::vector<std::vector<uint8_t>> out;
    for (const auto& e : hostOutputOf (link))
        out.push_back (e.second);

    // Controller 0 and the four NRPN controllers are missing; CC32 with bank 0 and the program
    // change are the link's own selection of program 5.
    const std::vector<std::vector<uint8_t>> expected { { 0x90, 60, 100 }, { 0xB0, 32, 0 }, { 0xC0, 5 }, { 0xD0, 40 }, { 0xF8 } };
    EXPECT_EQ (out, expected);

    // The NRPN still reached the host's parameter.
    const auto taken = link.getValueNotifier().takeAll();
    // The NRPN still changed a host parameter, reported at index 5.
    ASSERT_FALSE (taken.valueIndices.empty());
    EXPECT_EQ (taken.valueIndices.front(), 5);
    link.timerCallback();

    // The thru buffer was handed over once.
    EXPECT_TRUE (hostOutputOf (link).empty());
}

// The link spreads thru as the bridge does, over a 512-sample block at 44100 Hz.
TEST_F (Bridge, ThruIsSpreadOverTheBlockAndKeepsHalfASecond)
{
    struct Case { const char* what; std::vector<uint32_t> stamps; std::vector<int> positions; };

    const Case cases[] = {
        { "three over 20 ms", { 0, 10, 20 }, { 0, 244, 488 } },
        { "one alone", { 5000 }, { 0 } },
        { "across a counter wrap", { 0xFFFFFFF0u, 0x00000004u }, { 0, 488 } },
        { "older than 500 ms dropped", { 100, 200, 201, 701 }, { 0, 511 } },
    };

    // Each hostOutputOf call moves the whole thru buffer, so one case leaves nothing for the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        int note = 0;

        for (auto stamp : c.stamps)
            link.addToThruAt (juce::MidiMessage::noteOn (1, note++, (juce::uint8) 100), stamp);

        std::vector<int> positions;
        for (const auto& e : hostOutputOf (link))
            positions.push_back (e.first);

        EXPECT_EQ (positions, c.positions);
    }
}

TEST_F (Bridge, HostMidiIsForwardedAfterTheLatencyAndAppliedToTheModel)
{
    // The single 20 ms delay is the latency that the due times below are checked against.
    link.setDelayList ({ 20 });

    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    host.addEvent (juce::MidiMessage::noteOff (1, 60), 100);
    host.addEvent (juce::MidiMessage::controllerEvent (2, 7, 90), 200);
    host.addEvent (juce::MidiMessage::controllerEvent (1, 0, 1), 201);      // forwarded, sets the bank state
    host.addEvent (juce::MidiMessage::controllerEvent (1, 32, 1), 202);     // not forwarded
    host.addEvent (juce::MidiMessage::controllerEvent (1, 99, 1), 203);     // not forwarded
    host.addEvent (juce::MidiMessage::programChange (1, 9), 204);           // nowhere in program mode

    // The block is handled between these two clock readings, however slow the machine.
    const auto processedFrom = juce::Time::getMillisecondCounterHiRes();
    // Host MIDI handled by the link is not echoed back, so the returned block is empty.
    EXPECT_TRUE (hostOutputOf (link, host).empty());
    const auto processedTo = juce::Time::getMillisecondCounterHiRes();

    // Note on, note off, controller 7 and controller 0 go out in that order; controller 32,
    // controller 99 and the program change do not.
    ASSERT_TRUE (f.out->waitForRecorded (4));
    const auto recorded = f.out->getRecorded();
    ASSERT_EQ (recorded.size(), 4u);

    // A due time is when the block was handled plus the delay plus the event's sample offset,
    // bounded by the two clock readings.
    const auto expectDueAfter = [&] (const RecordedMidi& r, double delayMs)
    {
        EXPECT_GE (r.dueMs, processedFrom + delayMs - 0.001);
        EXPECT_LE (r.dueMs, processedTo + delayMs + 0.001);
    };
    expectDueAfter (recorded[0], 20.0);
    // Sample 100 at 44100 Hz is 100 * 1000 / 44100, about 2.27 ms, after the first event.
    expectDueAfter (recorded[1], 20.0 + 100.0 * 1000.0 / 44100.0);
    // Sample positions keep their distance.
    EXPECT_NEAR (recorded[1].dueMs - recorded[0].dueMs, 100.0 * 1000.0 / 44100.0, 0.001);
    // Written when due, not before.
    EXPECT_GE (recorded[0].sentMs, recorded[0].dueMs - 0.5);
    EXPECT_TRUE (recorded[2].message.isControllerOfType (7));
    EXPECT_TRUE (recorded[3].message.isControllerOfType (0));
    EXPECT_EQ (link.getBankSelectState(), 0);

    // Controllers 0 and 32 and the program change make no events; controller 99 does, although it
    // was not forwarded.
    const auto events = drain (link);
    ASSERT_EQ (events.size(), 4u);
    EXPECT_EQ (events[0].kind(), (int) MidiCntrEventKind::noteOn);
    EXPECT_EQ (events[1].kind(), (int) MidiCntrEventKind::noteOff);
    EXPECT_EQ (events[2].word, MidiCntrEvent::make (MidiCntrEventKind::controller, 2, 7, 90).word);
    EXPECT_EQ (events[3].word, MidiCntrEvent::make (MidiCntrEventKind::controller, 1, 99, 1).word);

    // With forwarding off the model still sees the host's MIDI; nothing is sent.
    f.clearSent();
    // With forwarding off, the host's note still reaches the model as one event, and the fake
    // output records nothing.
    link.setForwardingToDevice (false);
    host.addEvent (juce::MidiMessage::noteOn (1, 62, (juce::uint8) 100), 0);
    EXPECT_TRUE (hostOutputOf (link, host).empty());
    EXPECT_TRUE (f.out->getRecorded().empty());
    EXPECT_EQ (drain (link).size(), 1u);
}

TEST_F (Bridge, BankSelectFromTheSynthesizerNeedsControllerZeroFirst)
{
    // Bank and program from the synthesizer go to the current part, here part 1.
    link.setCurrentPart (1);

    f.fromSynth ({ 0xB0, 32, 3 });          // before any controller 0: ignored
    EXPECT_EQ (link.getBankOfPart (1), 0);

    f.fromSynth ({ 0xB0, 0, 0 });
    f.fromSynth ({ 0xB0, 32, 2 });
    EXPECT_EQ (link.getBankOfPart (1), 2);

    f.fromSynth ({ 0xB0, 32, 3 });          // a second 32 without a new 0: ignored
    EXPECT_EQ (link.getBankOfPart (1), 2);
    // After a taken 32 the state reads 32; only the 0 sent before made that 32 count.
    EXPECT_EQ (link.getBankSelectState(), 32);

    // A program change needs no bank select sequence and also goes to the current part.
    f.fromSynth ({ 0xC0, 17 });
    EXPECT_EQ (link.getProgramOfPart (1), 17);
}

TEST_F (Bridge, SysexIsCollectedWholeFromOneOrSeveralPieces)
{
    // A 1177-byte dump, delivered first as one message.
    const auto dump = sysex (1177);

    f.in->deliver (raw (dump, 0, dump.getSize()));
    f.in->waitUntilIdle();
    ASSERT_EQ (link.getCaptured().size(), 1u);
    EXPECT_EQ (link.getCaptured()[0], dump);

    // Two pieces with a clock tick between them.
    f.in->deliver (raw (dump, 0, 600));
    f.in->deliver (juce::MidiMessage::midiClock());
    f.in->waitUntilIdle();
    // The 600-byte head and the clock leave the count at one; the dump is captured whole only when
    // the tail arrives.
    EXPECT_EQ (link.getCaptured().size(), 1u);
    f.in->deliver (raw (dump, 600, dump.getSize()));
    f.in->waitUntilIdle();
    ASSERT_EQ (link.getCaptured().size(), 2u);
    EXPECT_EQ (link.getCaptured()[1], dump);

    // An unterminated message is replaced by the next one that begins.
    const auto reply = sysex (10, 0x33);
    // The first 300 bytes, then a whole 10-byte reply starting with F0: the head is dropped and
    // only the reply is captured.
    f.in->deliver (raw (dump, 0, 300));
    f.in->deliver (raw (reply, 0, reply.getSize()));
    f.in->waitUntilIdle();
    ASSERT_EQ (link.getCaptured().size(), 3u);
    EXPECT_EQ (link.getCaptured()[2], reply);
}

TEST_F (Bridge, SysexCutOffByAnotherStatusByteIsAbandoned)
{
    // All of a dump but its end byte, then another message, then a stray end byte:
    // on the wire the other message ended the dump, so the end byte finishes nothing.
    const auto dump = sysex (446);
    // The dump's last byte, F7, on its own.
    const auto tail = raw (dump, 445, 446);

    // thru switches thru to host on for some cases, so abandonment is also checked with the thru
    // path active.
    struct Case { const char* what; std::vector<uint8_t> between; bool thru; };
    // Each case puts a status byte between: a program change, a note on, a lone 0xC8 without its
    // data byte, and the system common tune request.
    const Case cases[] = {
        { "program change", { 0xC3, 0x35 }, false },
        { "program change, thru", { 0xC3, 0x35 }, true },
        { "note on, thru", { 0x91, 60, 100 }, true },
        { "truncated message", { 0xC8 }, false },
        { "tune request", { 0xF6 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        link.setThruToHost (c.thru);
        const auto before = link.getCaptured().size();

        // The dump's first 445 bytes in two pieces, everything but the F7.
        f.in->deliver (raw (dump, 0, 200));
        f.in->deliver (raw (dump, 200, 445));
        f.in->deliver (juce::MidiMessage (c.between.data(), (int) c.between.size()));
        f.in->deliver (tail);
        f.in->waitUntilIdle();
        // The stray end byte finishes nothing, so the count is unchanged.
        EXPECT_EQ (link.getCaptured().size(), before);

        // A real-time byte in the same place does not end it.
        f.in->deliver (raw (dump, 0, 445));
        f.in->deliver (juce::MidiMessage::midiClock());
        f.in->deliver (tail);
        f.in->waitUntilIdle();
        // The same bytes with a clock between them are captured whole as the dump.
        ASSERT_EQ (link.getCaptured().size(), before + 1);
        EXPECT_EQ (link.getCaptured().back(), dump);
    }

    link.setThruToHost (false);
}

TEST_F (Bridge, BadInputFromTheDeviceLeavesTheModelValidAndSendsNothing)
{
    struct Case { const char* what; std::vector<std::vector<int>> messages; bool thru; };

    // endless opens a dump of 700 bytes and continued adds 700 more without a start, so with the
    // final 0x11 F7 the unterminated message would reach 1402 bytes; none of it is captured.
    std::vector<int> endless (700, 0x11), continued (700, 0x11);
    endless[0] = 0xF0;

    // Each case must end with no device output, no captured dump and no parameter change; the thru
    // cases also check what reaches the host.
    const Case cases[] = {
        { "running status garbage", { { 0x40, 0x40 }, { 0x7F }, { 0x01, 0x02, 0x03 } }, false },
        { "running status garbage, thru", { { 0x40, 0x40 }, { 0x7F } }, true },
        { "truncated channel messages", { { 0x90 }, { 0x90, 60 }, { 0xB0, 38 }, { 0xE0, 1 } }, false },
        { "truncated channel messages, thru", { { 0x90 }, { 0x90, 60 }, { 0xC0 } }, true },
        { "NRPN fragments", { { 0xB0, 98, 5 }, { 0xB0, 38, 3 }, { 0xB0, 6, 1 } }, false },
        { "channel 16, controller 127", { { 0xBF, 127, 127 }, { 0xBF, 1, 127 } }, false },
        { "lone end of sysex", { { 0xF7 }, { 0x11, 0xF7 } }, true },
        { "unterminated sysex growing past any dump", { endless, continued, { 0x11, 0xF7 } }, false },
        { "system reset and undefined bytes", { { 0xFF }, { 0xF4 }, { 0xFD } }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        link.setThruToHost (c.thru);
        // Clears the fake output so each case checks only its own sends.
        f.clearSent();
        const auto capturedBefore = link.getCaptured().size();

        for (const auto& m : c.messages)
        {
            // The ints are narrowed to bytes; every value here fits in one.
            std::vector<uint8_t> bytes (m.begin(), m.end());
            f.in->deliver (juce::MidiMessage (bytes.data(), (int) bytes.size()));
        }

        // Waits until the input has handled every delivered message before checking.
        f.in->waitUntilIdle();

        EXPECT_TRUE (f.out->getRecorded().empty());
        EXPECT_EQ (link.getCaptured().size(), capturedBefore);
        EXPECT_TRUE (link.getValueNotifier().takeAll().valueIndices.empty());

        // Bad input may yield only note, controller and pitch bend events.
        for (const auto& e : drain (link))
            EXPECT_TRUE (e.kind() == (int) MidiCntrEventKind::noteOn || e.kind() == (int) MidiCntrEventKind::noteOff
                         || e.kind() == (int) MidiCntrEventKind::controller || e.kind() == (int) MidiCntrEventKind::pitchBend);

        // Whatever reaches the host is whole, well-formed MIDI.
        for (const auto& [pos, bytes] : hostOutputOf (link))
        {
            // Each host message starts with a status byte and has exactly the length juce gives
            // for it: 3 for 0x90, 2 for 0xC0, 1 for 0xF8.
            ASSERT_FALSE (bytes.empty());
            EXPECT_GE (bytes[0], 0x80);
            EXPECT_EQ ((int) bytes.size(), juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]));
        }
    }

    // After all of it a proper message is still understood.
    link.setThruToHost (false);
    // After all the bad input, a proper note on still yields one event.
    f.fromSynth ({ 0x90, 60, 1 });
    EXPECT_EQ (drain (link).size(), 1u);
}

TEST_F (Bridge, BadInputFromTheHostIsConsumedSafely)
{
    juce::MidiBuffer host;
    const uint8_t shortSysex[] = { 0xF0, 0x01, 0xF7 };
    // Three bytes: start, one data byte, end.
    host.addEvent (shortSysex, 3, 0);
    host.addEvent (juce::MidiMessage::controllerEvent (16, 127, 127), 1);
    host.addEvent (juce::MidiMessage::midiClock(), 2);
    host.addEvent (juce::MidiMessage::noteOn (16, 127, (juce::uint8) 127), 3);
    host.addEvent (juce::MidiMessage::programChange (16, 127), 4);

    // Nothing of the host's own block comes back to it.
    EXPECT_TRUE (hostOutputOf (link, host).empty());

    const auto events = drain (link);
    // Only the channel-16 controller 127 and note on become events; the sysex, clock and program
    // change do not.
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].word, MidiCntrEvent::make (MidiCntrEventKind::controller, 16, 127, 127).word);
    EXPECT_EQ (events[1].word, MidiCntrEvent::make (MidiCntrEventKind::noteOn, 16, 127, 127).word);
    // Everything but the program change is forwarded as it came.
    EXPECT_EQ (f.out->getRecorded().size(), 4u);
}

TEST_F (Bridge, EditorWheelsAndProgramSelectionReachHostAndSynthesizer)
{
    // Channel 2 is status 0xE1, and 8192 is 0x2000, sent as LSB 0x00 and MSB 0x40.
    link.sendPitchWheel (2, 8192);
    // thruController reaches the host only; the device list below has no controller 1.
    link.thruController (2, 1, 64);
    link.thruController (2, 128, 1);        // no such controller
    // Bank 1, program 20 on channel 3: CC32 and then a program change, as 0xB2 and 0xC2, to both
    // host and device.
    link.sendBankProgram (3, 1, 20, true);
    link.sendNoteOn (17, 60, 100);          // no such channel
    // The note on goes to the device only; the host list has none.
    link.sendNoteOn (1, 60, 100);

    std::vector<std::vector<uint8_t>> toHost;
    for (const auto& e : hostOutputOf (link))
        toHost.push_back (e.second);

    EXPECT_EQ (toHost, (std::vector<std::vector<uint8_t>> { { 0xE1, 0x00, 0x40 }, { 0xB1, 1, 64 }, { 0xB2, 32, 1 }, { 0xC2, 20 } }));

    const auto sent = f.out->getSent();
    ASSERT_EQ (sent.size(), 4u);
    EXPECT_TRUE (sent[0].isPitchWheel());
    EXPECT_TRUE (sent[1].isControllerOfType (32));
    EXPECT_TRUE (sent[2].isProgramChange());
    EXPECT_TRUE (sent[3].isNoteOn());
}

// With the real processor, processBlock fills the MIDI buffer with the thru output.
TEST (BridgeProcessor, PreparingToPlayEmptiesTheThruBuffer)
{
    QuorinAudioProcessor processor;
    auto& link = processor.getMidiCntrState();

    // Queued before prepareToPlay and discarded by it.
    link.thruController (1, 1, 10);
    processor.prepareToPlay (44100.0, 256);

    juce::AudioBuffer<float> audio (2, 256);
    audio.clear();
    juce::MidiBuffer midi;
    processor.processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());

    // Queued after preparing, so the next block delivers it as one event.
    link.thruController (1, 1, 10);
    processor.processBlock (audio, midi);
    EXPECT_EQ (midi.getNumEvents(), 1);

    // Queued and then dropped by releaseResources before the next block.
    link.thruController (1, 1, 10);
    processor.releaseResources();
    midi.clear();
    processor.processBlock (audio, midi);
    EXPECT_TRUE (midi.isEmpty());
}

namespace
{
    // Each byte is (i * 3 + seed) % 120, always a valid data byte below 128, and different seeds
    // give different records: seed 1 starts 1, 4, 7.
    juce::MemoryBlock patterned (size_t size, int seed)
    {
        juce::MemoryBlock b (size);
        for (size_t i = 0; i < size; ++i)
            static_cast<uint8_t*> (b.getData())[i] = (uint8_t) ((i * 3 + (size_t) seed) % 120);
        return b;
    }

    // Only the bytes of what reaches the host; positions are dropped.
    std::vector<std::vector<uint8_t>> hostBytes (MidiCntrState& link)
    {
        std::vector<std::vector<uint8_t>> result;
        for (const auto& e : hostOutputOf (link))
            result.push_back (e.second);
        return result;
    }
}

TEST_F (Bridge, ProgramSelectionFromTheSynthesizerLoadsTheBankRecord)
{
    // A 400-byte program record in bank 2, slot 5, with part 0 already set to program 5.
    const auto record = patterned (400, 1);
    link.getProgramBank (2).setProgram (5, record);
    link.setCurrentPart (0);
    link.setProgramOfPart (0, 5);
    // With an editor, a bank selection loads the record straight into the current program and
    // raises dataChanged.
    link.setEditorCreated();

    f.fromSynth ({ 0xB0, 0, 0 });
    // Controller 0 and then 32 select bank 2 for part 0, with no program change.
    f.fromSynth ({ 0xB0, 32, 2 });

    EXPECT_EQ (link.getBankOfPart (0), 2);
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), record);
    EXPECT_EQ (drain (link).back().kind(), (int) MidiCntrEventKind::dataChanged);
    // The host hears the selection; the synthesizer, which made it, hears nothing.
    EXPECT_EQ (hostBytes (link), (std::vector<std::vector<uint8_t>> { { 0xB0, 32, 2 }, { 0xC0, 5 } }));
    // Nothing goes back to the device.
    EXPECT_TRUE (f.out->getRecorded().empty());
}

TEST_F (Bridge, BeforeAnEditorExistsASelectedProgramIsReplayedForTheHost)
{
    // Bank 1, slot 9, and setEditorCreated is never called here.
    link.getProgramBank (1).setProgram (9, patterned (400, 2));
    link.setBankOfPart (0, 1);

    f.fromSynth ({ 0xC0, 9 });

    // The program's values reach the host as parameter changes through the notifier, beginning at
    // index 0 and including 205.
    const auto taken = link.getValueNotifier().takeAll();
    ASSERT_FALSE (taken.valueIndices.empty());
    EXPECT_EQ (taken.valueIndices.front(), 0);
    EXPECT_NE (std::find (taken.valueIndices.begin(), taken.valueIndices.end(), 205), taken.valueIndices.end());
    EXPECT_EQ (link.getProgramOfPart (0), 9);
    // The host also hears the bank and program, as 0xB0 32 1 and 0xC0 9.
    EXPECT_EQ (hostBytes (link), (std::vector<std::vector<uint8_t>> { { 0xB0, 32, 1 }, { 0xC0, 9 } }));
}

TEST_F (Bridge, ProgramSelectionFollowsModeAndMulti)
{
    const auto program = patterned (400, 3);
    const auto combo = patterned (1024, 4);
    link.getProgramBank (3).setProgram (7, program);
    link.getComboBank().setCombo (12, combo);
    link.setEditorCreated();

    // Multi: layer A goes into the current part only.
    link.setMulti (true);
    link.setCurrentPart (2);
    // With base channel 2 and current part 2, the sends and the host messages use channel 4 (0xB3,
    // 0xC3).
    link.setBaseChannel (2);
    link.selectProgram (3, 7, true);
    const auto current = link.getVirBank().getCurrent();
    // In multi, part 2's layer A is the 200 bytes from offset 400 of the current data, and they
    // match the program's first 200 bytes.
    EXPECT_EQ (std::memcmp (static_cast<const uint8_t*> (current.getData()) + 400, program.getData(), 200), 0);
    EXPECT_EQ (link.getBankOfPart (2), 3);
    // Sent to the synthesizer on the part's channel, as the editor asked.
    auto sent = f.out->getSent();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (sent[0].getChannel(), 4);
    EXPECT_TRUE (sent[0].isControllerOfType (32));
    EXPECT_EQ (sent[1].getProgramChangeNumber(), 7);
    EXPECT_EQ (hostBytes (link), (std::vector<std::vector<uint8_t>> { { 0xB3, 32, 3 }, { 0xC3, 7 } }));

    // A bank outside A..D selects nothing in program mode.
    f.clearSent();
    // Bank 4 lies outside A..D, banks 0 to 3, so nothing is sent.
    link.selectProgram (4, 7, true);
    EXPECT_TRUE (f.out->getRecorded().empty());

    // Combo mode: the combo becomes the current host program, from the host's MIDI as well.
    link.setMulti (false);
    link.setMode (SynthMode::combo);
    juce::MidiBuffer host;
    host.addEvent (juce::MidiMessage::programChange (1, 12), 0);
    EXPECT_TRUE (hostOutputOf (link, host).empty());

    // The combo is replayed off the audio thread; the next block hands the selection
    // on to the host.
    ASSERT_TRUE (link.waitForHostProgramChanges());
    std::vector<std::vector<uint8_t>> out;
    juce::MidiBuffer next;
    for (const auto& e : hostOutputOf (link, next))
        out.push_back (e.second);

    EXPECT_EQ (link.getCurrentCombo(), 12);
    // The first 200 bytes of the current data now match the combo.
    EXPECT_EQ (std::memcmp (link.getVirBank().getCurrent().getData(), combo.getData(), 200), 0);
    // The selection reaches the host as bank 0 and program 12 on channel 2 (0xB1, 0xC1), not on
    // the host's channel 1.
    EXPECT_EQ (out, (std::vector<std::vector<uint8_t>> { { 0xB1, 32, 0 }, { 0xC1, 12 } }));
}
