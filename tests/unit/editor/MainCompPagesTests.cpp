#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/editor/EditorPanel.h"
#include "ui/editor/FlashPanel.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/sequencer/SeqPanel.h"
#include "widgets/VyrEventCode.h"

namespace
{
// An opened editor (no about overlay) on a processor whose output is a fake device.
struct PagesRig : EditorRig
{
    EditorPanel& page()         { return main->getEditorPanel(); }
    FlashPanel& view()          { return main->getFlashPanel(); }
    SeqPanel& seq()             { return main->getSeqPanel(); }

    // A right click on a control of the page, delivered as the message loop would.
    void rightClick (int control)
    {
        auto& c = *page().controls[control];
        c.eventCode = VyrEventCode::rightClick;
        page().controlChanged (c);
        page().dispatchPendingMessages();
    }

    void pressOutsideTheBox()
    {
        view().pressAt ({ 2.0f, 2.0f });
        view().dispatchPendingMessages();
    }

    void setProgram (int layerAFill)
    {
        auto& bank = link().getVirBank();
        for (int i = 0; i < 200; ++i)
            bank.setCurrentByte (i, (i + layerAFill) % 100);
    }
};

using Ints = std::vector<int>;
}

//==============================================================================
TEST (MainCompZoomedView, ARightClickOnThePageOpensItsSectionWithThePageValues)
{
    PagesRig rig;
    rig.setProgram (3);
    rig.link().postEvent (MidiCntrEventKind::dataChanged);
    rig.drain();

    EXPECT_FALSE (rig.view().isVisible());
    rig.rightClick (44);   // an LFO amount: section 7

    auto& view = rig.view();
    ASSERT_TRUE (view.isVisible());
    EXPECT_EQ (view.shownSection, 7);
    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 23, 1148, rig.main->keyboardTop() - 23));
    EXPECT_EQ (view.boxLeft, 235);

    for (int i = 42; i <= 61; ++i)
        EXPECT_EQ (view.controls[i]->shownValue, rig.page().controls[i]->shownValue) << i;

    // The synthesizer's values reach the section on show; others wait for their opening.
    rig.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 44, 111);
    rig.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 21, 88);
    rig.drain();
    EXPECT_EQ (view.controls[44]->shownValue, 111);
    EXPECT_NE (view.controls[21]->shownValue, 88);
    EXPECT_EQ (rig.page().controls[21]->shownValue, 88);

    // A reload of the part refreshes what the view shows.
    rig.setProgram (10);
    rig.link().postEvent (MidiCntrEventKind::dataChanged);
    rig.drain();
    EXPECT_EQ (view.controls[44]->shownValue, 54);
    EXPECT_EQ (view.controls[44]->valueText, rig.page().controls[44]->valueText);

    EXPECT_TRUE (Screenshots::save (*rig.main, "maincomp_zoomed_lfo_scale1"));

    // A press outside the box closes it; the view stops painting, the page goes on.
    rig.pressOutsideTheBox();
    EXPECT_FALSE (view.isVisible());
    EXPECT_FALSE (view.controls[44]->paintEnabled);
    EXPECT_TRUE (rig.page().controls[44]->paintEnabled);

    // A right click inside the view opens nothing; on the page it opens the view again,
    // painting again, so a knob turned there moves on screen.
    rig.rightClick (23);
    EXPECT_TRUE (view.isVisible());
    EXPECT_EQ (view.shownSection, 1);
    EXPECT_TRUE (view.controls[23]->paintEnabled);
    EXPECT_TRUE (view.envelopes[0]->isVisible());

    auto& audioMod = *view.controls[23];
    audioMod.eventCode = VyrEventCode::rightClick;
    view.controlChanged (audioMod);
    view.dispatchPendingMessages();
    EXPECT_TRUE (view.isVisible());
    EXPECT_EQ (view.shownSection, 1);

    // Only a section's event opens it.
    rig.pressOutsideTheBox();
    for (int e : { 0, 99, 111, -5 })
    {
        rig.main->showFlashPanel (e);
        EXPECT_FALSE (view.isVisible()) << e;
    }
}

