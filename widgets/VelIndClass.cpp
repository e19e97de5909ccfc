/*
 * A velocity bar that writes each new value straight to the shared MidiCntrState. Drags that begin
 * on the left 40 scaled pixels go through setVelocity, which clamps, skips repeats and repaints
 * only the bar area, and paint draws everything at velScale.
 */
#include "widgets/VelIndClass.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"

#include <ZentrelResources.h>

VelIndClass::VelIndClass (MidiCntrState& l)
    : link (l)
{
    valueBox = juce::ImageCache::getFromMemory (ZentrelResources::value_box_png, ZentrelResources::value_box_pngSize);
}

VelIndClass::~VelIndClass() = default;

void VelIndClass::setVelocity (int value)
{
    value = juce::jlimit (0, 127, value);

    // shownVelocity starts at -1, so the first call always passes, and until then paint shows KBD.
    if (value == shownVelocity)
        return;

    shownVelocity = value;
    link.keyboardVelocity = value;
    const float s = velScale;
    repaint ((int) (0.0f * s), (int) (16.0f * s), (int) (60.0f * s), (int) (102.0f * s));
}

void VelIndClass::pressAt (float x)
{
    // dragging stays as set until the next press.
    dragging = x < 40.0f * velScale;
}

void VelIndClass::dragTo (float y)
{
    // The mouse y is taken unscaled: y 27 gives 100, and y 150 gives -23, which is clamped to 0.
    if (dragging)
        setVelocity (127 - (int) y);
}

void VelIndClass::mouseDown (const juce::MouseEvent& e)  { pressAt (e.position.x); }
void VelIndClass::mouseDrag (const juce::MouseEvent& e)  { dragTo (e.position.y); }

void VelIndClass::paint (juce::Graphics& g)
{
    const float s = velScale;
    const auto scaled = [s] (float x, float y, float w, float h)
    {
        return juce::Rectangle<float> (x * s, y * s, w * s, h * s);
    };

    g.setOpacity (1.0f);
    g.drawImage (valueBox, scaled (26.0f, 16.0f, 27.0f, 13.0f));

    // The bar: its track, the empty part above the level, and a rim.
    g.setColour (Palette::Keyboard::velocityTrack);
    g.fillRoundedRectangle (scaled (0.0f, 16.0f, 15.0f, 103.0f), 3.0f * s);
    // The empty height is measured from the top: -1 counts as 0 and fills all 103 pixels, 127
    // leaves none, and 64 leaves about 51.
    const float empty = (float) (127 - juce::jmax (0, shownVelocity)) * 103.0f / 127.0f;
    g.setColour (Palette::Keyboard::velocityEmpty);
    g.fillRoundedRectangle (scaled (0.0f, 16.0f, 15.0f, empty), 3.0f * s);
    g.setColour (Palette::Keyboard::velocityRim);
    g.drawRoundedRectangle (scaled (0.0f, 16.0f, 15.0f, 103.0f), 3.0f * s, 1.6f * s);

    g.setColour (Palette::Keyboard::velocityValue);
    g.setFont (juce::Font ("Arial", 11.0f * s, juce::Font::plain));
    WholeText::draw (g, shownVelocity < 0 ? juce::String ("KBD") : juce::String (shownVelocity),
                     scaled (26.0f, 16.0f, 25.0f, 13.0f), juce::Justification::centred, *this, WholeText::Overflow::ellipsis);

    g.setColour (Palette::Keyboard::velocityCaption);
    g.setFont (juce::Font ("Arial", 10.0f * s, juce::Font::plain));
    WholeText::draw (g, "Note Velocity", scaled (0.0f, 0.0f, 80.0f, 13.0f), juce::Justification::centredLeft, *this,
                     WholeText::Overflow::ellipsis);
}
