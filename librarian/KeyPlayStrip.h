#pragma once

#include "librarian/LibraryListeners.h"
#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

class MidiCntrState;

// Note audition from the computer keyboard while the library window is open: one
// octave of letter keys plays the synthesizer's current sound through the synth
// link, O/P move the octave, U/I the velocity, and the space bar silences every
// note. A short status shows for 750 ms after each action. The strip sits in the
// window's title band and passes its mouse on, so it is also a handle that moves
// the window. It plays only while it has the keyboard focus.
//
// Every key remembers the note it sent, so its note-off goes to that note even
// when the octave moved meanwhile; a note is never left sounding when the strip
// loses the focus, is hidden or goes away.
class KeyPlayStrip : public juce::Component,
                     private juce::Timer
{
public:
    explicit KeyPlayStrip (MidiCntrState& link);
    ~KeyPlayStrip() override;

    void addListener (KeyPlayListener* listener)    { listeners.add (listener); }

    // Key letters z s x d c v g b h n j m, in order of their offset 0..11.
    static constexpr const char* noteKeys = "zsxdcvgbhnjm";
    static constexpr int statusMs = 750;

    // Which key of the map a JUCE key code is: the note key offset 0..11, or -1.
    // Letters count in either case, as platforms report them differently.
    static int noteKeyOffset (int keyCode) noexcept;

    // A key press; returns whether it was consumed.
    bool keyPressed (const juce::KeyPress& key) override;
    // Releases the note of every note key that is no longer down.
    bool keyStateChanged (bool isKeyDown) override;

    // One key of the map: a lower-case letter or ' '; returns whether it is one.
    bool handleKey (juce::juce_wchar key);

    // Note-off for every note a key holds now.
    void releaseHeldNotes();

    // Where the strip asks whether a key is down; tests replace it.
    std::function<bool (int keyCode)> isKeyDown = [] (int code) { return juce::KeyPress::isKeyCurrentlyDown (code); };

    int getVelocity() const noexcept                { return velocity; }
    int getBaseNote() const noexcept                { return baseNote; }
    juce::String getStatus() const                  { return status; }
    bool isHeld (int note) const noexcept           { return juce::isPositiveAndBelow (note, 128) && held[(size_t) note]; }

    juce::Colour backgroundColour { Palette::Library::auditionBackground };
    juce::Colour textColour { Palette::Library::auditionText };

    void paint (juce::Graphics& g) override;
    void focusLost (FocusChangeType) override       { releaseHeldNotes(); }
    void visibilityChanged() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    // What the mouse overrides call, with the point in the strip's coordinates.
    void pressAt (int x, int y);
    void dragAt (int x, int y);
    void releaseAt (int x, int y);

    // The status timer, callable from a test.
    void timerCallback() override;

private:
    MidiCntrState& link;
    LibListenerArray<KeyPlayListener> listeners;

    int velocity = 100;
    int baseNote = 36;
    float statusFontHeight = 12.0f;
    juce::String status;
    std::array<bool, 128> held {};
    // The note each key sent and has not released, -1 for none.
    std::array<int, 12> keyNote;

    void noteOn (int offset);
    void noteOff (int note);
    void showStatus (const juce::String& text);
    void octaveStatus();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayStrip)
};
