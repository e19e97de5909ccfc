/*
 * Exercises VyrCont through direct calls to press, drag, release, wheel and the value setters, and
 * checks both what it reports to its owner and what it shows. Reports go through
 * juce::ChangeBroadcaster. ReportLog listens, delivers queued broadcasts at once with
 * dispatchPendingMessages, and reads the control's eventCode and pendingValue at delivery, so
 * broadcasts sent before one delivery appear as a single report with the latest state.
 * pendingValue holds what the control asks for, while shownValue changes only through setValue.
 * The gesture-end report waits for a release timer, which the tests fire by hand.
 */
#include <gtest/gtest.h>

#include "widgets/VyrCont.h"
#include "widgets/auxCont.h"
#include "widgets/VyrEventCode.h"
#include "core/tables/ParameterTexts.h"
#include "support/Screenshots.h"

#include <vector>

namespace
{
// What the owner would see: each delivered change with the control's code and value
// at that moment. Broadcasts are delivered by hand after each action, so every report
// of a sequence is seen.
struct ReportLog : juce::ChangeListener
{
    // One delivered report, read inside the callback rather than at broadcast time: several
    // broadcasts before one dispatch give a single entry with the latest code and value.
    struct Report { int code, value; };

    // The log registers when built and unregisters when destroyed, so it must not outlive its
    // control; every test declares the log after the control so the log goes first.
    explicit ReportLog (VyrContBase& c) : control (c)   { control.addChangeListener (this); }
    ~ReportLog() override                              { control.removeChangeListener (this); }

    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        reports.push_back ({ control.eventCode, control.pendingValue });
    }

    std::vector<int> codes()
    {
        // Queued broadcasts are delivered before reading, so the result includes reports from the
        // call just made; nothing is cleared, so reports build up until clear().
        control.dispatchPendingMessages();
        std::vector<int> result;
        for (auto& r : reports)
            result.push_back (r.code);
        return result;
    }

    void flush()  { control.dispatchPendingMessages(); }
    // Queued broadcasts are delivered before clearing, so one left over from the previous step is
    // discarded instead of turning up in the next expectation.
    void clear()  { control.dispatchPendingMessages(); reports.clear(); }

    VyrContBase& control;
    std::vector<Report> reports;
};

using Codes = std::vector<int>;

// Builds a 65 by 64 knob with the given range and shows a value. setValue ignores a value equal to
// the shown one, and setup leaves shownValue at 0, so it is set to -1 first to force both the
// value and its text in, showing 0 included.
void makeKnob (VyrCont& c, int min, int max, int shown)
{
    c.setup (0, "Cutoff", 20, 49, 65, 64, min, max, VyrCont::knob, 222, 0);
    c.shownValue = -1;
    c.setValue (shown, juce::String (shown));
}

juce::Point<float> at (float x, float y) { return { x, y }; }
}

TEST (VyrCont, KnobFramesSpanTheStripAndSurviveAnEmptyRange)
{
    // The frames fit (value - min) * 54 / (max - min), truncated: 64 of 0..127 gives 3456 / 127 =
    // 27.2, so frame 27, and 140 of 30..250 gives 110 * 54 / 220 = 27.
    struct Case { int min, max, value, frame; };
    const Case cases[] = {
        { 0, 127, 0, 0 }, { 0, 127, 127, 54 }, { 0, 127, 64, 27 },
        { 30, 250, 140, 27 }, { 30, 250, 30, 0 }, { 30, 250, 250, 54 },
        { 0, 1, 1, 54 }, { 0, 254, 127, 27 },
        { 5, 5, 5, 0 },   // min == max: no division by zero, the knob rests at its start
    };

    for (const auto& c : cases)
    {
        // The static mapping is checked first, then the same frame through a real knob, so the
        // control's own frame follows its range.
        EXPECT_EQ (VyrContBase::knobFrameFor (c.value, c.min, c.max), c.frame) << c.min << ".." << c.max << " at " << c.value;

        VyrCont knob;
        makeKnob (knob, c.min, c.max, c.value);
        EXPECT_EQ (knob.getKnobFrame(), c.frame);
    }
}

