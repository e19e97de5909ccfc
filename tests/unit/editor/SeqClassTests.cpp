/*
 * Unit tests for one sequencer track: the static maths for hit-testing, quantizing, drag values
 * and note names, and then the live track driven through press, drag, release, timer and wheel
 * calls. Each edit queues events that the tests read back with takeEvents. The event the gesture
 * check counts as a begin (67) comes before any values for that step (68), and a matching end (66)
 * closes the step. The fixture lays the track out at 522 by 155 design pixels at scale 1, which
 * gives 32-pixel columns. A random-input test checks that every begin is matched by one end.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "support/FakeMidiDevices.h"
#include "support/Screenshots.h"
#include "ui/sequencer/SeqClass.h"

#include <map>
#include <random>

namespace
{
// Every step's parameter is this base plus the step index, so ev (code, 3) expects parameter base
// + 3.
constexpr int base = SeqClass::firstStepParameter;

SeqEvent ev (int code, int step, int value = 0) { return { code, base + step, value }; }

struct SeqTrack : ::testing::Test
{
    ScopedFakeMidiBackend fake;
    MidiCntrState link;
    SeqClass seq { link, 0 };

    // At scale 1 this gives 16 columns of 522 / 16 = 32 pixels (truncated), which every hard-coded
    // x in these tests assumes.
    SeqTrack() { seq.setTrackBounds (0, 0, 522, 155); }

    // The middle of step s's column, in the value area.
    float columnX (int s) const { return (float) (seq.getColumnWidth() * s) + seq.getColumnWidth() / 2.0f; }

    // One full tap: the timer call comes after the release because the expectations below need the
    // step's closing event in the queue before takeEvents is read.
    void click (float x, float y)
    {
        seq.press (x, y);
        seq.release();
        seq.timerCallback();
    }
};

// Lets gtest print a mismatched event as (code, parameter, value) rather than as raw bytes.
std::ostream& operator<< (std::ostream& os, const SeqEvent& e)
{
    return os << "(" << e.code << ", " << e.parameter << ", " << e.value << ")";
}
}

TEST (SeqClassMaths, ColumnHitTestIsStrictOnBothBorders)
{
    struct Case { float x; int c; int step; };
    // With 32-pixel columns, multiples of 32 are borders and hit no step: 0, 32 and 512 give -1,
    // while 32.1 falls in step 1. 512 = 16 × 32 lies past the last column, and a column width of 0
    // matches nothing.
    const Case cases[] = {
        { 0.0f, 32, -1 }, { 0.5f, 32, 0 }, { 31.9f, 32, 0 }, { 32.0f, 32, -1 }, { 32.1f, 32, 1 },
        { 511.5f, 32, 15 }, { 512.0f, 32, -1 }, { 520.0f, 32, -1 }, { -3.0f, 32, -1 },
        { 64.0f, 65, 0 }, { 66.0f, 65, 1 }, { 10.0f, 0, -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SeqClass::stepAt (c.x, c.c), c.step) << "x " << c.x << " column " << c.c;
}

TEST (SeqClassMaths, QuantizeEvensOutStepValuesButKeepsTheSpecialValues)
{
    struct Case { int value; bool quantize; int result; };
    // When quantizing, odd values drop to the even value below (41 to 40, 125 to 124), but 126 and
    // 127 are kept. Input is first held in 0..127, so 200 becomes 127 and -4 becomes 0.
    const Case cases[] = {
        { 0, true, 0 }, { 1, true, 0 }, { 41, true, 40 }, { 124, true, 124 }, { 125, true, 124 },
        { 126, true, 126 }, { 127, true, 127 }, { 200, true, 127 }, { -4, true, 0 },
        { 41, false, 41 }, { 127, false, 127 }, { 130, false, 127 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SeqClass::quantizeValue (c.value, c.quantize), c.result) << c.value << " q " << c.quantize;
}

TEST (SeqClassMaths, DragHeightToValueAndNoteNames)
{
    struct Case { float y; float sy; int value; };
    // The cases fit value = (148·sy − y) / sy, truncated and held in 0..125. For example y 85.5 at
    // sy 1 gives 62.5, which becomes 62. y 48 at sy 2 gives (296 − 48) / 2 = 124, and y 23 would
    // be 125, the ceiling.
    const Case cases[] = {
        { -40.0f, 1.0f, 125 }, { 0.0f, 1.0f, 125 }, { 23.0f, 1.0f, 125 }, { 24.0f, 1.0f, 124 },
        { 85.5f, 1.0f, 62 }, { 148.0f, 1.0f, 0 }, { 300.0f, 1.0f, 0 },
        { 46.0f, 2.0f, 125 }, { 48.0f, 2.0f, 124 }, { 296.0f, 2.0f, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SeqClass::dragValueAt (c.y, c.sy), c.value) << "y " << c.y << " sy " << c.sy;

    // The names run 24 values to an octave, with a "+" for the odd value between two names. 60 = 2
    // × 24 + 12 is F#2, and 124 = 5 × 24 + 4 is D5.
    const std::pair<int, const char*> names[] = {
        { 0, "C0" }, { 1, "C+0" }, { 23, "B+0" }, { 24, "C1" }, { 60, "F#2" }, { 124, "D5" }, { 125, "D+5" },
    };

    for (const auto& [v, name] : names)
        EXPECT_EQ (SeqClass::stepNoteName (v), juce::String (name)) << v;
}

TEST_F (SeqTrack, GeometryFollowsTheScale)
{
    seq.setTrackBounds (123, 2, 522, 155);
    EXPECT_EQ (seq.getBounds(), juce::Rectangle<int> (123, 2, 522, 155));
    // The column width is width / 16, truncated: 522 / 16 = 32.6 gives 32, and 1044 / 16 = 65.25
    // gives 65.
    EXPECT_EQ (seq.getColumnWidth(), 32);

    seq.setScale (2.0f);
    EXPECT_EQ (seq.getBounds(), juce::Rectangle<int> (246, 4, 1044, 310));
    EXPECT_EQ (seq.getColumnWidth(), 65);

    // The scale is set before the bounds here, to show that bounds are taken in design pixels and
    // multiplied: 98 × 1.5 = 147 and 976 × 1.5 = 1464, so the column width is 1464 / 16 = 91.
    seq.setScale (1.5f);
    seq.setTrackBounds (98, 100, 976, 522);
    EXPECT_EQ (seq.getBounds(), juce::Rectangle<int> (147, 150, 1464, 783));
    EXPECT_EQ (seq.getColumnWidth(), 91);
}

TEST_F (SeqTrack, ModelValuesAreLimitedAndNeverQuantized)
{
    // Quantize is switched on to prove setStep ignores it: 41 stays 41. Out-of-range values are
    // only clamped, and indexes outside 0..15 are dropped.
    seq.quantize = true;
    seq.setStep (3, 200);
    EXPECT_EQ (seq.steps[3], 127);
    seq.setStep (3, -5);
    EXPECT_EQ (seq.steps[3], 0);
    seq.setStep (3, 41);
    EXPECT_EQ (seq.steps[3], 41);
    seq.setStep (16, 50);   // no such step: nothing
    seq.setStep (-1, 50);

    const uint8_t bytes[] = { 10, 200, 126, 127, 0 };
    // setSteps copies only the bytes given and clamps each one. Steps past the array's end read 0,
    // and the drag values follow the model.
    seq.setSteps (bytes, sizeof (bytes));
    EXPECT_EQ (seq.steps[0], 10);
    EXPECT_EQ (seq.steps[1], 127);
    EXPECT_EQ (seq.steps[2], 126);
    EXPECT_EQ (seq.steps[4], 0);
    EXPECT_EQ (seq.steps[15], 0);   // past the short array
    EXPECT_EQ (seq.dragValues[1], 127);
    // Loading the model through setStep or setSteps queues no events, so the host sees no echo of
    // its own values.
    EXPECT_TRUE (seq.getEvents().empty());
}

TEST_F (SeqTrack, TopCellCyclesResetOffAndBackWithTheModelsEcho)
{
    seq.setStep (2, 40);
    const float x = columnX (2);

    std::vector<SeqEvent> expected;

    // The top cell cycles from 40 to 126, then to 127, then back to the saved 40. The next click
    // reads the model's current value, so each step of the cycle needs the setStep echo below to
    // move on.
    for (int expectedValue : { 126, 127, 40 })
    {
        click (x, 5.0f);
        expected.push_back (ev (67, 2));
        expected.push_back (ev (68, 2, expectedValue));
        expected.push_back (ev (66, 2));
        seq.setStep (2, expectedValue);   // the model echoes it back
    }

    EXPECT_EQ (seq.takeEvents(), expected);
    EXPECT_TRUE (seq.getEvents().empty());
}

TEST_F (SeqTrack, OffIsReachableWithQuantizeOn)
{
    seq.quantize = true;
    // 126 must go to 127 even with quantize on, although quantizing would otherwise take 127 down
    // to 126.
    seq.setStep (5, 126);
    click (columnX (5), 2.0f);
    EXPECT_EQ (seq.takeEvents(), (std::vector<SeqEvent> { ev (67, 5), ev (68, 5, 127), ev (66, 5) }));

    // Leaving OFF restores the value the step had before RST, quantized.
    seq.savedValues[5] = 41;
    // savedValues is written directly to fake the value held before the reset cell.
    seq.setStep (5, 127);
    click (columnX (5), 2.0f);
    EXPECT_EQ (seq.takeEvents(), (std::vector<SeqEvent> { ev (67, 5), ev (68, 5, 40), ev (66, 5) }));
}

TEST_F (SeqTrack, PressesOffTheColumnsQueueNothingAndEndNothing)
{
    // These x values are all column borders, or past the 512-pixel grid, so neither the value area
    // (y 80) nor the top cell (y 3) may open a gesture.
    for (float x : { 0.0f, 32.0f, 64.0f, 512.0f, 521.0f })
    {
        click (x, 80.0f);
        click (x, 3.0f);
        seq.drag (x, 10.0f);
    }

    EXPECT_TRUE (seq.getEvents().empty());
    EXPECT_EQ (seq.currentStep, -1);
}

TEST_F (SeqTrack, SlidersDragSetsThePressedStepOnlyOncePerValue)
{
    // In slider mode the pressed step stays the target whatever column the drag reaches. Values
    // above the track clamp to 125 and values below clamp to 0.
    seq.press (columnX (4), 80.0f);
    seq.drag (columnX (4), -30.0f);     // above the track
    seq.drag (columnX (9), -10.0f);     // same height, other column: still step 4
    seq.drag (columnX (4), 400.0f);     // below the track
    // The repeated drag to 400 yields 0 again, so it queues no second value.
    seq.drag (columnX (4), 400.0f);
    seq.release();
    seq.drag (columnX (4), 80.0f);      // released: no value
    seq.timerCallback();

    EXPECT_EQ (seq.takeEvents(), (std::vector<SeqEvent> {
        ev (67, 4), ev (68, 4, 125), ev (68, 4, 0), ev (66, 4) }));
}

TEST_F (SeqTrack, QuantizedDragAsksForEvenValues)
{
    seq.quantize = true;
    seq.press (columnX (0), 80.0f);
    seq.drag (columnX (0), 24.0f);   // 124
    seq.drag (columnX (0), 25.0f);   // 123 -> 122
    // Pixel 25 gives 123, which quantizes to 122, and pixel 26 gives 122 as well. It is still
    // queued, because the raw drag value changed even though the result did not.
    seq.drag (columnX (0), 26.0f);   // 122, a new drag value, the same pending value
    seq.release();
    seq.timerCallback();

    EXPECT_EQ (seq.takeEvents(), (std::vector<SeqEvent> {
        ev (67, 0), ev (68, 0, 124), ev (68, 0, 122), ev (68, 0, 122), ev (66, 0) }));
}

TEST_F (SeqTrack, PenDrawsEveryColumnItCrossesInsideOneGestureForAllSteps)
{
    // Pen mode opens a gesture on all 16 steps at once and only sends values for the columns the
    // pen crosses. Here y 73 gives 148 − 73 = 75.
    seq.drawMode = seqDrawPen;
    seq.press (columnX (1), 100.0f);
    seq.drag (columnX (1), 73.0f);    // 75
    seq.drag (columnX (2), 73.0f);
    seq.drag (columnX (3), 73.0f);
    // x 530 lies past the grid, so no step is current and no value is queued, while the open
    // gestures stay open until the release.
    seq.drag (530.0f, 50.0f);         // right of the columns
    EXPECT_EQ (seq.currentStep, -1);
    seq.release();
    seq.timerCallback();

    std::vector<SeqEvent> expected;
    for (int k = 0; k < 16; ++k) expected.push_back (ev (67, k));
    for (int k = 1; k <= 3; ++k) expected.push_back (ev (68, k, 75));
    for (int k = 0; k < 16; ++k) expected.push_back (ev (66, k));

    EXPECT_EQ (seq.takeEvents(), expected);
}

TEST_F (SeqTrack, WheelStepsAtOnceAndStopsAtTheEnds)
{
    struct Case { int start; bool quantize; float delta; bool valueQueued; int result; };
    // Each case gives the start value, the quantize flag, the wheel delta, whether a value event
    // is expected, and the final value. With quantize on a notch moves by 2 before quantizing: 124
    // becomes 126, and 41 − 2 = 39 becomes 38. A change that would fall out of range, or a delta
    // of 0, queues no value, but the begin and end are still queued.
    const Case cases[] = {
        { 40, false, 1.0f, true, 41 },   { 40, false, -1.0f, true, 39 },
        { 127, false, 1.0f, false, 127 }, { 0, false, -1.0f, false, 0 },
        { 125, false, 1.0f, true, 126 }, { 126, false, 1.0f, true, 127 },
        { 124, true, 1.0f, true, 126 },  { 126, true, 1.0f, false, 126 },
        { 41, true, -1.0f, true, 38 },   { 1, true, -1.0f, false, 1 },
        { 50, false, 0.0f, false, 50 },
    };

    for (const auto& c : cases)
    {
        seq.quantize = c.quantize;
        seq.setStep (7, c.start);
        // Empties the queue so each case compares only the events from its own wheel notch.
        seq.takeEvents();
        seq.wheel (columnX (7), c.delta);

        std::vector<SeqEvent> expected { ev (67, 7) };
        if (c.valueQueued) expected.push_back (ev (68, 7, c.result));
        expected.push_back (ev (66, 7));

        EXPECT_EQ (seq.takeEvents(), expected) << "start " << c.start << " q " << c.quantize << " delta " << c.delta;
        EXPECT_EQ (seq.steps[7], c.result);
    }

    // Over a border the wheel does not even open a gesture.
    seq.wheel (32.0f, 1.0f);   // a border: nothing
    EXPECT_TRUE (seq.getEvents().empty());
}

TEST_F (SeqTrack, AThumbnailPressSelectsTheTrackAndEndsNothing)
{
    seq.viewMode = seqViewThumbnail;
    // In thumbnail view, a tap queues one event (code 69) on step 0's parameter, with no begin,
    // value or end.
    seq.setTrackBounds (230, 20, 136, 60);
    click (50.0f, 30.0f);
    EXPECT_EQ (seq.takeEvents(), (std::vector<SeqEvent> { ev (69, 0) }));
}

TEST_F (SeqTrack, NoteNamesFollowTheDestination)
{
    struct Case { int destination; bool names; const char* label60; };
    // Only destinations 1 to 3 switch on note names. Any other value, negative ones included,
    // labels a step by its number.
    const Case cases[] = { { 0, false, "60" }, { 1, true, "F#2" }, { 2, true, "F#2" }, { 3, true, "F#2" },
                           { 4, false, "60" }, { 47, false, "60" }, { -1, false, "60" } };

    for (const auto& c : cases)
    {
        seq.setNoteNames (c.destination);
        EXPECT_EQ (seq.hasNoteNames(), c.names) << c.destination;
        EXPECT_EQ (seq.stepLabel (60), juce::String (c.label60)) << c.destination;
    }
}

TEST_F (SeqTrack, ChangeMessagesReachTheListener)
{
    struct Counter : juce::ChangeListener
    {
        int calls = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++calls; }
    } counter;

    seq.addChangeListener (&counter);
    seq.wheel (columnX (0), 1.0f);
    seq.dispatchPendingMessages();
    seq.removeChangeListener (&counter);

    // The counter does not take the events, so all three are still queued afterwards.
    EXPECT_EQ (counter.calls, 1);   // coalesced: one callback drains three events
    EXPECT_EQ (seq.takeEvents().size(), 3u);
}

// Whatever the user does in whatever order, every gesture begun on a step is ended
// on it, and never ended before it began: a host would otherwise hold a parameter
// in "touched" for good.
TEST_F (SeqTrack, EveryGestureBeginGetsItsEndWhateverTheOrderOfInput)
{
    // The fixed seed makes any failing sequence repeat exactly.
    std::mt19937 rng (1234);

    for (int round = 0; round < 200; ++round)
    {
        seq.drawMode = (rng() & 1) ? seqDrawPen : seqDrawSliders;
        seq.quantize = (rng() & 1) != 0;
        seq.viewMode = (rng() % 5 == 0) ? seqViewThumbnail : seqViewFourTracks;
        // The x range runs past the 522-pixel track, and the y range runs from 5 above the top to
        // 10 below the bottom, so borders and outside points are hit.
        const auto x = [&] { return (float) (rng() % 540); };
        const auto y = [&] { return (float) (rng() % 170) - 5.0f; };

        switch (rng() % 6)
        {
            case 0: seq.press (x(), y()); break;
            case 1: seq.drag (x(), y()); break;
            case 2: seq.release(); break;
            case 3: seq.timerCallback(); break;
            case 4: seq.wheel (x(), (rng() & 1) ? 1.0f : -1.0f); break;
            default: seq.release(); seq.press (x(), y()); break;   // a second press before the timer
        }
    }

    // A final release and timer call close whatever the last random step left open, before the
    // begins and ends are balanced.
    seq.release();
    seq.timerCallback();

    std::map<int, int> open;

    for (const auto& e : seq.takeEvents())
    {
        if (e.code == 67) ++open[e.parameter];
        // A step's count going below zero means it got an end with no begin, so ASSERT stops the
        // loop there.
        if (e.code == 66) { --open[e.parameter]; ASSERT_GE (open[e.parameter], 0) << "end before begin on " << e.parameter; }
        if (e.code == 68) { ASSERT_GE (e.value, 0); ASSERT_LE (e.value, 127); }
    }

    for (const auto& [param, count] : open)
        EXPECT_EQ (count, 0) << "parameter " << param;
}

TEST_F (SeqTrack, Screenshots)
{
    // The values include 125, 126 and 127, so the top-cell states get drawn alongside ordinary
    // bars.
    const int values[16] = { 0, 12, 24, 36, 48, 60, 72, 84, 96, 108, 125, 126, 127, 64, 31, 100 };
    for (int s = 0; s < 16; ++s)
        seq.setStep (s, values[s]);

    seq.setTrackBounds (0, 0, 522, 155);
    EXPECT_TRUE (Screenshots::save (seq, "seq_track_scale1"));
    // Destination 1 switches the labels to note names for the scale-2 shot.
    seq.setNoteNames (1);
    seq.setScale (2.0f);
    EXPECT_TRUE (Screenshots::save (seq, "seq_track_scale2_notes"));

    seq.setNoteNames (0);
    seq.setScale (1.0f);
    seq.viewMode = seqViewLarge;
    seq.setTrackBounds (0, 0, 976, 522);
    EXPECT_TRUE (Screenshots::save (seq, "seq_track_large"));

    seq.viewMode = seqViewThumbnail;
    seq.setTrackBounds (0, 0, 136, 60);
    EXPECT_TRUE (Screenshots::save (seq, "seq_track_thumbnail"));
}
