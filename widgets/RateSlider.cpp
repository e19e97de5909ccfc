/*
 * A millisecond slider drawn from a skin image. Presses in the two 18-pixel end zones start a 100
 * ms timer that steps the value by one, and drags on the track between set it from the mouse x.
 * Each route ends in setValue, which clamps, repaints and broadcasts, and paint derives the dark
 * part of the track and the caption from sliderValue.
 */
#include "widgets/RateSlider.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include <ZentrelResources.h>

RateSlider::RateSlider()
{
    body = juce::ImageCache::getFromMemory (ZentrelResources::rate_slider_png, ZentrelResources::rate_slider_pngSize);
    litBody = juce::ImageCache::getFromMemory (ZentrelResources::rate_slider_lit_png, ZentrelResources::rate_slider_lit_pngSize);
    setSize (200, 18);
}

RateSlider::~RateSlider()
{
    stopTimer();
}

void RateSlider::setValue (float value)
{
    sliderValue = value < 0.0f ? 0.0f : juce::jmin (value, sliderMax);
    repaint();
    sendChangeMessage();
}

void RateSlider::pressAt (float x)
{
    leftHeld = rightHeld = dragging = false;

    // x below 18 is the left arrow, x from 183 up the right arrow, and everything between is the
    // track; a press on the track changes nothing until the first drag.
    if (x < (float) arrowWidth)
    {
        leftHeld = true;
        repeatStep = -1;
        startTimer (repeatMs);
    }
    else if (x >= (float) (arrowWidth + trackLength + 1))
    {
        rightHeld = true;
        repeatStep = 1;
        startTimer (repeatMs);
    }
    else
    {
        dragging = true;
        pressX = x;
    }

    repaint();
}

void RateSlider::dragTo (float x)
{
    // (x - 18) / pixelsPerUnit, with the track's integer length so that its right
    // end gives exactly the maximum.
    if (dragging)
        setValue ((float) (int) ((x - (float) arrowWidth) * sliderMax / (float) trackLength));
}

void RateSlider::release()
{
    // dragging is cleared only by the next press.
    leftHeld = rightHeld = false;
    stopTimer();
    repaint();
}

void RateSlider::timerCallback()
{
    // An arrow held at either end keeps clamping to the same value, which is still reported on
    // each tick.
    setValue (sliderValue + (float) repeatStep);
}

void RateSlider::mouseDown (const juce::MouseEvent& e)  { pressAt (e.position.x); }
void RateSlider::mouseDrag (const juce::MouseEvent& e)  { dragTo (e.position.x); }
void RateSlider::mouseUp (const juce::MouseEvent&)      { release(); }

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Slider::backing);
    g.drawImageAt (body, 0, 0);

    if (leftHeld)
        g.drawImage (litBody, 0, 0, arrowWidth, 18, 0, 0, arrowWidth, 18);

    if (rightHeld)
        g.drawImage (litBody, 182, 0, arrowWidth, 18, 182, 0, arrowWidth, 18);

    // The track right of the value is dark.
    const int v = (int) (sliderValue * pixelsPerUnit);
    g.setColour (Palette::Slider::track);
    g.fillRect (v + arrowWidth, 1, trackLength - v, 16);

    g.setColour (Palette::Slider::text);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    WholeText::draw (g, juce::String ((int) sliderValue) + " ms", juce::Rectangle<int> { 28, 0, 140, 18 }, juce::Justification::centred, *this,
                     WholeText::Overflow::ellipsis);
}
