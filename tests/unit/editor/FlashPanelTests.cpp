#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/editor/EditorRig.h"
#include "ui/editor/FlashPanel.h"
#include "widgets/VyrEventCode.h"

#include <vector>

namespace
{
// The zoomed view on a processor with no MIDI devices; what it asks of the synth link
// is read back from the link's notifiers, and its own broadcasts are counted.
struct FlashRig : EditorRig,
                  juce::ChangeListener
{
    FlashRig() : EditorRig ({ .devices = false, .openEditor = false })   { view.addChangeListener (this); }
    ~FlashRig() override     { view.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++broadcasts; }

    int takeBroadcasts()
    {
        view.dispatchPendingMessages();
        const auto n = broadcasts;
        broadcasts = 0;
        return n;
    }

    FlashPanel view { &link() };
    int broadcasts = 0;
};

using Ints = std::vector<int>;

Ints members (const FlashPanel& view, int section)
{
    Ints result;
    for (auto* c : view.controls)
        if (c->section == section)
            result.push_back (c->paramIndex);
    return result;
}

Ints range (int first, int last)
{
    Ints r;
    for (int i = first; i <= last; ++i)
        r.push_back (i);
    return r;
}
}

TEST (FlashPanel, TurnsThePageTablesIntoTheZoomedOnes)
{
    FlashRig rig;
    auto& view = rig.view;

    EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 0, 1148, 684));
    EXPECT_FALSE (view.isOpaque());
    EXPECT_FLOAT_EQ (view.getScale(), 1.2f);
    EXPECT_FALSE (view.lcd.isVisible());
    EXPECT_FALSE (view.partLabel.isVisible());
    EXPECT_FALSE (view.assignButton.isVisible());
    EXPECT_FALSE (view.sequencerButton.isVisible());
    for (auto* b : view.partButtons)
        EXPECT_FALSE (b->isVisible());

    struct Box { const char* title; int x, y, w, h; };
    const Box boxes[] = {
        { "OSCILLATORS", 13, 11, 567, 159 }, { "LOW PASS FILTER", 13, 174, 567, 159 },
        { "AMP", 13, 337, 567, 159 }, { "ENVELOPE 3", 13, 500, 567, 159 },
        { "MODULATORS", 587, 174, 205, 322 }, { "CONTROLS", 798, 174, 205, 322 },
        { "UNISON", 1008, 366, 133, 129 }, { "LFO", 587, 500, 565, 159 },
        { "SEQUENCER", 885, 11, 255, 159 }, { "PUSH IT!  &  ASSIGN PARAMS", 1008, 174, 285, 188 },
        { "", 885, -98, 487, 97 },
    };

    ASSERT_EQ (view.sectionTitles.size(), 11);
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (view.sectionTitles[i], boxes[i].title) << i;
        EXPECT_EQ (view.sectionX[i], boxes[i].x) << i;
        EXPECT_EQ (view.sectionY[i], boxes[i].y) << i;
        EXPECT_EQ (view.sectionWidth[i], boxes[i].w) << i;
        EXPECT_EQ (view.sectionHeight[i], boxes[i].h) << i;
    }

    // Unscaled left and top inside the box (the label line 16 below the top), and
    // the bounds at the zoom of 1.2, truncated.
    struct Place { int control; int x, top; juce::Rectangle<int> bounds; };
    const Place places[] = {
        { 0, 10, 26, { 12, 31, 78, 76 } },        // "Osc 1 Freq" in its box at (13, 11)
        { 59, 489, 23, { 586, 27, 78, 76 } },      // the fourth LFO amount, 1073 wide 65
        { 99, 174, 10, { 208, 12, 60, 38 } },      // "Split" in the split box at (885, -98)
        { 100, 58, 10, { 69, 12, 79, 38 } },       // "Stack A/B"
        { 111, 152, 32, { 182, 38, 138, 38 } },    // the assignable knobs beside the push-it controls
        { 114, 152, 137, { 182, 164, 138, 38 } },
        { 107, -1160, 22, { -1392, 26, 132, 38 } } // on no section: left where it was
    };

    for (const auto& p : places)
    {
        const auto& c = *view.controls[p.control];
        EXPECT_EQ ((int) c.unscaledBounds.getX(), p.x) << p.control;
        EXPECT_EQ ((int) c.unscaledBounds.getY(), p.top) << p.control;
        EXPECT_EQ (c.getBounds(), p.bounds) << p.control;
        EXPECT_FALSE (c.isVisible()) << p.control;
    }

    EXPECT_EQ (view.controls[99]->name, "Split");
    EXPECT_EQ (view.controls[100]->name, "Stack A/B");
    EXPECT_TRUE (view.controls[99]->isOpaque());
    EXPECT_TRUE (view.controls[100]->fillBackground);
    EXPECT_EQ (view.controls[59]->getControlWidth(), 65);
    // Only the view changed its tables: the page keeps its own.
    EditorPanel page (&rig.link());
    EXPECT_EQ (page.controls[59]->getControlWidth(), 60);
    EXPECT_EQ (page.sectionWidth[7], 549);
    EXPECT_EQ (page.controls[99]->name, "S/P");
}