TEST (VyrCont, KnobDragsCountWholeStepsAndReportOnlyChanges)
{
    // shown is the knob's value, dx and dy are the pointer's move from the press point, codes is
    // what gets reported and pending is the value then asked for.
    struct Case { int max, shown, dx, dy; Codes codes; int pending; };
    // With 0..127 each pixel is one step and the axes add, up counting as positive: 10 right and
    // 10 up give 64 + 20 = 84. With 0..14 each axis is divided by 15 and truncated on its own
    // before they are combined: 30 right and 15 up give 2 + 1 steps, so 5 + 3 = 8, while 10 and 10
    // give 0 + 0.
    const Case cases[] = {
        { 127, 64, 10, -10, { 1 }, 84 },        // right and up both raise
        { 127, 64, -3, 0, { 1 }, 61 },
        { 127, 64, 0, 7, { 1 }, 57 },           // down lowers
        { 127, 64, 300, 0, { 1 }, 127 },        // clamped
        { 127, 64, -300, -10, { 1 }, 0 },
        { 127, 64, 5, 5, {}, 64 },              // back to the same value: nothing
        { 14, 5, 10, -10, {}, 5 },              // 15 pixels a step: nothing yet
        { 14, 5, 15, 0, { 1 }, 6 },
        { 14, 5, 29, 0, { 1 }, 6 },
        { 14, 5, 30, -15, { 1 }, 8 },
        { 14, 5, -14, 14, {}, 5 },              // truncation toward zero on both axes
        { 14, 5, -16, 0, { 1 }, 4 },
    };

    for (const auto& c : cases)
    {
        VyrCont knob;
        makeKnob (knob, 0, c.max, c.shown);
        ReportLog log (knob);

        knob.press (at (30, 20), false);
        EXPECT_EQ (log.codes(), Codes { VyrEventCode::gestureStart });
        log.clear();

        // pendingValue is reset to the shown value after the press, so a drag that reports nothing
        // must still leave it equal to shown.
        knob.pendingValue = c.shown;
        knob.drag (at (30.0f + (float) c.dx, 20.0f + (float) c.dy));
        EXPECT_EQ (log.codes(), c.codes) << "max " << c.max << " dx " << c.dx << " dy " << c.dy;
        EXPECT_EQ (knob.pendingValue, c.pending);
        EXPECT_EQ (knob.shownValue, c.shown) << "a control never changes its own value";
    }
}

TEST (VyrCont, EveryLeftClickOnKnobToggleOrSwitchEndsWith66AfterTheReleaseTimer)
{
    // A left press and release on any of the three types ends in gestureEnd after a 100 ms timer,
    // even when a toggle or switch press misses its active zone.
    VyrCont knob, toggle, sw;
    makeKnob (knob, 0, 127, 10);
    toggle.setup (12, "Sync 2->1", 130, 30, 110, 20, 0, 1, VyrCont::toggleButton, 333, 0);
    sw.setup (4, "Keyboard", 336, 78, 54, 30, 0, 1, VyrCont::switchButton, 333, 0);

    struct Case { VyrCont* control; float x; Codes onPress; };
    // x is the press position inside the control. The switch's zone lies strictly between m and m
    // + 20, so x 17 and x 37 both miss it.
    const Case cases[] = {
        { &knob, 30, { VyrEventCode::gestureStart } },
        { &toggle, 10, { VyrEventCode::toggle } },
        { &toggle, 30, {} },                   // outside the toggle's 25 pixels: no toggle...
        { &sw, 27, { VyrEventCode::toggle } },  // m = (54 - 20) / 2 = 17: 17 < x < 37
        { &sw, 17, {} },
        { &sw, 37, {} },
    };

    for (const auto& c : cases)
    {
        ReportLog log (*c.control);
        c.control->press (at (c.x, 10), false);
        EXPECT_EQ (log.codes(), c.onPress) << c.control->name << " at " << c.x;
        log.clear();

        c.control->release (at (c.x, 10), false);
        // The release only starts the timer, and nothing is reported yet.
        EXPECT_TRUE (c.control->isReleaseTimerRunning());
        EXPECT_EQ (c.control->getReleaseTimerInterval(), 100);
        EXPECT_EQ (log.codes(), Codes {}) << "66 waits for the timer";

        c.control->fireReleaseTimer();           // ...but the gesture still ends
        EXPECT_EQ (log.codes(), Codes { VyrEventCode::gestureEnd });
        EXPECT_FALSE (c.control->isReleaseTimerRunning());
    }
}

