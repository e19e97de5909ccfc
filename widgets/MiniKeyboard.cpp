/*
 * Converts between note numbers and x positions on the miniature keyboard picture, and loads the
 * picture.
 */
#include "widgets/MiniKeyboard.h"

#include <ZentrelResources.h>

namespace MiniKeyboard
{
int noteToX (int note) noexcept
{
    // Where each semitone's key starts within a 25-pixel octave: note 61 gives 125 + 4 = 129.
    static constexpr int offsets[12] = { 0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26 };
    const int octave = note / 12;
    const int semitone = note % 12;
    return 25 * octave + (semitone >= 0 ? offsets[semitone] : 0);
}

int xToNote (float x) noexcept
{
    // Left of the picture there is no key below the first: never a note under 0.
    if (x < 0.0f)
        return 0;

    static constexpr int whiteNotes[7] = { 0, 2, 4, 5, 7, 9, 11 };
    // A white key is 3.573 pixels wide: x = 130 gives key 36.38, so octave 5, index 1, note 62.
    const double whiteKey = x / 3.573;
    const int octave = (int) (whiteKey / 7.0);
    const int k = juce::jlimit (0, 6, (int) (whiteKey - 7.0 * octave));
    return 12 * octave + whiteNotes[k];
}

juce::Image image()
{
    return juce::ImageCache::getFromMemory (ZentrelResources::mini_keyboard_png, ZentrelResources::mini_keyboard_pngSize);
}
}
