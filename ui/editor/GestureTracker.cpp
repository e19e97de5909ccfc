/*
 * Keeps one entry per open host gesture, keyed by host parameter index, and forwards each begin,
 * end and change to the synth link. A change that finds no entry opens one and starts a poll. The
 * poll ends entries that a change opened once they have been quiet for quietMs, then stops when no
 * such entries remain.
 */
#include "ui/editor/GestureTracker.h"

#include "core/synthlink/MidiCntrState.h"

GestureTracker::GestureTracker (MidiCntrState& l) : link (l) {}

GestureTracker::~GestureTracker()
{
    endAll();
}

GestureTracker::Open* GestureTracker::find (int hostIndex) noexcept
{
    for (auto& g : open)
        if (g.hostIndex == hostIndex)
            return &g;

    return nullptr;
}

const GestureTracker::Open* GestureTracker::find (int hostIndex) const noexcept
{
    for (const auto& g : open)
        if (g.hostIndex == hostIndex)
            return &g;

    return nullptr;
}

bool GestureTracker::isOpen (int hostIndex) const noexcept
{
    return find (hostIndex) != nullptr;
}

void GestureTracker::begin (int hostIndex)
{
    if (auto* g = find (hostIndex))
    {
        // The press of a gesture a change already opened: it now ends with its release.
        g->openedByChange = false;
        return;
    }

    // lastChangeMs stays 0 here, since only entries opened by a change are ever timed.
    open.push_back ({ hostIndex, false, 0 });
    link.beginGesture (hostIndex);
}

void GestureTracker::end (int hostIndex)
{
    for (auto it = open.begin(); it != open.end(); ++it)
    {
        if (it->hostIndex == hostIndex)
        {
            // The entry is erased before the link hears the end, and the loop returns at once
            // because erase invalidates the iterator.
            open.erase (it);
            link.endGesture (hostIndex);
            return;
        }
    }
}

void GestureTracker::change (int paramIndex, int value)
{
    const auto h = MidiCntrState::hostParamIndex (paramIndex);
    const auto now = juce::Time::getMillisecondCounter();

    if (auto* g = find (h))
    {
        g->lastChangeMs = now;
    }
    else
    {
        open.push_back ({ h, true, now });
        link.beginGesture (h);

        if (! isTimerRunning())
            startTimer (quietMs / 4);
    }

    // The gesture is opened first, so the host always sees the begin before this change.
    link.changeParameter (paramIndex, value, MidiCntrState::ParameterRoute::toHost);
}

void GestureTracker::timerCallback()
{
    closeQuiet (juce::Time::getMillisecondCounter());
}

void GestureTracker::closeQuiet (juce::uint32 now)
{
    // The indices are collected first because end erases from open, which must not happen while
    // open is being walked.
    std::vector<int> quiet;

    for (const auto& g : open)
        if (g.openedByChange && now - g.lastChangeMs >= (juce::uint32) quietMs)
            quiet.push_back (g.hostIndex);

    for (auto h : quiet)
        end (h);

    bool anyByChange = false;

    for (const auto& g : open)
        anyByChange = anyByChange || g.openedByChange;

    // Gestures opened by a press need no polling, because they wait for their end.
    if (! anyByChange)
        stopTimer();
}

void GestureTracker::endAll()
{
    // Each end erases the entry at the back, so the loop stops only when the list is empty.
    stopTimer();

    while (! open.empty())
        end (open.back().hostIndex);
}