TEST (VyrCont, ToggleAsksForTheOppositeStateAndSwitchZoneScales)
{
    VyrCont sw;
    sw.setup (24, "4 Pole", 15, 282, 65, 45, 0, 1, VyrCont::switchButton, 333, 0);
    // Presses are in scaled pixels: 45 and 83 lie just inside the doubled zone and 43 just outside
    // it.
    sw.setScale (2.0f);   // m = 22: zone 44 < x < 84 at scale 2
    ReportLog log (sw);

    sw.press (at (45, 5), false);
    EXPECT_EQ (log.codes(), Codes { VyrEventCode::toggle });
    // The switch shows 0, so the toggle asks for 1; the switch's own shown state does not change.
    EXPECT_EQ (sw.pendingValue, 1);
    sw.release (at (45, 5), false);

    // The shown state is forced to 1 so the next toggle asks for the opposite, 0.
    sw.shownValue = -1;
    sw.setValue (1, "ON");
    log.clear();
    sw.press (at (83, 5), false);
    EXPECT_EQ (log.codes(), Codes { VyrEventCode::toggle });
    EXPECT_EQ (sw.pendingValue, 0);

    log.clear();
    sw.press (at (43, 5), false);
    EXPECT_EQ (log.codes(), Codes {});
}

TEST (VyrCont, RightClickReportsOnly100AndStopsADrag)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 40);
    ReportLog log (knob);

    knob.press (at (30, 20), false);
    log.flush();
    // A right press in the middle of a left gesture reports rightClick and ends the drag, so the
    // drag below asks for nothing.
    knob.press (at (30, 20), true);
    log.flush();
    knob.drag (at (60, 0));
    // After a right release the release timer stays off, so no gestureEnd follows.
    knob.release (at (60, 0), true);
    EXPECT_EQ (log.codes(), (Codes { VyrEventCode::gestureStart, VyrEventCode::rightClick }));
    EXPECT_FALSE (knob.isDragging());
    EXPECT_FALSE (knob.isReleaseTimerRunning()) << "a right release is ignored: no 66";
}

TEST (VyrCont, ANewPressStopsThePendingGestureEnd)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 40);
    ReportLog log (knob);

    knob.press (at (30, 20), false);
    log.flush();
    knob.release (at (30, 20), false);
    ASSERT_TRUE (knob.isReleaseTimerRunning());

    // Pressing again while the last release's timer runs stops it; otherwise a gestureEnd would
    // fire inside the new gesture.
    knob.press (at (30, 20), false);
    log.flush();
    EXPECT_FALSE (knob.isReleaseTimerRunning()) << "no 66 in the middle of the next gesture";
    knob.drag (at (30, 10));
    EXPECT_EQ (log.codes(), (Codes { VyrEventCode::gestureStart, VyrEventCode::gestureStart, VyrEventCode::valueChanged }));
    // 10 pixels up from 40 gives 50.
    EXPECT_EQ (knob.pendingValue, 50);
}

TEST (VyrCont, AKnobEndsWhereItWasReleased)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 40);
    ReportLog log (knob);

    // No move arrived between press and release: the release position counts.
    knob.press (at (30, 20), false);
    log.flush();
    knob.release (at (30, 10), false);
    log.flush();
    EXPECT_EQ (log.codes(), (Codes { VyrEventCode::gestureStart, VyrEventCode::valueChanged }));
    // The move from y 20 to y 10 is 10 pixels up, so 40 + 10 = 50.
    EXPECT_EQ (knob.pendingValue, 50);

    // Released where the last move was: nothing more is reported.
    log.clear();
    // Steps count from shownValue 40, not from the 50 asked for before, because setValue was never
    // called with it: 5 pixels up gives 45.
    knob.press (at (30, 20), false);
    log.flush();
    knob.drag (at (30, 15));
    log.flush();
    // A release at the last move's position would ask for 45 again, which is no change, so no
    // second valueChanged appears.
    knob.release (at (30, 15), false);
    log.flush();
    EXPECT_EQ (log.codes(), (Codes { VyrEventCode::gestureStart, VyrEventCode::valueChanged }));
    EXPECT_EQ (knob.pendingValue, 45);
}

