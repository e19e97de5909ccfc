// Host automation as a host plays it: 100 parameter changes before every block, of
// parameters of all four parts, each to a new value, handed to the built Zentrel.vst3
// through JUCE's VST3 hosting, beside the empty instrument with 800 parameters built
// in the same run. The blocks run on a thread of their own, as on a host's audio
// thread, with the transport playing; the message thread runs beside them, as in a
// host. The plug-ins keep their files in a folder of the run's own.
#include <benchmark/benchmark.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <iostream>
#include <thread>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr int numParameters = 800;
constexpr int changesPerBlock = 100;

// A transport that plays at 120 beats a minute, as while a host plays automation: then
// the changes reach the processor only inside processing (stopped, JUCE's wrapper also
// applies those that the host's message thread hands its edit controller).
class PlayingHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setIsPlaying (true);
        position.setBpm (120.0);
        position.setTimeInSamples (samples);
        position.setPpqPosition ((double) samples / sampleRate * 2.0);
        return position;
    }

    void advance() noexcept   { samples += blockSize; }

private:
    juce::int64 samples = 0;
};

struct HostedPlugin
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    // The plug-in's own parameters: the wrapper adds hidden MIDI controller stand-ins,
    // which are not automatable, and after the plug-in's own a bypass parameter and,
    // for a plug-in with programs, a program-change parameter.
    std::vector<juce::AudioProcessorParameter*> parameters;
    PlayingHead head;

    void load (const juce::String& bundle)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> types;
        format.findAllTypesForFile (types, bundle);

        if (types.size() != 1)
            return;

        juce::String error;
        instance = format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

        if (instance == nullptr)
            return;

        instance->setPlayHead (&head);
        instance->prepareToPlay (sampleRate, blockSize);

        const auto& all = instance->getParameters();

        for (int i = 0; i < all.size(); ++i)
        {
            auto* p = all.getUnchecked (i);
            const auto wrapperOwn = p == instance->getBypassParameter()
                                 || (i >= numParameters && p->getName (64) == "Program");

            if (p->isAutomatable() && ! wrapperOwn)
                parameters.push_back (p);
        }
    }
};

// Loaded and released by main on the message thread.
HostedPlugin zentrel, emptyInstrument;

void hundredParameterChanges (benchmark::State& state, HostedPlugin& plugin)
{
    if (plugin.instance == nullptr || plugin.parameters.size() != (size_t) numParameters)
    {
        state.SkipWithError ("the plug-in did not load with its 800 parameters");
        return;
    }

    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi;
    int round = 0;

    for (auto _ : state)
    {
        ++round;

        for (int i = 0; i < changesPerBlock; ++i)
            plugin.parameters[(size_t) ((i * 8) % numParameters)]->setValue ((float) ((round + i) % 2));

        audio.clear();
        midi.clear();
        plugin.instance->processBlock (audio, midi);
        plugin.head.advance();
    }
}
}

BENCHMARK_CAPTURE (hundredParameterChanges, Zentrel, zentrel);
BENCHMARK_CAPTURE (hundredParameterChanges, EmptyInstrument, emptyInstrument);

namespace
{
int runHosted (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // Another build of the plug-in (of another commit) may take this build's place, so
    // that both are measured beside the same empty instrument and host.
    const auto* other = std::getenv ("ZENTREL_BENCH_VST3");
    zentrel.load (other != nullptr ? juce::String (other) : juce::String (ZENTREL_VST3_BUNDLE));
    emptyInstrument.load (ZENTREL_EMPTY_VST3_BUNDLE);

    const auto loaded = zentrel.instance != nullptr && emptyInstrument.instance != nullptr;

    if (loaded)
    {
        std::thread audioThread ([]
        {
            benchmark::RunSpecifiedBenchmarks();
            juce::MessageManager::getInstance()->stopDispatchLoop();
        });

        juce::MessageManager::getInstance()->runDispatchLoop();
        audioThread.join();
    }
    else
    {
        std::cerr << "a plug-in did not load\n";
    }

    // While JUCE still runs, on the thread that made them.
    zentrel.instance.reset();
    emptyInstrument.instance.reset();
    benchmark::Shutdown();
    return loaded ? 0 : 1;
}
}

int main (int argc, char** argv)
{
    // Set before JUCE starts: the plug-ins find their settings folder from it.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("zentrel-hosted-bench-", {}, false);

    if (! home.createDirectory() || setenv ("HOME", home.getFullPathName().toRawUTF8(), 1) != 0)
        return 1;

    const auto result = runHosted (argc, argv);
    home.deleteRecursively();
    return result;
}
