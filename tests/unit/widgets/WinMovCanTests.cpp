/*
 * Tests for the WinMovCan tool strip: how a strip's size and each x position map to the tool codes
 * 120, 121 and 122 for each combination of constructor flags, when a press and release report a
 * click to listeners, in which order listeners are told, and how hover follows the pointer.
 */
#include <gtest/gtest.h>

#include "support/Screenshots.h"
#include "widgets/WinMovCan.h"

#include <vector>

namespace
{
// Records every reported code in order, so a test can compare the whole sequence of clicks.
struct ToolLog : winToolListener
{
    void winToolClicked (WinMovCan*, int code) override { codes.push_back (code); }
    std::vector<int> codes;
};
}

TEST (WinMovCan, ThreeToolsSplitTheStripAtTheirBoundaries)
{
    WinMovCan strip (true, true, true);
    EXPECT_EQ (strip.getWidth(), 54);
    EXPECT_EQ (strip.getHeight(), 30);

    // Each pair is an x and its expected code; 19 is still 120 while 20 is 121, and 37 is 121
    // while 38 is 122.
    const std::pair<int, int> cases[] = { { 0, 120 }, { 19, 120 }, { 20, 121 }, { 37, 121 }, { 38, 122 }, { 53, 122 } };

    for (auto [x, code] : cases)
        EXPECT_EQ (strip.toolAt (x), code) << x;

    WinMovCan closeOnly (false, false, true), partial (true, false, true);
    EXPECT_EQ (closeOnly.getWidth(), 17);
    EXPECT_EQ (closeOnly.toolAt (2), 122);
    EXPECT_EQ (partial.toolAt (2), 0);
}

TEST (WinMovCan, AClickReportsOnlyWhenPressAndReleaseMeetOnOneTool)
{
    WinMovCan strip (true, true, true);
    ToolLog log;
    strip.addListener (&log);
    // The second add of the same listener changes nothing: the two clicks below produce exactly
    // two codes.
    strip.addListener (&log);

    strip.pressAt (5, 5);
    strip.releaseAt (45, 5);        // minimise to close: nothing
    strip.pressAt (25, 5);
    strip.releaseAt (25, 40);       // released below the strip: nothing
    strip.pressAt (25, 5);
    strip.releaseAt (30, 10);
    // Both 50 and 40 fall in 38..53, so this press and release meet on one tool and report 122.
    strip.pressAt (50, 2);
    strip.releaseAt (40, 2);

    EXPECT_EQ (log.codes, (std::vector<int> { 121, 122 }));
}

TEST (WinMovCan, TheLoneCloseToolClosesWhereverTheButtonComesUp)
{
    WinMovCan strip (false, false, true);
    ToolLog first, second;
    strip.addListener (&first);
    strip.addListener (&second);

    // The listener added last is told first.
    std::vector<const ToolLog*> order;
    struct Ordered : winToolListener
    {
        Ordered (std::vector<const ToolLog*>& o, const ToolLog& l) : order (o), log (l) {}
        void winToolClicked (WinMovCan*, int) override { order.push_back (&log); }
        std::vector<const ToolLog*>& order;
        const ToolLog& log;
    } firstOrdered (order, first), secondOrdered (order, second);
    strip.addListener (&firstOrdered);
    strip.addListener (&secondOrdered);

    strip.pressAt (3, 3);
    // A release far outside the strip still reports 122 for the lone close tool.
    strip.releaseAt (-200, 500);

    EXPECT_EQ (first.codes, (std::vector<int> { 122 }));
    EXPECT_EQ (second.codes, (std::vector<int> { 122 }));
    EXPECT_EQ (order, (std::vector<const ToolLog*> { &second, &first }));
    EXPECT_EQ (strip.getReleaseCode(), 122);
}

TEST (WinMovCan, HoverFollowsThePointerAndPaintsLit)
{
    WinMovCan strip (true, true, true);
    strip.moveAt (45, 5);
    EXPECT_EQ (strip.getHoverTool(), 122);
    EXPECT_TRUE (Screenshots::save (strip, "win_tool_strip_close_hover", 4.0f));
    strip.moveAt (3, 5);
    EXPECT_EQ (strip.getHoverTool(), 120);
    strip.exit();
    EXPECT_EQ (strip.getHoverTool(), 0);
}
