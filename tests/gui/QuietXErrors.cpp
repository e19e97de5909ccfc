// Kept apart from JUCE's headers: Xlib's macros clash with JUCE's names.
#include <X11/Xlib.h>

namespace
{
    int ignoreXError (Display*, XErrorEvent*) { return 0; }
}

// Xlib's default handler ends the process on harmless errors (a BadAtom while a
// plug-in's own JUCE copy looks up a property). Each copy of JUCE swaps the
// process-wide handler, so the host sets this again after every step.
void installQuietXErrorHandler()
{
    XSetErrorHandler (ignoreXError);
}
