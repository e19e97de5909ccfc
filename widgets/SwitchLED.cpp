/*
 * An LED switch: a press left of x 20 flips isOn, broadcasts and repaints. paint picks the LED
 * frame from a strip image, off at column 0 and on at column 15, each 14 by 9, and draws the label
 * to its right.
 */
#include "widgets/SwitchLED.h"
#include "widgets/WholeText.h"

#include <ZentrelResources.h>

SwitchLED::SwitchLED (const juce::String& text, float height)
    : labelText (text), fontHeight (height)
{
    led = juce::ImageCache::getFromMemory (ZentrelResources::switch_led_png, ZentrelResources::switch_led_pngSize);
    setBounds (54, 21, 100, 15);
}

SwitchLED::~SwitchLED() = default;

void SwitchLED::pressAt (float x)
{
    if (x >= 20.0f)
        return;

    isOn = ! isOn;
    sendChangeMessage();
    repaint();
}

void SwitchLED::mouseDown (const juce::MouseEvent& e)  { pressAt (e.position.x); }

void SwitchLED::paint (juce::Graphics& g)
{
    g.drawImage (led, 0, 5, 14, 9, isOn ? 15 : 0, 0, 14, 9);
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    WholeText::draw (g, labelText, juce::Rectangle<int> { 20, 0, 140, 18 }, juce::Justification::centredLeft, *this, WholeText::Overflow::ellipsis);
}
