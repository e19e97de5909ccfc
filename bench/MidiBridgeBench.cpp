#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "core/QuorinAudioProcessor.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Block processing of the plug-in beside an empty pass-through processor built here,
// for an idle block and for a block with 1000 host MIDI events; and the heap
// allocations of one idle block, counted by a hook on the global allocator.

namespace
{
    std::atomic<long long> allocations { 0 };
}

void* operator new (std::size_t size)
{
    ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    std::abort();
}

void* operator new[] (std::size_t size)                          { return operator new (size); }
void operator delete (void* p) noexcept                          { std::free (p); }
void operator delete[] (void* p) noexcept                        { std::free (p); }
void operator delete (void* p, std::size_t) noexcept             { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept           { std::free (p); }

namespace
{
    constexpr int blockSize = 512;

    // The least a JUCE instrument can do: nothing.
    class PassThroughProcessor final : public juce::AudioProcessor
    {
    public:
        PassThroughProcessor()
            : juce::AudioProcessor (BusesProperties()
                                        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                        .withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}

        const juce::String getName() const override                  { return "PassThrough"; }
        void prepareToPlay (double, int) override                    {}
        void releaseResources() override                             {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override                 { return 0.0; }
        bool acceptsMidi() const override                            { return true; }
        bool producesMidi() const override                           { return true; }
        juce::AudioProcessorEditor* createEditor() override          { return nullptr; }
        bool hasEditor() const override                              { return false; }
        int getNumPrograms() override                                { return 1; }
        int getCurrentProgram() override                             { return 0; }
        void setCurrentProgram (int) override                        {}
        const juce::String getProgramName (int) override             { return {}; }
        void changeProgramName (int, const juce::String&) override   {}
        void getStateInformation (juce::MemoryBlock&) override       {}
        void setStateInformation (const void*, int) override         {}
    };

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

            const auto before = allocations.load();
            processor.processBlock (audio, midi);
            allocated += allocations.load() - before;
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
