#pragma once

#include <cstdlib>
#include <cstring>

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
// Xlib's default error handler ends the process on a harmless error (a BadAtom or a
// BadWindow while a window goes), and JUCE installs its own only inside a
// JUCEApplication: the test program installs one that ignores them, once, here.
//
// CTest gives a display only to the suites whose names end in "OnDesktop" (each case
// on a virtual display of its own, tests/CMakeLists.txt) and runs every other case
// with ZENTREL_TEST_DISPLAY=none. Start a test that opens desktop windows with
// ZENTREL_NEEDS_DESKTOP(): it skips where there is no display (the program run by
// hand), and fails where CTest gave none, which means its suite is misnamed.
namespace BareXServer
{
inline void* keptDisplay = nullptr;

inline bool displayNamed()
{
    const auto* name = std::getenv ("DISPLAY");
    return name != nullptr && *name != 0;
}

// CTest runs this case with no display on purpose.
inline bool displayWithheld()
{
    const auto* v = std::getenv ("ZENTREL_TEST_DISPLAY");
    return v != nullptr && std::strcmp (v, "none") == 0;
}

#if defined (__linux__)
// XErrorHandler's shape, without Xlib's headers (their macros clash with JUCE's names).
inline int ignoreXError (void*, void*) { return 0; }
#endif

inline bool prepareDisplay()
{
   #if ! defined (__linux__)
    return false; // only X servers need this
   #else
    if (! displayNamed() || keptDisplay != nullptr)
        return keptDisplay != nullptr;

    auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);

    if (x11 == nullptr)
        return false;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
    auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (x11, "XSetErrorHandler"));

    if (openDisplay == nullptr || internAtom == nullptr || setErrorHandler == nullptr)
        return false;

    // Process-wide, and JUCE's copy of Xlib is this one: it covers JUCE's connection too.
    setErrorHandler (ignoreXError);

    if ((keptDisplay = openDisplay (nullptr)) == nullptr)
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
inline const bool displayPrepared = prepareDisplay();

// Whether a test can open a desktop window here.
inline bool hasDisplay()
{
    (void) displayPrepared;
   #if defined (__linux__)
    return displayNamed() && ! displayWithheld();
   #else
    // The Windows build runs its tests under Wine, where DISPLAY is the X server
    // underneath; the real-window test belongs to the Linux run.
    return false;
   #endif
}
}

// The first line of a test (or its fixture's SetUp) that opens desktop windows.
#define ZENTREL_NEEDS_DESKTOP()                                                                    \
    do                                                                                             \
    {                                                                                              \
        if (BareXServer::hasDisplay())                                                             \
            break;                                                                                 \
                                                                                                   \
        if (BareXServer::displayWithheld())                                                        \
            FAIL() << "CTest gives a display only to suites whose names end in OnDesktop";         \
                                                                                                   \
        GTEST_SKIP() << "no display";                                                              \
    } while (false)
