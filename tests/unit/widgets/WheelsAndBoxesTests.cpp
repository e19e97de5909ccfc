/*
 * Tests the pitch and modulation wheels, the rate slider, the progress box and the rename box. The
 * WheelCnt tests build a FakeSynthLink and read what its MIDI output was handed, polling for the
 * expected messages until a deadline; they read the thru buffer by running processHostMidi once.
 * RateSlider, ProgBar and RenameCnt are driven by direct calls and checked through their bounds,
 * their fields and a BroadcastProbe. The last test saves images of each widget at scales 1 and 2.
 */
#include <gtest/gtest.h>

#include "support/BroadcastProbe.h"
#include "support/DarkBackdrop.h"
#include "support/FakeSynthLink.h"
#include "support/Screenshots.h"
#include "widgets/ProgBar.h"
#include "widgets/RateSlider.h"
#include "widgets/RenameCnt.h"
#include "widgets/WheelCnt.h"

namespace
{
// What the synthesizer's output was handed, as (channel, kind, value): kind 'p' for
// pitch bend, 'c' for controller 1.
using Sent = std::vector<std::array<int, 3>>;

// Only pitch bends and controller 1 are kept from the recorded output, in order; every other
// message is dropped.
Sent wheelMessages (const FakeMidiOutput& out)
{
    Sent result;
    for (const auto& r : out.getRecorded())
    {
        const auto& m = r.message;
        if (m.isPitchWheel())
            result.push_back ({ m.getChannel(), 'p', m.getPitchWheelValue() });
        else if (m.isControllerOfType (1))
            result.push_back ({ m.getChannel(), 'c', m.getControllerValue() });
    }
    return result;
}

// Waits until the output has been handed at least count wheel messages.
Sent waitForWheelMessages (const FakeMidiOutput& out, size_t count)
{
    // Polls every millisecond for up to five seconds and returns once count messages are seen, so
    // messages sent after that are not waited for. On timeout it returns whatever arrived, and the
    // comparison then fails.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + 5000.0;
    auto sent = wheelMessages (out);
    while (sent.size() < count && juce::Time::getMillisecondCounterHiRes() < deadline)
    {
        juce::Thread::sleep (1);
        sent = wheelMessages (out);
    }
    return sent;
}

// The controllers that the link put into its synthesizer-to-host thru buffer.
Sent thruControllers (MidiCntrState& link)
{
    juce::MidiBuffer host;
    // One block of 4410 samples at 44100 Hz, a tenth of a second, collects what the link puts into
    // the host buffer.
    link.processHostMidi (host, 4410, 44100);
    Sent result;
    for (const auto meta : host)
    {
        const auto m = meta.getMessage();
        if (m.isControllerOfType (1))
            result.push_back ({ m.getChannel(), 'c', m.getControllerValue() });
    }
    return result;
}
}

TEST (WheelCnt, PitchWheelSendsOnTheBaseChannelAndNeverARepeat)
{
    FakeSynthLink synth;
    auto& link = *synth.link;
    // Pitch bends go out on base channel 3. The wheel starts at 64, shown as frame 17 of 0..34 (64
    // * 34 / 127 = 17.1).
    link.setBaseChannel (3);
    WheelCnt wheel (link, 64, true);
    EXPECT_EQ ((int) wheel.wheelValue, 64);
    EXPECT_EQ (wheel.wheelFrame, 17);

    wheel.setValue (200, true);     // clamped: 127, frame 34
    wheel.setValue (127, true);     // the same value again: nothing
    wheel.setValue (0, false);      // from the synthesizer: shown, not sent
    EXPECT_EQ (wheel.wheelFrame, 0);
    wheel.setValue (10, true);

    // Only two bends are expected, the clamped 127 and then 10, each sent as value * 128, so 127 *
    // 128 = 16256.
    const auto sent = waitForWheelMessages (*synth.out, 2);
    EXPECT_EQ (sent, (Sent { { 3, 'p', 127 * 128 }, { 3, 'p', 10 * 128 } }));
}

