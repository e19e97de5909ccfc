// JUCE includes Xlib's headers itself here, in the order its own X code has them.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "widgets/XQueueWatch.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <atomic>

namespace
{
std::atomic<int> windows { 0 };
std::atomic<bool> watching { false };
}

class XQueueWatch::WindowOpen::Ticks : private juce::Timer
{
public:
    Ticks()
    {
       #if JUCE_LINUX || JUCE_BSD
        startTimer (periodMs);
        watching = true;
       #endif
    }

    ~Ticks() override
    {
        stopTimer();
        watching = false;
    }

private:
    // Runs JUCE's callback for the connection only when Xlib holds events already
    // read: the callback itself reads and handles until nothing is pending. The
    // callback may close the last window, and with it this timer: nothing of this
    // object is touched after it.
    void timerCallback() override
    {
       #if JUCE_LINUX || JUCE_BSD
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

        if (display == nullptr)
            return;

        auto* x = juce::X11Symbols::getInstance();
        int queued = 0;

        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            queued = x->xEventsQueued (display, QueuedAlready);
        }

        if (queued > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x->xConnectionNumber (display));
       #endif
    }
};

XQueueWatch::WindowOpen::WindowOpen()    { ++windows; }
XQueueWatch::WindowOpen::~WindowOpen()   { --windows; }

bool XQueueWatch::isWatching()   { return watching; }
int XQueueWatch::openWindows()   { return windows; }