TEST (MainCompZoomedView, AnEditInTheViewReachesTheHostAndComesBackToThePage)
{
    PagesRig rig;
    rig.rightClick (21);
    auto& view = rig.view();

    auto& resonance = *view.controls[21];
    resonance.pendingValue = 77;
    resonance.eventCode = VyrEventCode::wheelStep;
    view.controlChanged (resonance);

    // The processor stores the host's change and the synth link announces it.
    auto& link = rig.link();
    link.getGestureBeginNotifier().dispatchPendingMessages();
    link.getValueNotifier().dispatchPendingMessages();
    link.getGestureEndNotifier().dispatchPendingMessages();
    rig.drain();

    EXPECT_EQ (link.getVirBank().getCurrentByte (21), 77);
    EXPECT_EQ (rig.page().controls[21]->shownValue, 77);
    EXPECT_EQ (resonance.shownValue, 77);
}

TEST (MainCompZoomedView, TheSplitStripShadesTheSideOfTheLayerOnShow)
{
    PagesRig rig;
    rig.main->showFlashPanel (110);
    ASSERT_TRUE (rig.view().isVisible());
    EXPECT_EQ (rig.view().zoneStrip.zoneSide, ZoneKeyClass::shadeFromSplitUp);

    rig.main->selectPart (1);
    EXPECT_EQ (rig.view().zoneStrip.zoneSide, ZoneKeyClass::shadeBelowSplit);
    EXPECT_EQ (rig.page().zoneStrip.zoneSide, ZoneKeyClass::shadeBelowSplit);

    rig.main->selectPart (0);
    EXPECT_EQ (rig.view().zoneStrip.zoneSide, ZoneKeyClass::shadeFromSplitUp);
}

TEST (MainCompZoomedView, FollowsTheEditorScaleAndSize)
{
    PagesRig rig;
    rig.setProgram (20);
    rig.link().postEvent (MidiCntrEventKind::dataChanged);
    rig.drain();

    struct Shot { int width, height; int panelEvent; const char* name; };
    const Shot shots[] = {
        { 1148, 702, 100, "maincomp_zoomed_oscillators_scale1" },
        { 1148, 702, 110, "maincomp_zoomed_split_scale1" },
        { 1148, 702, 109, "maincomp_zoomed_pushit_scale1" },
        { 2296, 1404, 107, "maincomp_zoomed_lfo_scale2" },
        { 2296, 1404, 101, "maincomp_zoomed_filter_scale2" },
    };

    for (const auto& s : shots)
    {
        rig.main->setBounds (0, 0, s.width, s.height);
        rig.main->showFlashPanel (s.panelEvent);

        const auto scale = (float) s.width / 1148.0f;
        auto& view = rig.view();
        EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 23, (int) (scale * 1148.0f), rig.main->keyboardTop() - 23));
        EXPECT_TRUE (Screenshots::save (*rig.main, s.name)) << s.name;
        rig.pressOutsideTheBox();
    }

    // Resized while open, the view covers the new size with its box centred again.
    rig.main->setBounds (0, 0, 1148, 702);
    rig.main->showFlashPanel (107);
    rig.main->setBounds (0, 0, 2296, 1404);
    EXPECT_TRUE (rig.view().isVisible());
    EXPECT_EQ (rig.view().getWidth(), 2296);
    // The zoom grows with the editor: 1.2 times the section as the page shows it.
    EXPECT_FLOAT_EQ (rig.view().getZoom(), 2.4f);
    EXPECT_EQ (rig.view().boxLeft, (2296 - 1356) / 2);
    EXPECT_EQ (rig.view().boxTop, 200);
}