TEST (FlashPanel, ShowsOneSectionCentredWithItsEnvelopeOrStrip)
{
    FlashRig rig;
    auto& view = rig.view;

    struct Case
    {
        int section;
        int boxLeft;
        Ints shown;
        int envelope;   // -1: none
        bool strip;
    };

    auto oscillators = range (0, 14);
    for (int i : { 16, 17, 18, 19, 115, 116 })
        oscillators.push_back (i);

    auto pushIt = range (96, 98);
    for (int i = 111; i <= 114; ++i)
        pushIt.push_back (i);

    const Case cases[] = {
        { 7, 235, range (42, 61), -1, false },       // 565 * 1.2 = 678 wide, centred in 1148
        { 1, 233, range (20, 31), 0, false },
        { 2, 233, range (32, 41), 1, false },
        { 3, 233, range (62, 70), 2, false },
        { 0, 233, oscillators, -1, false },
        { 9, 403, pushIt, -1, false },
        { 10, 281, { 99, 100 }, -1, true },
        { 4, 451, range (71, 82), -1, false },
    };

    for (const auto& c : cases)
    {
        view.setVisible (true);
        view.showSection (c.section, 1148);
        EXPECT_FALSE (view.isVisible());
        EXPECT_EQ (view.shownSection, c.section);
        EXPECT_EQ (view.boxTop, 100);
        EXPECT_EQ (view.boxLeft, c.boxLeft) << c.section;

        EXPECT_EQ (Ints (view.shownControls.begin(), view.shownControls.end()), c.shown) << c.section;
        EXPECT_EQ (members (view, c.section), c.shown) << c.section;

        for (auto* control : view.controls)
            EXPECT_EQ (control->isVisible(), view.shownControls.contains (control->paramIndex))
                << "section " << c.section << " control " << control->paramIndex;

        for (int k = 0; k < 3; ++k)
            EXPECT_EQ (view.envelopes[k]->isVisible(), k == c.envelope) << c.section;

        EXPECT_EQ (view.zoneStrip.isVisible(), c.strip) << c.section;
    }

    // The LFO's first knob: its unscaled corner (10, 23) in the box, zoomed, plus the box corner.
    view.showSection (7, 1148);
    EXPECT_EQ (view.controls[42]->getBounds(), juce::Rectangle<int> (247, 127, 78, 76));

    view.showSection (1, 1148);
    EXPECT_EQ (view.envelopes[0]->getBounds(), juce::Rectangle<int> (629, 104, 271, 98));
    EXPECT_FLOAT_EQ (view.envelopes[0]->envScale, 1.2f);

    // The split strip at 2.04 times its size, shading the side of the layer on show.
    rig.link().setLayerBase (200);
    view.showSection (10, 1148);
    EXPECT_EQ (view.zoneStrip.getBounds(), juce::Rectangle<int> (302, 160, 548, 36));
    EXPECT_FLOAT_EQ (view.zoneStrip.zoneScale, 2.04f);
    EXPECT_EQ (view.zoneStrip.zoneSide, 1);
    rig.link().setLayerBase (0);
    view.showSection (10, 1148);
    EXPECT_EQ (view.zoneStrip.zoneSide, 0);

    // A section that does not exist changes nothing.
    for (int bad : { 11, -1, 500 })
    {
        view.showSection (bad, 1148);
        EXPECT_EQ (view.shownSection, 10);
        EXPECT_EQ (Ints (view.shownControls.begin(), view.shownControls.end()), (Ints { 99, 100 }));
    }
}

TEST (FlashPanel, EnlargesTheSectionAtEveryEditorScale)
{
    FlashRig rig;
    auto& view = rig.view;

    // At twice the design width the LFO box is 2.4 times its size, 1356 pixels; at
    // half of it 0.6 times, 339 pixels, and still inside the editor.
    struct Case { float guiScale; int width; int boxLeft, boxTop; juce::Rectangle<int> knob; };
    const Case cases[] = {
        { 2.0f, 2296, 470, 200, { 494, 255, 156, 153 } },
        { 0.5f, 574, 117, 50, { 123, 63, 39, 38 } },
        { 1.0f, 1148, 235, 100, { 247, 127, 78, 76 } },
    };

    for (const auto& c : cases)
    {
        view.setGuiScale (c.guiScale);
        view.showSection (7, c.width);
        EXPECT_FLOAT_EQ (view.getZoom(), 1.2f * c.guiScale);
        EXPECT_EQ (view.boxLeft, c.boxLeft) << c.guiScale;
        EXPECT_EQ (view.boxTop, c.boxTop) << c.guiScale;
        EXPECT_EQ (view.controls[42]->getBounds(), c.knob) << c.guiScale;
        EXPECT_LE (view.boxBounds().getRight(), (float) c.width);
    }
}

