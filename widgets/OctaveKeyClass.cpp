/*
 * Draws the miniature keyboard and shades the notes outside a 60-note window. A press or drag
 * moves that window. setScale sets the scale that paint and pressOrDragAt use. pressOrDragAt snaps
 * the start through setStartNote and then copies its octave to the link.
 */
#include "widgets/OctaveKeyClass.h"

#include "core/synthlink/MidiCntrState.h"
#include "widgets/MiniKeyboard.h"
#include "widgets/Palette.h"

OctaveKeyClass::OctaveKeyClass (MidiCntrState& l)
    : link (l), keyboard (MiniKeyboard::image())
{
    setOpaque (true);
    setSize (MiniKeyboard::width, MiniKeyboard::height);
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
}

OctaveKeyClass::~OctaveKeyClass() = default;

void OctaveKeyClass::setStartNote (int note)
{
    // Note 50 gives 48, and note 100 is held at 72.
    windowStart = note < 12 ? 0 : juce::jmin (72, note - note % 12);
    repaint();
}

void OctaveKeyClass::setScale (float scale, int width)
{
    stripScale = scale;
    setBounds ((int) (40.0f * scale), (int) (38.0f * scale), (int) ((float) width * scale), (int) (16.0f * scale));
}

int OctaveKeyClass::noteToX (int note) noexcept     { return MiniKeyboard::noteToX (note); }
int OctaveKeyClass::xToNote (float x) noexcept      { return MiniKeyboard::xToNote (x); }

void OctaveKeyClass::pressOrDragAt (float x)
{
    // A scale of zero or less would break the division below.
    if (x < 0.0f || x > (float) getWidth() || stripScale <= 0.0f)
        return;

    // Taking off 25 unscaled pixels, one octave, puts the window start an octave left of the
    // pointer. At scale 2, x = 300 gives 125, then note 59, then start 48 and keyboard octave 4.
    setStartNote (xToNote (x / stripScale - 25.0f));
    link.keyboardOctave = windowStart / 12;
}

void OctaveKeyClass::mouseDown (const juce::MouseEvent& e)  { pressOrDragAt (e.position.x); }
void OctaveKeyClass::mouseDrag (const juce::MouseEvent& e)  { pressOrDragAt (e.position.x); }

void OctaveKeyClass::paint (juce::Graphics& g)
{
    const float s = stripScale;
    const int h = (int) (18.0f * s);
    g.drawImage (keyboard, 0, 0, (int) (269.0f * s), h, 0, 0, keyboard.getWidth(), keyboard.getHeight());

    // Darken the keys outside the window.
    g.setColour (Palette::Keyboard::shadedKeys);
    // Shades from the left edge up to the window's first key, and then from the key after the
    // window onward.
    g.fillRect (0, 0, (int) ((float) noteToX (windowStart) * s), h);
    const int right = juce::jmax (0, (int) ((float) noteToX (windowStart + windowLength) * s));
    g.fillRect (right, 0, juce::roundToInt (270.0f * s), h);
}