//==============================================================================
TEST (MainCompSequencer, TheSequencerButtonOpensThePageWithTheProgramPageAsAMiniature)
{
    PagesRig rig;
    auto& seq = rig.seq();
    auto& page = rig.page();
    EXPECT_FALSE (seq.isVisible());

    // The program page's "SEQUENCER" button.
    page.sequencerButton.sendChangeMessage();
    page.sequencerButton.dispatchPendingMessages();
    EXPECT_EQ (rig.main->pageFlags().pageVariant, 98);
    EXPECT_TRUE (seq.isVisible());
    EXPECT_EQ (seq.getPosition(), juce::Point<int> (0, 23));
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (680, 223, 456, 264));
    EXPECT_NEAR (page.getScale(), 456.0f / 1148.0f, 1.0e-6f);
    EXPECT_TRUE (page.isVisible());
    EXPECT_TRUE (Screenshots::save (*rig.main, "maincomp_sequencer_scale1"));

    rig.main->setBounds (0, 0, 2296, 1404);
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (1360, 423, 912, 528));
    EXPECT_FLOAT_EQ (seq.getScale(), 2.0f);
    EXPECT_TRUE (Screenshots::save (*rig.main, "maincomp_sequencer_scale2"));
    rig.main->setBounds (0, 0, 1148, 702);

    // A track chosen: the miniature goes out of sight and stays there on a layout.
    seq.eventCode = SeqPanelEvent::trackSelected;
    seq.eventValue = 2;
    seq.sendChangeMessage();
    seq.dispatchPendingMessages();
    EXPECT_TRUE (seq.trackView);
    EXPECT_EQ (seq.shownTrack, 2);
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (page.getX(), -2000);

    rig.main->setBounds (0, 0, 1377, 842);
    EXPECT_FALSE (page.isVisible());
    EXPECT_TRUE (seq.trackView);
    EXPECT_TRUE (Screenshots::save (*rig.main, "maincomp_sequencer_track_view"));

    // "OK" on the page: back to four tracks, the miniature with them.
    seq.getOkButton().sendChangeMessage();
    seq.getOkButton().dispatchPendingMessages();
    seq.dispatchPendingMessages();
    EXPECT_FALSE (seq.trackView);
    EXPECT_TRUE (page.isVisible());
    EXPECT_EQ (page.getX(), (int) (680.0f * 1377.0f / 1148.0f));

    // The sequencer page's "PROGRAM" button returns to the program page.
    seq.getProgramButton().sendChangeMessage();
    seq.getProgramButton().dispatchPendingMessages();
    EXPECT_EQ (rig.main->pageFlags().pageVariant, 97);
    EXPECT_FALSE (seq.isVisible());
    EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 23, 1377, rig.main->keyboardTop() - 23));
    EXPECT_FLOAT_EQ (page.getScale(), 1377.0f / 1148.0f);
    // The base page again: under the boxes and overlays that open over it.
    EXPECT_FALSE (page.isAlwaysOnTop());
    EXPECT_EQ (rig.main->getIndexOfChildComponent (&page), 0);
}

TEST (MainCompSequencer, LeavingTheSequencerReturnsToTheProgramPageFromEitherView)
{
    for (const bool fromTrackView : { false, true })
    {
        PagesRig rig;
        rig.main->runCommand (98);

        if (fromTrackView)
            rig.main->seqPanelEvent (SeqPanelEvent::trackSelected, 1);

        rig.main->leaveSequencerPage();
        EXPECT_EQ (rig.main->pageFlags().pageVariant, 97);
        EXPECT_FALSE (rig.seq().trackView);
        EXPECT_FALSE (rig.seq().isVisible());
        EXPECT_TRUE (rig.page().isVisible());
        EXPECT_EQ (rig.page().getBounds(), juce::Rectangle<int> (0, 23, 1148, rig.main->keyboardTop() - 23));
        EXPECT_FLOAT_EQ (rig.page().getScale(), 1.0f);

        // On the program page it changes nothing.
        rig.main->leaveSequencerPage();
        EXPECT_EQ (rig.main->pageFlags().pageVariant, 97);
    }
}

