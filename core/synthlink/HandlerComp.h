#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Carries parameter values and gesture begins and ends from the synth link to the
// processor. It is never shown; it is a component only so the processor can treat
// it like the synth link's other data holders. Appends happen on any thread under
// the notifier's own lock; the processor takes everything in one step on the
// message thread and handles it after the lock is released, so a host callback may
// queue further values without deadlock.
class HandlerComp : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    struct Taken
    {
        std::vector<int> beginIndices, endIndices, valueIndices;
        std::vector<float> values;
    };

    HandlerComp();

    void appendBegin (int index);
    void appendEnd (int index);
    void appendValue (int index, float value);

    // Empties the lists and returns what they held.
    Taken takeAll();

    bool isEmpty() const;

private:
    juce::CriticalSection lock;
    Taken lists;

    void announce();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HandlerComp)
};