TEST (WheelCnt, PitchWheelSpringsBackToTheCentreOnRelease)
{
    FakeSynthLink synth;
    WheelCnt wheel (*synth.link, 64, true);
    // The pointer is given as y on a wheel 112 pixels tall and 24 wide.
    wheel.setBounds (0, 0, 24, 112);

    // Each release returns the wheel to 64 and sends 64 * 128 = 8192 only when it was somewhere
    // else; this first press and release send nothing.
    wheel.pressAt (60.0f);
    wheel.release();                 // already at the centre: nothing
    wheel.pressAt (60.0f);
    wheel.dragTo (50.0f);            // up 10 pixels: 74
    wheel.dragTo (50.4f);            // less than a pixel: the same value
    wheel.dragTo (500.0f);           // far down: 0
    wheel.release();                 // back to 64, bend 8192

    const auto sent = waitForWheelMessages (*synth.out, 3);
    // With no base channel set, the bends go out on channel 1.
    EXPECT_EQ (sent, (Sent { { 1, 'p', 74 * 128 }, { 1, 'p', 0 }, { 1, 'p', 8192 } }));
}

TEST (WheelCnt, ModulationWheelUsesTheKeyboardChannelOrElseTheBaseChannel)
{
    FakeSynthLink synth;
    auto& link = *synth.link;
    link.setBaseChannel (2);
    WheelCnt wheel (link, 0, false);
    // The thru buffer is emptied first, so thruControllers sees only the moves below.
    link.clearThruBuffer();

    link.keyboardChannel = 0;        // "Global"
    // Each wheel event moves the modulation value by one: 0 to 1, 1 to 2, then back to 1.
    wheel.wheelMoved (1.0f);
    wheel.wheelMoved (1.0f);
    // A keyboard channel other than 0 replaces the base channel.
    link.keyboardChannel = 9;
    wheel.wheelMoved (-1.0f);
    wheel.release();                 // the modulation wheel stays

    const Sent expected { { 2, 'c', 1 }, { 2, 'c', 2 }, { 9, 'c', 1 } };
    EXPECT_EQ (waitForWheelMessages (*synth.out, 3), expected);
    // The same controllers, on the same channels, go both to the synthesizer output and into the
    // host thru buffer.
    EXPECT_EQ (thruControllers (link), expected);
    EXPECT_EQ ((int) wheel.wheelValue, 1);
}

TEST (WheelCnt, AtItsLimitsTheWheelSendsNothing)
{
    FakeSynthLink synth;
    WheelCnt wheel (*synth.link, 0, false);
    // From 0 a step down has no room and sends nothing. setValue with true sends 127, the step up
    // at the limit is dropped, and the step down sends 126.
    wheel.wheelMoved (-1.0f);        // below 0: nothing
    wheel.setValue (127, true);
    wheel.wheelMoved (1.0f);         // above 127: nothing
    wheel.wheelMoved (-1.0f);

    EXPECT_EQ (waitForWheelMessages (*synth.out, 2), (Sent { { 1, 'c', 127 }, { 1, 'c', 126 } }));
}

TEST (WheelCnt, ScaleAppliesToTheStoredBounds)
{
    FakeSynthLink synth;
    WheelCnt wheel (*synth.link, 64, true);
    wheel.wheelBounds = { 140.0f, 45.0f, 24.0f, 112.0f };
    // setScale multiplies wheelBounds and truncates: 45 * 1.5 = 67.5 becomes 67, 24 * 1.5 = 36 and
    // 112 * 1.5 = 168.
    wheel.setScale (1.5f);
    EXPECT_EQ (wheel.getBounds(), juce::Rectangle<int> (210, 67, 36, 168));
}

//==============================================================================
TEST (RateSlider, ArrowsRepeatEvery100msAndStopAtTheLimits)
{
    RateSlider slider;
    // A fresh slider is 200 by 18 at the origin. setValue reports, so the probe is flushed before
    // the arrow test.
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 200, 18));
    BroadcastProbe probe (slider);
    slider.setValue (998.0f);
    probe.flush();

    // x 190 is in the right arrow zone past 182; the press starts the repeat timer without
    // stepping.
    slider.pressAt (190.0f);
    EXPECT_TRUE (slider.rightHeld);
    EXPECT_TRUE (slider.isRepeating());
    EXPECT_FLOAT_EQ (slider.sliderValue, 998.0f) << "the first step comes with the timer";

    // Held at 1000 it keeps reporting 1000.
    for (const float expected : { 999.0f, 1000.0f, 1000.0f, 1000.0f })
    {
        // Each tick adds one and reports, even when the value is already clamped at 1000.
        slider.fireRepeat();
        EXPECT_EQ (probe.flush(), 1);
        EXPECT_FLOAT_EQ (slider.sliderValue, expected);
    }

    // Release stops the timer and clears the held flag.
    slider.release();
    EXPECT_FALSE (slider.isRepeating());
    EXPECT_FALSE (slider.rightHeld);

    slider.setValue (1.0f);
    // x 17 is in the left arrow zone before 18; two ticks from 1 go to 0 and then stay at 0.
    slider.pressAt (17.0f);
    EXPECT_TRUE (slider.leftHeld);
    slider.fireRepeat();
    slider.fireRepeat();
    EXPECT_FLOAT_EQ (slider.sliderValue, 0.0f);
    slider.release();
}

