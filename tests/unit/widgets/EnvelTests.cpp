/*
 * Tests Envel, the draggable attack/decay/sustain/release shape. pointsFor turns the four values
 * into five points, handleAt picks which point a position grabs, and press, drag, release and
 * fireReleaseTimer drive a gesture whose change broadcasts carry an eventCode. EnvelLog listens to
 * those broadcasts and setValues puts a component into a known state before each check.
 * Screenshots are saved at scales 1 and 2.
 */
#include <gtest/gtest.h>

#include "widgets/Envel.h"
#include "widgets/VyrEventCode.h"
#include "support/Screenshots.h"

#include <vector>

namespace
{
// Records the eventCode seen at each change callback; take flushes the pending change messages
// synchronously, so codes sent by the last call are already in the returned list, then clears the
// record for the next step.
struct EnvelLog : juce::ChangeListener
{
    explicit EnvelLog (Envel& e) : envelope (e)     { envelope.addChangeListener (this); }
    ~EnvelLog() override                           { envelope.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { codes.push_back (envelope.eventCode); }
    std::vector<int> take()
    {
        envelope.dispatchPendingMessages();
        auto result = codes;
        codes.clear();
        return result;
    }

    Envel& envelope;
    std::vector<int> codes;
};

using Codes = std::vector<int>;

// Points and path are read only after rebuildPath, so every test that changes the values goes
// through here; the bounds are the 226 by 82 face times scale.
void setValues (Envel& e, float a, float d, float s, float r, float scale = 1.0f)
{
    e.envAttack = a; e.envDecay = d; e.envSustain = s; e.envRelease = r;
    e.envScale = scale;
    e.setBounds (0, 0, (int) (226 * scale), (int) (82 * scale));
    e.rebuildPath();
}
}

TEST (Envel, PointsFollowTheFourValues)
{
    Envel e;
    EXPECT_EQ (e.envAttack, 30.0f);
    EXPECT_EQ (e.envRelease, 30.0f);

    setValues (e, 127, 127, 127, 127);
    const auto& p = e.getPoints();
    EXPECT_EQ (p[0], juce::Point<float> (16, 70));
    EXPECT_NEAR (p[1].x, 64.0f, 1e-4);
    EXPECT_EQ (p[1].y, 16.0f);
    EXPECT_NEAR (p[2].y, 22.0f, 1e-4) << "sustain 127 sits six pixels below the attack peak";
    EXPECT_NEAR (p[3].x - p[2].x, 37.795f, 1e-3);
    EXPECT_NEAR (p[4].x, 197.8f, 0.01f);
    EXPECT_EQ (p[4].y, 70.0f);

    // The path is drawn at scale, so at 2 every bound doubles: x 16 to 197.8 becomes 32 to 395.6
    // and y 16 to 70 becomes 32 to 140.
    setValues (e, 127, 127, 127, 127, 2.0f);
    const auto bounds = e.getPath().getBounds();
    EXPECT_NEAR (bounds.getX(), 32.0f, 1e-3);
    EXPECT_NEAR (bounds.getRight(), 395.6f, 0.02f);
    EXPECT_NEAR (bounds.getY(), 32.0f, 1e-3);
    EXPECT_NEAR (bounds.getBottom(), 140.0f, 1e-3);
}

TEST (Envel, HandlesAreTestedAttackThenReleaseThenPlateau)
{
    struct Case { float a, d, s, r, scale, x, y; int handle; };
    const Case cases[] = {
        // defaults: P1 (27.3, 16), P2 (38.7, 58.7), P3 (76.5, 58.7), P4 (87.9, 70)
        { 30, 30, 30, 30, 1, 27, 16, Envel::attackHandle },
        { 30, 30, 30, 30, 1, 88, 70, Envel::releaseHandle },
        { 30, 30, 30, 30, 1, 60, 59, Envel::sustainHandle },    // anywhere along the plateau
        { 30, 30, 30, 30, 1, 32, 59, Envel::sustainHandle },    // 7 units before P2
        { 30, 30, 30, 30, 1, 60, 67, Envel::noHandle },
        { 30, 30, 30, 30, 1, 150, 30, Envel::noHandle },
        { 30, 30, 30, 30, 2, 54, 32, Envel::attackHandle },
        { 30, 30, 30, 30, 2, 27, 16, Envel::noHandle },         // the unscaled spot misses at scale 2
        { 0, 0, 127, 30, 1, 16, 19, Envel::attackHandle },      // attack wins over the plateau
        { 0, 0, 0, 0, 1, 53, 70, Envel::releaseHandle },        // release wins over the plateau
        { 30, 30, 30, 30, 1, 27.34f + 7.0f, 16, Envel::noHandle },  // bounds are strict
    };

    for (const auto& c : cases)
    {
        // pointsFor gives unscaled points and handleAt scales them, so the spot (54, 32) at scale
        // 2 is P1 at about (27.3, 16) doubled; where a handle sits on the plateau, the order of
        // tests decides which one wins.
        const auto points = Envel::pointsFor (c.a, c.d, c.s, c.r);
        EXPECT_EQ (Envel::handleAt (points, { c.x, c.y }, c.scale), c.handle)
            << c.a << "/" << c.d << "/" << c.s << "/" << c.r << " x" << c.scale << " at " << c.x << "," << c.y;
    }
}

TEST (Envel, DragsMoveOneStepPerOneAndAHalfPixelsWithinTheLimits)
{
    struct Case { int handle; float dx, dy; float a, d, s, r; const char* text; Codes codes; };
    const Case cases[] = {
        { Envel::attackHandle, 1, 0, 31, 30, 30, 30, "31", { 1 } },     // 0.67 rounds to 1
        { Envel::attackHandle, 2, 0, 31, 30, 30, 30, "31", { 1 } },
        { Envel::attackHandle, 3, 0, 32, 30, 30, 30, "32", { 1 } },
        { Envel::attackHandle, -300, 0, 0, 30, 30, 30, "0", { 1 } },
        { Envel::attackHandle, 0, 20, 30, 30, 30, 30, " ", {} },        // only the plateau moves up and down
        { Envel::releaseHandle, 300, 0, 30, 30, 30, 127, "127", { 1 } },
        { Envel::sustainHandle, 15, -51, 30, 40, 64, 30, "40 , 64", { 1 } },
        { Envel::sustainHandle, 0, 300, 30, 30, 0, 30, "  , 0", { 1 } },
        { Envel::sustainHandle, 0.5f, 0.5f, 30, 30, 30, 30, " ", {} },  // under a step: no report
    };

    for (const auto& c : cases)
    {
        Envel e;
        setValues (e, 30, 30, 30, 30);
        const auto& p = e.getPoints();
        // Each handle is grabbed at its own point: attack at P1, release at P4, the plateau at P2.
        const auto start = c.handle == Envel::attackHandle ? p[1] : c.handle == Envel::releaseHandle ? p[4] : p[2];
        EnvelLog log (e);

        e.press (start, false);
        ASSERT_EQ (e.getDragHandle(), c.handle);
        EXPECT_EQ (log.take(), Codes { VyrEventCode::gestureStart });
        EXPECT_TRUE (e.isShowingValue());

        // A drag moves one step per 1.5 pixels, rounded: 15 right and 51 up on the plateau give 10
        // and 34 steps, so decay 30 becomes 40 and sustain 30 becomes 64, and results are held
        // within 0 to 127. In these cases the value text holds only the values that moved, blank
        // for one that did not.
        e.drag (start + juce::Point<float> (c.dx, c.dy));
        EXPECT_EQ (log.take(), c.codes) << "handle " << c.handle << " by " << c.dx << "," << c.dy;
        EXPECT_EQ (e.envAttack, c.a);
        EXPECT_EQ (e.envDecay, c.d);
        EXPECT_EQ (e.envSustain, c.s);
        EXPECT_EQ (e.envRelease, c.r);
        EXPECT_EQ (e.getValueText(), juce::String (c.text));
    }
}

TEST (Envel, LeftReleasesEndWith66AfterTheTimerAndRightPressesReportOnly100)
{
    Envel e;
    setValues (e, 30, 30, 30, 30);
    EnvelLog log (e);

    // A press that misses every handle reports nothing, yet its release still arms the timer, and
    // only the fired timer reports gestureEnd.
    e.press ({ 200, 20 }, false);                 // misses every handle
    EXPECT_EQ (log.take(), Codes {});
    e.release ({ 200, 20 }, false);
    EXPECT_TRUE (e.isReleaseTimerRunning());
    EXPECT_EQ (log.take(), Codes {});
    e.fireReleaseTimer();
    EXPECT_EQ (log.take(), Codes { VyrEventCode::gestureEnd });

    e.press (e.getPoints()[1], false);
    e.release (e.getPoints()[1], false);
    log.take();
    // A right press cancels the timer armed by the release just before it and grabs nothing, so
    // the drag that follows leaves attack at 30 and the right release reports only rightClick.
    e.press (e.getPoints()[1], true);
    EXPECT_FALSE (e.isReleaseTimerRunning()) << "a new press drops the last release's pending 66";
    e.drag ({ 100, 16 });
    e.release ({ 100, 16 }, true);
    EXPECT_EQ (log.take(), Codes { VyrEventCode::rightClick });
    EXPECT_FALSE (e.isReleaseTimerRunning());
    EXPECT_EQ (e.envAttack, 30.0f) << "a right press starts no drag";
}

TEST (Envel, TheValueStaysShownAfterReleaseUntilAPressMisses)
{
    Envel e;
    setValues (e, 30, 30, 30, 30);
    const auto p1 = e.getPoints()[1];
    e.press (p1, false);
    // Six pixels are four steps, so attack 30 becomes 34; the value stays shown past the timer
    // until a press at (210, 75) misses every handle.
    e.drag (p1 + juce::Point<float> (6, 0));
    e.release (p1 + juce::Point<float> (6, 0), false);
    e.fireReleaseTimer();
    EXPECT_TRUE (e.isShowingValue());
    EXPECT_EQ (e.getValueText(), "34");

    e.press ({ 210, 75 }, false);
    EXPECT_FALSE (e.isShowingValue());
}

TEST (Envel, PaintsTheShapeOverTheGrid)
{
    Envel e;
    setValues (e, 20, 40, 90, 60);
    const auto image = Screenshots::paint (e);
    // Inside the plateau's fill, then well outside the shape on the grid.
    const auto inside = image.getPixelAt (60, 60), outside = image.getPixelAt (200, 30);
    EXPECT_GT (inside.getRed(), inside.getBlue() + 30) << "amber fill";
    EXPECT_LT (std::abs ((int) outside.getRed() - (int) outside.getBlue()), 20) << "grey grid";
}

TEST (Envel, ScreenshotsAtRestWhileDraggingAndAtTheLimits)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        const auto suffix = "_scale" + juce::String ((int) scale);
        Envel e;
        setValues (e, 30, 30, 30, 30, scale);
        EXPECT_TRUE (Screenshots::save (e, "envel_default" + suffix));

        setValues (e, 10, 45, 80, 70, scale);
        // getPoints are unscaled, so the press position is multiplied by scale to land on P2 in
        // component pixels.
        const auto p2 = e.getPoints()[2] * scale;
        e.press (p2, false);
        e.drag (p2 + juce::Point<float> (15, -30));
        EXPECT_TRUE (Screenshots::save (e, "envel_dragging" + suffix));

        setValues (e, 127, 127, 127, 127, scale);
        // A press at the corner misses every handle, which the test above shows hides the value
        // text before this shot.
        e.press ({ 0, 0 }, false);
        EXPECT_TRUE (Screenshots::save (e, "envel_max" + suffix));
    }
}