TEST (VyrCont, WheelStepsOncePerEventAndStopsAtTheLimits)
{
    // Each case shows a value and sends one wheel event of the given delta; codes is what gets
    // reported and pending is what pendingValue holds afterwards.
    struct Case { int min, max, shown; float delta; Codes codes; int pending; };
    const Case cases[] = {
        { 0, 127, 64, 0.1f, { 65 }, 65 },
        { 0, 127, 64, 5.0f, { 65 }, 65 },   // one step whatever the size
        { 0, 127, 64, -0.02f, { 65 }, 63 },
        { 0, 127, 127, 1.0f, {}, 127 },
        { 0, 127, 0, -1.0f, {}, 0 },
        { 30, 250, 30, -1.0f, {}, 30 },
        { 0, 127, 64, 0.0f, {}, -999 },     // no vertical movement: nothing asked
    };

    for (const auto& c : cases)
    {
        VyrCont knob;
        makeKnob (knob, c.min, c.max, c.shown);
        // This sentinel matches no value in any range, so the checks below can tell whether the
        // wheel wrote pendingValue.
        knob.pendingValue = -999;
        ReportLog log (knob);

        knob.wheel (c.delta);
        EXPECT_EQ (log.codes(), c.codes) << c.shown << " by " << c.delta;
        // The limit cases report nothing yet expect pendingValue to have been overwritten with the
        // shown value. Only the zero-delta case, with pending -999 and no codes, is left
        // unchecked.
        if (c.pending != -999 || ! c.codes.empty())
            EXPECT_EQ (knob.pendingValue, c.pending == -999 ? c.shown : c.pending);
    }
}

TEST (VyrCont, ListSelectorAsksForItsValueListOnlyForAClickInsideItsHeader)
{
    // Press and release are in scaled pixels. The header is 18 pixels tall at scale 1 (17.9 in, 18
    // out) and 36 at scale 2 (35 in, 36 out), and both press and release must fall inside it.
    struct Case { float scale, pressY, releaseY; Codes codes; };
    const Case cases[] = {
        { 1.0f, 5, 10, { VyrEventCode::openValueList } },
        { 1.0f, 17.9f, 0, { VyrEventCode::openValueList } },
        { 1.0f, 18, 5, {} },          // pressed below the header
        { 1.0f, 5, 18, {} },          // released below it
        { 2.0f, 30, 35, { VyrEventCode::openValueList } },
        { 2.0f, 30, 36, {} },
    };

    for (const auto& c : cases)
    {
        VyrCont list;
        list.setup (13, "Glide Mode", 382, 32, 80, 32, 0, 3, VyrCont::listSelector, 11, 0);
        list.setScale (c.scale);
        ReportLog log (list);

        list.press (at (20, c.pressY), false);
        list.release (at (20, c.releaseY), false);
        EXPECT_EQ (log.codes(), c.codes) << c.scale << ": " << c.pressY << " -> " << c.releaseY;
        EXPECT_FALSE (list.isReleaseTimerRunning()) << "a list selector never reports 66";
    }
}

TEST (VyrCont, SetValueShowsWithoutReportingAndKeepsTheOldTextForAnEqualValue)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 10);
    ReportLog log (knob);

    // An equal value is ignored, text included.
    knob.setValue (10, "other");
    EXPECT_EQ (knob.valueText, "10");

    // 500 is clamped to 127 for shownValue and the frame, but the text is kept as given.
    knob.setValue (500, "500");
    EXPECT_EQ (knob.shownValue, 127);
    EXPECT_EQ (knob.valueText, "500");
    EXPECT_EQ (knob.getKnobFrame(), 54);

    // With shownValue at -1, the same 127 counts as a change, so the new text is taken.
    knob.shownValue = -1;
    knob.setValue (127, "forced");
    EXPECT_EQ (knob.valueText, "forced");

    // With painting disabled, setValue marks a repaint as owed. None of these calls reports to the
    // owner.
    knob.paintEnabled = false;
    knob.setValue (3, "3");
    EXPECT_TRUE (knob.repaintPending);
    EXPECT_EQ (log.codes(), Codes {});
}

