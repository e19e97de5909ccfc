/*
 * Checks the editor's front-panel page (EditorPanel): its layout from tables, scaling, how control
 * reports become host gestures and value changes on the shown layer, right-click zoom requests,
 * envelope drags, mirrored values, program loading, the split-note choice and the assign view.
 * PanelRig builds an EditorRig with no MIDI devices and no opened editor. It owns an EditorPanel
 * on that rig's link and listens to the panel, recording panel.panelEvent on each change
 * notification. A test acts on a widget, calls deliver to dispatch that widget's pending change so
 * the panel handles it, and then reads what reached the host with takeHostCalls or the panel's
 * requests with takePanelEvents.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "core/tables/ParameterTexts.h"
#include "core/tables/ProgramCategory.h"
#include "ui/editor/EditorPanel.h"
#include "widgets/VyrEventCode.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"

#include <vector>

namespace
{
// The page on a processor with no MIDI devices; what the page asks of the synth link
// is read back from the link's three notifiers (the processor would drain them later).
struct PanelRig : EditorRig,
                  juce::ChangeListener
{
    // The listener added here is removed in the destructor, so the panel never calls back into a
    // rig that is being destroyed.
    PanelRig() : EditorRig ({ .devices = false, .openEditor = false })   { panel.addChangeListener (this); }
    ~PanelRig() override     { panel.removeChangeListener (this); }

    // A ChangeBroadcaster merges pending messages into one callback, so each dispatch records only
    // the panel's latest event.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { panelEvents.push_back (panel.panelEvent); }

    // Delivers a widget's pending change to the page, as the message loop would.
    void deliver (juce::ChangeBroadcaster& source) { source.dispatchPendingMessages(); }

    // Needed when a widget such as an envelope or the split strip pushes values into controls,
    // which then report their own changes.
    void deliverAllControls()
    {
        for (auto* c : panel.controls)
            c->dispatchPendingMessages();
    }

    // Dispatches the panel's pending message synchronously, then hands over the recorded events
    // and clears them for the next check.
    std::vector<int> takePanelEvents()
    {
        panel.dispatchPendingMessages();
        auto events = panelEvents;
        panelEvents.clear();
        return events;
    }

    // Members are built after the EditorRig base, so link() is already valid when the panel is
    // constructed.
    EditorPanel panel { &link() };
    std::vector<int> panelEvents;
};

using Ints = std::vector<int>;

// A program of 200 bytes, all set to fill.
std::vector<juce::uint8> programValues (int fill)
{
    return std::vector<juce::uint8> (200, (juce::uint8) fill);
}
}

TEST (EditorPanel, BuildsTheFrontPanelFromItsTables)
{
    PanelRig rig;
    auto& panel = rig.panel;

    // At scale 1 the page measures 1148 by 684 and has 117 controls under 11 section titles.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (0, 0, 1148, 684));
    ASSERT_EQ (panel.controls.size(), 117);
    EXPECT_EQ (panel.sectionTitles.size(), 11);

    struct Case { int index; juce::Rectangle<int> bounds; int type, max, display, section; bool visible; };
    // Control 108 sits off the page at x = -1160 with section -1, and control 111 starts hidden
    // because it belongs to the assign view.
    const Case cases[] = {
        { 0, { 20, 33, 65, 64 }, VyrCont::knob, 120, 777, 0, true },
        { 24, { 15, 266, 65, 45 }, VyrCont::switchButton, 1, 333, 1, true },
        { 70, { 15, 589, 72, 45 }, VyrCont::switchButton, 1, 333, 3, true },
        { 99, { 816, 106, 50, 32 }, VyrCont::listSelector, 120, 777, 10, true },
        { 101, { 1040, 18, 65, 64 }, VyrCont::knob, 250, 444, 8, true },
        { 108, { -1160, 57, 110, 32 }, VyrCont::listSelector, 48, 40108, -1, true },
        { 111, { 1017, 193, 115, 32 }, VyrCont::listSelector, 200, 105, 9, false },
        { 116, { 336, 96, 54, 30 }, VyrCont::switchButton, 1, 333, 0, true },
    };

    for (const auto& c : cases)
    {
        const auto& control = *panel.controls[c.index];
        EXPECT_EQ (control.paramIndex, c.index);
        EXPECT_EQ (control.getBounds(), c.bounds) << c.index;
        EXPECT_EQ (control.controlType, c.type) << c.index;
        EXPECT_EQ (control.maxValue, c.max) << c.index;
        EXPECT_EQ (control.displayCode, c.display) << c.index;
        EXPECT_EQ (control.section, c.section) << c.index;
        EXPECT_EQ (control.isVisible(), c.visible) << c.index;
    }

    EXPECT_EQ (panel.controls[70]->name, "Repeat Mode ");
    EXPECT_EQ (panel.controls[101]->minValue, 30);

    // Every control sits on a section fill, except the two on the bare background.
    for (auto* c : panel.controls)
    {
        // Controls 99 and 100 are the two on the bare background; for every control,
        // fillBackground and opacity agree.
        const auto onBackground = c->paramIndex == 99 || c->paramIndex == 100;
        EXPECT_EQ (c->fillBackground, ! onBackground) << c->paramIndex;
        EXPECT_EQ (c->isOpaque(), ! onBackground) << c->paramIndex;
    }

    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel.envelopes[k]->envelopeIndex, k);
    EXPECT_EQ (panel.envelopes[2]->getBounds(), juce::Rectangle<int> (342, 502, 226, 82));
    EXPECT_EQ (panel.lcd.getBounds(), juce::Rectangle<int> (674, 56, 188, 41));
    EXPECT_EQ (panel.zoneStrip.getBounds(), juce::Rectangle<int> (598, 142, 269, 18));
    // The assign button starts with id 190, the push-it view; the assign test flips it to 191 and
    // back.
    EXPECT_EQ (panel.assignButton.buttonId, 190);
    EXPECT_EQ (panel.sequencerButton.buttonId, 98);
    ASSERT_EQ (panel.partButtons.size(), 4);
    EXPECT_EQ (panel.partButtons[1]->buttonId, 201);
    EXPECT_TRUE (panel.partButtons[1]->isVisible());
    EXPECT_FALSE (panel.partButtons[2]->isVisible());
    EXPECT_EQ (panel.partLabel.text, "A");
}

TEST (EditorPanel, ScalesEveryChildWithTruncation)
{
    PanelRig rig;
    // Child bounds are truncated, not rounded. Control 0 at (20, 33, 65, 64) becomes (17, 28, 55,
    // 54), since 33*0.85 = 28.05 and 64*0.85 = 54.4, and the LCD width 188*0.85 = 159.8 becomes
    // 159.
    rig.panel.setScale (0.85f);

    EXPECT_EQ (rig.panel.controls[0]->getBounds(), juce::Rectangle<int> (17, 28, 55, 54));
    EXPECT_EQ (rig.panel.envelopes[1]->getBounds(), juce::Rectangle<int> (290, 288, 192, 69));
    EXPECT_FLOAT_EQ (rig.panel.envelopes[1]->envScale, 0.85f);
    EXPECT_EQ (rig.panel.lcd.getBounds(), juce::Rectangle<int> (572, 47, 159, 34));
    EXPECT_FLOAT_EQ (rig.panel.lcd.lcdScale, 0.85f);
    EXPECT_FLOAT_EQ (rig.panel.zoneStrip.zoneScale, 0.85f);
    // 25.5 is 30*0.85, so the part label's font is scaled along with the bounds.
    EXPECT_FLOAT_EQ (rig.panel.partLabel.fontHeight, 25.5f);
    EXPECT_FLOAT_EQ (rig.panel.sequencerButton.fontHeight, 13.0f * 0.85f);
    EXPECT_FLOAT_EQ (rig.panel.partButtons[0]->fontHeight, 12.0f * 0.85f);
}

TEST (EditorPanel, ControlReportsBecomeGesturesAndChangesOfTheShownLayer)
{
    // Each case drives one control through its own entry points on layer B (base 200).
    struct Case { const char* what; int index; std::function<void (VyrCont&)> act; Ints begins, ends, changed; int shown; };
    // On this link the host index of 221 is 221 itself, so the expected lists can use the layer-B
    // indices directly.
    const int h21 = MidiCntrState::hostParamIndex (221);
    ASSERT_EQ (h21, 221);

    // On layer B, control 21 reports as 221 and 12 as 212. Controls 99 and 100 keep their own
    // index, and 108 sends nothing. The last column is the shown value after the action, starting
    // from the loaded 40; for example, one wheel step up gives 41.
    const Case cases[] = {
        { "wheel", 21, [] (VyrCont& c) { c.wheel (1.0f); }, { 221 }, { 221 }, { 221 }, 41 },
        { "knob press", 21, [] (VyrCont& c) { c.press ({ 30, 20 }, false); }, { 221 }, {}, {}, 40 },
        // The press's start is coalesced into the drag: the change begins the gesture.
        { "knob drag", 21, [] (VyrCont& c) { c.press ({ 30, 20 }, false); c.drag ({ 35, 20 }); }, { 221 }, {}, { 221 }, 45 },
        // An end closes only a gesture that is open.
        { "gesture end without a start", 21, [] (VyrCont& c) { c.release ({ 30, 20 }, false); c.fireReleaseTimer(); }, {}, {}, {}, 40 },
        { "toggle", 12, [] (VyrCont& c) { c.press ({ 5, 5 }, false); }, { 212 }, {}, { 212 }, 0 },
        { "split point on layer B", 99, [] (VyrCont& c) { c.wheel (-1.0f); }, { 99 }, { 99 }, { 99 }, 39 },
        { "stack mode on layer B", 100, [] (VyrCont& c) { c.wheel (-1.0f); }, { 100 }, { 100 }, { 100 }, 1 },
        { "sequence destinations are not this page's", 108, [] (VyrCont& c) { c.wheel (1.0f); }, {}, {}, {}, 40 },
    };

    for (const auto& c : cases)
    {
        PanelRig rig;
        // The layer base is set before loading, so the controls report on layer B.
        rig.link().setLayerBase (200);
        rig.panel.loadProgram (programValues (40).data(), 200);
        // Control 100 is given a shown value of 2 first; one wheel step down then leads to the
        // expected 1.
        if (c.index == 100)
            rig.panel.showControlValue (100, 2);
        // Throws away whatever the load sent, so only the action's calls are compared.
        rig.takeHostCalls();

        auto& control = *rig.panel.controls[c.index];
        c.act (control);
        // Until the widget's pending change is delivered, the panel has not handled it and nothing
        // has reached the host.
        rig.deliver (control);

        const auto calls = rig.takeHostCalls();
        EXPECT_EQ (calls.begins, c.begins) << c.what;
        EXPECT_EQ (calls.ends, c.ends) << c.what;
        EXPECT_EQ (calls.valueIndices, c.changed) << c.what;
        EXPECT_EQ (control.shownValue, c.shown) << c.what;

        if (! calls.values.empty())
        {
            // The host value is normalised against the parameter's maximum, looked up at index
            // modulo 200: for 221 that is parameter 21, giving 41 / max.
            const auto max = (float) rig.link().getLimitTables().maxOf (c.changed[0] % 200);
            EXPECT_FLOAT_EQ (calls.values[0], (float) c.shown / max) << c.what;
        }
    }
}

TEST (EditorPanel, RightClicksAskForTheZoomedSection)
{
    PanelRig rig;

    // On controls: their section; on 99/100: 110; on the sequence destinations: nothing.
    for (const auto& [index, expected] : { std::pair { 21, Ints { 101 } }, std::pair { 99, Ints { 110 } },
                                           std::pair { 60, Ints { 107 } }, std::pair { 109, Ints {} } })
    {
        // A right click on a control asks for a zoom event; the event expected for each control is
        // listed above.
        rig.panel.controls[index]->press ({ 2, 2 }, true);
        rig.deliver (*rig.panel.controls[index]);
        EXPECT_EQ (rig.takePanelEvents(), expected) << index;
    }

    for (int k = 0; k < 3; ++k)
    {
        // A right click on envelope k asks for event 101 + k.
        rig.panel.envelopes[k]->press ({ 200, 10 }, true);
        rig.deliver (*rig.panel.envelopes[k]);
        EXPECT_EQ (rig.takePanelEvents(), Ints { 101 + k });
    }

    // On the page: the box under the point, strictly inside; left clicks do nothing.
    struct Case { float scale; int x, y; bool right; Ints events; };
    // At scale 1, (20, 20) lies inside box 100 but (13, 20) lies on no box strictly inside. The
    // points are divided by the scale, so (40, 40) at scale 2 and (8, 8) at scale 0.5 both land in
    // box 100.
    const Case cases[] = {
        { 1, 20, 20, true, { 100 } }, { 1, 13, 20, true, {} }, { 1, 1100, 200, true, { 109 } },
        { 1, 1000, 500, true, {} }, { 1, 580, 100, true, {} }, { 1, 20, 20, false, {} },
        { 2, 40, 40, true, { 100 } }, { 2, 2200, 1100, true, { 107 } }, { 0.5f, 8, 8, true, { 100 } },
    };

    for (const auto& c : cases)
    {
        rig.panel.setScale (c.scale);
        rig.panel.press ({ c.x, c.y }, c.right);
        EXPECT_EQ (rig.takePanelEvents(), c.events) << c.scale << ": " << c.x << "," << c.y;
    }
    // None of these clicks began a host gesture.
    EXPECT_EQ (rig.takeHostCalls().begins, Ints {});
}

TEST (EditorPanel, ValueListChoicesAreOneWholeGestureAndDismissingChangesNothing)
{
    PanelRig rig;
    rig.link().setLayerBase (200);
    rig.panel.loadProgram (programValues (2).data(), 200);
    rig.takeHostCalls();
    auto& shape = *rig.panel.controls[43];

    // A choice of -1 is a dismissal: no gesture is begun or ended, nothing is sent, and the shown
    // value stays 2.
    rig.panel.applyValueListChoice (shape, -1);
    auto calls = rig.takeHostCalls();
    EXPECT_TRUE (calls.begins.empty() && calls.ends.empty() && calls.valueIndices.empty());
    EXPECT_EQ (shape.shownValue, 2);

    // A real choice is sent as one complete gesture, begin, value and end, on 243, which is
    // control 43 on layer base 200.
    rig.panel.applyValueListChoice (shape, 4);
    calls = rig.takeHostCalls();
    EXPECT_EQ (calls.begins, Ints { 243 });
    EXPECT_EQ (calls.valueIndices, Ints { 243 });
    EXPECT_EQ (calls.ends, Ints { 243 });
    EXPECT_EQ (shape.shownValue, 4);
    EXPECT_EQ (shape.valueText, "Random");
}

TEST (EditorPanel, EnvelopeDragsMoveOnlyTheStagesThatChanged)
{
    PanelRig rig;
    rig.panel.loadProgram (programValues (30).data(), 200);
    rig.takeHostCalls();
    auto& amp = *rig.panel.envelopes[1];

    // Pressing a point of the amplitude envelope begins gestures for all four of its stages, 36 to
    // 39, at once.
    const auto p2 = amp.getPoints()[2];
    amp.press (p2, false);
    rig.deliver (amp);
    EXPECT_EQ (rig.takeHostCalls().begins, (Ints { 36, 37, 38, 39 }));

    // A drag of 15 to the right moves decay only, control 37, from 30 to 40.
    amp.drag (p2 + juce::Point<float> (15, 0));   // decay only
    rig.deliver (amp);
    // The envelope pushes its new stage into control 37, and delivering the controls lets that
    // control report the change.
    rig.deliverAllControls();
    auto calls = rig.takeHostCalls();
    EXPECT_EQ (calls.valueIndices, Ints { 37 });
    EXPECT_TRUE (calls.begins.empty()) << "the stages change inside the envelope's gesture";
    EXPECT_EQ (rig.panel.controls[37]->shownValue, 40);
    EXPECT_EQ (rig.panel.controls[37]->valueText, "40");

    // The gesture ends only when the release timer fires, and it then ends all four stages
    // together.
    amp.release (p2, false);
    amp.fireReleaseTimer();
    rig.deliver (amp);
    EXPECT_EQ (rig.takeHostCalls().ends, (Ints { 36, 37, 38, 39 }));
}

TEST (EditorPanel, ShownValuesMirrorOntoEnvelopesAndTheSplitStrip)
{
    PanelRig rig;
    auto& panel = rig.panel;

    // Showing a value on control 29 sets envelope 0's decay, 69 sets envelope 2's release, and 99
    // sets the split strip's note.
    panel.showControlValue (29, 90);
    EXPECT_EQ (panel.envelopes[0]->envDecay, 90.0f);
    panel.showControlValue (69, 127);
    EXPECT_EQ (panel.envelopes[2]->envRelease, 127.0f);
    panel.showControlValue (99, 64);
    EXPECT_EQ (panel.zoneStrip.splitNote, 64);
    // The split control's text uses display code 777, the one listed for control 99 in the layout
    // test.
    EXPECT_EQ (panel.controls[99]->valueText, parameterValueText (777, 64));

    // While painting is off, a value change marks the envelope for repaint instead of painting it,
    // and resumeRepaints clears that mark and turns painting back on.
    panel.envelopes[1]->paintEnabled = false;
    panel.showControlValue (38, 5);
    EXPECT_TRUE (panel.envelopes[1]->repaintPending);
    EXPECT_EQ (panel.envelopes[1]->envSustain, 5.0f);
    panel.resumeRepaints();
    EXPECT_FALSE (panel.envelopes[1]->repaintPending);
    EXPECT_TRUE (panel.envelopes[1]->paintEnabled);
}

TEST (EditorPanel, LoadingAPartForcesEveryValueAndKeepsTheSplitOfLayerA)
{
    PanelRig rig;
    auto& panel = rig.panel;

    auto values = programValues (0);
    // Byte 99 sets the split note, byte 28 envelope 0's attack, and byte 101 the tempo, which
    // shows as "120 bpm".
    values[99] = 48;
    values[28] = 77;
    values[101] = 120;
    panel.loadProgram (values.data(), 200);
    EXPECT_EQ (panel.zoneStrip.splitNote, 48);
    EXPECT_EQ (panel.envelopes[0]->envAttack, 77.0f);
    EXPECT_EQ (panel.controls[101]->valueText, "120 bpm");
    EXPECT_EQ (panel.controls[0]->valueText, parameterValueText (777, 0));

    // Layer B shows its own bytes 99 and 100 but leaves the strip alone.
    rig.link().setLayerBase (200);
    // On layer B, byte 99 shows on control 99 only, while the strip keeps the note 48 from the
    // load on layer A.
    values[99] = 60;
    panel.loadProgram (values.data(), 200);
    EXPECT_EQ (panel.controls[99]->shownValue, 60);
    EXPECT_EQ (panel.zoneStrip.splitNote, 48);

    // A short array: controls past its end show 0 (the tempo's minimum 30 after clamping).
    const juce::uint8 shortValues[3] = { 5, 6, 7 };
    // The second argument is the array's length, and controls past it show 0. Control 101 is then
    // clamped up to its minimum, 30.
    panel.loadProgram (shortValues, 3);
    EXPECT_EQ (panel.controls[2]->shownValue, 7);
    EXPECT_EQ (panel.controls[3]->shownValue, 0);
    EXPECT_EQ (panel.controls[101]->shownValue, 30);
    EXPECT_EQ (panel.envelopes[2]->envRelease, 0.0f);

    // A null array with length 0 sets every control to 0.
    panel.loadProgram (nullptr, 0);
    EXPECT_EQ (panel.controls[2]->shownValue, 0);

    // Nothing of a load reaches the host.
    const auto calls = rig.takeHostCalls();
    // Loading sets shown values only; it never begins a host gesture or sends a value.
    EXPECT_TRUE (calls.begins.empty() && calls.valueIndices.empty());
}

TEST (EditorPanel, TheSplitNoteChoiceIsLimitedTo120)
{
    PanelRig rig;
    rig.panel.loadProgram (programValues (0).data(), 200);
    rig.panel.showControlValue (99, 60);
    rig.takeHostCalls();

    // A choice of -1 and a choice equal to the shown value both send nothing.
    rig.panel.applySplitNote (-1);
    rig.panel.applySplitNote (60);   // already shown: nothing
    rig.deliverAllControls();
    EXPECT_TRUE (rig.takeHostCalls().valueIndices.empty());

    // 125 is clamped to 120 and sent once on 99, and both the control and the strip follow.
    rig.panel.applySplitNote (125);
    rig.deliverAllControls();
    EXPECT_EQ (rig.takeHostCalls().valueIndices, Ints { 99 });
    EXPECT_EQ (rig.panel.controls[99]->shownValue, 120);
    EXPECT_EQ (rig.panel.zoneStrip.splitNote, 120);
}

TEST (EditorPanel, TheAssignButtonFlipsTheViewOfThePushItSection)
{
    PanelRig rig;
    auto& panel = rig.panel;

    // Passing the current id toggles the view: 190 switches to the assign view with id 191, which
    // shows control 111 and hides 97; passing it again switches back.
    panel.setAssignMode (panel.assignButton.buttonId);
    EXPECT_EQ (panel.assignButton.buttonId, 191);
    EXPECT_EQ (panel.assignButton.buttonText, "Push It!");
    EXPECT_EQ (panel.sectionTitles[9], "ASSIGN PARAMS");
    EXPECT_TRUE (panel.controls[111]->isVisible());
    EXPECT_FALSE (panel.controls[97]->isVisible());

    panel.setAssignMode (panel.assignButton.buttonId);
    EXPECT_EQ (panel.assignButton.buttonId, 190);
    EXPECT_EQ (panel.assignButton.buttonText, "Assign Params");
    EXPECT_EQ (panel.sectionTitles[9], "PUSH IT!");
    EXPECT_FALSE (panel.controls[114]->isVisible());
    EXPECT_TRUE (panel.controls[96]->isVisible());
}

TEST (EditorPanel, ScreenshotsOfTheWholePage)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        PanelRig rig;
        auto& panel = rig.panel;
        panel.setScale (scale);
        // The size is set by hand because setScale moves the children but leaves the page's own
        // size to the caller.
        panel.setSize ((int) (1148 * scale), (int) (684 * scale));

        // A factory sound, so the knobs and envelopes show something.
        auto& bankA = rig.link().getProgramBank (0);
        // Slot 3 of bank A supplies the program shown on the page.
        const auto program = bankA.getProgramBlock (3);
        panel.loadProgram (static_cast<const juce::uint8*> (program.getData()), 200);
        // Byte 117 of the program gives the category passed to the LCD and to categoryLabel.
        const auto category = (int) static_cast<const juce::uint8*> (program.getData())[117];
        panel.lcd.setProgram (false, 0, 3, category, bankA.getName (3), categoryLabel (category));

        const auto image = Screenshots::paint (panel);
        // The corner pixel at (2, 2) checks the page's background colour in the painted image.
        EXPECT_EQ (image.getPixelAt (2, 2).getARGB(), 0xFF2E3335u);
        EXPECT_TRUE (Screenshots::save (image, "editor_page_scale" + juce::String ((int) scale)));

        // Id 190 switches to the assign view, which is captured at scale 1 only.
        panel.setAssignMode (190);
        if (scale == 1.0f)
            EXPECT_TRUE (Screenshots::save (panel, "editor_page_assign_view"));
    }
}
