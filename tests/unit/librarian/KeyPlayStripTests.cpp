/*
 * Tests how KeyPlayStrip turns computer-key presses into MIDI notes on a synth link. AuditionRig
 * connects the strip to a fake link that records outgoing messages, and replaces the strip's
 * keyboard polling with a set of held codes the test controls. press adds a code and calls
 * keyPressed; release removes codes and then calls keyStateChanged, where the strip must notice
 * released keys and send their note offs. The tests cover the letter-to-note map, octave and
 * velocity limits, the space bar's all-off, cleanup on focus loss, hiding and destruction, and
 * mouse forwarding.
 */
#include <gtest/gtest.h>

#include "librarian/KeyPlayStrip.h"
#include "support/FakeSynthLink.h"

#include <set>
#include <string>
#include <vector>

namespace
{
// A strip on a synth link whose output is a fake device, with a keyboard whose
// keys the test holds down and lets go.
struct AuditionRig
{
    // Base channel 1 matches the "Chn: 1" in the play status.
    AuditionRig()
    {
        synth.link->setBaseChannel (1);
        // The strip asks this set, not the real keyboard, whether a key is still held.
        strip.isKeyDown = [this] (int code) { return down.count (code) > 0; };
    }

    // Presses a key as JUCE reports it (upper-case letter codes, as on most
    // platforms, unless the test passes lower case).
    bool press (int code)
    {
        down.insert (code);
        return strip.keyPressed (juce::KeyPress (code));
    }

    void release (std::initializer_list<int> codes)
    {
        // Codes leave the set before keyStateChanged runs, so the strip sees them as up when it
        // checks.
        for (auto c : codes)
            down.erase (c);

        strip.keyStateChanged (false);
    }

    // Note messages that left, as "on 36 100" / "off 36".
    std::vector<std::string> notes() const
    {
        std::vector<std::string> result;

        // Only note on and note off messages are listed, in the order they were sent; anything
        // else the link sent is left out.
        for (const auto& r : synth.out->getRecorded())
        {
            const auto& m = r.message;

            if (m.isNoteOn())
                result.push_back ("on " + std::to_string (m.getNoteNumber()) + " " + std::to_string (m.getVelocity()));
            else if (m.isNoteOff())
                result.push_back ("off " + std::to_string (m.getNoteNumber()));
        }

        return result;
    }

    // Members are built in this order, so the link exists before the strip that takes it. On
    // destruction the strip goes first and can still send note offs through the link.
    FakeSynthLink synth;
    KeyPlayStrip strip { *synth.link };
    std::set<int> down;
};

using Notes = std::vector<std::string>;
}

// Each letter in "zsxdcvgbhnjm" gives offsets 0 to 11, and subtracting 32 gives the same letter in
// upper case. Any other code, including 'z' plus 0x10000, gives -1.
TEST (KeyPlayStrip, LettersMapToOneOctaveInEitherCase)
{
    const char* keys = "zsxdcvgbhnjm";

    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (KeyPlayStrip::noteKeyOffset (keys[i]), i);
        EXPECT_EQ (KeyPlayStrip::noteKeyOffset (keys[i] - 32), i);
    }

    for (int code : std::initializer_list<int> { 'a', 'O', 'p', '1', ' ', 0x10000 + 'z' })
        EXPECT_EQ (KeyPlayStrip::noteKeyOffset (code), -1) << code;
}

// At the starting octave, 'Z' plays note 36, shown as C3. Key repeat and the lower-case code of
// the same key add no second note on, and one note off follows once both are up.
TEST (KeyPlayStrip, AHeldKeySendsOneNoteOnAndItsReleaseOneNoteOff)
{
    AuditionRig rig;

    EXPECT_TRUE (rig.press ('Z'));
    EXPECT_EQ (rig.strip.getStatus(), "Play Chn: 1 Key: C3 Vel: 100");
    EXPECT_TRUE (rig.press ('Z'));   // key repeat
    EXPECT_TRUE (rig.press ('z'));
    rig.release ({ 'Z', 'z' });

    EXPECT_EQ (rig.notes(), (Notes { "on 36 100", "off 36" }));

    // The status goes when its timer fires.
    rig.strip.timerCallback();
    EXPECT_EQ (rig.strip.getStatus(), "");
}

// From base 36, Z, X and M play 36, 38 and 47. One keyStateChanged after two keys go up sends both
// offs, while M stays held.
TEST (KeyPlayStrip, KeysReleasedTogetherAllSendTheirNoteOffs)
{
    AuditionRig rig;
    rig.press ('Z');
    rig.press ('X');
    rig.press ('M');
    rig.release ({ 'Z', 'X' });

    EXPECT_EQ (rig.notes(), (Notes { "on 36 100", "on 38 100", "on 47 100", "off 36", "off 38" }));
    EXPECT_TRUE (rig.strip.isHeld (47));
    EXPECT_FALSE (rig.strip.isHeld (36));
}

// 'C' plays 40. 'P' raises the base by 12 to 48, shown as "Octave 2", and releases 40 first. The
// repeat of 'C' then plays 52.
TEST (KeyPlayStrip, OctaveChangeWhileHoldingReleasesTheOldNote)
{
    AuditionRig rig;
    rig.press ('C');
    rig.press ('P');
    EXPECT_EQ (rig.strip.getStatus(), "Octave 2");
    // The key repeats at the new octave; letting go releases that note only.
    rig.press ('C');
    rig.release ({ 'C' });

    EXPECT_EQ (rig.notes(), (Notes { "on 40 100", "off 40", "on 52 100", "off 52" }));
}

