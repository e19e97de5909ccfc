/*
 * Holds the scroll arithmetic for a list of fixed-height rows. Size and row count decide how many
 * rows fit and how high the top row may go. Every move goes through scrollTo, which clamps the new
 * top row and reports whether it changed. Press, drag, wheel and autoScrollStep turn mouse input
 * into such moves. The thumb position is worked out from the top row each time, never stored, and
 * the paint helpers draw the track, the thumb and single rows from that same state.
 */
#include "librarian/ListScroller.h"

#include "ZentrelResources.h"

void ListScroller::setSize (int width, int height) noexcept
{
    listWidth = width;
    listHeight = height;
    // A taller list fits more rows, which lowers maxTopRow, so the top row is clamped again; e.g.
    // 20 rows of 34 px in 340 px allow top row 10, and growing to 510 px drops the limit to 5.
    topRow = juce::jlimit (0, maxTopRow(), topRow);
}

void ListScroller::setRowCount (int count) noexcept
{
    rowCount = juce::jmax (0, count);
    topRow = juce::jlimit (0, maxTopRow(), topRow);
}

int ListScroller::visibleRows() const noexcept
{
    // A zero or negative row height gives no visible rows instead of dividing by zero.
    return rowHeight > 0 ? listHeight / rowHeight : 0;
}

int ListScroller::maxTopRow() const noexcept
{
    return juce::jmax (0, rowCount - visibleRows());
}

bool ListScroller::hasScrollBar() const noexcept
{
    return rowCount > visibleRows();
}

void ListScroller::reset() noexcept
{
    topRow = 0;
    listDragging = thumbDragging = false;
}

bool ListScroller::scrollTo (int p) noexcept
{
    // Because of the clamp, a step past either end returns false, so owners repaint only on a real
    // move.
    const auto newTop = juce::jlimit (0, maxTopRow(), p);

    if (newTop == topRow)
        return false;

    topRow = newTop;
    return true;
}

void ListScroller::setTopRow (int r) noexcept
{
    if (r >= 0)
        scrollTo (r);
}

int ListScroller::rowAt (int y) const noexcept
{
    if (rowCount <= 0 || rowHeight <= 0)
        return -1;

    // Integer division toward zero, as a press just above the list still means the top row.
    return juce::jlimit (0, rowCount - 1, topRow + y / rowHeight);
}

ListScroller::Press ListScroller::press (int x, int y) noexcept
{
    listDragging = thumbDragging = false;

    // Rows are hit only for x strictly between 0 and scrollBarX - 30; anything further right is
    // treated as the scroll bar.
    if (x > 0 && x < scrollBarX - 30)
    {
        if (rowAt (y) < 0)
            return Press::none;

        listDragging = true;
        return Press::row;
    }

    if (x <= scrollBarX - 30 || ! hasScrollBar())
        return Press::none;

    const auto thumbY = thumbTop();

    // A press exactly on the thumb's top or bottom edge matches none of the cases below and
    // returns Press::none.
    if (y > thumbY && y < thumbY + thumbHeight)
    {
        thumbDragging = true;
        return Press::thumb;
    }

    if (y < thumbY)
    {
        // The direction is stored so that each later autoScrollStep keeps moving the same way
        // until the release.
        autoScrollUp = true;
        scrollTo (topRow - 1);
        return Press::trackAbove;
    }

    if (y > thumbY + thumbHeight)
    {
        autoScrollUp = false;
        scrollTo (topRow + 1);
        return Press::trackBelow;
    }

    return Press::none;
}

float ListScroller::thumbTravel() const noexcept
{
    return (float) (listHeight - thumbHeight);
}

int ListScroller::thumbTop() const noexcept
{
    const auto travel = thumbTravel();
    // Maps the top row linearly onto the thumb's travel; e.g. 340 px list, 43 px thumb, 30 rows
    // with 10 visible and top row 10 give 10 × 297 / 20 = 148.
    const auto rowsToTravel = rowCount - visibleRows();

    if (rowsToTravel <= 0 || travel <= 0.0f)
        return 0;

    return (int) ((float) topRow * travel / (float) rowsToTravel);
}

bool ListScroller::drag (int y) noexcept
{
    if (thumbDragging)
    {
        const auto span = thumbTravel();
        const auto rowsToTravel = rowCount - visibleRows();

        if (span <= 0.0f || rowsToTravel <= 0)
            return false;

        // The press point sits about the middle of the thumb.
        auto t = (float) juce::jmax (y + 20 - thumbHeight, 0);

        // Inverse of thumbTop: with travel 297 and 20 rows to travel, y 171 gives t = 148 and row
        // 148 × 20 / 297 = 9; a point past the travel is capped and scrollTo clamps the row.
        if (t > span)
            t = (float) (int) (span + 1.0f);

        return scrollTo ((int) (t * (float) rowsToTravel / span));
    }

    if (listDragging)
    {
        // Dragging out of the rows moves one row per drag event: down below the list, up above it.
        if (y > listHeight)
            return scrollTo (topRow + 1);

        if (y < 0)
            return scrollTo (topRow - 1);
    }

    return false;
}

