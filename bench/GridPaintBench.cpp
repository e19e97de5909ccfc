#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "core/synthlink/MidiCntrState.h"
#include "widgets/VyrGrid.h"

// A full repaint of the program grid as the bank browser shows it: 15 rows of 26
// pixels, the selection, the glass under and over the rows and the scroll bar,
// with JUCE's software renderer at scale 1 and 2 (the argument, in tenths). One
// frame at 60 Hz is 16.7 ms; the counter frame_share is the part of it that one
// repaint takes.

namespace
{
    void paintGrid (benchmark::State& state)
    {
        ScopedBenchEnvironment environment;
        MidiCntrState link;
        VyrGrid grid (link, false);
        grid.setDefaultColours();
        grid.setColumnWidths ({ 58, 130, 90 });
        grid.columnCount = 2;
        grid.scrollBarWidth = 32;
        grid.setSize (330, 15 * 26);
        grid.showPrograms (VyrGrid::oneBank, 0);
        grid.scrollTo (40);
        grid.pressAt (100.0f, 30.0f, false);

        const float scale = (float) state.range (0) / 10.0f;
        juce::Image target (juce::Image::ARGB, juce::roundToInt (330 * scale), juce::roundToInt (390 * scale), true,
                            juce::SoftwareImageType());

        double totalMs = 0.0;

        for (auto _ : state)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            juce::Graphics g (target);
            g.addTransform (juce::AffineTransform::scale (scale));
            grid.paintEntireComponent (g, false);
            totalMs += juce::Time::getMillisecondCounterHiRes() - start;
        }

        state.counters["frame_share"] = totalMs / (double) state.iterations() / (1000.0 / 60.0);
    }
}

BENCHMARK (paintGrid)->Arg (10)->Arg (20)->Unit (benchmark::kMillisecond);
