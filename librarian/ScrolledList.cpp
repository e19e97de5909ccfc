/*
 * Passes mouse, wheel and timer events to the ListScroller and repaints only when the scroller
 * reports that the view moved. The Timer runs the track's auto-repeat from a track press until the
 * release.
 */
#include "librarian/ScrolledList.h"

ScrolledList::ScrolledList()
{
    thumb = ListScroller::loadThumbImage();
}

ScrolledList::~ScrolledList()
{
    stopTimer();
}

void ScrolledList::scrollTo (int position)
{
    if (scroller.scrollTo (position))
        repaint();
}

void ScrolledList::setTopRow (int row)
{
    const auto before = scroller.getTopRow();
    scroller.setTopRow (row);

    if (scroller.getTopRow() != before)
        repaint();
}

ListScroller::Press ScrolledList::startPress (int x, int y)
{
    // A new press first cancels any repeat that is still running.
    stopTimer();
    const auto press = scroller.press (x, y);

    if (press == ListScroller::Press::trackAbove || press == ListScroller::Press::trackBelow)
    {
        repaint();
        startTimer (ListScroller::autoScrollIntervalMs);
    }

    return press;
}

void ScrolledList::dragTo (int y)
{
    if (scroller.drag (y))
        repaint();
}

void ScrolledList::releaseMouse()
{
    // The timer is stopped before the scroller releases, so no repeat step runs after the release.
    stopTimer();
    scroller.release();
}

void ScrolledList::wheelMove (float deltaY)
{
    if (scroller.wheel (deltaY))
        repaint();
}

void ScrolledList::timerCallback()
{
    if (scroller.autoScrollStep())
        repaint();
}

void ScrolledList::resized()
{
    scroller.setSize (getWidth(), getHeight());
}

void ScrolledList::paint (juce::Graphics& g)
{
    g.fillAll (look.background);

    const auto rows = scroller.visibleRange();
    const auto rowWidth = scroller.scrollBarX - 4;
    rowsPaintedLast = 0;

    for (int row = rows.getStart(); row < rows.getEnd(); ++row)
    {
        // Rows are placed relative to the first visible row: with rowHeight 34 and rows 5..12
        // visible, row 7 is drawn at y = 68, ending 4 pixels short of the scroll bar.
        const auto area = juce::Rectangle<int> (0, (row - rows.getStart()) * scroller.rowHeight, rowWidth, scroller.rowHeight);

        if (! g.clipRegionIntersects (area))
            continue;

        paintListRow (g, area, row);
        ++rowsPaintedLast;
    }

    if (scroller.hasScrollBar())
        scroller.paintScrollBar (g, thumb);
}