TEST (MainCompSequencer, TheSequencerShowsTheValuesOfThePartOnShow)
{
    PagesRig rig;
    auto& bank = rig.link().getVirBank();
    bank.setCurrentByte (101, 140);
    bank.setCurrentByte (120 + 3, 60);
    bank.setCurrentByte (200 + 101, 90);
    rig.link().postEvent (MidiCntrEventKind::dataChanged);
    rig.drain();

    auto& seq = rig.seq();
    EXPECT_EQ (seq.controlFor (101)->shownValue, 140);
    EXPECT_EQ (seq.getTrack (0).steps[3], 60);

    struct Case { int param, value; int track, step; int control; };
    const Case cases[] = {
        { 102, 5, -1, -1, 102 },     // clock divide
        { 109, 3, -1, -1, 109 },     // track 3's destination
        { 120, 11, 0, 0, -1 },
        { 151, 22, 1, 15, -1 },
        { 152, 33, 2, 0, -1 },
        { 183, 44, 3, 15, -1 },
    };

    for (const auto& c : cases)
    {
        rig.link().postEvent (MidiCntrEventKind::parameterChanged, 0, c.param, c.value);
        rig.drain();

        if (c.control >= 0)
        {
            EXPECT_EQ (seq.controlFor (c.control)->shownValue, c.value) << c.param;
            EXPECT_EQ (rig.page().controls[c.control]->shownValue, c.value) << c.param;
        }
        else
        {
            EXPECT_EQ (seq.getTrack (c.track).steps[(size_t) c.step], c.value) << c.param;
        }
    }

    // Layer B's steps wait for layer B; selecting it shows its own bytes.
    rig.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 200 + 120, 99);
    rig.drain();
    EXPECT_EQ (seq.getTrack (0).steps[0], 11);
    rig.main->runCommand (201);
    EXPECT_EQ (seq.controlFor (101)->shownValue, 90);
}

//==============================================================================
TEST (MainCompKeyboard, TheSynthesizersWheelMovesAreShownAndNotSentBack)
{
    PagesRig rig;
    auto& keys = *rig.main->getSetup().getKeyboard();
    const auto sentBefore = rig.out->getSent().size();

    struct Case { MidiCntrEventKind kind; int b, c; float mod, pitch; };
    const Case cases[] = {
        { MidiCntrEventKind::controller, 1, 77, 77.0f, 64.0f },
        { MidiCntrEventKind::controller, 7, 20, 77.0f, 64.0f },     // not the modulation wheel
        { MidiCntrEventKind::controller, 129, 30, 30.0f, 64.0f },   // controller 1 by its low 7 bits
        { MidiCntrEventKind::pitchBend, 0, 100, 30.0f, 100.0f },
        { MidiCntrEventKind::pitchBend, 0, 255, 30.0f, 127.0f },    // the low 7 bits of the value
    };

    for (const auto& c : cases)
    {
        rig.link().postEvent (c.kind, 0, c.b, c.c);
        rig.drain();
        EXPECT_FLOAT_EQ (keys.getModWheel().wheelValue, c.mod) << c.b << " " << c.c;
        EXPECT_FLOAT_EQ (keys.getPitchWheel().wheelValue, c.pitch) << c.b << " " << c.c;
    }

    EXPECT_EQ (rig.out->getSent().size(), sentBefore);
}

TEST (MainCompKeyboard, TheLayoutRecordHoldsTheStripsBoundsAndKeepsThemInTheSettingsFile)
{
    juce::Rectangle<int> saved;

    {
        PagesRig rig;

        for (const auto width : { 1148, 574, 2296 })
        {
            rig.main->setBounds (0, 0, width, width * 702 / 1148);
            const auto strip = rig.main->getSetup().getKeyboard()->getBounds();
            EXPECT_EQ (strip, juce::Rectangle<int> (0, 682 * width / 1148, width, 172 * width / 1148));
            EXPECT_EQ (rig.link().getSettingInt (44), strip.getX());
            EXPECT_EQ (rig.link().getSettingInt (48), strip.getY());
            EXPECT_EQ (rig.link().getSettingInt (52), strip.getWidth());
            EXPECT_EQ (rig.link().getSettingInt (56), strip.getHeight());
            saved = strip;
        }

        // Big-endian, as every integer of the record.
        EXPECT_EQ (rig.link().getSettingByte (50), (saved.getY() >> 8) & 0xFF);
        EXPECT_EQ (rig.link().getSettingByte (51), saved.getY() & 0xFF);
        rig.link().loadSaveSettings (MidiCntrState::saveSettings);
    }

    // The next instance reads them back with the record.
    QuorinAudioProcessor next;
    auto& link = next.getMidiCntrState();
    EXPECT_EQ (juce::Rectangle<int> (link.getSettingInt (44), link.getSettingInt (48),
                                     link.getSettingInt (52), link.getSettingInt (56)), saved);
}
