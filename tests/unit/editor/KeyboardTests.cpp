/*
 * Tests the on-screen keyboard: the PianoPad's key layout, hit testing, velocity and note maths,
 * checked through a fake synth link whose output records every message, and the KeyBrd strip
 * around the pad, built on a real processor over a fake MIDI backend. The Keyboard fixture gives
 * each test a fresh pad and reads the recorded traffic back as (on, channel, note, velocity) rows.
 * KeyboardStrip writes a ports file naming the fake output before the processor is constructed,
 * then builds the strip from the processor's MidiCntrState. Many of the tests check that every
 * note-on is matched by a note-off for the same note and channel, whether the key is released,
 * glided off, hidden or destroyed.
 */
#include <gtest/gtest.h>

#include "support/FakeSynthLink.h"
#include "support/Screenshots.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/keyboard/PianoPad.h"
#include "widgets/VyrEventCode.h"

#include <array>
#include <vector>

namespace
{
// (on/off, channel, note, velocity) of every note message handed to the fake output.
using NoteMsg = std::array<int, 4>;

struct Keyboard : ::testing::Test
{
    FakeSynthLink synth;
    MidiCntrState& link = *synth.link;
    // Held in a unique_ptr so that a test can destroy the pad while keys are still held and then
    // inspect what it sent.
    std::unique_ptr<PianoPad> pad = std::make_unique<PianoPad> (link);

    // Member initialisers run before this body, so anything sent while the pad was being built is
    // cleared and not counted.
    Keyboard() { synth.clearSent(); }

    std::vector<NoteMsg> notes() const
    {
        std::vector<NoteMsg> result;

        for (const auto& r : synth.out->getRecorded())
        {
            const auto& m = r.message;
            // JUCE's isNoteOn() is false for a note-on with velocity 0, and isNoteOff() treats
            // that message as an off, so such messages land in the off rows. Off rows always store
            // velocity 0, so expectations write 0 for them.
            if (m.isNoteOn())
                result.push_back ({ 1, m.getChannel(), m.getNoteNumber(), m.getVelocity() });
            else if (m.isNoteOff())
                result.push_back ({ 0, m.getChannel(), m.getNoteNumber(), 0 });
        }

        return result;
    }

    // The middle of key k's own zone in the lower (white) or upper (black) zone.
    juce::Point<float> centreOf (int k)
    {
        auto& key = pad->getKey (k);
        // y 50 lies in the upper zone, where black keys are hit, and y 130 in the lower zone,
        // where white keys are hit. The hit-test cases at scale 1 confirm this split.
        return key.getBounds().toFloat().getCentre().withY (key.isBlack ? 50.0f : 130.0f);
    }
};
}

