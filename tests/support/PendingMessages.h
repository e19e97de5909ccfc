#pragma once

#include <juce_events/juce_events.h>

namespace juce
{
    // JUCE's own message pump step (what its dispatch loops call).
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Runs what JUCE's message queue holds, as the message loop would, up to a limit:
// what a component deleted "from a later message" waits for.
inline void runPendingMessages (int limit = 100)
{
    for (int i = 0; i < limit && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}
