/*
 * Shows a wheel as one of 35 frames of an image strip and sends its 0..127 value through the
 * MidiCntrState link, as pitch bend or as controller 1. Presses, drags, releases and wheel turns
 * go through pressAt, dragTo, release and wheelMoved, and each ends in setValue with sending on.
 * setValue with sending off only stores and repaints. pressAt must come before dragTo, since a
 * drag is measured from the value and y that the press stored.
 */
#include "widgets/WheelCnt.h"

#include "core/synthlink/MidiCntrState.h"

#include <ZentrelResources.h>

WheelCnt::WheelCnt (MidiCntrState& l, int initialValue, bool pitch)
    : isPitchWheel (pitch), link (l)
{
    strip = juce::ImageCache::getFromMemory (ZentrelResources::wheel_strip_png, ZentrelResources::wheel_strip_pngSize);
    setValue (initialValue, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

WheelCnt::~WheelCnt() = default;

void WheelCnt::setValue (int value, bool sendIt)
{
    value = juce::jlimit (0, maxValue, value);

    // wheelValue starts at -1, so the constructor's first setValue always gets past this test and
    // stores the initial value.
    if ((float) value == wheelValue)
        return;

    wheelValue = (float) value;
    // Integer division maps 0..127 onto frames 0..34: 64 gives 64 * 34 / 127 = 2176 / 127 = 17,
    // and 127 gives 34.
    wheelFrame = value * (numFrames - 1) / maxValue;

    if (sendIt)
        send (value);

    repaint();
}

void WheelCnt::send (int value)
{
    if (isPitchWheel)
    {
        // 64 is the centre, 8192.
        link.sendPitchWheel (link.getBaseChannel(), value * 128);
        return;
    }

    const int keyboardChannel = link.keyboardChannel.load();
    // A keyboard channel of 0 or less falls back to the base channel, for both the thru path and
    // the ports.
    const int channel = keyboardChannel > 0 ? keyboardChannel : link.getBaseChannel();
    link.thruController (channel, 1, value);

    if (auto* ports = link.getPorts())
        ports->sendController (channel, 1, value);
}

void WheelCnt::setScale (float scale)
{
    wheelScale = scale;
    setBounds ((int) (wheelBounds.getX() * scale), (int) (wheelBounds.getY() * scale),
               (int) (wheelBounds.getWidth() * scale), (int) (wheelBounds.getHeight() * scale));
}

void WheelCnt::pressAt (float y)
{
    pressY = y;
    valueAtPress = (int) wheelValue;
}

void WheelCnt::dragTo (float y)
{
    // One step per whole pixel moved.
    const int value = valueAtPress + juce::roundToInt (pressY) - juce::roundToInt (y);

    if ((float) value != wheelValue)
        setValue (value, true);
}

void WheelCnt::release()
{
    // The pitch wheel springs back to the centre; the modulation wheel stays.
    if (isPitchWheel)
        setValue (pitchCentre, true);
}

void WheelCnt::wheelMoved (float deltaY)
{
    if (deltaY > 0.0f)
        setValue ((int) wheelValue + 1, true);
    else if (deltaY < 0.0f)
        setValue ((int) wheelValue - 1, true);
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)  { pressAt (e.position.y); }
void WheelCnt::mouseDrag (const juce::MouseEvent& e)  { dragTo (e.position.y); }
void WheelCnt::mouseUp (const juce::MouseEvent&)      { release(); }

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    wheelMoved (wheel.deltaY);
}

void WheelCnt::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (strip, 0, 0, (int) (wheelBounds.getWidth() * wheelScale), (int) (112.0f * wheelScale),
                 framePitch * wheelFrame, 0, 55, 200);
}