TEST (KeyboardMaths, VelocityFollowsThePressOnlyBelowSix)
{
    struct Case { int setting; bool black; float y; int velocity; };
    // A setting of 6 or more is returned unchanged whatever the y. With setting 5, a white key
    // gives 5 at y 0 and at y 52, 125 at y 151 and 127 at y 152, and returns -1 at y 153. A black
    // key goes from 5 at y 0 to 63 at y 50 and holds 127 from y 100 on.
    const Case cases[] = {
        { 100, false, 0.0f, 100 }, { 100, true, 99.0f, 100 }, { 6, false, 140.0f, 6 }, { 127, false, 10.0f, 127 },
        { 5, false, 0.0f, 5 },     { 5, false, 52.0f, 5 },    { 5, false, 151.0f, 125 }, { 5, false, 152.0f, 127 },
        { 5, false, 153.0f, -1 },  { 5, true, 0.0f, 5 },      { 5, true, 50.0f, 63 },    { 5, true, 100.0f, 127 },
        { 5, true, 101.0f, 127 },  { 0, false, 100.0f, 60 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PianoKey::velocityFor (c.setting, c.black, c.y), c.velocity)
            << "setting " << c.setting << " black " << c.black << " y " << c.y;
}

TEST_F (Keyboard, HitTestAtScaleOneAndTwo)
{
    struct Case { float scale; float x; float y; int key; };
    // At scale 1 the upper zone keeps key 1 up to x 32.5 and gives key 2 from x 33. In the lower
    // zone, x 20 falls to white key 0 and x 30 to key 2. x -1 still hits key 0 in the upper zone
    // but nothing in the lower one. At scale 2 the edge between keys 1 and 2 is between x 65 and x
    // 66.
    const Case cases[] = {
        { 1.0f, 5.0f, 120.0f, 0 },   { 1.0f, 20.0f, 50.0f, 1 },  { 1.0f, 31.5f, 50.0f, 1 },
        { 1.0f, 32.5f, 50.0f, 1 },   { 1.0f, 33.0f, 50.0f, 2 },  { 1.0f, 20.0f, 120.0f, 0 },
        { 1.0f, 30.0f, 120.0f, 2 },  { 1.0f, 95.0f, 50.0f, 6 },  { 1.0f, 874.0f, 50.0f, 59 },
        { 1.0f, 874.0f, 140.0f, 59 }, { 1.0f, 876.0f, 50.0f, -1 }, { 1.0f, 900.0f, 140.0f, -1 },
        { 1.0f, -1.0f, 120.0f, -1 }, { 1.0f, -1.0f, 50.0f, 0 },  { 1.0f, 175.0f, 120.0f, 12 },
        { 2.0f, 40.0f, 100.0f, 1 },  { 2.0f, 40.0f, 200.0f, 0 }, { 2.0f, 65.0f, 100.0f, 1 },
        { 2.0f, 66.0f, 100.0f, 2 },  { 2.0f, 1749.0f, 290.0f, 59 },
    };

    for (const auto& c : cases)
    {
        // The same pad is laid out again for each case, so each case's result depends only on its
        // own scale.
        pad->layoutKeys (c.scale);
        EXPECT_EQ (pad->getOverlay().keyAt (c.x, c.y), c.key) << "scale " << c.scale << " at " << c.x << ", " << c.y;
    }
}

TEST_F (Keyboard, LayoutPlacesThePadAndKeysByScale)
{
    pad->layoutKeys (2.0f);
    EXPECT_EQ (pad->getBounds(), juce::Rectangle<int> (500, 40, 38 * 50, 302));
    EXPECT_EQ (pad->getKey (0).getBounds(), juce::Rectangle<int> (0, 0, 50, 304));
    EXPECT_EQ (pad->getKey (1).getBounds(), juce::Rectangle<int> (30, 0, 32, 200));
    EXPECT_EQ (pad->getKey (13).getBounds(), juce::Rectangle<int> (380, 0, 32, 200));
    EXPECT_EQ (pad->getKey (59).getRight(), 35 * 50);
    // 66 is the same x at which the scale-2 hit test first returns key 2.
    EXPECT_EQ (pad->getKey (2).hitLeft, 30 + 32 + 4);
}

TEST_F (Keyboard, KeysPlayTheirNoteAtTheOctaveAndNothingAboveMidiRange)
{
    link.keyboardOctave = 2;
    link.setBaseChannel (3);

    struct Case { int octave; int key; bool plays; int note; };
    // The note is octave * 12 + key. 2 * 12 + 0 = 24 and 2 * 12 + 59 = 83; 6 * 12 + 55 = 127 still
    // plays. 6 * 12 + 56 = 128 and -1 * 12 + 5 = -7 leave the key unpressed and send nothing.
    const Case cases[] = {
        { 2, 0, true, 24 }, { 2, 59, true, 83 }, { 0, 0, true, 0 }, { 6, 55, true, 127 },
        { 6, 56, false, 0 }, { 6, 59, false, 0 }, { -1, 5, false, 0 },
    };

    for (const auto& c : cases)
    {
        synth.clearSent();
        link.keyboardOctave = c.octave;
        auto& key = pad->getKey (c.key);
        key.press (10.0f);
        EXPECT_EQ (key.pressed, c.plays);
        key.release();

        // Both messages go out on channel 3, the base channel set above, and the note-on carries
        // velocity 100.
        const auto expected = c.plays ? std::vector<NoteMsg> { { 1, 3, c.note, 100 }, { 0, 3, c.note, 0 } }
                                      : std::vector<NoteMsg> {};
        EXPECT_EQ (notes(), expected) << "octave " << c.octave << " key " << c.key;
    }
}

TEST_F (Keyboard, AGlideReleasesTheOldKeyThenPressesTheNewOne)
{
    auto& overlay = pad->getOverlay();
    const auto c = centreOf (0), d = centreOf (2);

    overlay.press (c.x, c.y);
    overlay.drag (c.x + 2.0f, c.y);
    EXPECT_EQ (notes().size(), 1u);
    overlay.drag (d.x, d.y);
    // With the fixture's defaults, key 0 plays note 24 on channel 1. The drag onto key 2 has so
    // far produced only the note-off of 24. The note-on of 26 is first seen after the next drag
    // and the release, so it always comes after that note-off.
    EXPECT_EQ (notes(), (std::vector<NoteMsg> { { 1, 1, 24, 100 }, { 0, 1, 24, 0 } }));
    overlay.drag (d.x + 1.0f, d.y);
    overlay.releaseAll();

    EXPECT_EQ (notes(), (std::vector<NoteMsg> { { 1, 1, 24, 100 }, { 0, 1, 24, 0 }, { 1, 1, 26, 100 }, { 0, 1, 26, 0 } }));
    EXPECT_EQ (pad->countPressed(), 0);
}

// A key sends the note-off of the note it started, on the channel it started it on,
// even when the octave and the synthesizer's channel change while it is held.
TEST_F (Keyboard, NoStuckNoteWhenOctaveOrChannelChangeWhileHeld)
{
    auto& overlay = pad->getOverlay();
    const auto e = centreOf (4);

    overlay.press (e.x, e.y);
    link.keyboardOctave = 5;
    link.setBaseChannel (9);
    overlay.releaseAll();

    overlay.press (e.x, e.y);
    link.keyboardOctave = 0;
    overlay.releaseAll();

    // First hold: key 4 at the default octave is note 28 on channel 1, and it is released as 28 on
    // channel 1 despite octave 5 and channel 9. Second hold: 5 * 12 + 4 = 64 on channel 9, still
    // released as 64 after the octave drops to 0.
    EXPECT_EQ (notes(), (std::vector<NoteMsg> { { 1, 1, 28, 100 }, { 0, 1, 28, 0 }, { 1, 9, 64, 100 }, { 0, 9, 64, 0 } }));
}

TEST_F (Keyboard, DeletingThePadReleasesEveryHeldNote)
{
    auto& overlay = pad->getOverlay();
    const auto g = centreOf (7);
    overlay.press (g.x, g.y);
    // Pressed directly rather than through the overlay, so two keys are held at once as if by two
    // pointers.
    pad->getKey (30).press (5.0f);   // a second key held (another pointer)
    EXPECT_EQ (pad->countPressed(), 2);

    // Destroying the pad with both keys down must send one note-off for each held note.
    pad.reset();

    int ons = 0, offs = 0;
    for (const auto& n : notes())
        (n[0] == 1 ? ons : offs) += 1;

    EXPECT_EQ (ons, 2);
    EXPECT_EQ (offs, 2);
}

TEST_F (Keyboard, PadScreenshots)
{
    pad->getKey (0).press (10.0f);
    pad->getKey (13).press (10.0f);
    pad->getKey (0).timerCallback();
    pad->getKey (13).timerCallback();
    EXPECT_TRUE (Screenshots::save (*pad, "keyboard_pad_scale1"));
    pad->layoutKeys (2.0f);
    EXPECT_TRUE (Screenshots::save (*pad, "keyboard_pad_scale2"));
    // Releases both held keys before the fixture is destroyed.
    pad->releaseAll();
}

//==============================================================================
namespace
{
struct KeyboardStrip : ::testing::Test
{
    // Declared first so that, in reverse destruction order, the strip and then the processor go
    // away while the fake backend and its output still exist.
    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiOutput> out = fake.backend->addOutput ("Tetra Out");
    std::unique_ptr<QuorinAudioProcessor> processor;
    std::unique_ptr<KeyBrd> strip;

    KeyboardStrip()
    {
        writePortsFileNamed ("NONE", "Tetra Out");
        processor = std::make_unique<QuorinAudioProcessor>();
        strip = std::make_unique<KeyBrd> (processor->getMidiCntrState());
        // Drops whatever the processor and strip sent while being built, so counts start at zero.
        out->clearRecorded();
    }

    MidiCntrState& link() { return processor->getMidiCntrState(); }

    int count (bool on) const
    {
        int n = 0;
        for (const auto& r : out->getRecorded())
            n += (on ? r.message.isNoteOn() : r.message.isNoteOff()) ? 1 : 0;
        return n;
    }
};
}

TEST (KeyboardStripMaths, HeaderDragLimitsAndSnapPositions)
{
    struct Snap { float scale; int top; int settled; };
    // At scale 1, tops from 597 to 682 settle collapsed at 682, tops from 445 to 596 settle open
    // at 530, and 444 or higher up stays where it is. At scale 2 the two snap positions are 1364
    // and 1060.
    const Snap snaps[] = {
        { 1.0f, 682, 682 }, { 1.0f, 600, 682 }, { 1.0f, 597, 682 }, { 1.0f, 596, 530 }, { 1.0f, 500, 530 },
        { 1.0f, 445, 530 }, { 1.0f, 444, 444 }, { 1.0f, 300, 300 }, { 1.0f, 23, 23 },
        { 2.0f, 1200, 1364 }, { 2.0f, 1000, 1060 }, { 2.0f, 600, 600 },
    };

    for (const auto& c : snaps)
        EXPECT_EQ (KeyBrd::snapTop (c.top, c.scale), c.settled) << "scale " << c.scale << " top " << c.top;

    struct Drag { int top; float pressY; float pointerY; float scale; int result; };
    // The new top is the top plus (pointerY - pressY), kept between a floor and the collapsed top.
    // 682 + (-100 - 10) = 572. 682 + 40 = 722 is held at 682. 100 - 210 = -110 is raised to 23.
    // 1364 - 405 = 959.
    const Drag drags[] = {
        { 682, 10.0f, -100.0f, 1.0f, 572 }, { 682, 10.0f, 50.0f, 1.0f, 682 }, { 100, 10.0f, -200.0f, 1.0f, 23 },
        { 1364, 5.0f, -400.0f, 2.0f, 959 }, { 1364, 5.0f, 30.0f, 2.0f, 1364 },
    };

    for (const auto& d : drags)
        EXPECT_EQ (KeyBrd::dragTop (d.top, d.pressY, d.pointerY, d.scale), d.result);
}

TEST (KeyboardStripMaths, ChannelMenuHasGlobalAndSixteenChannels)
{
    const auto items = KeyBrd::channelMenuItems();
    ASSERT_EQ (items.size(), 17);
    EXPECT_EQ (items.texts()[0], "Global");
    EXPECT_EQ (items.texts()[5], "Chn: 5");
    EXPECT_EQ (items.texts()[16], "Chn: 16");
    EXPECT_EQ (items.identifiers()[16], 17);

    // Identifiers run from 1 for "Global" to 17 for "Chn: 16", so a result r maps to channel r -
    // 1, where 0 means Global. A result of 0, 18 or a negative number gives -1.
    const std::pair<int, int> results[] = { { 0, -1 }, { 1, 0 }, { 6, 5 }, { 17, 16 }, { 18, -1 }, { -3, -1 } };
    for (const auto& [result, channel] : results)
        EXPECT_EQ (KeyBrd::channelFromMenuResult (result), channel) << result;
}

TEST_F (KeyboardStrip, BuildsFromTheSynthLinksKeyboardStateAndScales)
{
    // The strip starts collapsed at top 682, the collapsed position in the snap table; at scale 2
    // every figure doubles.
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 682, 1148, 172));
    EXPECT_EQ (strip->getVelocity().shownVelocity, 100);
    EXPECT_EQ (strip->getOctaves().windowStart, 24);
    EXPECT_EQ (strip->getPitchWheel().wheelValue, 64.0f);
    EXPECT_EQ (strip->getChannelSelector().valueText, "Global");

    strip->setScale (2.0f);
    EXPECT_EQ (strip->getBounds(), juce::Rectangle<int> (0, 1364, 2296, 344));
    EXPECT_EQ (strip->getPad().getBounds(), juce::Rectangle<int> (500, 40, 1900, 302));
    EXPECT_EQ (strip->getPitchWheel().getBounds(), juce::Rectangle<int> (280, 90, 48, 224));
    EXPECT_EQ (strip->getVelocity().getBounds(), juce::Rectangle<int> (54, 76, 140, 240));
}

