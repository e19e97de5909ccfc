/*
 * Holds the state, drawing and mouse handling shared by the parameter controls: a list selector, a
 * toggle or switch, or a knob. configure stores the layout and range and loads the images for the
 * type. Mouse and wheel input goes through press, drag, release and wheel, which only set
 * pendingValue and eventCode and broadcast through report. The owner answers by calling setValue,
 * the one path here that changes shownValue, the knob frame and the text. A release starts the
 * timer whose callback reports the gesture end, and a new press cancels it.
 */
#include "widgets/VyrContBase.h"
#include "widgets/WholeText.h"

#include "widgets/VyrEventCode.h"
#include "widgets/WidgetImages.h"

// The link is only stored and handed back by getLink.
VyrContBase::VyrContBase (MidiCntrState* l)
    : link (l)
{
}

VyrContBase::~VyrContBase()
{
    // Stops the release timer so that a gesture end still pending is not reported during teardown.
    stopTimer();
}

void VyrContBase::configure (int index, const juce::String& controlName, juce::Rectangle<float> bounds,
                             int minimum, int maximum, int type, int display, int labelW)
{
    paramIndex = index;
    name = controlName;
    minValue = minimum;
    maxValue = maximum;
    controlType = type;
    displayCode = display;
    labelWidth = labelW;
    // Width and height are kept unscaled; paint and hitsToggleZone scale them where they are used.
    controlWidth = (int) bounds.getWidth();
    controlHeight = (int) bounds.getHeight();
    unscaledBounds = bounds;
    // This resets to 0 rather than -1, so after configure a setValue of 0 returns early and does
    // not store its text.
    shownValue = 0;
    knobFrame = 0;
    // The control is placed at scale 1; applyScaledBounds moves it for any other scaleFactor.
    setBounds ((int) bounds.getX(), (int) bounds.getY(), (int) bounds.getWidth(), (int) bounds.getHeight());
    loadImages();
}

void VyrContBase::loadImages()
{
    // Types outside these cases keep empty images, and paint draws nothing for them beyond the
    // optional fill.
    switch (controlType)
    {
        case listSelector:
            listBody = WidgetImages::listBody();
            listArrow = WidgetImages::listArrow();
            listOverlay = WidgetImages::listOverlay();
            break;
        case toggleButton:
        case switchButton:
            toggleImage = WidgetImages::toggleSwitch();
            break;
        case knob:
            knobStrip = WidgetImages::knobStrip();
            break;
        default:
            break;
    }
}

void VyrContBase::applyScaledBounds()
{
    // Each product is truncated: bounds (10, 20, 100, 40) at scale 1.5 become (15, 30, 150, 60),
    // and a width of 101 becomes 151.
    setBounds ((int) (unscaledBounds.getX() * scaleFactor),
               (int) (unscaledBounds.getY() * scaleFactor),
               (int) (unscaledBounds.getWidth() * scaleFactor),
               (int) (unscaledBounds.getHeight() * scaleFactor));
}

//==============================================================================
int VyrContBase::knobFrameFor (int value, int minV, int maxV) noexcept
{
    const double range = (double) maxV - (double) minV;

    // An empty (or inverted) range has nowhere to turn: the knob rests at its start.
    if (range <= 0.0)
        return 0;

    // Maps the value's share of the range onto frames. With 0..127 and value 64, 290 × 64 / 127 =
    // 146.1, and dividing by 5.35 gives 27.3, which rounds to frame 27. Value 127 gives 54.2,
    // which rounds to 54.
    auto f = 290.0 * ((double) value - (double) minV) / range / 5.35;
    // A value outside the range would otherwise give a negative or oversized frame; the jmin below
    // then caps it at knobFrames - 1.
    f = juce::jlimit (0.0, 56.0, f);
    // The strip has 55 frames; values inside the range never go past 54.
    return juce::jmin (knobFrames - 1, juce::roundToInt (f));
}

int VyrContBase::knobDragStep (int maxV) noexcept
{
    // A range that tops out below 15 has few steps, so each step needs 15 pixels of travel; larger
    // ranges move one step per pixel.
    return maxV < 15 ? 15 : 1;
}

int VyrContBase::knobDragValue (int atPress, int maxV, juce::Point<int> pressPos, juce::Point<int> dragPos) noexcept
{
    const auto step = knobDragStep (maxV);
    // Integer division truncates toward zero: with step 15, 20 pixels to the right give +1 and 20
    // pixels to the left give -1. Offsets are measured from the press, not from the last move, so
    // the result is absolute for the whole drag.
    const auto dx = (dragPos.x - pressPos.x) / step;
    const auto dy = (dragPos.y - pressPos.y) / step;
    // Subtracting dy makes upward motion raise the value. A press at (100, 100) and a drag to
    // (110, 80) with step 1 give atPress + 10 + 20.
    return atPress + dx - dy;
}

