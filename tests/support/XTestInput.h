#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Real X input for the tests whose suites end in OnDesktop: a second connection to the
// display moves the pointer and presses its buttons through the XTest extension, so the
// events reach the tested windows from the server, as a hand's do. It also looks into
// the Xlib queue of JUCE's own connection, which the windows' code reads.
class XTestInput
{
public:
    XTestInput();
    ~XTestInput();

    XTestInput (const XTestInput&) = delete;
    XTestInput& operator= (const XTestInput&) = delete;

    // Whether the display could be opened and has the XTest extension.
    bool isAvailable() const noexcept     { return available; }

    // Moves the pointer to a point of the screen. Returns once the server has handled
    // the motion.
    void moveTo (juce::Point<int> screenPosition);

    // Presses and releases a button where the pointer is, with nothing after them, as a
    // touchpad's tap. Returns once the server has handled both and sent them on.
    void tap (int button = 1);

    // One round trip on JUCE's connection: every event the server sent it before
    // is taken into Xlib's queue, where a reader of the connection's descriptor no
    // longer sees it. Returns how many button releases wait there now.
    static int roundTripOnJuceConnection();

private:
    void* display = nullptr; // ::Display*: Xlib's macros stay out of the tests' files
    bool available = false;

    void sync();
};