TEST_F (KeyboardStrip, ChannelSelectorSetsTheModWheelsChannel)
{
    auto& selector = strip->getChannelSelector();
    selector.pendingValue = 5;
    selector.eventCode = VyrEventCode::valueChanged;
    // Called directly with the selector as the broadcaster, so the pending value 5 is applied
    // without a real menu.
    strip->changeListenerCallback (&selector);
    EXPECT_EQ (link().keyboardChannel.load(), 5);
    EXPECT_EQ (selector.valueText, "Chn: 5");

    // The modulation wheel now sends on channel 5; with "Global" on the base channel.
    strip->getModWheel().setValue (30, true);
    // Channel 0 is "Global": the next wheel message is expected on the link's base channel.
    strip->applyChannel (0);
    strip->getModWheel().setValue (31, true);

    std::vector<std::array<int, 3>> controllers;
    for (const auto& m : out->getSent())
        if (m.isController())
            controllers.push_back ({ m.getChannel(), m.getControllerNumber(), m.getControllerValue() });

    EXPECT_EQ (controllers, (std::vector<std::array<int, 3>> { { 5, 1, 30 }, { link().getBaseChannel(), 1, 31 } }));
}

// Hiding the strip, or closing the editor that owns it, ends every held note:
// exactly one note-off for each note-on.
TEST_F (KeyboardStrip, HidingOrDeletingTheStripLeavesNoStuckNote)
{
    strip->setVisible (true);
    auto& overlay = strip->getPad().getOverlay();
    overlay.press (10.0f, 130.0f);
    strip->getPad().getKey (40).press (20.0f);
    EXPECT_EQ (count (true), 2);

    strip->setVisible (false);
    EXPECT_EQ (count (false), 2);
    EXPECT_EQ (strip->getPad().countPressed(), 0);

    strip->setVisible (true);
    overlay.press (300.0f, 130.0f);
    link().keyboardOctave = 4;
    strip.reset();

    EXPECT_EQ (count (true), 3);
    EXPECT_EQ (count (false), 3);
    const auto recorded = out->getRecorded();
    EXPECT_TRUE (recorded.back().message.isNoteOff());
    // The last recorded message is the note-off for the note-on just before it. It is sent even
    // though the octave changed to 4 while the key was held.
    EXPECT_EQ (recorded.back().message.getNoteNumber(), recorded[recorded.size() - 2].message.getNoteNumber());
}

