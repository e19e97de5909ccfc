#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeSynthLink.h"

#include <thread>

namespace
{
    // A processor whose saved ports name fake devices; a second output to switch to.
    struct ProcessorWithFakeDevices
    {
        ProcessorWithFakeDevices()
        {
            in = fake.backend->addInput ("Tetra In");
            out = fake.backend->addOutput ("Tetra Out");
            spareOut = fake.backend->addOutput ("Spare Out");
            writePortsFileNamed ("Tetra In", "Tetra Out");
            processor = std::make_unique<QuorinAudioProcessor>();
        }

        ~ProcessorWithFakeDevices() { processor.reset(); }

        ScopedFakeMidiBackend fake;
        std::shared_ptr<FakeMidiInput> in;
        std::shared_ptr<FakeMidiOutput> out, spareOut;
        std::unique_ptr<QuorinAudioProcessor> processor;

        MidiCntrState& link() { return processor->getMidiCntrState(); }

        void dispatch()
        {
            link().getValueNotifier().dispatchPendingMessages();
            link().getGestureBeginNotifier().dispatchPendingMessages();
            link().getGestureEndNotifier().dispatchPendingMessages();
        }
    };

    // Runs blocks with host MIDI on its own thread until stopped.
    struct AudioThread
    {
        explicit AudioThread (QuorinAudioProcessor& p) : processor (p)
        {
            processor.prepareToPlay (44100.0, 128);
            thread = std::thread ([this] { run(); });
        }

        ~AudioThread() { stop(); }

        void stop()
        {
            running = false;

            if (thread.joinable())
                thread.join();
        }

        void run()
        {
            juce::AudioBuffer<float> audio (2, 128);
            juce::MidiBuffer midi;
            int note = 0;

            while (running)
            {
                audio.clear();
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 36 + note, (juce::uint8) 90), 0);
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, note), 64);
                midi.addEvent (juce::MidiMessage::noteOff (1, 36 + note), 127);
                note = (note + 1) % 48;
                processor.processBlock (audio, midi);
                thruReceived += midi.getNumEvents();
                ++blocks;
            }
        }

        QuorinAudioProcessor& processor;
        std::atomic<bool> running { true };
        std::atomic<int> blocks { 0 }, thruReceived { 0 };
        std::thread thread;
    };

    void waitForBlocks (const AudioThread& audio, int atLeast)
    {
        for (int i = 0; i < 5000 && audio.blocks.load() < atLeast; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

TEST (MidiThreads, InputAudioHostAndMessageThreadsMeetInTheSynthLink)
{
    ProcessorWithFakeDevices p;
    auto& link = p.link();
    link.setThruToHost (true);
    link.setDelayList ({ 5 });

    AudioThread audio (*p.processor);
    std::atomic<bool> running { true };

    std::thread host ([&]
    {
        for (int i = 0; running; ++i)
        {
            p.processor->setParameter ((i * 7) % 800, (float) (i % 11) / 10.0f);
            juce::ignoreUnused (p.processor->getParameter (i % 800));
        }
    });

    // The synthesizer: NRPN bursts, notes and dumps in pieces, delivered by the fake
    // input's own thread.
    std::thread synth ([&]
    {
        std::vector<uint8_t> dump (1177, 0x10);
        dump.front() = 0xF0;
        dump.back() = 0xF7;

        for (int k = 0; k < 400; ++k)
        {
            const auto n = k % 60;
            p.in->deliver ({ 0xB0, 99, 0 });
            p.in->deliver ({ 0xB0, 98, n });
            p.in->deliver ({ 0xB0, 6, 0 });
            p.in->deliver ({ 0xB0, 38, k % 100 });
            p.in->deliver ({ 0x90, 60, 100 });
            p.in->deliver ({ 0x80, 60, 0 });

            if (k % 40 == 0)
            {
                p.in->deliver (juce::MidiMessage (dump.data(), 500));
                p.in->deliver (juce::MidiMessage::midiClock());
                p.in->deliver (juce::MidiMessage (dump.data() + 500, (int) dump.size() - 500));
            }
        }

        p.in->waitUntilIdle (20000);
    });

    // The message thread: the processor takes values and gestures, the editor
    // drains events, and the user switches output ports.
    std::vector<MidiCntrEvent> events;

    for (int i = 0; i < 60; ++i)
    {
        p.dispatch();
        link.drainEvents (events);

        if (i % 10 == 5)
            link.selectOutputPort (i % 20 == 5 ? 1 : 2);

        if (i % 15 == 7)
            link.sendPitchWheel (1, 8192 + i);

        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    synth.join();
    running = false;
    host.join();
    audio.stop();

    link.timerCallback();
    p.dispatch();
    link.drainEvents (events);

    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_GT (audio.thruReceived.load(), 0);
    EXPECT_FALSE (events.empty());

    // Nothing queued was lost when an output closed: it still left. (This audio
    // thread runs its blocks without pause, far faster than real time, so a queue
    // may refuse some of its flood; that is counted apart.)
    EXPECT_EQ (link.getPorts()->getUnsentAtCloseCount(), 0u);

    // Each device was written by one thread at a time.
    for (const auto* out : { p.out.get(), p.spareOut.get() })
        EXPECT_EQ (out->overlappingWrites.load(), 0);

    // The model stays within each parameter's range for every parameter that the
    // synthesizer changed.
    for (int q = 0; q < 60; ++q)
        EXPECT_LE ((int) link.getVirBank().getCurrentByte (q), juce::jmax (127, link.getLimitTables().maxOf (q))) << q;
}

TEST (MidiThreads, TheAudioThreadGoesOnDuringALongDumpAndADeviceChange)
{
    ProcessorWithFakeDevices p;
    auto& link = p.link();
    auto& ports = *link.getPorts();

    // Every write takes 300 ms, as a dump at MIDI speed does.
    p.out->sendNowDelayMs = 300;

    AudioThread audio (*p.processor);
    waitForBlocks (audio, 10);

    std::vector<uint8_t> dump (1177, 0x10);
    dump.front() = 0xF0;
    dump.back() = 0xF7;

    const auto beforeDump = audio.blocks.load();
    ports.sendSysex (dump.data(), dump.size());
    juce::Thread::sleep (300);
    const auto afterDump = audio.blocks.load();

    // The old device's sender still writes slowly what the blocks queued while the
    // device changes.
    link.selectOutputPort (2);
    const auto afterChange = audio.blocks.load();
    waitForBlocks (audio, afterChange + 5);
    audio.stop();

    // Blocks went on while the device wrote and while the old device was changed
    // (its sender gets up to a second to write what is due); every block forwards
    // host MIDI, so each one needed the output. A blocked audio thread would have
    // finished at most the one block it was in.
    EXPECT_GE (afterDump - beforeDump, 3);
    EXPECT_GE (afterChange - afterDump, 3);
    // The device could not keep up: what was still held when it closed is counted.
    // (What its queue refused is counted too, but only a machine whose blocks outrun
    // the queue has any: under ThreadSanitizer they may not.)
    EXPECT_GT (ports.getUnsentAtCloseCount(), 0u);
    EXPECT_GT (p.spareOut->getRecorded().size(), 0u);
}