TEST (VyrCont, ChangeValueReportsOnlyADifferentClampedValue)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 30);
    ReportLog log (knob);

    // changeValue clamps to the range and reports only a result different from the value shown: 30
    // is already shown, and 200 becomes 127.
    knob.changeValue (30);
    EXPECT_EQ (log.codes(), Codes {});
    knob.changeValue (200);
    EXPECT_EQ (log.codes(), Codes { VyrEventCode::valueChanged });
    EXPECT_EQ (knob.pendingValue, 127);
}

TEST (VyrCont, SetupScaleAndPositionTruncateTheBounds)
{
    VyrCont c;
    // Setup places the control 16 pixels above the y it is given, so 34 becomes 18; shownValue
    // starts at 0 even though the range begins at 30.
    c.setup (101, "Tempo", 1040, 34, 65, 64, 30, 250, VyrCont::knob, 444, 40);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (1040, 18, 65, 64));
    EXPECT_EQ (c.shownValue, 0);
    EXPECT_EQ (c.getLabelWidth(), 40);

    // Each scaled edge is truncated: 1040 * 0.85 = 884, 18 * 0.85 = 15.3, 65 * 0.85 = 55.25 and 64
    // * 0.85 = 54.4.
    c.setScale (0.85f);
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (884, 15, 55, 54));

    // setPosition applies the same 16-pixel lift to the unscaled bounds (116 becomes 100) and then
    // rescales them: 100 * 0.85 = 85.
    c.setPosition (100, 116);
    EXPECT_EQ (c.unscaledBounds, juce::Rectangle<float> (100, 100, 65, 64));
    EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (85, 85, 55, 54));

    // auxCont shows -1 until setup, which gives it fixed bounds, type and range instead of taking
    // them as arguments.
    auxCont channel;
    EXPECT_EQ (channel.shownValue, -1);
    channel.setup ("Channel");
    EXPECT_EQ (channel.getBounds(), juce::Rectangle<int> (60, 137, 50, 20));
    EXPECT_EQ (channel.controlType, VyrContBase::listSelector);
    EXPECT_EQ (channel.maxValue, 16);
    EXPECT_EQ (channel.displayCode, 8888);
    EXPECT_EQ (channel.shownValue, 0);
}

TEST (VyrCont, ValueListOffersValuesFromZeroAndSkipsUnnamedOnes)
{
    // Glide mode names 0..3; a range of 0..5 still offers only those four.
    auto items = VyrCont::valueMenuItems (11, 5);
    ASSERT_EQ (items.size(), 4);
    EXPECT_EQ (items.identifiers(), juce::Array<int> ({ 1, 2, 3, 4 }));
    EXPECT_EQ (items.texts()[3], "Fixed Tm Auto");

    // From 0, not from the minimum: the tempo list starts at "0 bpm".
    VyrCont tempo;
    // The 30..250 range still gives 251 entries, for values 0 to 250.
    tempo.setup (101, "Tempo", 1040, 34, 65, 64, 30, 250, VyrCont::listSelector, 444, 0);
    auto tempoItems = tempo.valueMenuItems();
    ASSERT_EQ (tempoItems.size(), 251);
    EXPECT_EQ (tempoItems.texts()[0], "0 bpm");
    EXPECT_EQ (tempoItems.identifiers()[250], 251);

    // Modulation destinations past 47 are the empty text, not "*/*": they stay.
    EXPECT_EQ (VyrCont::valueMenuItems (40108, 48).texts()[48], "Seq 1 Stew");

    // A result of 0 or below gives -1; any other result gives result - 1, so item 251 is value
    // 250.
    struct Case { int result, value; };
    for (const auto& c : { Case { 0, -1 }, Case { -5, -1 }, Case { 1, 0 }, Case { 4, 3 }, Case { 251, 250 } })
        EXPECT_EQ (VyrCont::valueFromMenuResult (c.result), c.value) << c.result;
}

