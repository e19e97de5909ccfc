#pragma once

#include <cstdlib>

#if defined (__linux__)
 #include <dlfcn.h>
#endif

// Lets a test open real desktop windows on a bare X server (Xvfb with no window
// manager, as CI has). Such a server has not yet made the atoms a window manager
// makes, and JUCE's window code takes them as given (a window asks for
// WM_PROTOCOLS). They are made here, while the test program starts, before JUCE
// opens the display. The connection stays open: a bare server resets, forgetting
// its atoms, when its last client leaves.
//
// Include it in a test file that opens windows; without a DISPLAY it does nothing.
namespace BareXServer
{
inline void* keptDisplay = nullptr;

inline bool makeWindowManagerAtoms()
{
   #if ! defined (__linux__)
    return false; // only X servers need this
   #else
    if (std::getenv ("DISPLAY") == nullptr || keptDisplay != nullptr)
        return keptDisplay != nullptr;

    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));

    if (openDisplay == nullptr || internAtom == nullptr || (keptDisplay = openDisplay (nullptr)) == nullptr)
        return false;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                        "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                        "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_COMBO",
                        "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS" })
        internAtom (keptDisplay, name, 0);

    return true;
   #endif
}

// Runs while the program starts.
inline const bool atomsMade = makeWindowManagerAtoms();

// Whether a test can open a desktop window here.
inline bool hasDisplay()
{
    (void) atomsMade;
   #if defined (__linux__)
    return std::getenv ("DISPLAY") != nullptr && *std::getenv ("DISPLAY") != 0;
   #else
    // The Windows build runs its tests under Wine, where DISPLAY is the X server
    // underneath; the real-window test belongs to the Linux run.
    return false;
   #endif
}
}
