#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Hands on the X events that wait in the Xlib queue of the plug-in's X connection,
// while any of the plug-in's windows is open (Linux; elsewhere it does nothing).
//
// JUCE 7.0.5 reads its X connection only when the host's run loop reports new bytes
// on the connection's descriptor. A round trip of the plug-in's own (its painting
// syncs with the server; a page asks where the pointer is) takes every event that
// has arrived by then into Xlib's queue, where the run loop cannot see it: the
// event waits for the next one that reaches the connection. A tap on a touchpad,
// a press and a release with nothing after them, then does nothing until the
// pointer moves. So a message-thread timer, one for the whole process (the
// windows share one X connection), asks Xlib on each tick whether events are
// queued, without a system call, and if so runs JUCE's own handling of the
// connection. A JUCE that drains its queue itself makes all of this unnecessary.
class XQueueWatch
{
public:
    // The tick: often enough that a tap acts at once, to the eye.
    static constexpr int periodMs = 10;

    // Held by each of the plug-in's windows while it is open (the editor, the library
    // window, a popup menu, a dialog): the first starts the timer, the last stops it.
    // Message thread only.
    class WindowOpen
    {
    public:
        WindowOpen();
        ~WindowOpen();

        WindowOpen (const WindowOpen&) = delete;
        WindowOpen& operator= (const WindowOpen&) = delete;

    private:
        class Ticks;
        juce::SharedResourcePointer<Ticks> ticks;
    };

    // Whether the timer runs now, and how many windows hold it.
    static bool isWatching();
    static int openWindows();
};