TEST (VyrCont, PaintsTheFrameOfItsValueAndItsLampState)
{
    VyrCont low, high;
    makeKnob (low, 0, 127, 0);
    makeKnob (high, 0, 127, 127);
    const auto a = Screenshots::paint (low), b = Screenshots::paint (high);

    // The value arc: lit at the right end of the travel only at the maximum (away
    // from where any text is drawn).
    const auto arcPixel = [] (const juce::Image& img) { return img.getPixelAt (32 + 12, 23).getBrightness(); };
    // At 127 that pixel is more than 0.2 brighter than at 0.
    EXPECT_GT (arcPixel (b), arcPixel (a) + 0.2f);

    VyrCont off, on;
    for (auto* t : { &off, &on })
    {
        t->setup (12, "", 130, 30, 40, 20, 0, 1, VyrCont::toggleButton, 333, 0);
        t->fillBackground = true;
    }
    // Only on is given a value, so the two toggles differ only in state, 1 against the 0 left by
    // setup.
    on.setValue (1, "ON");
    const auto lamp = [] (VyrCont& t) { return Screenshots::paint (t).getPixelAt (18, 10); };
    EXPECT_GT (lamp (on).getRed(), lamp (off).getRed() + 60);
}

TEST (VyrCont, ScreenshotsOfEachTypeInItsMainStates)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        juce::Component panel;
        panel.setSize ((int) (560 * scale), (int) (96 * scale));
        juce::OwnedArray<VyrCont> controls;

        // Each value is forced in through shownValue = -1, with its text taken from
        // parameterValueText for the control's display code.
        const auto add = [&] (int x, int y, int w, int h, int max, int type, int display, const char* nm, int value)
        {
            auto* c = controls.add (new VyrCont());
            c->setup (controls.size(), nm, x, y, w, h, 0, max, type, display, 0);
            c->fillBackground = true;
            c->setScale (scale);
            c->shownValue = -1;
            c->setValue (value, parameterValueText (display, value));
            panel.addAndMakeVisible (c);
        };

        add (5, 21, 65, 64, 127, VyrCont::knob, 222, "Resonance", 0);
        add (70, 21, 65, 64, 127, VyrCont::knob, 222, "Resonance", 64);
        add (135, 21, 65, 64, 254, VyrCont::knob, 555, "Env Amount", 254);
        add (200, 21, 65, 64, 120, VyrCont::knob, 777, "Osc 1 Freq", 60);
        add (270, 21, 115, 32, 4, VyrCont::listSelector, 38, "Shape", 3);
        add (270, 58, 115, 32, 47, VyrCont::listSelector, 40, "Destination", 9);
        add (390, 21, 65, 45, 1, VyrCont::switchButton, 333, "4 Pole", 0);
        add (390, 66, 65, 45, 1, VyrCont::switchButton, 333, "4 Pole", 1);
        add (465, 21, 90, 20, 1, VyrCont::toggleButton, 333, "Sync", 0);
        add (465, 51, 90, 20, 1, VyrCont::toggleButton, 333, "Sync", 1);
        // The save result is checked, so a failed write fails the test.
        EXPECT_TRUE (Screenshots::save (panel, "vyrcont_scale" + juce::String ((int) scale)));
    }
}

TEST (VyrCont, ReportsCoalesceSoTheOwnerSeesTheLastCodeAndValue)
{
    VyrCont knob;
    makeKnob (knob, 0, 127, 40);
    ReportLog log (knob);

    // With no dispatch between the press and the two drags, gestureStart and both valueChanged
    // broadcasts arrive as one delivery, read as the last code and 40 + 5 = 45.
    knob.press (at (30, 20), false);
    knob.drag (at (33, 20));
    knob.drag (at (35, 20));
    log.flush();
    ASSERT_EQ (log.reports.size(), 1u);
    EXPECT_EQ (log.reports[0].code, VyrEventCode::valueChanged);
    EXPECT_EQ (log.reports[0].value, 45);
}
