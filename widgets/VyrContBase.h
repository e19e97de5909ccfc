#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// What the two parameter controls (VyrCont on the pages, auxCont on the keyboard
// strip) share: the fields their owners read and write, drawing, mouse, wheel and
// the gesture-end timer. Each keeps the synth link of the page that made it, which
// the control itself does not use.
//
// A control never changes the value it shows. A press, drag, wheel step or click
// leaves an event code (VyrEventCode) and a requested value in the public fields
// and broadcasts a change; the owner applies the value and shows it back through
// setValue. Broadcasts coalesce, so an owner sees only the last code of a burst.
//
// The mouse overrides only forward to press/drag/release/wheel, which tests call
// directly; fireReleaseTimer() runs the timer's work without waiting for it.
class VyrContBase : public juce::Component,
                    public juce::ChangeBroadcaster,
                    private juce::Timer
{
public:
    enum Type
    {
        listSelector = 0,
        toggleButton = 1,
        knob = 3,
        switchButton = 101
    };

    static constexpr int headerHeight = 18;     // a list selector's clickable top, unscaled
    static constexpr int releaseDelayMs = 100;  // release to gesture end
    static constexpr int knobFrames = 55;
    static constexpr int knobFramePitch = 58;

    explicit VyrContBase (MidiCntrState* link);
    ~VyrContBase() override;

    // Shows value (clamped into the range) with its text, reporting nothing. A value
    // equal to the one shown changes nothing, not even the text: write -1 into
    // shownValue first to force both onto the screen.
    void setValue (int value, const juce::String& text);

    //==========================================================================
    // Mouse and wheel at control coordinates (scaled pixels), as the overrides call them.
    void press (juce::Point<float> position, bool rightButton);
    void drag (juce::Point<float> position);
    void release (juce::Point<float> position, bool rightButton);
    void wheel (float deltaY);

    // Runs what the release timer does when it fires (stops it, reports 66).
    void fireReleaseTimer()                    { timerCallback(); }
    bool isReleaseTimerRunning() const         { return isTimerRunning(); }
    int getReleaseTimerInterval() const        { return getTimerInterval(); }
    bool isDragging() const noexcept           { return dragging; }
    int getKnobFrame() const noexcept          { return knobFrame; }
    int getControlWidth() const noexcept       { return controlWidth; }
    int getControlHeight() const noexcept      { return controlHeight; }
    int getLabelWidth() const noexcept         { return labelWidth; }
    MidiCntrState* getLink() const noexcept    { return link; }

    //==========================================================================
    // The control's pure rules, for its own use and for tests.

    // The knob strip frame 0..54 of value in min..max; 0 for an empty range.
    static int knobFrameFor (int value, int minValue, int maxValue) noexcept;

    // Mouse travel in pixels per knob step: 15 for short ranges (max below 15), else 1.
    static int knobDragStep (int maxValue) noexcept;

    // The knob value a drag asks for before clamping: right and up both raise it,
    // each axis counted in whole steps (truncated toward zero).
    static int knobDragValue (int valueAtPress, int maxValue, juce::Point<int> pressPos, juce::Point<int> dragPos) noexcept;

    // Whether a left press at x (scaled pixels) hits the active zone of a toggle (its
    // left 25 pixels) or switch (the middle 20 pixels of its width).
    static bool hitsToggleZone (int type, int unscaledWidth, float x, float scale) noexcept;

    // Whether y (scaled pixels) lies in a list selector's top 18 pixels.
    static bool inListHeader (float y, float scale) noexcept;

    //==========================================================================
    // Fields the owning page reads and writes directly.
    int eventCode = 0;
    int pendingValue = 0;
    int shownValue = -1;
    int paramIndex = 0;
    int displayCode = 0;
    int minValue = 0;
    int maxValue = 0;
    int controlType = listSelector;
    int section = -1;
    juce::String name;
    juce::String valueText;
    bool paintEnabled = true;
    bool repaintPending = false;
    bool fillBackground = false;
    juce::Colour fillColour { Palette::Section::fill };
    float scaleFactor = 1.0f;
    juce::Rectangle<float> unscaledBounds;

    //==========================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

protected:
    // Stores the set-up common to both controls and loads the images of the type.
    void configure (int index, const juce::String& controlName, juce::Rectangle<float> bounds,
                    int minimum, int maximum, int type, int display, int labelW);

    // Sets the component's bounds to unscaledBounds times scaleFactor, each truncated.
    void applyScaledBounds();

    // Clamps into pendingValue; reports code when that differs from the value shown.
    void requestValue (int value, int code);

    void report (int code);

private:
    void timerCallback() override;
    void toggle();
    int scaled (int v) const noexcept          { return (int) ((float) v * scaleFactor); }
    void loadImages();

    MidiCntrState* link = nullptr;
    int controlWidth = 0, controlHeight = 0, labelWidth = 0;
    int knobFrame = 0;
    int valueAtPress = 0;
    juce::Point<int> pressPosition, lastDragPosition;
    bool dragging = false;
    bool headerPressed = false;
    juce::Image knobStrip, listBody, listArrow, listOverlay, toggleImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrContBase)
};
