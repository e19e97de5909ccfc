/*
 * Plays one key. A press works out the velocity, sends a note-on and remembers the note and
 * channel it used, and the release sends a note-off for those same two. Repaints are deferred by a
 * short timer.
 */
#include "ui/keyboard/PianoKey.h"

#include "core/synthlink/MidiCntrState.h"
#include "widgets/Palette.h"

PianoKey::PianoKey (MidiCntrState& m, int n, bool black)
    : note (n), isBlack (black), midiCntrState (m)
{
    setOpaque (true);
}

PianoKey::~PianoKey()
{
    stopTimer();
}

int PianoKey::velocityFor (int keyboardVelocity, bool black, float yUnits) noexcept
{
    // At a velocity setting of 6 or more the press position does not matter and the setting is
    // used, capped at 127.
    if (keyboardVelocity >= 6)
        return juce::jmin (127, keyboardVelocity);

    if (yUnits > (float) whiteHeight)
        return -1;

    float p;

    // A white key at 100 units gives (100 - 52) * 1.27 = 60. A black key at 50 gives 63, and a
    // black key below 100 units gives 127. Any result is raised to at least 5.
    if (black)
        p = yUnits > (float) blackHeight ? 127.0f : yUnits;
    else
        p = juce::jmax (yUnits - 52.0f, 0.0f);

    return juce::jlimit (5, 127, (int) (p * 1.27f));
}

void PianoKey::press (float y)
{
    if (pressed)
        return;

    const auto v = velocityFor (midiCntrState.keyboardVelocity.load(), isBlack, y / keyScale);

    if (v < 0)
        return;

    const int played = note + 12 * midiCntrState.keyboardOctave.load();

    // A note shifted past 0..127 by the octave plays nothing and leaves the key unpressed.
    if (played < 0 || played > 127)
        return;

    sentNote = played;
    sentChannel = midiCntrState.getBaseChannel();
    midiCntrState.sendNoteOn (sentChannel, sentNote, v);
    velocity = v;
    pressed = true;
    startTimer (20);
}

void PianoKey::release()
{
    if (! pressed)
        return;

    velocity = 0;
    pressed = false;

    // The key counts as released even when there are no ports to send the note-off to.
    if (auto* ports = midiCntrState.getPorts())
        ports->sendNoteOff (sentChannel, sentNote);

    startTimer (30);
}

void PianoKey::timerCallback()
{
    stopTimer();

    if (paintedPressed != pressed)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    // The painted state is recorded so that the timer repaints only when the look no longer
    // matches the pressed state.
    paintedPressed = pressed;
    const int number = isBlack ? (pressed ? 5 : 4) : (pressed ? 3 : 2);
    const auto image = midiCntrState.getResor().getImage (number);
    const int w = (int) ((float) (isBlack ? blackWidth : whiteWidth) * keyScale);
    const int h = (int) ((float) (isBlack ? blackHeight : whiteHeight) * keyScale);

    g.fillAll (isBlack ? Palette::Keyboard::blackKey : Palette::Keyboard::whiteKey);

    if (image.isValid())
        g.drawImage (image, 0, 0, w, h, 0, 0, image.getWidth(), image.getHeight());
}
