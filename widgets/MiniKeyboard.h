#pragma once

#include <juce_graphics/juce_graphics.h>

// The miniature picture of all 128 notes that the octave and split-point strips
// draw over, and its geometry in unscaled pixels: an octave is 25 pixels wide.
namespace MiniKeyboard
{
    constexpr int width = 269;
    constexpr int height = 18;

    // Where a note's key starts. B lies one pixel past where the next octave's C
    // starts, as the picture has it.
    int noteToX (int note) noexcept;

    // The white key's note under an unscaled x; a negative x gives 0.
    int xToNote (float x) noexcept;

    juce::Image image();
}