TEST_F (KeyboardStrip, HeaderDragOpensAndCollapsesTheStrip)
{
    juce::Component editor;
    editor.setSize (1148, 702);
    editor.addAndMakeVisible (*strip);

    strip->headerPress (8.0f);
    // The strip starts at 682, and a drag of 130 above the press point gives 682 - 130 = 552.
    strip->headerDrag (8.0f - 130.0f);          // top 552
    EXPECT_EQ (strip->getY(), 552);
    strip->headerRelease();                     // snaps open
    EXPECT_EQ (strip->getY(), 530);

    strip->headerPress (100.0f);                // below the header: no drag
    strip->headerDrag (-300.0f);
    EXPECT_EQ (strip->getY(), 530);
    strip->headerRelease();
    EXPECT_EQ (strip->getY(), 530);

    strip->headerPress (5.0f);
    // 530 + (60 - 5) = 585, inside the 445 to 596 band that snaps open. The next drag would reach
    // 725, which is held at 682.
    strip->headerDrag (60.0f);                  // top 585: still snaps open
    EXPECT_EQ (strip->getY(), 585);
    strip->headerDrag (200.0f);                 // no lower than collapsed
    strip->headerRelease();
    EXPECT_EQ (strip->getY(), 682);

    // Detaches the strip from the local editor before that editor goes out of scope; the fixture
    // still owns and destroys the strip.
    editor.removeChildComponent (strip.get());
}

TEST_F (KeyboardStrip, Screenshots)
{
    strip->setStatusText ("DSI:  TETRA ON-LINE");
    strip->getPad().getKey (16).press (20.0f);
    strip->getPad().getKey (16).timerCallback();
    strip->getModWheel().setValue (90, false);
    EXPECT_TRUE (Screenshots::save (*strip, "keyboard_strip_scale1"));
    strip->setScale (2.0f);
    EXPECT_TRUE (Screenshots::save (*strip, "keyboard_strip_scale2"));
    // Releases the held key so that no note stays held when the fixture is destroyed.
    strip->releaseAllNotes();
}
