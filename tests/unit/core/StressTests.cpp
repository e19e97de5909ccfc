#include <gtest/gtest.h>

#include "core/model/DsiPacking.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeSynthLink.h"
#include "support/SimulatedTetra.h"
#include "support/SimulatedTetraRig.h"

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

// Four threads at full speed for a few seconds through one instance: the audio thread
// with host MIDI and a playing transport, the simulated Tetra answering a bank
// receive while its panel floods NRPNs, notes, program changes and edit dumps through
// the fake input thread, the host changing parameters, programs and state, and the
// message thread taking events and notifications and storing programs into the banks. Run under
// ThreadSanitizer in CI; here it checks that events keep their order (the bounded
// queue may only drop the oldest), that the synthesizer's last parameter values
// reach the model and the host, and that every bank record is whole at the end.
namespace
{
    using Clock = std::chrono::steady_clock;
    constexpr auto runFor = std::chrono::milliseconds (2500);

    // Records that show a torn copy: byte i is (seed + i) & 127 over the bytes a dump
    // carries, and 0 after them.
    juce::MemoryBlock uniformRecord (int seed)
    {
        juce::MemoryBlock record (ProgramData::size, true);
        auto* bytes = static_cast<uint8_t*> (record.getData());

        for (size_t i = 0; i < ProgramData::dumpedSize; ++i)
            bytes[i] = (uint8_t) ((seed + (int) i) & 127);

        return record;
    }

    bool isUniform (const ProgramData& record)
    {
        for (size_t i = 0; i < ProgramData::size; ++i)
            if (record.bytes[i] != (i < ProgramData::dumpedSize ? (uint8_t) ((record.bytes[0] + i) & 127) : 0))
                return false;

        return true;
    }

    // The program edit dump of a uniform record, as the synthesizer's panel sends it.
    std::vector<uint8_t> uniformEditDump (int seed)
    {
        SimulatedTetra::Program program {};
        const auto record = uniformRecord (seed);
        std::memcpy (program.data(), record.getData(), program.size());
        return SimulatedTetra::programEditDump (program);
    }

    // Note-ons numbered in order: note and velocity carry the sequence number, which
    // goes round after this many.
    constexpr int sequencePeriod = 128 * 127;

    juce::MidiMessage numberedNote (int channel, int sequence)
    {
        sequence %= sequencePeriod;
        return juce::MidiMessage::noteOn (channel, sequence % 128, (juce::uint8) (1 + sequence / 128));
    }

    int sequenceOf (const MidiCntrEvent& e)
    {
        return e.b() + 128 * (e.c() - 1);
    }

    struct PlayingTransport : public juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (true);
            info.setBpm (133.0);
            info.setTimeSignature (TimeSignature { 4, 4 });
            info.setPpqPosition (ppq);
            info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
            info.setTimeInSamples ((juce::int64) (ppq * 44100.0 * 60.0 / 133.0));
            return info;
        }

        double ppq = 0.0;
    };

    // What the host was told, per parameter: the last value.
    struct HostSide : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            const std::lock_guard<std::mutex> lock (mutex);
            last[index] = value;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::map<int, float> lastValues()
        {
            const std::lock_guard<std::mutex> lock (mutex);
            return last;
        }

        std::mutex mutex;
        std::map<int, float> last;
    };

    // Sends parameter q (layer A) from the synthesizer's panel as a full NRPN.
    void panelNrpn (SimulatedTetra& tetra, MidiCntrState& link, int q, int value)
    {
        const auto n = link.paramToNrpn (q);
        tetra.sendFromPanel ({ 0xB0, 99, (uint8_t) (n >> 7) });
        tetra.sendFromPanel ({ 0xB0, 98, (uint8_t) (n & 127) });
        tetra.sendFromPanel ({ 0xB0, 6, (uint8_t) (value >> 7) });
        tetra.sendFromPanel ({ 0xB0, 38, (uint8_t) (value & 127) });
    }

    std::vector<uint8_t> bytesOf (const juce::MidiMessage& m)
    {
        return { m.getRawData(), m.getRawData() + m.getRawDataSize() };
    }
}

