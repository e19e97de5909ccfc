// JUCE includes Xlib's headers itself here, in the order its own X code has them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "support/XTestInput.h"

#if JUCE_LINUX
 #include <X11/extensions/XTest.h>

namespace
{
::Display* connection (void* display)  { return static_cast<::Display*> (display); }

// Xlib's way to look through its queue without taking anything out of it: a
// predicate that counts and never matches.
Bool countRelease (::Display*, XEvent* event, XPointer count)
{
    if (event->type == ButtonRelease)
        ++*reinterpret_cast<int*> (count);

    // Returning False leaves every event in the queue and makes XCheckIfEvent run through the
    // whole queue, so the count covers every release waiting there.
    return False;
}
}

XTestInput::XTestInput()
{
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Without XTest, available stays false and moveTo and tap do nothing, but the opened display
    // is still closed by the destructor.
    available = XTestQueryExtension (connection (display), &eventBase, &errorBase, &major, &minor) != False;
}

XTestInput::~XTestInput()
{
    if (display != nullptr)
        XCloseDisplay (connection (display));
}

void XTestInput::sync()
{
    XSync (connection (display), False);
}

void XTestInput::moveTo (juce::Point<int> p)
{
    if (! available)
        return;

    // Screen -1 means the pointer's current screen, and CurrentTime sends the motion without
    // delay; the sync that follows waits for the server's reply.
    XTestFakeMotionEvent (connection (display), -1, p.x, p.y, CurrentTime);
    sync();
}

void XTestInput::tap (int button)
{
    if (! available)
        return;

    XTestFakeButtonEvent (connection (display), (unsigned int) button, True, CurrentTime);
    XTestFakeButtonEvent (connection (display), (unsigned int) button, False, CurrentTime);
    sync();
}

int XTestInput::roundTripOnJuceConnection()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* juceDisplay = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (juceDisplay == nullptr)
        return 0;

    // Xlib's lock for JUCE's connection is held over the sync and the queue scan, since JUCE's own
    // code reads that same connection.
    juce::XWindowSystemUtilities::ScopedXLock lock;
    XSync (juceDisplay, False);

    int releases = 0;
    XEvent unused;
    XCheckIfEvent (juceDisplay, &unused, countRelease, reinterpret_cast<XPointer> (&releases));
    return releases;
}

#else

// Without X, available keeps its default of false, so isAvailable reports false and every other
// call does nothing.
XTestInput::XTestInput() = default;
XTestInput::~XTestInput() = default;
void XTestInput::sync() {}
void XTestInput::moveTo (juce::Point<int>) {}
void XTestInput::tap (int) {}
int XTestInput::roundTripOnJuceConnection() { return 0; }

#endif
