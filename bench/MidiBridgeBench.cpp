#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "BenchSupport.h"
#include "core/plugin/QuorinAudioProcessor.h"

// Block processing of the plug-in beside the empty pass-through processor: an idle
// block, 1000 host MIDI events, 100 parameter changes per block and a combo program
// change, each with the heap allocations and locks of the audio thread. The MIDI
// output runs whole up to the device's final write.

namespace
{
    constexpr int blockSize = 512;

    // The plug-in with its files in a folder of its own and its output open.
    struct BenchPlugin
    {
        BenchPlugin()
        {
            processor->getMidiCntrState().selectOutputPort (1);
            processor->prepareToPlay (44100.0, blockSize);
        }

        // What the output's queue refused over the run: the blocks come far faster
        // than real time, so a flood of host events can outrun the sender thread.
        void reportOutput (benchmark::State& state)
        {
            state.counters["out_dropped"] = benchmark::Counter (
                (double) processor->getMidiCntrState().getPorts()->getDroppedOutputCount());
        }

        ScopedBenchEnvironment environment;
        std::unique_ptr<QuorinAudioProcessor> processor = std::make_unique<QuorinAudioProcessor>();
    };

    juce::MidiBuffer thousandEvents()
    {
        juce::MidiBuffer midi;

        for (int i = 0; i < 1000; ++i)
        {
            const auto pos = i * blockSize / 1000;

            switch (i % 4)
            {
                case 0:  midi.addEvent (juce::MidiMessage::noteOn (1, 36 + i % 48, (juce::uint8) 100), pos); break;
                case 1:  midi.addEvent (juce::MidiMessage::noteOff (1, 36 + i % 48), pos); break;
                case 2:  midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, i % 128), pos); break;
                default: midi.addEvent (juce::MidiMessage::pitchWheel (1, (i * 16) % 16384), pos); break;
            }
        }

        return midi;
    }

    // Runs blocks as a host's audio thread does; before each block, `before` plays
    // the host's part (parameter changes arrive on the audio thread in VST3). Counts
    // what the audio thread itself allocates and which locks it takes and waits for.
    template <typename Before>
    void runBlocks (benchmark::State& state, juce::AudioProcessor& processor, const juce::MidiBuffer* events, Before&& before)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        audio.clear();
        juce::MidiBuffer midi;
        midi.ensureSize (16384);

        long long allocated = 0, locked = 0, waited = 0;

        for (auto _ : state)
        {
            // The host hands over a fresh buffer each block. The copy is timed for
            // both processors alike; it is the whole of the pass-through's time.
            if (events != nullptr)
                midi = *events;

            const auto allocationsBefore = benchAllocationCount();
            const auto locksBefore = benchLockCount();
            const auto waitsBefore = benchLockWaitCount();

            before();
            processor.processBlock (audio, midi);

            allocated += benchAllocationCount() - allocationsBefore;
            locked += benchLockCount() - locksBefore;
            waited += benchLockWaitCount() - waitsBefore;
            benchmark::DoNotOptimize (midi.getNumEvents());
        }

        const auto blocks = (double) state.iterations();
        state.counters["allocs_per_block"] = benchmark::Counter ((double) allocated / blocks);
        state.counters["locks_per_block"] = benchmark::Counter ((double) locked / blocks);
        state.counters["lock_waits"] = benchmark::Counter ((double) waited);
    }

    void runBlocks (benchmark::State& state, juce::AudioProcessor& processor, const juce::MidiBuffer* events)
    {
        runBlocks (state, processor, events, [] {});
    }

    void idleBlock_Zentrel (benchmark::State& state)
    {
        BenchPlugin plugin;
        runBlocks (state, *plugin.processor, nullptr);
        plugin.reportOutput (state);
    }

    void idleBlock_PassThrough (benchmark::State& state)
    {
        PassThroughProcessor processor;
        runBlocks (state, processor, nullptr);
    }

    void thousandHostEvents_Zentrel (benchmark::State& state)
    {
        BenchPlugin plugin;
        const auto events = thousandEvents();
        runBlocks (state, *plugin.processor, &events);
        plugin.reportOutput (state);
    }

    void thousandHostEvents_PassThrough (benchmark::State& state)
    {
        PassThroughProcessor processor;
        const auto events = thousandEvents();
        runBlocks (state, processor, &events);
    }

    // 100 automated parameters of all four parts change before every block, each to a
    // new value, so every one is stored and sent as an NRPN.
    void hundredParameterChanges_Zentrel (benchmark::State& state)
    {
        BenchPlugin plugin;
        plugin.processor->getMidiCntrState().setMulti (true);
        int round = 0;

        runBlocks (state, *plugin.processor, nullptr, [&]
        {
            ++round;

            for (int i = 0; i < 100; ++i)
                plugin.processor->setParameter ((i * 8) % 800, (float) ((round + i) % 2));
        });

        plugin.reportOutput (state);
    }

    void hundredParameterChanges_PassThrough (benchmark::State& state)
    {
        PassThroughProcessor processor;
        runBlocks (state, processor, nullptr, [] {});
    }

    // A host program change in combo mode in every block: the whole combo is replayed
    // as parameter changes and NRPNs, off the audio thread.
    void comboProgramChange_Zentrel (benchmark::State& state)
    {
        BenchPlugin plugin;
        plugin.processor->getMidiCntrState().setMode (SynthMode::combo);
        juce::MidiBuffer change;
        change.addEvent (juce::MidiMessage::programChange (1, 5), 0);
        runBlocks (state, *plugin.processor, &change);
        plugin.processor->getMidiCntrState().waitForHostProgramChanges (60000);
        plugin.reportOutput (state);
    }

    void comboProgramChange_PassThrough (benchmark::State& state)
    {
        PassThroughProcessor processor;
        juce::MidiBuffer change;
        change.addEvent (juce::MidiMessage::programChange (1, 5), 0);
        runBlocks (state, processor, &change);
    }
}

BENCHMARK (idleBlock_Zentrel);
BENCHMARK (idleBlock_PassThrough);
BENCHMARK (thousandHostEvents_Zentrel);
BENCHMARK (thousandHostEvents_PassThrough);
BENCHMARK (hundredParameterChanges_Zentrel);
BENCHMARK (hundredParameterChanges_PassThrough);
BENCHMARK (comboProgramChange_Zentrel)->Iterations (2000);
BENCHMARK (comboProgramChange_PassThrough)->Iterations (2000);
