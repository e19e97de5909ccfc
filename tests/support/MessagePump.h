#pragma once

#include <juce_events/juce_events.h>

// JUCE's own message pump step (what its dispatch loops call), which no JUCE header
// declares.
namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

// Runs what waits on the system's message queue, as the host's message loop would: a
// component deleted "from a later message" is gone afterwards.
inline void runPendingMessages()
{
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
}