bool VyrContBase::hitsToggleZone (int type, int unscaledWidth, float x, float scale) noexcept
{
    if (type == toggleButton)
        return x < 25.0f * scale;

    if (type == switchButton)
    {
        // The switch zone is 20 unscaled pixels centred in the width. Width 60 gives m = 20, so x
        // must lie strictly between 20 and 40 times the scale.
        const auto m = (unscaledWidth - 20) / 2;
        return x > (float) m * scale && x < (float) (m + 20) * scale;
    }

    return false;
}

bool VyrContBase::inListHeader (float y, float scale) noexcept
{
    return y < (float) headerHeight * scale;
}

//==============================================================================
void VyrContBase::setValue (int value, const juce::String& text)
{
    // jmax keeps the upper bound at least minValue, so an inverted range clamps every value to
    // minValue.
    value = juce::jlimit (minValue, juce::jmax (minValue, maxValue), value);

    // Returning here also skips the text, so new text for an unchanged value is not shown.
    if (value == shownValue)
        return;

    shownValue = value;

    // Only knobs keep a frame; other types leave knobFrame as it was.
    if (controlType == knob)
        knobFrame = knobFrameFor (value, minValue, maxValue);

    valueText = text;

    // With painting off, the change is only recorded in repaintPending.
    if (paintEnabled)
        repaint();
    else
        repaintPending = true;
}

void VyrContBase::report (int code)
{
    // eventCode is set before broadcasting because the listener reads it from the field. Change
    // messages arrive asynchronously and coalesce, so a later report before delivery replaces the
    // code.
    eventCode = code;
    sendChangeMessage();
}

void VyrContBase::requestValue (int value, int code)
{
    // The clamped value stays in pendingValue even when nothing is reported.
    pendingValue = juce::jlimit (minValue, juce::jmax (minValue, maxValue), value);

    // A request equal to the shown value reports nothing; a wheel step at the end of the range is
    // one such case.
    if (pendingValue != shownValue)
        report (code);
}

void VyrContBase::toggle()
{
    // Any non-zero shown value counts as on and requests 0, while off requests 1. shownValue stays
    // as it is until the owner calls setValue.
    pendingValue = shownValue == 0 ? 1 : 0;
    report (VyrEventCode::toggle);
    // release brings the cursor back.
    setMouseCursor (juce::MouseCursor::NoCursor);
}

//==============================================================================
void VyrContBase::press (juce::Point<float> position, bool rightButton)
{
    // A new press ends the wait for the last release's gesture end: its 66 would
    // otherwise arrive in the middle of this gesture.
    stopTimer();

    // A right press reports before any position is stored and leaves the cursor alone. It also
    // clears dragging, so a knob drag in progress stops.
    if (rightButton)
    {
        dragging = false;
        report (VyrEventCode::rightClick);
        return;
    }

    // Both positions start at the press, so a release with no movement does not call drag.
    pressPosition = position.toInt();
    lastDragPosition = pressPosition;

    switch (controlType)
    {
        case knob:
            dragging = true;
            // Drag values are measured from this snapshot.
            valueAtPress = shownValue;
            report (VyrEventCode::gestureStart);
            break;

        case toggleButton:
        case switchButton:
            if (hitsToggleZone (controlType, controlWidth, position.x, scaleFactor))
                toggle();
            break;

        case listSelector:
            // Only a press inside the header sets headerPressed. release checks the header again,
            // so the list opens only when both ends of the click land there.
            if (inListHeader (position.y, scaleFactor))
                headerPressed = true;
            break;

        default:
            break;
    }

    // The cursor is hidden for every non-list type during the press and restored in release.
    if (controlType != listSelector)
        setMouseCursor (juce::MouseCursor::NoCursor);
}

void VyrContBase::drag (juce::Point<float> position)
{
    // Only a knob press sets dragging, so drags over other types do nothing.
    if (! dragging)
        return;

    // This is stored before the request so that release can tell whether the final position was
    // already handled.
    lastDragPosition = position.toInt();
    requestValue (knobDragValue (valueAtPress, maxValue, pressPosition, position.toInt()), VyrEventCode::valueChanged);
}

void VyrContBase::release (juce::Point<float> position, bool rightButton)
{
    // A right release returns before clearing dragging or starting the timer, so no gesture end
    // follows a right click.
    if (rightButton)
        return;

    if (controlType == listSelector && headerPressed && inListHeader (position.y, scaleFactor))
        report (VyrEventCode::openValueList);

    // A knob ends where it was let go: on a busy machine the windowing system may
    // deliver a quick drag's press and release with no move between them.
    if (dragging && controlType == knob && position.toInt() != lastDragPosition)
        drag (position);

    dragging = false;
    headerPressed = false;

    // List selectors start no timer, so they never report a gesture end. All other types, toggles
    // included, report 66 after releaseDelayMs.
    if (controlType != listSelector)
    {
        startTimer (releaseDelayMs);
        setMouseCursor (juce::MouseCursor::NormalCursor);
    }
}

