#pragma once

#include "librarian/ListScroller.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A list of rows under a ListScroller, as the library list and the host program list
// are: a drag, the wheel and the scroll bar move it, a press on the track repeats
// every 200 ms until the release, and painting draws only the visible rows (each
// through paintListRow) and then the scroll bar. The lists say what a row shows and
// what a press on one or a double-click does. Message thread only.
class ScrolledList : public juce::Component,
                     private juce::Timer
{
public:
    ScrolledList();
    ~ScrolledList() override;

    ListScroller scroller;
    ListScroller::RowLook look;

    ListScroller& getScroller() noexcept                        { return scroller; }
    const ListScroller& getScroller() const noexcept            { return scroller; }

    // To row p, held to the list; repaints when the rows moved.
    void scrollTo (int position);
    // The same for an owner showing a row; a negative row is ignored.
    void setTopRow (int row);
    int getTopRow() const noexcept                              { return scroller.getTopRow(); }

    // What the mouse overrides call, in list coordinates.
    void dragTo (int y);
    void releaseMouse();
    void wheelMove (float deltaY);
    virtual void doubleClick() = 0;

    // The track's auto-repeat, callable from a test.
    void timerCallback() override;
    bool isAutoScrolling() const noexcept                       { return isTimerRunning(); }

    // How many rows the last paint drew.
    int getRowsPaintedLast() const noexcept                     { return rowsPaintedLast; }

    void mouseDrag (const juce::MouseEvent& e) override         { dragTo (e.y); }
    void mouseUp (const juce::MouseEvent&) override             { releaseMouse(); }
    void mouseDoubleClick (const juce::MouseEvent&) override    { doubleClick(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override { wheelMove (wheel.deltaY); }

    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    // Where a press at (x, y) lands. A press on the track has scrolled a row already
    // and repeats until the release; a row is the list's to select.
    ListScroller::Press startPress (int x, int y);

    // Row `row` in `area` (the row's width left of the scroll bar, one row high).
    virtual void paintListRow (juce::Graphics& g, juce::Rectangle<int> area, int row) = 0;

private:
    juce::Image thumb;
    int rowsPaintedLast = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrolledList)
};
