#include <benchmark/benchmark.h>

#include "widgets/VyrCont.h"
#include "ui/editor/EditorPanel.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "core/tables/ParameterTexts.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Painting with JUCE's software renderer, as a host without GPU drawing does: one
// control into an image of its own size, beside an empty component of the same size
// painted the same way (what any JUCE widget costs before it draws anything).
namespace
{
void paintInto (juce::Component& c, juce::Image& image)
{
    juce::Graphics g (image);
    c.paintEntireComponent (g, false);
}

juce::Image canvasFor (const juce::Component& c)
{
    return juce::Image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()),
                        true, juce::SoftwareImageType());
}

void runPaint (benchmark::State& state, juce::Component& c)
{
    auto image = canvasFor (c);

    for (auto _ : state)
    {
        paintInto (c, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

float scaleArg (const benchmark::State& state)   { return (float) state.range (0); }

void emptyComponent (benchmark::State& state)
{
    juce::Component c;
    c.setSize ((int) (65 * scaleArg (state)), (int) (64 * scaleArg (state)));
    runPaint (state, c);
}

void knob (benchmark::State& state)
{
    VyrCont c;
    c.setup (21, "Resonance", 85, 209, 65, 64, 0, 127, VyrCont::knob, 222, 65);
    c.fillBackground = true;
    c.setScale (scaleArg (state));
    c.setValue (93, parameterValueText (222, 93));
    runPaint (state, c);
}

// A knob being dragged: each step shows a new value and frame, then paints.
void knobDragStep (benchmark::State& state)
{
    VyrCont c;
    c.setup (21, "Resonance", 85, 209, 65, 64, 0, 127, VyrCont::knob, 222, 65);
    c.fillBackground = true;
    c.setScale (scaleArg (state));
    auto image = canvasFor (c);
    int v = 0;

    for (auto _ : state)
    {
        v = (v + 1) & 127;
        c.setValue (v, parameterValueText (222, v));
        paintInto (c, image);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}

void listSelector (benchmark::State& state)
{
    VyrCont c;
    c.setup (45, "Destination", 596, 631, 115, 32, 0, 47, VyrCont::listSelector, 40, 115);
    c.fillBackground = true;
    c.setScale (scaleArg (state));
    c.setValue (9, parameterValueText (40, 9));
    runPaint (state, c);
}

// The whole program editor page repainted at once (a program change): the page's own
// background and boxes, its 117 controls, three envelopes, the LCD and the strip. One
// frame at 60 Hz is 16.7 ms.
void editorPage (benchmark::State& state)
{
    QuorinAudioProcessor processor;
    EditorPanel page (&processor.getMidiCntrState());
    const auto scale = scaleArg (state);
    page.setScale (scale);
    page.setSize ((int) (EditorPanel::designWidth * scale), (int) (EditorPanel::designHeight * scale));

    const auto program = processor.getMidiCntrState().getProgramBank (0).getProgramBlock (3);
    page.loadProgram (static_cast<const juce::uint8*> (program.getData()), (int) program.getSize());
    runPaint (state, page);
}

// The page's own background drawn afresh, without children, as after a change of
// scale or of a section title (every other repaint copies it from its cache).
void editorPageBackgroundRedraw (benchmark::State& state)
{
    QuorinAudioProcessor processor;
    EditorPanel page (&processor.getMidiCntrState());
    const auto scale = scaleArg (state);
    page.setSize ((int) (EditorPanel::designWidth * scale), (int) (EditorPanel::designHeight * scale));
    auto image = canvasFor (page);

    for (auto _ : state)
    {
        page.setScale (scale);
        juce::Graphics g (image);
        page.paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
}

BENCHMARK (emptyComponent)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (knob)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (knobDragStep)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (listSelector)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);
BENCHMARK (editorPage)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (editorPageBackgroundRedraw)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