void VyrContBase::wheel (float deltaY)
{
    // A positive delta steps up and a negative one steps down, one step per event whatever the
    // delta's size; a zero delta does nothing.
    if (deltaY > 0.0f)
        requestValue (shownValue + 1, VyrEventCode::wheelStep);
    else if (deltaY < 0.0f)
        requestValue (shownValue - 1, VyrEventCode::wheelStep);
}

void VyrContBase::timerCallback()
{
    // Stopping first makes the timer fire only once per release.
    stopTimer();
    report (VyrEventCode::gestureEnd);
}

//==============================================================================
void VyrContBase::mouseDown (const juce::MouseEvent& e)
{
    // Presses from other buttons are ignored.
    if (e.mods.isRightButtonDown())
        press (e.position, true);
    else if (e.mods.isLeftButtonDown())
        press (e.position, false);
}

void VyrContBase::mouseDrag (const juce::MouseEvent& e)
{
    // Drags with any button other than the left are ignored.
    if (e.mods.isLeftButtonDown())
        drag (e.position);
}

void VyrContBase::mouseUp (const juce::MouseEvent& e)
{
    // JUCE's release event still carries the button that went up.
    if (e.mods.isRightButtonDown())
        release (e.position, true);
    else if (e.mods.isLeftButtonDown())
        release (e.position, false);
}

void VyrContBase::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheelDetails)
{
    // The event's position is unused; the wheel acts on the whole control.
    wheel (wheelDetails.deltaY);
}

void VyrContBase::paint (juce::Graphics& g)
{
    // Layout is in unscaled units, and every coordinate passes through scaled, which multiplies by
    // scaleFactor and truncates.
    const auto w = controlWidth, h = controlHeight;
    const auto font = [this] (int height) { return juce::Font ("Arial", (float) scaled (height), juce::Font::plain); };
    const auto text = [&g, this] (const juce::String& s, juce::Rectangle<int> area, juce::Justification j)
    {
        WholeText::draw (g, s, area, j, *this);
    };

    if (fillBackground)
        g.fillAll (fillColour);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    switch (controlType)
    {
        case knob:
        {
            // The frame is clamped again so it cannot address past the strip. The source rectangle
            // starts knobFramePitch pixels further along for each frame.
            const auto frame = juce::jlimit (0, knobFrames - 1, knobFrame);
            g.drawImage (knobStrip, scaled (w / 2 - 15), 0, scaled (50), scaled (50),
                         knobFramePitch * frame, 0, 56, 56);
            g.setColour (Palette::Control::caption);
            g.setFont (font (11));
            text (valueText, { 0, scaled (10), scaled (w), scaled (h) }, juce::Justification::centred);
            g.setFont (font (12));
            text (name, { 0, scaled (22), scaled (w), scaled (h) }, juce::Justification::centred);
            break;
        }

        case listSelector:
            g.drawImage (listBody, 0, 0, scaled (200), scaled (18), 0, 0, 200, 18);
            g.drawImage (listArrow, scaled (w - 14), 0, scaled (14), scaled (18), 0, 0, 14, 18);
            // The overlay's 100 × 17 source is stretched to the full scaled width.
            g.drawImage (listOverlay, 0, 0, scaled (w), scaled (18), 0, 0, 100, 17);
            g.setFont (font (12));
            g.setColour (Palette::Control::listValue);
            text (valueText, { scaled (4), 0, scaled (w), scaled (20) }, juce::Justification::centred);
            g.setColour (Palette::Control::caption);
            text (name, { 0, scaled (10), scaled (w), scaled (h) }, juce::Justification::centred);
            break;

        case toggleButton:
        case switchButton:
        {
            // A toggle's lamp sits at the left and a switch's is centred in the width, matching
            // the zones that hitsToggleZone tests.
            const auto x = controlType == toggleButton ? 0 : (w - 37) / 2;
            const juce::Rectangle<int> lamp { scaled (x), 0, scaled (37), scaled (20) };
            // Any non-zero value draws the on part of the image and adds the glow.
            const auto on = shownValue != 0;
            g.drawImage (toggleImage, lamp.getX(), lamp.getY(), lamp.getWidth(), lamp.getHeight(),
                         on ? 36 : 0, 0, 37, 20);

            if (on)
            {
                g.setColour (Palette::Control::lampGlow);
                g.fillRect (lamp);
            }

            g.setColour (Palette::Control::caption);
            g.setFont (font (12));

            // A toggle's name sits to the right of its lamp; a switch's name sits below it,
            // centred.
            if (controlType == toggleButton)
                text (name, { scaled (36), 0, scaled (w), scaled (h) }, juce::Justification::centredLeft);
            else
                text (name, { 0, scaled (10), scaled (w), scaled (30) }, juce::Justification::centred);
            break;
        }

        default:
            break;
    }
}
