#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "core/synthlink/HostProgramReplayer.h"
#include "support/FakeSynthLink.h"
#include "support/SimulatedTetra.h"

#include <mutex>
#include <thread>

// A host program change in combo mode: the audio thread records it, a thread of the
// synth link replays the combo, and the host's changes that came after it wait
// behind it.

namespace
{
    // Everything the replayer applied, in order: programs as themselves, parameter
    // changes as 1000 + index.
    struct AppliedLog
    {
        std::mutex lock;
        std::vector<int> applied;
        std::atomic<bool> open { true }, entered { false };

        void add (int v)
        {
            entered = true;

            while (! open.load())
                std::this_thread::yield();

            const std::lock_guard<std::mutex> l (lock);
            applied.push_back (v);
        }

        std::vector<int> get()
        {
            const std::lock_guard<std::mutex> l (lock);
            return applied;
        }
    };
}

TEST (HostProgramReplay, ActionsApplyInTheOrderRecordedAndAFullRecordKeepsTheLatestProgram)
{
    AppliedLog log;
    log.open = false;
    HostProgramReplayer replayer ([&] (int program) { log.add (program); },
                                  [&] (int index, float) { log.add (1000 + index); });

    // Nothing pending: a parameter change is the caller's to apply at once.
    EXPECT_FALSE (replayer.deferParameter (1, 0.5f));

    // The first program is taken and held in its replay; then the record fills.
    replayer.record (0);

    while (! log.entered.load())
        std::this_thread::yield();

    EXPECT_TRUE (replayer.isPending());
    std::vector<int> expected { 0 };

    for (int i = 0; i < HostProgramReplayer::capacity; ++i)
    {
        if (i % 3 == 2)
        {
            ASSERT_TRUE (replayer.deferParameter (i, 0.25f)) << i;
            expected.push_back (1000 + i);
        }
        else
        {
            replayer.record (i % 128);
            expected.push_back (i % 128);
        }
    }

    // Full: a parameter change is applied by its caller; program changes wait in one
    // place, the latest superseding the others.
    EXPECT_FALSE (replayer.deferParameter (5, 0.5f));
    replayer.record (100);
    replayer.record (101);
    EXPECT_FALSE (replayer.deferParameter (6, 0.5f)) << "it would overtake the waiting program";
    replayer.record (102);
    EXPECT_EQ (replayer.getSupersededCount(), 2u);
    expected.push_back (102);

    log.open = true;
    ASSERT_TRUE (replayer.waitUntilIdle (10000));
    EXPECT_EQ (log.get(), expected);
    EXPECT_FALSE (replayer.isPending());
}

TEST (HostProgramReplay, AudioAndHostThreadsRecordWhileTheReplayRuns)
{
    AppliedLog log;
    HostProgramReplayer replayer ([&] (int program) { log.add (program); },
                                  [&] (int index, float) { log.add (1000 + index); });

    std::atomic<int> deferred { 0 };
    std::thread host ([&]
    {
        // With the programs, never more than the record holds: nothing is superseded.
        for (int i = 0; i < 400; ++i)
            if (replayer.deferParameter (i % 800, 0.5f))
                ++deferred;
    });

    for (int i = 0; i < 500; ++i)
        replayer.record (i % 128);

    host.join();
    ASSERT_TRUE (replayer.waitUntilIdle (10000));

    // Every recorded program was replayed once, in order; every deferred change was
    // applied once. (A program superseded in a full record would show in the count.)
    const auto applied = log.get();
    std::vector<int> programs;
    int parameters = 0;

    for (auto v : applied)
    {
        if (v >= 1000)
            ++parameters;
        else
            programs.push_back (v);
    }

    EXPECT_EQ (replayer.getSupersededCount(), 0u);
    ASSERT_EQ (programs.size(), 500u);

    for (int i = 0; i < 500; ++i)
        EXPECT_EQ (programs[(size_t) i], i % 128) << i;

    EXPECT_EQ (parameters, deferred.load());
}

// Through the processor: a host parameter change right after the host's program
// change ends up in the model and on the synthesizer after the combo, as the host
// gave them.
TEST (HostProgramReplay, AHostValueAfterTheProgramChangeIsNotOverwrittenByTheCombo)
{
    ScopedFakeMidiBackend fake;
    auto in = fake.backend->addInput ("Tetra In");
    auto out = fake.backend->addOutput ("Tetra Out");
    writePortsFileNamed ("Tetra In", "Tetra Out");
    SimulatedTetra tetra (out, in);

    QuorinAudioProcessor processor;
    auto& link = processor.getMidiCntrState();
    link.setMode (SynthMode::combo);
    link.getComboBank().setCombo (12, juce::MemoryBlock (1024, true));
    processor.prepareToPlay (44100.0, 256);

    constexpr int index = 3;
    const auto max = link.getLimitTables().maxOf (index);
    ASSERT_GT (max, 0);

    juce::AudioBuffer<float> audio (2, 256);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::programChange (1, 12), 0);
    processor.processBlock (audio, midi);
    processor.setParameter (index, 1.0f);

    ASSERT_TRUE (link.waitForHostProgramChanges());
    EXPECT_EQ (link.getCurrentCombo(), 12);
    EXPECT_EQ ((int) link.getVirBank().getCurrentByte (index), max);
    EXPECT_EQ ((int) link.getVirBank().getCurrentByte (index + 1), 0);

    // The combo's NRPNs went out, then the host's value last.
    const auto nrpns = tetra.getNrpns();
    ASSERT_GE (nrpns.size(), 2u);
    EXPECT_EQ (nrpns.back().value, max);

    for (size_t i = 0; i + 1 < nrpns.size(); ++i)
        EXPECT_EQ (nrpns[i].value, 0) << i;

    processor.releaseResources();
}
