#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Listens to one widget's change broadcasts the way an owner does, and delivers
// them on demand: broadcasts coalesce, so one flush gives at most one callback.
struct BroadcastProbe : private juce::ChangeListener
{
    explicit BroadcastProbe (juce::ChangeBroadcaster& b) : broadcaster (b)  { broadcaster.addChangeListener (this); }
    ~BroadcastProbe() override                                            { broadcaster.removeChangeListener (this); }

    // Delivers what is pending and answers how many callbacks that made (0 or 1).
    int flush()
    {
        const auto before = count;
        broadcaster.dispatchPendingMessages();
        return count - before;
    }

    // Runs in each callback, to read the widget's fields as an owner would.
    std::function<void()> onChange;
    int count = 0;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override
    {
        ++count;
        if (onChange)
            onChange();
    }

    juce::ChangeBroadcaster& broadcaster;
};

// A mouse event for a JUCE component that is not ours (a child juce::Button),
// at a position in that component's own pixels.
inline juce::MouseEvent syntheticMouseEvent (juce::Component& target, juce::Point<float> position,
                                             juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, position, now, 1, false);
}
