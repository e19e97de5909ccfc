/*
 * Tests the small keyboard strips. MiniKeyboard maps notes to x positions in its keyboard picture
 * and back, OctaveKeyClass keeps a window start in whole octaves and writes the octave to a shared
 * MidiCntrState, ZoneKeyClass shades one side of a split note, and VelIndClass sets the shared
 * keyboard velocity. Shading is checked by painting a strip and comparing pixels with an unshaded
 * picture; screenshots are saved at scales 1 and 2.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "support/BroadcastProbe.h"
#include "support/DarkBackdrop.h"
#include "support/Screenshots.h"
#include "widgets/MiniKeyboard.h"
#include "widgets/OctaveKeyClass.h"
#include "widgets/VelIndClass.h"
#include "widgets/ZoneKeyClass.h"

namespace
{
// Counts as shaded only when brightness is lower by more than 0.05, so small differences from
// painting do not count.
bool darker (juce::Colour shaded, juce::Colour plain)
{
    return shaded.getBrightness() + 0.05f < plain.getBrightness();
}
}

TEST (MiniKeyboard, NotesToXAndBack)
{
    // Each octave is 25 pixels wide, so note 60 (five octaves) is at x 125 and note 127, seven
    // notes into the eleventh octave, at 250 + 16; note 11 at x 26 lies past the next C at 25.
    const struct { int note, x; } toX[] = {
        { 0, 0 }, { 1, 4 }, { 4, 10 }, { 11, 26 }, { 12, 25 }, { 60, 125 }, { 127, 25 * 10 + 16 },
    };
    for (const auto& c : toX)
        EXPECT_EQ (MiniKeyboard::noteToX (c.note), c.x) << c.note;

    // The inverse rounds down inside a key: x 24.9 is still note 11 and x 25.1 is note 12.
    const struct { float x; int note; } toNote[] = {
        { 0.0f, 0 }, { 3.6f, 2 }, { 24.9f, 11 }, { 25.1f, 12 }, { 100.0f, 47 }, { 175.0f, 83 },
        // Left of the picture there is no key: note 0, never below.
        { -1.0f, 0 }, { -30.0f, 0 }, { -1000.0f, 0 },
    };
    for (const auto& c : toNote)
        EXPECT_EQ (MiniKeyboard::xToNote (c.x), c.note) << c.x;
}

TEST (OctaveKeyClass, StartNoteKeepsToWholeOctavesFrom0To72)
{
    MidiCntrState link;
    OctaveKeyClass strip (link);
    EXPECT_EQ (strip.getWidth(), 269);
    EXPECT_TRUE (strip.isOpaque());

    // Starts are rounded down to a whole octave and held within 0 to 72: 47 gives 36, 83 and 200
    // give 72, -5 gives 0.
    const struct { int note, start; } cases[] = {
        { -5, 0 }, { 11, 0 }, { 12, 12 }, { 47, 36 }, { 72, 72 }, { 83, 72 }, { 84, 72 }, { 200, 72 },
    };
    for (const auto& c : cases)
    {
        strip.setStartNote (c.note);
        EXPECT_EQ (strip.windowStart, c.start) << c.note;
    }
}

TEST (OctaveKeyClass, AClickPutsThePointerOneOctaveInsideTheWindow)
{
    MidiCntrState link;
    OctaveKeyClass strip (link);

    for (const float scale : { 1.0f, 0.7f, 2.0f })
    {
        // setScale places the strip at (40, 38) and sizes it 269 by 16, all times scale, so clicks
        // below are given in unscaled units times scale.
        strip.setScale (scale, 269);
        EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> ((int) (40 * scale), (int) (38 * scale),
                                                            (int) (269 * scale), (int) (16 * scale)));

        // x 150 lands on note 72 and sets start 48, x 125 on note 60 sets 36; results outside 0 to
        // 72 are clamped, as x 25 and x 200 show. The shared keyboardOctave follows as start / 12,
        // so 48 gives 4.
        const struct { float x; int start; } clicks[] = {
            { 0.0f, 0 }, { 10.0f, 0 }, { 25.0f, 0 }, { 125.0f, 36 }, { 150.0f, 48 }, { 200.0f, 72 }, { 260.0f, 72 },
        };

        for (const auto& c : clicks)
        {
            strip.setStartNote (24);
            // Reset before each click so no case starts from the previous one's result.
            link.keyboardOctave = 2;
            strip.pressOrDragAt (c.x * scale);
            EXPECT_EQ (strip.windowStart, c.start) << c.x << " at scale " << scale;
            EXPECT_EQ (link.keyboardOctave.load(), c.start / 12) << c.x << " at scale " << scale;
        }

        // Outside the strip nothing moves.
        strip.setStartNote (24);
        // Positions just outside either edge are ignored.
        strip.pressOrDragAt (-1.0f);
        strip.pressOrDragAt ((float) strip.getWidth() + 1.0f);
        EXPECT_EQ (strip.windowStart, 24);
    }
}

TEST (OctaveKeyClass, KeysOutsideTheWindowAreDarkened)
{
    MidiCntrState link;
    OctaveKeyClass strip (link);
    strip.setScale (1.0f, 269);
    // The unshaded reference is the bare keyboard picture at the strip's size.
    const auto plain = MiniKeyboard::image().rescaled (269, 18);
    strip.setStartNote (24);
    const auto image = Screenshots::paint (strip);

    // The window runs from note 24 (x 50) to note 84 (x 175).
    const int y = 15;
    // Samples two or three pixels either side of each window edge: inside must match the plain
    // picture exactly, outside must be darker.
    EXPECT_TRUE (darker (image.getPixelAt (48, y), plain.getPixelAt (48, y)));
    EXPECT_EQ (image.getPixelAt (52, y), plain.getPixelAt (52, y));
    EXPECT_EQ (image.getPixelAt (172, y), plain.getPixelAt (172, y));
    EXPECT_TRUE (darker (image.getPixelAt (177, y), plain.getPixelAt (177, y)));
}

TEST (ZoneKeyClass, ShadesOneSideOfTheSplitPoint)
{
    ZoneKeyClass zone;
    zone.splitNote = 11;    // B: its key starts at x 26, past the next C
    const int y = 15;

    // Side 2 shades nothing, so this paint serves as the unshaded reference.
    zone.zoneSide = 2;
    const auto plain = Screenshots::paint (zone);

    zone.zoneSide = ZoneKeyClass::shadeFromSplitUp;
    auto image = Screenshots::paint (zone);
    // With the split at note 11, x 25 is untouched and x 26 onward is shaded; shadeBelowSplit
    // gives the mirror image.
    EXPECT_EQ (image.getPixelAt (25, y), plain.getPixelAt (25, y));
    EXPECT_TRUE (darker (image.getPixelAt (26, y), plain.getPixelAt (26, y)));
    EXPECT_TRUE (darker (image.getPixelAt (260, y), plain.getPixelAt (260, y)));

    zone.zoneSide = ZoneKeyClass::shadeBelowSplit;
    image = Screenshots::paint (zone);
    EXPECT_TRUE (darker (image.getPixelAt (1, y), plain.getPixelAt (1, y)));
    EXPECT_TRUE (darker (image.getPixelAt (25, y), plain.getPixelAt (25, y)));
    EXPECT_EQ (image.getPixelAt (26, y), plain.getPixelAt (26, y));

    // Any other side: the keyboard alone.
    for (const int side : { 2, -1, 7 })
    {
        zone.zoneSide = side;
        image = Screenshots::paint (zone);
        for (int x = 0; x < 269; x += 7)
            EXPECT_EQ (image.getPixelAt (x, y), plain.getPixelAt (x, y)) << side << " at " << x;
    }
}

TEST (ZoneKeyClass, AReleaseOnTheStripReportsCode0)
{
    ZoneKeyClass zone;
    BroadcastProbe probe (zone);
    zone.eventCode = 5;

    // A release counts inside the 269 by 18 strip including its edges, so (269, 18) reports and
    // (-1, 9) or (100, 19) do not.
    const struct { float x, y; int reports; } releases[] = {
        { 0.0f, 0.0f, 1 }, { 269.0f, 18.0f, 1 }, { 100.0f, 9.0f, 1 }, { -1.0f, 9.0f, 0 }, { 100.0f, 19.0f, 0 },
    };
    for (const auto& r : releases)
    {
        zone.releaseAt (r.x, r.y);
        EXPECT_EQ (probe.flush(), r.reports) << r.x << ", " << r.y;
    }
    // The code set to 5 above has been reset to 0 by the releases.
    EXPECT_EQ (zone.eventCode, 0);
}

TEST (VelIndClass, SetsTheKeyboardVelocityWithinRange)
{
    MidiCntrState link;
    VelIndClass bar (link);
    bar.setBounds (27, 38, 70, 120);
    EXPECT_EQ (bar.shownVelocity, -1);

    // Values above 127 are clamped and also written to the shared velocity.
    bar.setVelocity (130);
    EXPECT_EQ (bar.shownVelocity, 127);
    EXPECT_EQ (link.keyboardVelocity.load(), 127);

    // Dragging on the bar: one step per pixel, upward raising it.
    bar.pressAt (10.0f);
    // After the press at x 10, in these cases the velocity is 127 minus y, held within 0 to 127: y
    // 27 gives 100, y 200 and y 127 give 0, y -10 gives 127.
    const struct { float y; int velocity; } drags[] = { { 27.0f, 100 }, { 200.0f, 0 }, { -10.0f, 127 }, { 127.0f, 0 } };
    for (const auto& d : drags)
    {
        bar.dragTo (d.y);
        EXPECT_EQ (link.keyboardVelocity.load(), d.velocity) << d.y;
    }

    // A press right of the bar starts no drag.
    bar.pressAt (45.0f);
    // Had this drag run, y 60 would give 67; shownVelocity stays at the 0 left by the last drag.
    bar.dragTo (60.0f);
    EXPECT_EQ (bar.shownVelocity, 0);

    // A value the bar already shows is not written again.
    link.keyboardVelocity = 33;
    // setVelocity compares with shownVelocity, not the link, so the 33 written straight into the
    // link stays.
    bar.setVelocity (0);
    EXPECT_EQ (link.keyboardVelocity.load(), 33);
}

TEST (KeyboardStrips, Screenshots)
{
    MidiCntrState link;

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto suffix = "_scale" + juce::String ((int) scale);

        OctaveKeyClass octave (link);
        octave.setScale (scale, 269);
        octave.setStartNote (24);
        EXPECT_TRUE (Screenshots::save (octave, "octave_strip" + suffix));

        ZoneKeyClass zone;
        zone.zoneScale = scale;
        zone.setSize ((int) (269 * scale), (int) (18 * scale));
        zone.splitNote = 60;
        zone.zoneSide = ZoneKeyClass::shadeFromSplitUp;
        EXPECT_TRUE (Screenshots::save (zone, "zone_strip_split60_layerA" + suffix));
        zone.zoneSide = ZoneKeyClass::shadeBelowSplit;
        EXPECT_TRUE (Screenshots::save (zone, "zone_strip_split60_layerB" + suffix));

        VelIndClass velocity (link);
        velocity.velScale = scale;
        velocity.setSize ((int) (70 * scale), (int) (120 * scale));
        velocity.setVelocity (100);
        DarkBackdrop page (velocity);
        EXPECT_TRUE (Screenshots::save (page, "velocity_bar_100" + suffix));
    }
}
