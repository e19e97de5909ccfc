#pragma once

#include <juce_graphics/juce_graphics.h>

// The images that the parameter controls, the envelope graph and the LCD draw,
// decoded once from the PNGs inside the plug-in and shared through JUCE's image cache.
namespace WidgetImages
{
juce::Image knobStrip();       // 3188 x 56: 55 frames of 56 x 56 at a 58-pixel pitch
juce::Image listBody();        // 200 x 18
juce::Image listArrow();       // 14 x 18
juce::Image listOverlay();     // 113 x 17; its left 100 x 17 are drawn
juce::Image toggleSwitch();    // 74 x 20: off frame at x 0, on frame at x 36, each 37 x 20
juce::Image envelopeGrid();    // 218 x 73
juce::Image glassOverlay();    // 210 x 65
juce::Image lcdFace();         // 188 x 41
}
