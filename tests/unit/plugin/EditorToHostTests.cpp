#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "support/FakeSynthLink.h"
#include "ui/MainComp.h"
#include "ui/editor/EditorPanel.h"
#include "ui/widgets/VyrEventCode.h"

// The plug-in as a whole: a processor made as the plug-in's entry point makes it,
// with the editor shell, and the host listening to it.
namespace
{
    // A processor with the plug-in's editor, whose saved ports name fake devices.
    struct PluginRig
    {
        PluginRig()
        {
            in = fake.backend->addInput ("Tetra In");
            out = fake.backend->addOutput ("Tetra Out");
            writePortsFileNamed ("Tetra In", "Tetra Out");
            processor = std::make_unique<QuorinAudioProcessor> (QuorinAudioProcessorEditor::create);
        }

        MidiCntrState& link()    { return processor->getMidiCntrState(); }

        ScopedFakeMidiBackend fake;
        std::shared_ptr<FakeMidiInput> in;
        std::shared_ptr<FakeMidiOutput> out;
        std::unique_ptr<QuorinAudioProcessor> processor;
    };
}

TEST (MainCompProgramPage, AnEditOnThePageReachesTheHostInsideAGesture)
{
    PluginRig rig;
    rig.link().setFirstOpen (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor->createEditor());
    auto& page = dynamic_cast<QuorinAudioProcessorEditor&> (*editor).getMainComp().getEditorPanel();

    struct Host : juce::AudioProcessorListener
    {
        juce::String log;
        void audioProcessorParameterChanged (juce::AudioProcessor*, int i, float) override { if (i == 21) log << "c"; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int i) override { if (i == 21) log << "b"; }
        void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int i) override { if (i == 21) log << "e"; }
    } host;
    rig.processor->addListener (&host);

    auto& resonance = *page.controls[21];
    resonance.pendingValue = 64;
    resonance.eventCode = VyrEventCode::wheelStep;
    page.controlChanged (resonance);

    auto& link = rig.link();
    link.getGestureBeginNotifier().dispatchPendingMessages();
    link.getValueNotifier().dispatchPendingMessages();
    link.getGestureEndNotifier().dispatchPendingMessages();

    EXPECT_EQ (host.log, "bce");
    EXPECT_EQ (link.getVirBank().getCurrentByte (21), 64);
    EXPECT_EQ (resonance.shownValue, 64);

    rig.processor->removeListener (&host);
    rig.processor->editorBeingDeleted (editor.get());
}
