/*
 * Turns computer-keyboard presses into note-on and note-off messages for the synth link and shows
 * a timed status line. keyPressed folds letters to lower case and hands them to handleKey, which
 * plays a note key through noteOn or changes octave or velocity or silences all. keyStateChanged
 * later finds the note keys that came up and sends their note-offs. held marks sounding notes by
 * number and keyNote the note each key sent; the release paths clear them. Mouse events are passed
 * to the listeners in the parent's coordinates.
 */
#include "librarian/KeyPlayStrip.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/KeyPlayClass.h"

// keyNote has no initializer in the class, so it is filled with -1 here before any key reads it.
KeyPlayStrip::KeyPlayStrip (MidiCntrState& l)
    : link (l)
{
    keyNote.fill (-1);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayStrip::~KeyPlayStrip()
{
    // The timer stops first so no status tick arrives during destruction; then every held note
    // gets its note-off.
    stopTimer();
    releaseHeldNotes();
}

int KeyPlayStrip::noteKeyOffset (int keyCode) noexcept
{
    // Example: 'S' becomes 's', found at index 1 of noteKeys, so the offset is 1; a code not in
    // the string gives -1.
    if (keyCode >= 'A' && keyCode <= 'Z')
        keyCode += 'a' - 'A';

    for (int i = 0; i < 12; ++i)
        if (keyCode == noteKeys[i])
            return i;

    return -1;
}

bool KeyPlayStrip::keyPressed (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    // Arrow keys and F5/F6 are reported as consumed and do nothing here.
    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::downKey)
        || key.isKeyCode (juce::KeyPress::leftKey) || key.isKeyCode (juce::KeyPress::rightKey)
        || key.isKeyCode (juce::KeyPress::F5Key) || key.isKeyCode (juce::KeyPress::F6Key))
        return true;

    if (code > 255)
        return false;

    auto c = (juce::juce_wchar) code;

    if (c >= 'A' && c <= 'Z')
        c += 'a' - 'A';

    if (handleKey (c))
        return true;

    // Digits are consumed without an action.
    return c >= '0' && c <= '9';
}

bool KeyPlayStrip::handleKey (juce::juce_wchar key)
{
    if (key == ' ')
    {
        // Sends a note-off for all 128 notes, held or not, so every held flag is cleared.
        for (int note = 0; note < 128; ++note)
            noteOff (note);

        keyNote.fill (-1);
        showStatus ("All Notes OFF");
        return true;
    }

    if (const auto offset = noteKeyOffset ((int) key); offset >= 0)
    {
        noteOn (offset);
        return true;
    }

    switch (key)
    {
        case 'o':
            // Held notes are released before the shift. baseNote moves in steps of 12 from 36 and
            // stays within 0..120, since 120 is not below 115.
            if (baseNote > 0)
            {
                releaseHeldNotes();
                baseNote -= 12;
            }
            octaveStatus();
            return true;

        case 'p':
            if (baseNote < 115)
            {
                releaseHeldNotes();
                baseNote += 12;
            }
            octaveStatus();
            return true;

        case 'u':
            // Velocity moves in steps of 5 from 100: down to 0, since 5 > 4 still steps, and up to
            // 125, since 120 < 122 still steps.
            if (velocity > 4)
                velocity -= 5;
            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        case 'i':
            if (velocity < 122)
                velocity += 5;
            showStatus ("Note Velocity: " + juce::String (velocity));
            return true;

        default:
            return false;
    }
}

void KeyPlayStrip::octaveStatus()
{
    // Example: baseNote 36 shows "Octave 1", 0 shows "Octave -2" and 120 shows "Octave 8".
    showStatus ("Octave " + juce::String (baseNote / 12 - 2));
}

void KeyPlayStrip::noteOn (int offset)
{
    // With baseNote 120, offsets 8..11 give notes 128..131, which send nothing but still show the
    // status.
    const auto note = baseNote + offset;

    if (note <= 127)
    {
        if (held[(size_t) note])
            return;   // the key repeats while it is held

        held[(size_t) note] = true;
        keyNote[(size_t) offset] = note;
        link.sendNoteOn (link.getBaseChannel(), note, velocity);
    }

    showStatus ("Play Chn: " + juce::String (link.getBaseChannel()) + " Key: " + KeyPlayClass::getNoteName (note)
                + " Vel: " + juce::String (velocity));
}

void KeyPlayStrip::noteOff (int note)
{
    if (! juce::isPositiveAndBelow (note, 128))
        return;

    // The flag is cleared even when there are no ports to send through.
    held[(size_t) note] = false;

    if (auto* ports = link.getPorts())
        ports->sendNoteOff (link.getBaseChannel(), note);
}

bool KeyPlayStrip::keyStateChanged (bool)
{
    auto released = false;

    for (int i = 0; i < 12; ++i)
    {
        const auto note = keyNote[(size_t) i];

        // A key counts as down in either case, because isKeyDown is asked for both its lower-case
        // and upper-case code.
        if (note < 0 || isKeyDown (noteKeys[i]) || isKeyDown (noteKeys[i] - ('a' - 'A')))
            continue;

        keyNote[(size_t) i] = -1;

        // Another key may have taken the same note over (after an octave change).
        if (held[(size_t) note])
            noteOff (note);

        released = true;
    }

    return released;
}

void KeyPlayStrip::releaseHeldNotes()
{
    keyNote.fill (-1);

    for (int note = 0; note < 128; ++note)
        if (held[(size_t) note])
            noteOff (note);
}

void KeyPlayStrip::visibilityChanged()
{
    if (! isShowing())
        releaseHeldNotes();
}

void KeyPlayStrip::showStatus (const juce::String& text)
{
    status = text;
    repaint();
    // Each status restarts the 750 ms timer, so the latest message stays for the full time.
    startTimer (statusMs);
}

void KeyPlayStrip::timerCallback()
{
    // One-shot: the first tick stops the timer and clears the status.
    stopTimer();
    status.clear();
    repaint();
}

void KeyPlayStrip::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", statusFontHeight, juce::Font::plain));
    // The status goes into a fixed 400-pixel band from the left edge at full height, cut with an
    // ellipsis when longer.
    WholeText::draw (g, status, juce::Rectangle<int> { 0, 0, 400, getHeight() }, juce::Justification::centredLeft, *this, WholeText::Overflow::ellipsis);
}

void KeyPlayStrip::pressAt (int x, int y)
{
    // Adding the strip's position gives the point in the parent's coordinates, which is what each
    // listener receives.
    const auto px = x + getX(), py = y + getY();
    listeners.call ([px, py] (KeyPlayListener& l) { l.keyPlayMouseDown (px, py); });
}

void KeyPlayStrip::dragAt (int x, int y)
{
    const auto px = x + getX(), py = y + getY();
    listeners.call ([px, py] (KeyPlayListener& l) { l.keyPlayMouseDrag (px, py); });
}

void KeyPlayStrip::releaseAt (int x, int y)
{
    const auto px = x + getX(), py = y + getY();
    listeners.call ([px, py] (KeyPlayListener& l) { l.keyPlayMouseUp (px, py); });
}

void KeyPlayStrip::mouseDown (const juce::MouseEvent& e)   { pressAt (e.x, e.y); }
void KeyPlayStrip::mouseDrag (const juce::MouseEvent& e)   { dragAt (e.x, e.y); }
void KeyPlayStrip::mouseUp (const juce::MouseEvent& e)     { releaseAt (e.x, e.y); }
