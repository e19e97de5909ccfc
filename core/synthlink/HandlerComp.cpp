/*
 * Queues gesture begins, gesture ends and parameter values under one lock, and each append is
 * followed by a change message. takeAll swaps the whole set out in one step, so the taker reads
 * its copy after the lock is released.
 */
#include "core/synthlink/HandlerComp.h"

HandlerComp::HandlerComp()
{
    // Room for a burst of host automation without allocating on every append.
    lists.beginIndices.reserve (256);
    lists.endIndices.reserve (256);
    lists.valueIndices.reserve (1024);
    lists.values.reserve (1024);
}

void HandlerComp::appendBegin (int index)
{
    {
        const juce::ScopedLock sl (lock);
        lists.beginIndices.push_back (index);
    }
    // The lock is released before announcing, so the broadcaster's work is never done while the
    // lists are held.
    announce();
}

void HandlerComp::appendEnd (int index)
{
    {
        const juce::ScopedLock sl (lock);
        lists.endIndices.push_back (index);
    }
    announce();
}

void HandlerComp::appendValue (int index, float value)
{
    {
        const juce::ScopedLock sl (lock);
        lists.valueIndices.push_back (index);
        lists.values.push_back (value);
    }
    announce();
}

HandlerComp::Taken HandlerComp::takeAll()
{
    // The empty set gets its room before the lock is taken, so after the swap the live lists keep
    // capacity for the next burst and nothing allocates under the lock.
    Taken taken;
    taken.beginIndices.reserve (256);
    taken.endIndices.reserve (256);
    taken.valueIndices.reserve (1024);
    taken.values.reserve (1024);

    const juce::ScopedLock sl (lock);
    std::swap (taken, lists);
    return taken;
}

bool HandlerComp::isEmpty() const
{
    const juce::ScopedLock sl (lock);
    return lists.beginIndices.empty() && lists.endIndices.empty() && lists.valueIndices.empty();
}

void HandlerComp::announce()
{
    // JUCE posts the change message only when a listener is registered.
    sendChangeMessage();
}