bool ListScroller::wheel (float deltaY) noexcept
{
    if (! hasScrollBar())
        return false;

    // Only the sign of the delta counts: each event moves exactly one row.
    if (deltaY < 0.0f)
        return scrollTo (topRow + 1);

    if (deltaY > 0.0f)
        return scrollTo (topRow - 1);

    return false;
}

bool ListScroller::autoScrollStep() noexcept
{
    return scrollTo (autoScrollUp ? topRow - 1 : topRow + 1);
}

juce::Rectangle<int> ListScroller::trackBounds() const noexcept
{
    // With the default 36 px width the inset is 2 px, so the track starts at scrollBarX + 3 and is
    // 24 px wide, and the thumb starts at scrollBarX + 2 and is 25 px wide.
    const auto trackX = scrollBarX + scrollBarWidth / 18;
    return { trackX + 1, 0, scrollBarWidth - 12, listHeight };
}

juce::Rectangle<int> ListScroller::thumbBounds() const noexcept
{
    const auto trackX = scrollBarX + scrollBarWidth / 18;
    return { trackX, thumbTop(), scrollBarWidth - 11, thumbHeight };
}

juce::Range<int> ListScroller::visibleRange() const noexcept
{
    // Near the end fewer rows may remain below the top row; the count is then what is left, never
    // negative.
    const auto count = juce::jmax (0, juce::jmin (visibleRows(), rowCount - topRow));
    return { topRow, topRow + count };
}

void ListScroller::paintScrollBar (juce::Graphics& g, const juce::Image& thumb) const
{
    const auto track = trackBounds().toFloat();
    g.setColour (Palette::LibraryList::scrollTrack);
    g.fillRoundedRectangle (track, 3.0f);
    g.setColour (Palette::LibraryList::scrollTrackEdge);
    g.drawRoundedRectangle (track, 3.0f, 2.1f);

    if (! hasScrollBar())
        return;

    const auto area = thumbBounds();

    if (thumb.isValid())
        g.drawImage (thumb, area.getX(), area.getY(), thumb.getWidth(), area.getHeight(),
                     0, 0, thumb.getWidth(), thumb.getHeight());
    else
    {
        g.setColour (Palette::LibraryList::scrollThumb);
        g.fillRoundedRectangle (area.toFloat(), 4.0f);
    }
}

juce::Image ListScroller::loadThumbImage()
{
    return juce::ImageCache::getFromMemory (ZentrelResources::list_scroll_thumb_png,
                                            ZentrelResources::list_scroll_thumb_pngSize);
}

void ListScroller::paintRow (juce::Graphics& g, juce::Rectangle<int> area, int row, const juce::String& name,
                             const juce::String& categoryText, bool selected, const RowLook& look) const
{
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (area);
    g.setOrigin (area.getPosition());

    const auto width = area.getWidth();
    g.setColour (look.background);
    g.fillRect (0, 0, width, rowHeight);

    // The box leaves 4 px above and below, so a 34 px row gets a 26 px box.
    const juce::Rectangle<float> box (0.0f, 4.0f, (float) width, (float) (rowHeight - 8));
    g.setColour (selected ? look.selectedBox : look.box);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (Palette::LibraryList::boxEdge);
    g.drawRoundedRectangle (box.reduced (1.0f), 4.0f, 2.0f);

    const auto style = selected ? juce::Font::bold : juce::Font::plain;

    g.setColour (selected ? look.selectedNumber : look.number);
    g.setFont (juce::Font ("Arial", (float) look.numberFontHeight, style));
    g.drawSingleLineText (juce::String (row + 1), 7, look.numberFontHeight + 4);

    g.setColour (selected ? look.selectedName : look.name);
    g.setFont (juce::Font ("Arial", (float) look.nameFontHeight, style));
    g.drawSingleLineText (name, 44, look.numberFontHeight + 8);

    g.setColour (selected ? look.selectedCategory : look.category);
    g.setFont (juce::Font ("Arial", (float) look.categoryFontHeight, style));
    g.drawText (categoryText, juce::Rectangle<int> (0, look.numberFontHeight - 8, scrollBarX - 20, 20),
                juce::Justification::bottomRight, true);
}
