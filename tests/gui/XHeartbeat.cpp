// Kept apart from JUCE's headers: Xlib's macros clash with JUCE's names.
#include "XHeartbeat.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

namespace
{
// Every shown window under `window`, the plug-in's child windows inside the host's too.
void touchShownWindows (Display* display, Window window, Atom property, long beat)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes a;

        if (XGetWindowAttributes (display, children[i], &a) != 0 && a.map_state == IsViewable)
        {
            // Format 32 data is read from a long, so one item is the whole beat; each pass
            // replaces the last value.
            XChangeProperty (display, children[i], property, XA_CARDINAL, 32, PropModeReplace,
                             reinterpret_cast<const unsigned char*> (&beat), 1);
            // Recursion enters only viewable windows, so hidden subtrees are skipped entirely.
            touchShownWindows (display, children[i], property, beat);
        }
    }

    if (children != nullptr)
        XFree (children);
}
}

XHeartbeat::XHeartbeat (int intervalMs)
{
    thread = std::thread ([this, intervalMs]
    {
        // If no display opens, the thread ends at once and the destructor still joins it.
        auto* display = XOpenDisplay (nullptr);

        if (display == nullptr)
            return;

        const auto property = XInternAtom (display, "ZENTREL_TEST_HEARTBEAT", False);
        long beat = 0;

        while (running)
        {
            touchShownWindows (display, DefaultRootWindow (display), property, ++beat);
            // XSync sends this pass's property changes and waits for the server to handle them, so
            // they reach the other connections now instead of sitting in this connection's output
            // buffer through the sleep.
            XSync (display, False);
            std::this_thread::sleep_for (std::chrono::milliseconds (intervalMs));
        }

        XCloseDisplay (display);
    });
}

XHeartbeat::~XHeartbeat()
{
    // The loop checks this once per pass, so join waits up to about one interval.
    running = false;

    if (thread.joinable())
        thread.join();
}