TEST (RateSlider, DragMapsTheTrackTo0To1000)
{
    RateSlider slider;
    BroadcastProbe probe (slider);

    // A press on the track starts a drag without reporting.
    slider.pressAt (100.0f);
    EXPECT_TRUE (slider.dragging);
    EXPECT_FALSE (slider.isRepeating());
    EXPECT_EQ (probe.flush(), 0) << "a press on the track changes nothing";

    // The track runs from 18 to 182, 164 pixels, and maps to 0..1000 as a whole value: 100 gives
    // 82 / 164 * 1000 = 500, 19 gives 6.1 and is expected as 6, and positions outside clamp.
    const struct { float x, value; } drags[] = {
        { 182.0f, 1000.0f }, { 18.0f, 0.0f }, { 10.0f, 0.0f }, { 100.0f, 500.0f }, { 300.0f, 1000.0f }, { 19.0f, 6.0f },
    };
    for (const auto& d : drags)
    {
        slider.dragTo (d.x);
        EXPECT_FLOAT_EQ (slider.sliderValue, d.value) << d.x;
        EXPECT_EQ (probe.flush(), 1);
    }

    // Both arrow zones end at the track: 18 and 182 are still the track.
    for (const float x : { 18.0f, 182.0f })
    {
        slider.pressAt (x);
        EXPECT_TRUE (slider.dragging) << x;
        EXPECT_FALSE (slider.isRepeating()) << x;
    }
    // 183 is just past the track, so it holds the right arrow; release stops the timer that press
    // started.
    slider.pressAt (183.0f);
    EXPECT_TRUE (slider.rightHeld);
    slider.release();
}

TEST (RateSlider, SetValueClampsAndAlwaysReports)
{
    RateSlider slider;
    BroadcastProbe probe (slider);

    // Every call reports, including 0 twice and values clamped from outside 0..1000; a value in
    // between keeps its fraction, like 250.5.
    const struct { float in, out; } cases[] = { { -5.0f, 0.0f }, { 0.0f, 0.0f }, { 250.5f, 250.5f }, { 1000.0f, 1000.0f }, { 5000.0f, 1000.0f } };
    for (const auto& c : cases)
    {
        slider.setValue (c.in);
        EXPECT_FLOAT_EQ (slider.sliderValue, c.out);
        EXPECT_EQ (probe.flush(), 1);
    }
}

//==============================================================================
TEST (ProgBar, ProgressIsClampedAndFillsThreePixelsPerStep)
{
    // The box covers the given size, and its track is placed at bx = (1148 - 400) / 2 = 374 and by
    // = (854 - 40) / 2 = 407, 384 wide.
    ProgBar bar (1148, 854);
    const int bx = (1148 - 400) / 2, by = (854 - 40) / 2;
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, 1148, 854));
    EXPECT_EQ (bar.getTrackButton().getBounds(), juce::Rectangle<int> (bx, by, 384, 24));
    EXPECT_EQ (bar.getCancelButton().getBounds(), juce::Rectangle<int> (bx + 319, by + 40, 60, 24));
    EXPECT_EQ (bar.getCancelButton().buttonId, 999);
    EXPECT_EQ (bar.getLabel().getText(), "-");

    // Progress is clamped to 0..127 and the fill is three pixels per step, so 127 gives 381 of the
    // 384-pixel track. The label shows the text as given, unclamped numbers included.
    const struct { int in, value; } cases[] = { { -5, 0 }, { 0, 0 }, { 64, 64 }, { 127, 127 }, { 200, 127 } };
    for (const auto& c : cases)
    {
        bar.setProgress (c.in, "Bank A: " + juce::String (c.in));
        EXPECT_EQ (bar.getValue(), c.value);
        EXPECT_EQ (bar.getFillButton().getBounds(), juce::Rectangle<int> (bx, by, c.value * 3, 24));
        EXPECT_EQ (bar.getLabel().getText(), "Bank A: " + juce::String (c.in));
    }
}

