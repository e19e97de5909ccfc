#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The rows, scroll bar and scrolling rules that the library list and the host
// program list share: rows of a fixed height under a top row, a scroll bar with a
// draggable thumb right of them, a track that steps one row per press and then
// every 200 ms, and the wheel. It holds no component: each list keeps one, feeds it
// its size and the mouse, and repaints when it says so.
//
// The scroll position always equals the top row, whichever way the list moved, so
// a wheel step or a track press always goes on from what is shown.
class ListScroller
{
public:
    // Set by the owning list and its page.
    int rowHeight = 34;
    int scrollBarX = 242;
    int scrollBarWidth = 36;
    int thumbHeight = 43;

    static constexpr int autoScrollIntervalMs = 200;

    // The list's size, copied at every resize.
    void setSize (int width, int height) noexcept;
    int getListWidth() const noexcept           { return listWidth; }
    int getListHeight() const noexcept          { return listHeight; }

    // How many rows there are; the top row is brought back into range.
    void setRowCount (int count) noexcept;
    int getRowCount() const noexcept            { return rowCount; }

    int visibleRows() const noexcept;
    int maxTopRow() const noexcept;
    bool hasScrollBar() const noexcept;

    int getTopRow() const noexcept              { return topRow; }
    int getScrollPos() const noexcept           { return topRow; }

    // Back to the first row, no drag (after the rows were rebuilt).
    void reset() noexcept;

    // Scrolls to row p, held to 0..maxTopRow; true when the top row moved.
    bool scrollTo (int p) noexcept;
    // The same, for a row that an owner shows without the scroll rules' repaint; a
    // negative row is ignored.
    void setTopRow (int r) noexcept;

    // The row under y (list coordinates), held to the rows there are; -1 when there
    // are none.
    int rowAt (int y) const noexcept;

    // Where a press lands. A press in the rows starts a list drag, one on the thumb a
    // thumb drag; a press on the track above or below the thumb scrolls one row and
    // asks the owner to repeat it (startAutoScroll) until the release.
    enum class Press { none, row, thumb, trackAbove, trackBelow };
    Press press (int x, int y) noexcept;
    bool isListDragging() const noexcept        { return listDragging; }
    bool isThumbDragging() const noexcept       { return thumbDragging; }

    // The drag moved to y; true when the owner should repaint.
    bool drag (int y) noexcept;
    void release() noexcept                     { listDragging = thumbDragging = false; }

    // A wheel move (negative: down); true when the owner should repaint.
    bool wheel (float deltaY) noexcept;

    // One step of the track's auto-repeat; true when the owner should repaint.
    bool autoScrollStep() noexcept;
    bool isAutoScrollingUp() const noexcept     { return autoScrollUp; }

    // Where the thumb sits for the current top row.
    int thumbTop() const noexcept;
    juce::Rectangle<int> trackBounds() const noexcept;
    juce::Rectangle<int> thumbBounds() const noexcept;

    void paintScrollBar (juce::Graphics& g, const juce::Image& thumb) const;

    // The thumb image both lists draw.
    static juce::Image loadThumbImage();

    //==============================================================================
    // How a row looks: its number, name and category text.
    struct RowLook
    {
        int numberFontHeight = 14, nameFontHeight = 15, categoryFontHeight = 12;
        juce::Colour background { Palette::LibraryList::background };
        juce::Colour box { Palette::LibraryList::box }, selectedBox { Palette::LibraryList::selectedBox };
        juce::Colour number { Palette::LibraryList::number }, name { Palette::LibraryList::name },
                     category { Palette::LibraryList::category };
        juce::Colour selectedNumber { Palette::LibraryList::selectedNumber }, selectedName { Palette::LibraryList::selectedName },
                     selectedCategory { Palette::LibraryList::selectedCategory };
    };

    // Paints row `row` (shown as row + 1) at the top of `area`, which is the row's
    // width and the row height.
    void paintRow (juce::Graphics& g, juce::Rectangle<int> area, int row, const juce::String& name,
                   const juce::String& categoryText, bool selected, const RowLook& look) const;

    // The rows that are visible, in order: first row, and how many.
    juce::Range<int> visibleRange() const noexcept;

private:
    int listWidth = 0, listHeight = 0;
    int rowCount = 0;
    int topRow = 0;
    bool listDragging = false, thumbDragging = false, autoScrollUp = false;

    float thumbTravel() const noexcept;
};
