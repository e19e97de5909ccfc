#include <benchmark/benchmark.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "ui/MainComp.h"
#include "plugins/QuorinAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Opening the editor as a host does (construction, then the first full paint with
// JUCE's software renderer at 1148 x 702, at scale 1 and 2), beside an empty JUCE
// editor of the same size built and painted the same way. And a burst of received
// parameter changes drained by the main component.
namespace
{
class EmptyEditor : public juce::AudioProcessorEditor
{
public:
    explicit EmptyEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) { setSize (1148, 702); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF2E3335)); }
};

float scaleArg (const benchmark::State& state)   { return (float) state.range (0); }

void paintWhole (juce::Component& c, float scale)
{
    juce::Image image (juce::Image::ARGB, (int) (c.getWidth() * scale), (int) (c.getHeight() * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    c.paintEntireComponent (g, false);
    benchmark::DoNotOptimize (image.getPixelAt (0, 0));
}

void openEmptyEditor (benchmark::State& state)
{
    QuorinAudioProcessor processor;

    for (auto _ : state)
    {
        EmptyEditor editor (processor);
        paintWhole (editor, scaleArg (state));
        processor.editorBeingDeleted (&editor);
    }
}

void openEditor (benchmark::State& state)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    // Every opening after the first: no about overlay over the pages.
    processor.getMidiCntrState().setFirstOpen (true);

    for (auto _ : state)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        paintWhole (*editor, scaleArg (state));
        processor.editorBeingDeleted (editor.get());
    }
}

void receivedParameterBurst (benchmark::State& state)
{
    QuorinAudioProcessor processor;
    processor.getMidiCntrState().setFirstOpen (true);
    MainComp main (processor);
    auto& link = processor.getMidiCntrState();

    for (auto _ : state)
    {
        for (int i = 0; i < 1000; ++i)
            link.postEvent (MidiCntrEventKind::parameterChanged, 0, i % 117, i & 127);

        main.handleUpdateNowIfNeeded();
    }

    state.SetItemsProcessed (state.iterations() * 1000);
}
}

BENCHMARK (openEmptyEditor)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (openEditor)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (receivedParameterBurst)->Unit (benchmark::kMicrosecond);
