/*
 * Checks the ListScroller rules at the list pages' size, where 128 rows of 34 pixels leave 15
 * visible and the last possible top row is 128 - 15 = 113. A table of cases builds a fresh
 * scroller for each case, runs one sequence of gestures on it and compares the resulting top row,
 * also checking that the scroll position follows it. Two further tests sort presses into rows,
 * thumb and track, and check that scroll calls report true only when the top row actually changes.
 */
#include <gtest/gtest.h>

#include "librarian/ListScroller.h"

#include <functional>

// The scrolling rules that the library list and the host program list share, at
// the pages' size: 334 x 510, rows of 34 (15 visible), scroll bar at 302.
namespace
{
// Each case gets its own scroller at the page size, so no press, drag or auto-scroll state carries
// over from one case to the next.
ListScroller pageScroller (int rows)
{
    ListScroller s;
    s.scrollBarX = 302;
    s.setSize (334, 510);
    s.setRowCount (rows);
    return s;
}
}

TEST (LibraryScroll, RulesTable)
{
    struct Case
    {
        const char* what;
        int rows;
        std::function<void (ListScroller&)> act;
        int expectedTop;
    };

    // Worked limits: 16 rows allow a top of 1 (16 - 15), and 20 rows pull a top of 100 back to 5.
    // Each drag event past the list's edge moves one row, so three drags below and a wheel step
    // reach 4. A track press moves one row at once, plus one more for each autoScrollStep.
    const Case cases[] =
    {
        { "128 rows reach down to 113",        128, [] (auto& s) { s.scrollTo (500); },                       113 },
        { "never above the first row",         128, [] (auto& s) { s.scrollTo (-3); },                        0 },
        { "16 rows reach down to 1",           16,  [] (auto& s) { s.scrollTo (9); },                         1 },
        { "5 rows never scroll",               5,   [] (auto& s) { s.scrollTo (3); },                         0 },
        { "a list drag below 5 rows stays",    5,   [] (auto& s) { s.press (10, 10); s.drag (600); s.drag (700); }, 0 },
        { "a list drag below moves one row",   128, [] (auto& s) { s.press (10, 10); s.drag (600); s.drag (601); }, 2 },
        { "a list drag above the list",        128, [] (auto& s) { s.scrollTo (5); s.press (10, 10); s.drag (-1); }, 4 },
        { "wheel down twice at the bottom",    128, [] (auto& s) { s.scrollTo (113); s.wheel (-1.0f); s.wheel (-1.0f); }, 113 },
        { "wheel goes on from a list drag",    128, [] (auto& s) { s.press (10, 10); s.drag (600); s.drag (600); s.drag (600); s.release(); s.wheel (-1.0f); }, 4 },
        { "wheel up",                          128, [] (auto& s) { s.scrollTo (7); s.wheel (1.0f); },         6 },
        { "wheel without a scroll bar",        10,  [] (auto& s) { s.wheel (-1.0f); },                        0 },
        { "the track below the thumb",         128, [] (auto& s) { s.press (310, 400); s.autoScrollStep(); s.autoScrollStep(); }, 3 },
        { "the track above the thumb",         128, [] (auto& s) { s.scrollTo (113); s.press (310, 5); s.autoScrollStep(); }, 111 },
        { "auto-repeat stops at the top",      128, [] (auto& s) { s.scrollTo (1); s.press (310, 0); for (int i = 0; i < 5; ++i) s.autoScrollStep(); }, 0 },
        { "thumb dragged to the bottom",       128, [] (auto& s) { s.press (310, 20); s.drag (5000); },      113 },
        { "thumb dragged back to the top",     128, [] (auto& s) { s.scrollTo (60); s.press (310, s.thumbTop() + 20); s.drag (-50); }, 0 },
        { "a rebuild goes back to the top",    128, [] (auto& s) { s.scrollTo (60); s.reset(); },             0 },
        { "fewer rows bring the top back",     128, [] (auto& s) { s.scrollTo (100); s.setRowCount (20); },   5 },
        { "a negative top row is ignored",     128, [] (auto& s) { s.setTopRow (9); s.setTopRow (-1); },      9 },
    };

    for (const auto& c : cases)
    {
        auto s = pageScroller (c.rows);
        c.act (s);
        EXPECT_EQ (s.getTopRow(), c.expectedTop) << c.what;
        EXPECT_EQ (s.getScrollPos(), s.getTopRow()) << c.what << ": the scroll position follows the top row";
    }
}

TEST (LibraryScroll, PressesLandOnRowsThumbAndTrack)
{
    auto s = pageScroller (128);
    EXPECT_EQ (s.visibleRows(), 15);
    EXPECT_TRUE (s.hasScrollBar());
    EXPECT_FALSE (pageScroller (15).hasScrollBar());

    s.scrollTo (10);
    // With the top at 10, y 40 is screen row 40 / 34 = 1, which is list row 11; a row press also
    // starts a list drag.
    EXPECT_EQ (s.press (5, 40), ListScroller::Press::row);
    EXPECT_EQ (s.rowAt (40), 11);
    EXPECT_TRUE (s.isListDragging());
    EXPECT_EQ (s.rowAt (100000), 127) << "held to the last row";

    EXPECT_EQ (s.press (0, 40), ListScroller::Press::none) << "x = 0 is no row";
    EXPECT_EQ (s.press (272, 40), ListScroller::Press::none) << "the gap between rows and bar";

    // 10 * 467 / 113 is 41 in integer arithmetic. Presses exactly at thumbY and at thumbY + 43
    // miss the thumb, so only presses strictly between them hit it.
    const auto thumbY = s.thumbTop();
    EXPECT_EQ (thumbY, 10 * 467 / 113);
    EXPECT_EQ (s.press (310, thumbY + 1), ListScroller::Press::thumb);
    EXPECT_TRUE (s.isThumbDragging());
    // The new press on the thumb ends the list drag started by the earlier row press.
    EXPECT_FALSE (s.isListDragging());
    EXPECT_EQ (s.press (310, thumbY), ListScroller::Press::none) << "the thumb's exact edge";
    EXPECT_EQ (s.press (310, thumbY + 43), ListScroller::Press::none);
    // A press just above the thumb lands on the track and starts repeating upward.
    EXPECT_EQ (s.press (310, thumbY - 1), ListScroller::Press::trackAbove);
    EXPECT_TRUE (s.isAutoScrollingUp());

    auto few = pageScroller (5);
    EXPECT_EQ (few.press (310, 100), ListScroller::Press::none) << "no scroll bar, no track";
    EXPECT_EQ (pageScroller (0).press (10, 10), ListScroller::Press::none) << "no rows to press";
}

TEST (LibraryScroll, OnlyChangesAskForARepaint)
{
    auto s = pageScroller (128);
    // Scroll calls return whether the top row moved. At 113 a downward wheel step and a scroll
    // past the end leave the top unchanged, so both return false.
    EXPECT_TRUE (s.scrollTo (113));
    EXPECT_FALSE (s.wheel (-1.0f));
    EXPECT_FALSE (s.scrollTo (200));
    EXPECT_TRUE (s.wheel (1.0f));
    EXPECT_FALSE (s.wheel (0.0f));

    // After the wheel step up the top is 112, so the range is 15 rows from 112; with only 4 rows
    // the range shrinks to those 4.
    const auto range = s.visibleRange();
    EXPECT_EQ (range.getStart(), 112);
    EXPECT_EQ (range.getLength(), 15);
    EXPECT_EQ (pageScroller (4).visibleRange().getLength(), 4);
}
