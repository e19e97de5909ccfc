/*
 * A skinned push button: loadSkin must be called after construction to take the image and the
 * size, otherwise paint draws only the shades and caption. enter, exit, press and releaseAt keep
 * the hover and pressed flags, and only a release that ends inside, after a press begun on the
 * button, broadcasts.
 */
#include "widgets/StBut.h"
#include "widgets/WholeText.h"

#include <ZentrelResources.h>

StBut::StBut (const juce::String& text, int idx)
    : caption (text), index (idx)
{
}

StBut::~StBut() = default;

void StBut::loadSkin()
{
    skin = juce::ImageCache::getFromMemory (ZentrelResources::stbut_skin_png, ZentrelResources::stbut_skin_pngSize);
    normalTextColour = Palette::Button::text;
    pressedTextColour = Palette::Button::pressedText;
    fontHeight = 12.0f;
    setBounds (0, 0, 100, skinHeight);
}

void StBut::enter()
{
    isHovered = true;
    repaint();
}

void StBut::exit()
{
    isHovered = false;
    repaint();
}

void StBut::press()
{
    isPressed = true;
    repaint();
}

void StBut::releaseAt (float x, float y)
{
    if (! isPressed)
        return;

    isPressed = false;

    // Bounds are inclusive, so a release exactly on the right or bottom edge still counts.
    if (x >= 0.0f && x <= (float) getWidth() && y >= 0.0f && y <= (float) getHeight())
    {
        repaint();
        sendChangeMessage();
    }
}

void StBut::mouseEnter (const juce::MouseEvent&)    { enter(); }
void StBut::mouseExit (const juce::MouseEvent&)     { exit(); }
void StBut::mouseDown (const juce::MouseEvent&)     { press(); }
void StBut::mouseUp (const juce::MouseEvent& e)     { releaseAt (e.position.x, e.position.y); }

void StBut::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    // Centres the 18-pixel skin: a 24-pixel button gives y0 = 3.
    const int y0 = (int) (((float) h - (float) skinHeight) * 0.5f);
    // Only the top half of the skin, 9 rows, is used as the source.
    constexpr int sourceHeight = skinHeight / 2;

    if (skin.isValid())
    {
        if (w < 100)
        {
            g.drawImage (skin, 0, y0, w, h, 0, 0, w, sourceHeight);
        }
        else
        {
            // Wide buttons stretch columns 2 to 12 across the whole width and then redraw the
            // 2-pixel left cap over it; the right cap from column 98 follows for both widths.
            g.drawImage (skin, 0, y0, w, h, 2, 0, 10, sourceHeight);
            g.drawImage (skin, 0, y0, 2, h, 0, 0, 2, sourceHeight);
        }

        g.drawImage (skin, w - 2, y0, 2, h, 98, 0, 2, sourceHeight);
    }

    if (isHovered)
        g.fillAll (Palette::Button::hoverShade);

    if (isPressed)
        g.fillAll (Palette::Button::pressShade);

    g.setColour (isPressed ? pressedTextColour : normalTextColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    WholeText::draw (g, caption, getLocalBounds(), juce::Justification::centred, *this);
}
