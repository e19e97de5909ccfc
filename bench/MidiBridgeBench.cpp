#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "BenchSupport.h"
#include "core/plugin/QuorinAudioProcessor.h"

// Block processing of the plug-in beside the empty pass-through processor, for an
// idle block and for a block with 1000 host MIDI events, with the heap allocations
// each block makes.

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

    void runBlocks (benchmark::State& state, juce::AudioProcessor& processor, const juce::MidiBuffer* events)
    {
        juce::AudioBuffer<float> audio (2, blockSize);
        audio.clear();
        juce::MidiBuffer midi;

        long long allocated = 0;

        for (auto _ : state)
        {
            // The host hands over a fresh buffer each block. The copy is timed for
            // both processors alike; it is the whole of the pass-through's time.
            if (events != nullptr)
                midi = *events;

            const auto before = benchAllocationCount();
            processor.processBlock (audio, midi);
            allocated += benchAllocationCount() - before;
            benchmark::DoNotOptimize (midi.getNumEvents());
        }

        state.counters["allocs_per_block"] = benchmark::Counter ((double) allocated / (double) state.iterations());
    }

    void idleBlock_Zentrel (benchmark::State& state)
    {
        BenchPlugin plugin;
        runBlocks (state, *plugin.processor, nullptr);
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
    }

    void thousandHostEvents_PassThrough (benchmark::State& state)
    {
        PassThroughProcessor processor;
        const auto events = thousandEvents();
        runBlocks (state, processor, &events);
    }
}

BENCHMARK (idleBlock_Zentrel);
BENCHMARK (idleBlock_PassThrough);
BENCHMARK (thousandHostEvents_Zentrel);
BENCHMARK (thousandHostEvents_PassThrough);