TEST (Stress, FourThreadsLoseNothingPromisedAndLeaveWholeBanks)
{
    ScopedFakeMidiBackend fake;
    auto in = fake.backend->addInput ("Tetra In");
    auto out = fake.backend->addOutput ("Tetra Out");
    auto tetra = std::make_unique<SimulatedTetra> (out, in, 7);
    writePortsFileNamed ("Tetra In", "Tetra Out");

    auto processor = std::make_unique<QuorinAudioProcessor>();
    auto& link = processor->getMidiCntrState();
    HostSide host;
    processor->addListener (&host);

    link.setThruToHost (false);
    link.setClockOn (true);
    link.setEditorCreated();
    link.setDelayList ({ 3 });

    std::array<juce::MemoryBlock, MidiCntrState::numProgramBanks> banksAtStart;

    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        banksAtStart[(size_t) b] = link.getProgramBank (b).getData();

    const auto deadline = Clock::now() + runFor;
    std::atomic<bool> running { true };
    std::atomic<int> hostNotesSent { 0 }, synthNotesSent { 0 }, blocks { 0 };

    PlayingTransport transport;
    processor->setPlayHead (&transport);
    processor->prepareToPlay (44100.0, 256);

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        int sequence = 0;

        while (running)
        {
            buffer.clear();
            midi.clear();

            for (int e = 0; e < 8; ++e)
            {
                midi.addEvent (numberedNote (1, sequence++), e * 30);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, sequence & 127), e * 30 + 1);
            }

            processor->processBlock (buffer, midi);
            hostNotesSent = sequence;
            transport.ppq += 256.0 / 44100.0 * 133.0 / 60.0;
            ++blocks;

            // Five times as fast as the blocks would come at 44.1 kHz: the event queue
            // is bounded and drops the oldest when a flood outruns the editor.
            std::this_thread::sleep_for (std::chrono::microseconds (1160));
        }
    });

    // The bank receive of bank B runs the whole time against the simulator's replies.
    constexpr int receivedBank = 1;
    ASSERT_EQ (link.startTransfer (MidiCntrState::receiveProgramBank, receivedBank), MidiCntrState::TransferStart::started);

    std::thread synth ([&]
    {
        int sequence = 0;

        for (int k = 0; running; ++k)
        {
            panelNrpn (*tetra, link, k % 60, k % 100);
            tetra->sendFromPanel (bytesOf (numberedNote (2, sequence++)));

            if (k % 25 == 0)
                tetra->sendFromPanel ({ 0xC0, (uint8_t) (k % 128) });

            if (k % 40 == 0)
                tetra->sendFromPanel (uniformEditDump (k));

            synthNotesSent = sequence;

            // Several times what a MIDI wire carries, and what waits in the device
            // stays small.
            if (k % 32 == 31)
            {
                tetra->waitUntilQuiet();
                std::this_thread::sleep_for (std::chrono::milliseconds (4));
            }
        }

        tetra->waitUntilQuiet();
    });

    std::thread hostThread ([&]
    {
        juce::MemoryBlock state, programState;

        for (int i = 0; running; ++i)
        {
            processor->setParameter ((i * 7) % 800, (float) (i % 11) / 10.0f);
            juce::ignoreUnused (processor->getParameter (i % 800));

            if (i % 50 == 0)
                processor->setCurrentProgram ((i / 50) % 128);

            // A host automating hard: some thousands of changes a second.
            if (i % 5 == 4)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

            if (i % 200 == 0)
            {
                processor->getStateInformation (state);
                processor->setStateInformation (state.getData(), (int) state.getSize());
                processor->getCurrentProgramStateInformation (programState);
                processor->setCurrentProgramStateInformation (programState.getData(), (int) programState.getSize());
            }
        }
    });

    // The message thread: takes events in order and checks the numbered notes from each
    // source come without a gap; stores programs as the editor does; ends gestures.
    std::vector<MidiCntrEvent> events;
    std::map<int, int> nextNote { { 1, 0 }, { 2, 0 } };
    int reordered = 0, missing = 0, stored = 0;
    bool receiveFinished = false;

    auto takeEvents = [&]
    {
        events.clear();
        link.drainEvents (events);

        for (const auto& e : events)
        {
            if (e.kind() == (int) MidiCntrEventKind::transferFinished)
            {
                // As the editor ends a transfer.
                link.endTransfer();
                receiveFinished = true;
            }

            if (e.kind() != (int) MidiCntrEventKind::noteOn || nextNote.count (e.a()) == 0)
                continue;

            // Only the queue's own dropping of the oldest may skip notes: a skip is
            // forward, never back.
            const auto skipped = (sequenceOf (e) - nextNote[e.a()] + sequencePeriod) % sequencePeriod;

            if (skipped >= sequencePeriod / 2 && ++reordered <= 3)
                ADD_FAILURE() << "channel " << e.a() << ": note " << sequenceOf (e) << " where " << nextNote[e.a()] << " was due";

            missing += skipped;
            nextNote[e.a()] = (sequenceOf (e) + 1) % sequencePeriod;
        }
    };

    auto dispatch = [&]
    {
        link.getValueNotifier().dispatchPendingMessages();
        link.getGestureBeginNotifier().dispatchPendingMessages();
        link.getGestureEndNotifier().dispatchPendingMessages();
    };

    for (int i = 0; Clock::now() < deadline; ++i)
    {
        dispatch();
        takeEvents();

        if (i % 20 == 0)
        {
            link.getProgramBank (i % 2 == 0 ? 0 : 2 + (i / 2) % 2).setProgram ((i / 4) % 128, uniformRecord (i));
            ++stored;
        }

        if (i % 500 == 0)
            link.timerCallback();
    }

    running = false;
    synth.join();
    hostThread.join();
    audio.join();

    dispatch();
    takeEvents();

    // A receive slowed by the flood finishes now.
    for (int i = 0; i < 30000 && ! receiveFinished; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
        takeEvents();
    }

    ASSERT_TRUE (tetra->waitUntilQuiet());
    takeEvents();

    EXPECT_TRUE (receiveFinished);
    EXPECT_GT (blocks.load(), 10);
    EXPECT_GT (stored, 10);
    EXPECT_EQ (reordered, 0);
    // Every note not seen was dropped by the full queue (a stalled message thread);
    // the queue drops other events too, so it may have dropped more.
    EXPECT_LE ((uint64_t) missing, link.getDroppedEventCount());
    EXPECT_EQ (nextNote[1], hostNotesSent.load() % sequencePeriod);
    EXPECT_EQ (nextNote[2], synthNotesSent.load() % sequencePeriod);

    // With the other threads gone, the synthesizer's last value of each parameter is
    // the one the model and the host have.
    for (int q = 0; q < 60; ++q)
        panelNrpn (*tetra, link, q, (q * 13 + 5) % juce::jmax (1, link.getLimitTables().maxOf (q) + 1));

    ASSERT_TRUE (tetra->waitUntilQuiet());
    dispatch();

    const auto told = host.lastValues();

    for (int q = 0; q < 60; ++q)
    {
        const auto max = link.getLimitTables().maxOf (q);
        const auto expected = (q * 13 + 5) % juce::jmax (1, max + 1);
        EXPECT_EQ ((int) link.getVirBank().getCurrentByte (q), expected) << q;

        if (max > 0 && told.count (q) > 0)
        {
            EXPECT_NEAR (told.at (q), (float) expected / (float) max, 1.0e-6f) << q;
        }
    }

    // The received bank is the synthesizer's; every program of the others is the one
    // it started as or one whole stored record.
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (link.getProgramBank (receivedBank).getProgramBlock (n), simProgramBlock (tetra->getProgram (receivedBank, n))) << n;

    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
    {
        if (b == receivedBank)
            continue;

        for (int n = 0; n < 128; ++n)
        {
            const auto record = link.getProgramBank (b).getProgram (n);
            const auto original = ProgramData::fromBytes (static_cast<const uint8_t*> (banksAtStart[(size_t) b].getData()) + (size_t) n * ProgramData::size,
                                                          ProgramData::size);
            EXPECT_TRUE (record == original || isUniform (record)) << b << " " << n;
        }
    }

    processor->removeListener (&host);
    processor->setPlayHead (nullptr);
    processor.reset();
    tetra.reset();
}