TEST (ProgBar, CancelReportsThroughItsButton)
{
    ProgBar bar (600, 300);
    BroadcastProbe probe (bar.getCancelButton());
    // Press and release go to the cancel button's child, and the outer button then broadcasts
    // once.
    juce::Component* child = bar.getCancelButton().getChildButton();
    child->mouseDown (syntheticMouseEvent (*child, { 20.0f, 10.0f }));
    child->mouseUp (syntheticMouseEvent (*child, { 20.0f, 10.0f }));
    EXPECT_EQ (probe.flush(), 1);
}

//==============================================================================
TEST (RenameCnt, TheEditorTakesAtMost16Characters)
{
    // The box sits at the given position, 188 by 43, with cancel at its left edge and OK at its
    // right: 188 - 50 = 138.
    RenameCnt box (30, 40, "Soft Init");
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (30, 40, 188, 43));
    EXPECT_EQ (box.getOkButton().buttonId, 1111);
    EXPECT_EQ (box.getCancelButton().buttonId, 1113);
    EXPECT_EQ (box.getOkButton().getBounds(), juce::Rectangle<int> (138, 26, 50, 18));
    EXPECT_EQ (box.getCancelButton().getBounds(), juce::Rectangle<int> (0, 26, 50, 18));

    auto& editor = box.getEditor();
    EXPECT_EQ (editor.getText(), "Soft Init");
    EXPECT_FALSE (editor.isMultiLine());

    editor.setText ("");
    // Sixteen characters fill the editor; a seventeenth is refused, and a longer insert is cut to
    // its first sixteen.
    editor.insertTextAtCaret ("0123456789ABCDEF");
    EXPECT_EQ (editor.getText(), "0123456789ABCDEF");
    editor.insertTextAtCaret ("G");
    EXPECT_EQ (editor.getText(), "0123456789ABCDEF") << "a 17th character is refused";

    editor.setText ("");
    editor.insertTextAtCaret ("A name far longer than sixteen");
    EXPECT_EQ (editor.getText(), "A name far longe");

    // Any character is allowed.
    editor.setText ("");
    editor.insertTextAtCaret ("~!@#$%^&*()_+");
    EXPECT_EQ (editor.getText(), "~!@#$%^&*()_+");
}

//==============================================================================
TEST (WheelsAndBoxes, Screenshots)
{
    FakeSynthLink synth;

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto suffix = "_scale" + juce::String ((int) scale);

        struct Wheels : juce::Component
        {
            // Places both wheels by their wheelBounds and scales them; the modulation wheel is set
            // to 96 with false, so it is shown without sending anything.
            Wheels (MidiCntrState& link, float s) : pitch (link, 64, true), mod (link, 0, false)
            {
                pitch.wheelBounds = { 10.0f, 10.0f, 24.0f, 112.0f };
                mod.wheelBounds = { 60.0f, 10.0f, 24.0f, 112.0f };
                pitch.setScale (s);
                mod.setScale (s);
                mod.setValue (96, false);
                addAndMakeVisible (pitch);
                addAndMakeVisible (mod);
                setSize ((int) (94 * s), (int) (132 * s));
            }
            void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xFF1C1F23u)); }
            WheelCnt pitch, mod;
        } wheels (*synth.link, scale);
        EXPECT_TRUE (Screenshots::save (wheels, "wheels_pitch64_mod96" + suffix));

        RateSlider slider;
        slider.setValue (250.0f);
        EXPECT_TRUE (Screenshots::save (slider, "rate_slider_250" + suffix, scale));
        // Pressing the right arrow starts the repeat timer, so the slider is released after the
        // image is saved.
        slider.pressAt (190.0f);
        EXPECT_TRUE (Screenshots::save (slider, "rate_slider_right_held" + suffix, scale));
        slider.release();

        RenameCnt rename (0, 0, "Warm Pad 01");
        DarkBackdrop renamePage (rename);
        EXPECT_TRUE (Screenshots::save (renamePage, "rename_box" + suffix, scale));
    }

    // The progress box over a page, half way.
    struct Page : juce::Component
    {
        // The progress box covers the whole 600 by 240 page and stands at 64 of 127, half way.
        Page() : bar (600, 240)
        {
            setSize (600, 240);
            bar.setProgress (64, "A: 64");
            addAndMakeVisible (bar);
        }
        void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xFF2A2E34u)); }
        ProgBar bar;
    } page;
    EXPECT_TRUE (Screenshots::save (page, "progress_half_scale1", 1.0f));
    EXPECT_TRUE (Screenshots::save (page, "progress_half_scale2", 2.0f));
}
