#include <gtest/gtest.h>

#include "core/midi/MIDI_PORTS_Control.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "support/PendingMessages.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/editor/EditorPanel.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/setup/MIDI_Setup.h"

namespace
{
    // An editor whose saved ports name an input and no output; a second output stands
    // before the one the tests choose.
    EditorRig::Options withoutOutput (EditorRig::Options options = {})
    {
        options.otherOutputFirst = true;
        options.savedOutput = "";
        options.editorBounds = { 0, 0, 1148, 702 };
        return options;
    }
}

TEST (MainCompSetup, TheMidiCommandOpensThePageOverTheEditorAndASecondOneClosesIt)
{
    EditorRig rig (withoutOutput ({ .firstOpening = true }));
    auto& main = *rig.main;

    ASSERT_NE (main.getAboutPanel(), nullptr);   // the first opening's overlay
    main.runCommand (77);
    auto* page = main.getSetup().getPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (main.getAboutPanel(), nullptr);
    EXPECT_TRUE (main.pageFlags().midiSetupShown);
    EXPECT_TRUE (page->isVisible());
    EXPECT_TRUE (page->isAlwaysOnTop());
    EXPECT_EQ (page->getBounds(), main.getLocalBounds());
    EXPECT_EQ (main.getIndexOfChildComponent (page), main.getNumChildComponents() - 1);

    // The page's lists and marks come from the ports as they are.
    EXPECT_EQ (page->outputNames, juce::StringArray ({ "NONE", "Other Out", "Tetra Out" }));
    EXPECT_EQ (page->selectedOutput, 0);
    EXPECT_FALSE (page->outputOpen);
    EXPECT_TRUE (page->inputOpen);
    EXPECT_EQ (page->inputNames[page->selectedInput], "Tetra In");
    EXPECT_TRUE (Screenshots::save (main, "maincomp_midi_setup", 1.0f));

    main.runCommand (77);
    EXPECT_FALSE (main.pageFlags().midiSetupShown);
    EXPECT_EQ (main.getSetup().getPage(), nullptr);
    EXPECT_TRUE (MidiCntrState::getPortsFile().existsAsFile());
}

TEST (MainCompSetup, AChosenOutputOpensThatDeviceAndOkClosesThePageFromALaterMessage)
{
    EditorRig rig (withoutOutput());
    auto& main = *rig.main;
    main.runCommand (77);
    auto* page = main.getSetup().getPage();
    ASSERT_NE (page, nullptr);

    page->portMenuChosen (MidiSetupEvent::outputChosen, 3);   // "Tetra Out"
    page->dispatchPendingMessages();

    EXPECT_TRUE (rig.out->isOpen());
    EXPECT_FALSE (rig.other->isOpen());
    EXPECT_EQ (rig.link().getOutputPortName(), "Tetra Out");
    EXPECT_EQ (page->selectedOutput, 2);
    EXPECT_TRUE (page->outputOpen);

    // Choosing "NONE" closes it again.
    page->portMenuChosen (MidiSetupEvent::outputChosen, 1);
    page->dispatchPendingMessages();
    EXPECT_FALSE (rig.out->isOpen());
    EXPECT_FALSE (page->outputOpen);

    page->portMenuChosen (MidiSetupEvent::outputChosen, 3);
    page->dispatchPendingMessages();
    ASSERT_TRUE (rig.out->isOpen());

    // A switch is applied to the synth link and kept in the settings.
    // The switch reports to the page, the page to the editor.
    page->getClockCheck().press();
    page->getClockCheck().dispatchPendingMessages();
    page->dispatchPendingMessages();
    EXPECT_TRUE (rig.link().isClockOn());
    EXPECT_EQ (rig.link().getSettingByte (7), 1);

    // "OK" closes the page inside the page's own broadcast: it leaves the editor at
    // once but lives until a later message deletes it.
    juce::Component::SafePointer<MIDI_Setup> watch (page);
    page->getOkButton().press();
    page->getOkButton().dispatchPendingMessages();
    page->dispatchPendingMessages();
    EXPECT_FALSE (main.pageFlags().midiSetupShown);
    EXPECT_EQ (main.getSetup().getPage(), nullptr);
    ASSERT_NE (watch.getComponent(), nullptr);
    EXPECT_EQ (main.getIndexOfChildComponent (watch.getComponent()), -1);

    runPendingMessages();
    EXPECT_EQ (watch.getComponent(), nullptr);

    // The port chosen on the page is the one saved for the next start.
    EXPECT_TRUE (MidiCntrState::getPortsFile().loadFileAsString().contains ("Tetra Out"));
}

TEST (MainCompSetup, TheKeyboardStripLiesAlongTheBottomAndThePagesEndAboveIt)
{
    EditorRig rig (withoutOutput());
    auto& main = *rig.main;
    auto& strip = *main.getSetup().getKeyboard();

    EXPECT_TRUE (strip.isVisible());
    EXPECT_TRUE (strip.isAlwaysOnTop());
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 682, 1148, 172));
    EXPECT_EQ (main.keyboardTop(), 682);
    EXPECT_EQ (main.getEditorPanel().getBounds(), juce::Rectangle<int> (0, 23, 1148, 682 - 23));

    main.setBounds (0, 0, 574, 351);
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 341, 574, 86));
    EXPECT_EQ (main.getEditorPanel().getBottom(), 341);

    main.setBounds (0, 0, 1148, 702);
    EXPECT_TRUE (Screenshots::save (main, "maincomp_keyboard_strip", 1.0f));
}

TEST (MainCompSetup, ThePageSaysHowManyMessagesNeverReachedTheSynthesizer)
{
    EditorRig rig (withoutOutput());
    rig.link().selectOutputPort (rig.out->info);
    auto* ports = rig.link().getPorts();
    ASSERT_TRUE (ports != nullptr && ports->isOutputOpen());

    rig.main->runCommand (77);
    ASSERT_NE (rig.main->getSetup().getPage(), nullptr);
    EXPECT_EQ (rig.main->getSetup().getPage()->outputLossLabel.text, "");
    rig.main->runCommand (77);

    // A device that takes 50 ms a message, flooded far past what its queue holds.
    rig.out->sendNowDelayMs = 50;

    for (int i = 0; i < 20000 && ports->getDroppedOutputCount() == 0; ++i)
        ports->sendNoteOn (1, i % 128, 100);

    const auto lost = ports->getDroppedOutputCount() + ports->getUnsentAtCloseCount();
    ASSERT_GT (ports->getDroppedOutputCount(), 0u);

    rig.main->runCommand (77);
    auto* page = rig.main->getSetup().getPage();
    ASSERT_NE (page, nullptr);
    EXPECT_EQ (page->outputLossLabel.text, "Not sent to the Tetra (output overloaded): " + juce::String ((juce::int64) lost));
    EXPECT_TRUE (Screenshots::save (*rig.main, "maincomp_midi_setup_output_loss", 1.0f));
}
