// Creating an instance as a host does, with the settings, ports and data files of an
// earlier use present, beside the empty pass-through plug-in.
#include "BenchMidiDevices.h"
#include "BenchSupport.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "core/model/TetraDataFile.h"

#include <benchmark/benchmark.h>

namespace
{
    template <typename Processor>
    void createInstance (benchmark::State& state)
    {
        ScopedBenchEnvironment environment;

        {
            // The files an earlier instance left, with the output it had chosen.
            QuorinAudioProcessor earlier;
            auto& link = earlier.getMidiCntrState();
            link.selectOutputPort (1);
            // Only changed banks are written back.
            link.getProgramBank (0).setProgram (0, link.getProgramBank (0).getProgram (1));
        }

        if (MidiCntrState::getDataFile().getSize() != (juce::int64) TetraDataFile::size)
            state.SkipWithError ("no data file");

        for (auto _ : state)
        {
            auto p = std::make_unique<Processor>();
            benchmark::DoNotOptimize (p.get());

            // Destroying writes the files back: not part of creating.
            state.PauseTiming();
            p.reset();
            state.ResumeTiming();
        }
    }
}

BENCHMARK_TEMPLATE (createInstance, QuorinAudioProcessor)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (createInstance, PassThroughProcessor)->Unit (benchmark::kMillisecond);
