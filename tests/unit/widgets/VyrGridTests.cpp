/*
 * Tests VyrGrid, a scrolling list of programs or combos read from a MidiCntrState, through its
 * fill, scroll, pointer and paint calls. The fixture builds a grid on a link and attaches a
 * BroadcastProbe, whose flush result is compared with the expected number of broadcasts. The tests
 * edit category bytes in the link's program banks so that category filters have known contents.
 * Each test calls showPrograms or showCombos to fill rowCount, rowBanks and rowPrograms, then
 * drives scrollTo, setTopRow, wheelAt, pressAt and dragTo and checks topRow, scrollPosition, the
 * selection and the reported eventCode.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "support/BroadcastProbe.h"
#include "support/DarkBackdrop.h"
#include "support/Screenshots.h"
#include "widgets/VyrGrid.h"

namespace
{
struct VyrGridTest : ::testing::Test
{
    MidiCntrState link;
    VyrGrid grid { link, false };
    BroadcastProbe probe { grid };

    // Laid out as both owners do: 15 rows of 26 pixels, a 32-pixel scroll bar and
    // two counted columns.
    void SetUp() override
    {
        grid.setDefaultColours();
        grid.setColumnWidths ({ 58, 130, 90 });
        grid.columnCount = 2;
        grid.scrollBarWidth = 32;
        grid.setSize (330, 15 * 26);
    }

    void setCategory (int bank, int program, int category)
    {
        // The record is fetched, its category byte changed and the whole record stored back
        // through setProgram.
        auto record = link.getProgramBank (bank).getProgram (program);
        record.bytes[ProgramData::categoryOffset] = (uint8_t) category;
        link.getProgramBank (bank).setProgram (program, record);
    }

    // A category that no program of the factory banks carries.
    void clearCategory (int category)
    {
        // Walks all 128 programs of each of banks 0..3 and resets any with this category to 0, so
        // a test can then tag only the programs it wants.
        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 128; ++p)
                if (link.getProgramBank (b).getProgram (p).bytes[ProgramData::categoryOffset] == category)
                    setCategory (b, p, 0);
    }
};
}

TEST_F (VyrGridTest, WorksWithItsDefaultsBeforeTheOwnerSetsAnything)
{
    // Defaults are checked on a grid with no colours or widths set, which must still fill, take a
    // press and paint.
    VyrGrid fresh (link, true);
    EXPECT_EQ (fresh.rowHeight, 26);
    EXPECT_EQ (fresh.fontSize, 15);
    EXPECT_EQ (fresh.scrollBarWidth, 18);
    EXPECT_EQ (fresh.thumbHeight, 31);
    fresh.setSize (200, 100);
    fresh.showCombos (0, 0);
    // y 30 falls in row 1 with the 26-pixel default row height.
    fresh.pressAt (20.0f, 30.0f, false);
    EXPECT_EQ (fresh.selectedRow, 1);
    Screenshots::paint (fresh);
}

TEST_F (VyrGridTest, RowTextsNameBankAndProgramWithThreeDigits)
{
    // Each label is the bank letter and the program number counted from 1, so bank 2, program 0 is
    // C:001.
    const struct { int bank, program; const char* label; } cases[] = {
        { 2, 0, "C:001" }, { 0, 99, "A:100" }, { 1, 9, "B:010" }, { 3, 127, "D:128" },
    };

    for (const auto& c : cases)
    {
        grid.showPrograms (VyrGrid::oneBank, c.bank);
        ASSERT_EQ (grid.rowCount, 128);
        const auto texts = grid.getRowTexts (c.program);
        EXPECT_EQ (texts[0], c.label);
        EXPECT_EQ (texts[1], link.getProgramBank (c.bank).getName (c.program));
    }

    // Combo rows carry only the number, with no bank letter.
    VyrGrid combos (link, true);
    combos.showCombos (0, 0);
    EXPECT_EQ (combos.getRowTexts (0)[0], "001");
    EXPECT_EQ (combos.getRowTexts (127)[0], "128");
    EXPECT_EQ (combos.getRowTexts (4)[1], link.getComboBank().getName (4));
}

TEST_F (VyrGridTest, CategoryFilterWalksBanksAToDInOrder)
{
    // The programs are tagged out of order, showing that rows follow bank order and not tagging
    // order.
    clearCategory (21);
    setCategory (3, 127, 21);
    setCategory (0, 5, 21);
    setCategory (2, 0, 21);

    grid.showPrograms (VyrGrid::oneCategory, 21);
    ASSERT_EQ (grid.rowCount, 3);
    // rowBanks and rowPrograms run in parallel: row i is program rowPrograms[i] of bank
    // rowBanks[i].
    EXPECT_EQ (grid.rowBanks, juce::Array<int> ({ 0, 2, 3 }));
    EXPECT_EQ (grid.rowPrograms, juce::Array<int> ({ 5, 0, 127 }));
    EXPECT_EQ (grid.getRowTexts (1)[2], "Percussion");

    grid.showPrograms (7, 0);
    EXPECT_EQ (grid.rowCount, 0) << "an unknown mode lists nothing";
}

TEST_F (VyrGridTest, ScrollStopsAtTheLastFullPage)
{
    grid.showPrograms (VyrGrid::oneBank, 0);
    // With 128 rows and 15 visible, the last full page starts at 128 - 15 = 113.
    ASSERT_EQ (grid.getVisibleRows(), 15);

    // scrollTo clamps into 0..113 and keeps scrollPosition equal to topRow.
    const struct { int request, top; } cases[] = { { 5, 5 }, { 113, 113 }, { 500, 113 }, { -3, 0 } };

    for (const auto& c : cases)
    {
        grid.scrollTo (c.request);
        EXPECT_EQ (grid.topRow, c.top) << c.request;
        EXPECT_EQ (grid.scrollPosition, c.top) << c.request;
    }

    // Each downward wheel event moves one row, stopping at 113; a positive delta of 0.5 still
    // moves up one row.
    for (int i = 0; i < 200; ++i)
        grid.wheelAt (10.0f, -1.0f);
    EXPECT_EQ (grid.topRow, 113);
    grid.wheelAt (10.0f, 0.5f);
    EXPECT_EQ (grid.topRow, 112);

    // Owners move the top row to show the current program; it stays within the list.
    grid.setTopRow (127);
    EXPECT_EQ (grid.topRow, 113);
    grid.setTopRow (-1);
    EXPECT_EQ (grid.topRow, 113);

    // A selection dragged past the bottom edge moves the top row; the wheel and the
    // scroll bar go on from there.
    grid.scrollTo (5);
    // At top 5, y 10 is row 5. Dragging below the bottom edge moves the top down one row to 6, and
    // scrollPosition follows, so the wheel continues from 6.
    grid.pressAt (10.0f, 10.0f, false);
    grid.dragTo (10.0f, (float) grid.getHeight() + 5.0f);
    ASSERT_EQ (grid.topRow, 6);
    EXPECT_EQ (grid.scrollPosition, 6);
    grid.wheelAt (10.0f, 1.0f);
    EXPECT_EQ (grid.topRow, 5);
    grid.wheelAt (10.0f, -1.0f);
    EXPECT_EQ (grid.topRow, 6);
}

TEST_F (VyrGridTest, AShortListNeverScrolls)
{
    clearCategory (22);
    setCategory (1, 1, 22);
    setCategory (1, 2, 22);
    // Both rows fit in one page, so neither the wheel nor setTopRow moves topRow off 0.
    grid.showPrograms (VyrGrid::oneCategory, 22);
    ASSERT_EQ (grid.rowCount, 2);

    for (const float delta : { -1.0f, -1.0f, 1.0f, -1.0f })
    {
        grid.wheelAt (10.0f, delta);
        EXPECT_EQ (grid.topRow, 0);
    }
    grid.setTopRow (5);
    EXPECT_EQ (grid.topRow, 0);
}

TEST_F (VyrGridTest, ThumbDragCoversTheWholeListAndAPressAloneDoesNotScroll)
{
    grid.showPrograms (VyrGrid::oneBank, 1);
    // x 320 lies in the 32-pixel scroll bar at the right of the 330-pixel grid.
    const float bar = 330.0f - 10.0f;

    grid.pressAt (bar, 200.0f, false);
    EXPECT_EQ (grid.topRow, 0);
    EXPECT_EQ (probe.flush(), 0);

    grid.dragTo (bar, 1000.0f);
    EXPECT_EQ (grid.topRow, 113);
    // The point 31 + 359 / 2 is expected to map to half of 113, 56.5 truncated to 56; drags past
    // either end clamp to 113 and 0.
    grid.dragTo (bar, 31.0f + 359.0f / 2.0f);
    EXPECT_EQ (grid.topRow, 56);
    grid.dragTo (bar, -50.0f);
    EXPECT_EQ (grid.topRow, 0);
}

TEST_F (VyrGridTest, RefillingForgetsTheLastScrollRequest)
{
    grid.showPrograms (VyrGrid::oneBank, 0);
    // A refill returns the top to 0 and forgets the earlier request for 10, so asking for 10 again
    // is not taken as a repeat.
    grid.scrollTo (10);
    grid.showPrograms (VyrGrid::oneBank, 1);
    EXPECT_EQ (grid.topRow, 0);
    grid.scrollTo (10);
    EXPECT_EQ (grid.topRow, 10) << "the same position asked of the new list applies";
}

TEST_F (VyrGridTest, LeftClickSelectsTheRowUnderThePointer)
{
    grid.showPrograms (VyrGrid::oneBank, 2);
    grid.scrollTo (20);
    int seenCode = 0, seenProgram = -1, seenBank = -1;
    // The fields are captured inside the callback, because the check wants them as they were at
    // delivery.
    probe.onChange = [&] { seenCode = grid.eventCode; seenProgram = grid.selectedProgram; seenBank = grid.selectedBank; };

    // With the top at 20, y 83 is visible row 3 (83 / 26 = 3.2), which is program 23 of bank 2.
    grid.pressAt (100.0f, 26.0f * 3 + 5, false);
    EXPECT_EQ (probe.flush(), 1);
    EXPECT_EQ (seenCode, VyrGrid::rowSelected);
    EXPECT_EQ (seenProgram, 23);
    EXPECT_EQ (seenBank, 2);
    EXPECT_EQ (grid.selectedRow, 23);

    // x 0 is left of the list.
    grid.pressAt (0.0f, 10.0f, false);
    EXPECT_EQ (probe.flush(), 0);
}

TEST_F (VyrGridTest, RightClickCodesByColumnAlsoWithNoRows)
{
    clearCategory (23);
    // One program in category 23 is selected first, so the checks below can show the selection
    // survives.
    setCategory (3, 40, 23);
    grid.showPrograms (VyrGrid::oneCategory, 23);
    grid.pressAt (100.0f, 5.0f, false);
    probe.flush();
    ASSERT_EQ (grid.selectedProgram, 40);

    // After the refill the list is empty; the left click then sets selectedRow to -1, while
    // selectedProgram and selectedBank keep 40 and 3.
    clearCategory (23);
    grid.showPrograms (VyrGrid::oneCategory, 23);
    ASSERT_EQ (grid.rowCount, 0);

    grid.pressAt (100.0f, 5.0f, false);
    EXPECT_EQ (probe.flush(), 0) << "a left click selects nothing";
    EXPECT_EQ (grid.selectedRow, -1);

    // Columns 58 and 130 are counted: inside them 90, past them (or on a border) 88.
    const struct { float x; int code; } cases[] = {
        { 30.0f, 90 }, { 57.5f, 90 }, { 100.0f, 90 }, { 187.0f, 90 }, { 58.0f, 88 }, { 200.0f, 88 }, { 280.0f, 88 },
    };

    for (const auto& c : cases)
    {
        // The counted columns end at 58 and at 58 + 130 = 188, so 187 is inside and 200 is past
        // them. Each right click broadcasts once, even with no rows.
        grid.pressAt (c.x, 5.0f, true);
        EXPECT_EQ (probe.flush(), 1) << c.x;
        EXPECT_EQ (grid.eventCode, c.code) << c.x;
        EXPECT_EQ (grid.selectedProgram, 40) << "the previous selection stays";
        EXPECT_EQ (grid.selectedBank, 3);
    }
}

TEST_F (VyrGridTest, PaintsSafelyWhateverTheOwnerWrites)
{
    grid.showPrograms (VyrGrid::oneBank, 0);
    // Owner fields are written directly, beyond what the fill produced; the test only requires
    // that painting and input complete with these values.
    grid.rowCount = 300;                // more than the rows it has
    Screenshots::paint (grid);
    grid.scrollTo (250);
    Screenshots::paint (grid);

    grid.rowHeight = 0;                 // no visible rows at all
    Screenshots::paint (grid);
    grid.pressAt (50.0f, 50.0f, false);
    grid.dragTo (320.0f, 100.0f);
    grid.wheelAt (1.0f, -1.0f);

    grid.rowHeight = 26;
    grid.setSize (330, 20);             // shorter than the thumb
    grid.rowCount = 128;
    Screenshots::paint (grid);
    grid.pressAt (320.0f, 5.0f, false);
    grid.dragTo (320.0f, 15.0f);
    SUCCEED();
}

TEST_F (VyrGridTest, SelectedRowFillReachesThreePixelsIntoTheNextRow)
{
    grid.showPrograms (VyrGrid::oneBank, 0);
    grid.selectedRowFillColour = juce::Colours::red;
    grid.pressAt (100.0f, 5.0f, false);

    const auto image = Screenshots::paint (grid);
    // 272 pixels in is inside the third column, which starts at 58 + 4 + 130, and right of its
    // text.
    const int x = 58 + 4 + 130 + 80;    // in the category column, right of its text
    // A pixel counts as reddish when red exceeds twice green plus 40, which separates the red fill
    // from the other row colours.
    const auto reddish = [&] (int y) { auto c = image.getPixelAt (x, y); return c.getRed() > 2 * c.getGreen() + 40; };
    // Row 0 covers y 0..25; the fill reaches y 28, three pixels into row 1, and stops before 30.
    EXPECT_TRUE (reddish (10));
    EXPECT_TRUE (reddish (27));
    EXPECT_TRUE (reddish (28));
    EXPECT_FALSE (reddish (30));
    EXPECT_FALSE (reddish (40));
}

TEST_F (VyrGridTest, Screenshots)
{
    grid.showPrograms (VyrGrid::oneBank, 0);
    grid.scrollTo (8);
    // With the top at 8, y 56 is visible row 2, so row 10 is selected in the image.
    grid.pressAt (100.0f, 26.0f * 2 + 4, false);
    {
        DarkBackdrop page (grid);
        EXPECT_TRUE (Screenshots::save (page, "grid_programs_scale1", 1.0f));
        EXPECT_TRUE (Screenshots::save (page, "grid_programs_scale2", 2.0f));
    }

    // The combo grid is laid out like the fixture, but with a first column of 40 and a second of
    // 150.
    VyrGrid combos (link, true);
    combos.setDefaultColours();
    combos.setColumnWidths ({ 40, 150, 90 });
    combos.scrollBarWidth = 32;
    combos.setSize (330, 15 * 26);
    combos.showCombos (0, 0);
    DarkBackdrop comboPage (combos);
    EXPECT_TRUE (Screenshots::save (comboPage, "grid_combos_scale1", 1.0f));

    // An emptied category gives the image of a grid with no rows.
    clearCategory (19);
    grid.showPrograms (VyrGrid::oneCategory, 19);
    DarkBackdrop emptyPage (grid);
    EXPECT_TRUE (Screenshots::save (emptyPage, "grid_empty_category_scale1", 1.0f));
}
