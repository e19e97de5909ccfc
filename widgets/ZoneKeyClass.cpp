/*
 * Draws the miniature keyboard scaled by zoneScale and shades the keys on one side of splitNote.
 * When the mouse is released inside the strip, it sets eventCode to 0 and broadcasts a change.
 */
#include "widgets/ZoneKeyClass.h"

#include "widgets/MiniKeyboard.h"
#include "widgets/Palette.h"

ZoneKeyClass::ZoneKeyClass()
    : keyboard (MiniKeyboard::image())
{
    setSize (MiniKeyboard::width, MiniKeyboard::height);
}

ZoneKeyClass::~ZoneKeyClass() = default;

void ZoneKeyClass::releaseAt (float x, float y)
{
    if (x >= 0.0f && x <= (float) getWidth() && y >= 0.0f && y <= (float) getHeight())
    {
        eventCode = 0;
        sendChangeMessage();
    }
}

void ZoneKeyClass::mouseUp (const juce::MouseEvent& e)  { releaseAt (e.position.x, e.position.y); }

void ZoneKeyClass::paint (juce::Graphics& g)
{
    const float s = zoneScale;
    const int h = (int) (18.0f * s);
    // splitNote is clamped to 0..127 before noteToX turns it into the shading edge, which is then
    // scaled like the image.
    const int xs = (int) ((float) MiniKeyboard::noteToX (juce::jlimit (0, 127, splitNote)) * s);
    g.drawImage (keyboard, 0, 0, (int) (269.0f * s), h, 0, 0, keyboard.getWidth(), keyboard.getHeight());

    g.setColour (Palette::Keyboard::shadedKeys);

    if (zoneSide == shadeFromSplitUp)
        g.fillRect (xs, 0, getWidth() - xs, h);
    else if (zoneSide == shadeBelowSplit)
        g.fillRect (0, 0, xs, h);
}