// The base starts at 36 and moves 12 per press, stopping at 120 going up and at 0 going down.
// Velocity stops at 0 and 125. Changing either sends no notes.
TEST (KeyPlayStrip, OctaveAndVelocityStopAtTheirEnds)
{
    AuditionRig rig;

    for (int i = 0; i < 10; ++i)
        rig.press ('P');

    EXPECT_EQ (rig.strip.getBaseNote(), 120);
    EXPECT_EQ (rig.strip.getStatus(), "Octave 8");

    for (int i = 0; i < 12; ++i)
        rig.press ('O');

    EXPECT_EQ (rig.strip.getBaseNote(), 0);
    EXPECT_EQ (rig.strip.getStatus(), "Octave -2");

    for (int i = 0; i < 30; ++i)
        rig.press ('U');

    EXPECT_EQ (rig.strip.getVelocity(), 0);
    EXPECT_EQ (rig.strip.getStatus(), "Note Velocity: 0");

    for (int i = 0; i < 30; ++i)
        rig.press ('I');

    EXPECT_EQ (rig.strip.getVelocity(), 125);
    EXPECT_EQ (rig.strip.getStatus(), "Note Velocity: 125");
    EXPECT_TRUE (rig.notes().empty());
}

// Seven raises take the base from 36 to exactly 120. G plays 126, but H would be 128, so it only
// shows in the status and sends nothing.
TEST (KeyPlayStrip, NotesAboveTheRangeAreNamedButNotPlayed)
{
    AuditionRig rig;

    for (int i = 0; i < 7; ++i)
        rig.press ('P');

    ASSERT_EQ (rig.strip.getBaseNote(), 120);
    rig.press ('G');
    rig.press ('H');
    EXPECT_EQ (rig.strip.getStatus(), "Play Chn: 1 Key: G#10 Vel: 100");
    rig.release ({ 'G', 'H' });

    EXPECT_EQ (rig.notes(), (Notes { "on 126 100", "off 126" }));
}

// Space sends an off for every note from 0 to 127 in order, and the held note is no longer held.
// clearSent first ensures only those offs are counted.
TEST (KeyPlayStrip, SpaceSilencesAllNotesAndOtherKeysAreSortedAsBefore)
{
    AuditionRig rig;
    rig.press ('V');
    rig.synth.clearSent();

    EXPECT_TRUE (rig.press (' '));
    EXPECT_EQ (rig.strip.getStatus(), "All Notes OFF");

    const auto sent = rig.notes();
    ASSERT_EQ (sent.size(), 128u);

    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (sent[(size_t) n], "off " + std::to_string (n));

    EXPECT_FALSE (rig.strip.isHeld (41));

    // Digits, arrows, F5 and F6 are swallowed; other keys pass on.
    for (int code : std::initializer_list<int> { '0', '7', juce::KeyPress::upKey, juce::KeyPress::leftKey, juce::KeyPress::F5Key, juce::KeyPress::F6Key })
        EXPECT_TRUE (rig.strip.keyPressed (juce::KeyPress (code))) << code;

    for (int code : std::initializer_list<int> { 'A', 'Q', juce::KeyPress::F1Key, juce::KeyPress::returnKey })
        EXPECT_FALSE (rig.strip.keyPressed (juce::KeyPress (code))) << code;
}

// Each of focus loss, hiding and destruction must send the off for a note still held. The strip is
// shown inside a visible window first, so that hiding it is a real change.
TEST (KeyPlayStrip, FocusLossHidingAndDestructionLeaveNoNoteSounding)
{
    AuditionRig rig;

    rig.press ('Z');
    rig.strip.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (rig.notes(), (Notes { "on 36 100", "off 36" }));

    rig.synth.clearSent();
    juce::Component window;
    window.addAndMakeVisible (rig.strip);
    window.setVisible (true);
    rig.press ('S');
    rig.strip.setVisible (false);
    EXPECT_EQ (rig.notes(), (Notes { "on 37 100", "off 37" }));
    window.removeChildComponent (&rig.strip);

    rig.synth.clearSent();
    {
        KeyPlayStrip other (*rig.synth.link);
        // The key never reads as released, so only destruction can send the off for 47.
        other.isKeyDown = [] (int) { return true; };
        other.keyPressed (juce::KeyPress ('M'));
    }
    EXPECT_EQ (rig.notes(), (Notes { "on 47 100", "off 47" }));
}

// Mover logs what the strip forwards. It is added twice, yet each event is logged once. With the
// strip's bounds at (100, 4), a press at (5, 6) arrives as (105, 10).
TEST (KeyPlayStrip, MousePassesOnInTheParentsCoordinates)
{
    struct Mover : KeyPlayListener
    {
        void keyPlayMouseDown (int x, int y) override { log.push_back ("down " + std::to_string (x) + "," + std::to_string (y)); }
        void keyPlayMouseUp (int x, int y) override   { log.push_back ("up " + std::to_string (x) + "," + std::to_string (y)); }
        void keyPlayMouseDrag (int x, int y) override { log.push_back ("drag " + std::to_string (x) + "," + std::to_string (y)); }
        std::vector<std::string> log;
    };

    AuditionRig rig;
    Mover mover;
    rig.strip.addListener (&mover);
    rig.strip.addListener (&mover);
    rig.strip.setBounds (100, 4, 200, 20);

    rig.strip.pressAt (5, 6);
    rig.strip.dragAt (15, 7);
    rig.strip.releaseAt (15, 7);

    EXPECT_EQ (mover.log, (std::vector<std::string> { "down 105,10", "drag 115,11", "up 115,11" }));
}
