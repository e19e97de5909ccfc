// Kept apart from JUCE's headers: Xlib's macros clash with JUCE's names.
#include <X11/Xlib.h>

#include <vector>

// The top-level windows that are shown on the X display, as x, y, width, height on
// the screen. On a bare server no window manager reparents them, so a child of the
// root window is a top-level window and its position is its screen position. The
// plug-in's windows belong to its own copy of JUCE, which the host cannot ask.
std::vector<std::vector<int>> shownTopLevelWindows()
{
    std::vector<std::vector<int>> result;
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return result;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes a;

            if (XGetWindowAttributes (display, children[i], &a) != 0 && a.map_state == IsViewable)
                result.push_back ({ a.x, a.y, a.width, a.height });
        }

        if (children != nullptr)
            XFree (children);
    }

    XCloseDisplay (display);
    return result;
}
