#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/editor/EditorPanel.h"
#include "widgets/VyrEventCode.h"

// The plug-in as a whole: a processor made as the plug-in's entry point makes it,
// with the editor shell, and the host listening to it.

TEST (MainCompProgramPage, AnEditOnThePageReachesTheHostInsideAGesture)
{
    // A processor with the plug-in's editor, whose saved ports name fake devices.
    EditorRig rig ({ .openEditor = false, .hostEditor = QuorinAudioProcessorEditor::create });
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
    rig.deliverToHost();

    EXPECT_EQ (host.log, "bce");
    EXPECT_EQ (link.getVirBank().getCurrentByte (21), 64);
    EXPECT_EQ (resonance.shownValue, 64);

    rig.processor->removeListener (&host);
    rig.processor->editorBeingDeleted (editor.get());
}