TEST (FlashPanel, APressOnOrInsideTheBoxKeepsItOpenAndOneOutsideAsksToClose)
{
    FlashRig rig;
    auto& view = rig.view;
    view.showSection (7, 1148);   // box 235..913 wide, 100..290.8 high

    struct Case { float x, y; int broadcasts; };
    const Case cases[] = {
        { 500.0f, 200.0f, 0 }, { 235.0f, 100.0f, 0 }, { 913.0f, 200.0f, 0 }, { 500.0f, 290.0f, 0 },
        { 914.0f, 200.0f, 1 }, { 234.0f, 200.0f, 1 }, { 500.0f, 99.0f, 1 }, { 500.0f, 291.0f, 1 },
        { 10.0f, 600.0f, 1 },
    };

    for (const auto& c : cases)
    {
        view.pressAt ({ c.x, c.y });
        EXPECT_EQ (rig.takeBroadcasts(), c.broadcasts) << c.x << ", " << c.y;
    }
}

TEST (FlashPanel, EditsReachTheHostLikeThePagesAndRightClicksAskForNothing)
{
    FlashRig rig;
    auto& view = rig.view;
    rig.link().setLayerBase (200);
    view.showSection (1, 1148);

    // A wheel step on "Resonance" of layer B: one gesture on its host parameter
    // around the change.
    auto& resonance = *view.controls[21];
    resonance.pendingValue = 70;
    resonance.eventCode = VyrEventCode::wheelStep;
    view.controlChanged (resonance);

    EXPECT_EQ (rig.link().getGestureBeginNotifier().takeAll().beginIndices, (Ints { 221 }));
    EXPECT_EQ (rig.link().getValueNotifier().takeAll().valueIndices, (Ints { 221 }));
    EXPECT_EQ (rig.link().getGestureEndNotifier().takeAll().endIndices, (Ints { 221 }));
    EXPECT_EQ (resonance.shownValue, 70);

    // "Split" changes ParamIndex 99 whatever layer is shown, and moves the view's strip.
    auto& split = *view.controls[99];
    split.pendingValue = 48;
    split.eventCode = VyrEventCode::wheelStep;
    view.controlChanged (split);
    EXPECT_EQ (rig.link().getValueNotifier().takeAll().valueIndices, (Ints { 99 }));
    EXPECT_EQ (view.zoneStrip.splitNote, 48);
    rig.link().getGestureBeginNotifier().takeAll();
    rig.link().getGestureEndNotifier().takeAll();

    // An envelope drag moves the view's own knobs, which then change their parameters.
    view.envelopes[0]->envAttack = 90.0f;
    view.envelopes[0]->eventCode = VyrEventCode::valueChanged;
    view.envelopeChanged (*view.envelopes[0]);
    view.controls[28]->dispatchPendingMessages();
    EXPECT_EQ (view.controls[28]->shownValue, 90);

    // Right clicks on a control or an envelope open nothing from inside the view.
    resonance.eventCode = VyrEventCode::rightClick;
    view.controlChanged (resonance);
    view.envelopes[0]->eventCode = VyrEventCode::rightClick;
    view.envelopeChanged (*view.envelopes[0]);
    EXPECT_EQ (rig.takeBroadcasts(), 0);
}

TEST (FlashPanel, ShowsValuesOnlyOnTheSectionOnShowAndPaintsOnlyWhileShown)
{
    FlashRig rig;
    auto& view = rig.view;
    view.showSection (7, 1148);

    view.updateControl (44, 99);
    view.updateControl (21, 99);
    EXPECT_EQ (view.controls[44]->shownValue, 99);
    EXPECT_NE (view.controls[21]->shownValue, 99);

    std::vector<juce::uint8> values (200, 1);
    view.reloadShownControls (values.data(), (int) values.size());
    for (auto i : view.shownControls)
        EXPECT_EQ (view.controls[i]->shownValue, 1) << i;
    EXPECT_EQ (view.controls[21]->shownValue, 0);

    // Hidden: changes wait; shown again, what waited is drawn and painting is on.
    view.suspendRepaints();
    for (auto* c : view.controls)
        EXPECT_FALSE (c->paintEnabled);
    view.updateControl (44, 12);
    EXPECT_TRUE (view.controls[44]->repaintPending);

    view.resumeRepaints();
    EXPECT_TRUE (view.controls[44]->paintEnabled);
    EXPECT_FALSE (view.controls[44]->repaintPending);
    EXPECT_EQ (view.controls[44]->shownValue, 12);
}
