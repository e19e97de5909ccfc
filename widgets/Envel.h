#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// One four-stage envelope (attack, decay, sustain, release, each 0..127) drawn as a
// filled shape on a scope grid, with three handles to drag: the attack peak, the
// decay/sustain plateau and the release end.
//
// The page writes the four values, calls rebuildPath and repaints; the graph reports
// drags like a parameter control (67 on a handle press, 1 per changed drag step, 66
// 100 ms after a left release, 100 for a right press) and the page turns those into
// changes of its four envelope controls. Mouse overrides forward to press/drag/
// release/move, which tests call directly.
class Envel : public juce::Component,
              public juce::ChangeBroadcaster,
              private juce::Timer
{
public:
    // Geometry in unscaled pixels: one unit of value is 48 / 127 pixels.
    static constexpr float unitsToPixels = 48.0f / 127.0f;
    static constexpr float originX = 16.0f;
    static constexpr float topY = 16.0f;
    static constexpr float bottomY = 70.0f;
    static constexpr float plateauUnits = 100.0f;
    static constexpr float maxValue = 127.0f;
    static constexpr float handleTolerance = 7.0f;
    static constexpr float pixelsPerStep = 1.5f;
    static constexpr int releaseDelayMs = 100;

    enum Handle { noHandle = -1, attackHandle = 0, sustainHandle = 1, releaseHandle = 2 };

    using Points = std::array<juce::Point<float>, 5>;

    Envel();
    ~Envel() override;

    // Recomputes the five points and the scaled outline from the four values.
    void rebuildPath();

    // The points P0..P4 (unscaled) of an envelope.
    static Points pointsFor (float attack, float decay, float sustain, float release) noexcept;

    // The handle at (x, y) in scaled pixels, tested attack, release, then the plateau.
    static Handle handleAt (const Points& points, juce::Point<float> position, float scale) noexcept;
    Handle handleAt (juce::Point<float> position) const noexcept   { return handleAt (points, position, envScale); }

    const Points& getPoints() const noexcept        { return points; }
    const juce::Path& getPath() const noexcept      { return path; }
    bool isShowingValue() const noexcept            { return showValue; }
    const juce::String& getValueText() const noexcept { return valueText; }
    Handle getDragHandle() const noexcept           { return dragHandle; }

    //==========================================================================
    // Mouse at component coordinates (scaled pixels), as the overrides call them.
    void move (juce::Point<float> position);
    void press (juce::Point<float> position, bool rightButton);
    void drag (juce::Point<float> position);
    void release (juce::Point<float> position, bool rightButton);

    void fireReleaseTimer()                         { timerCallback(); }
    bool isReleaseTimerRunning() const              { return isTimerRunning(); }

    //==========================================================================
    float envAttack = 30.0f, envDecay = 30.0f, envSustain = 30.0f, envRelease = 30.0f;
    int envelopeIndex = 0;
    int eventCode = 0;
    float envScale = 1.0f;
    bool paintEnabled = true;
    bool repaintPending = false;

    //==========================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void timerCallback() override;
    void report (int code);

    Points points;
    juce::Path path;

    Handle dragHandle = noHandle;
    juce::Point<float> pressPosition, lastDrag;
    float pressAttack = 0, pressDecay = 0, pressSustain = 0, pressRelease = 0;
    bool showValue = false;
    juce::String valueText;

    juce::Image grid, glass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Envel)
};
