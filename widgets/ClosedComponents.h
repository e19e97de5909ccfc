#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// Where a page, overlay or box goes when it is closed, perhaps from inside its own
// broadcast or button: it is hidden, leaves any modal state and its parent at once,
// and is deleted from a later message, or with this, whichever comes first. Message
// thread only.
class ClosedComponents : private juce::AsyncUpdater
{
public:
    ClosedComponents() = default;
    ~ClosedComponents() override;

    // Takes the component out of its owner's pointer (a null one does nothing).
    template <typename ComponentType>
    void close (std::unique_ptr<ComponentType>& component)
    {
        if (component != nullptr)
            take (std::unique_ptr<juce::Component> (component.release()));
    }

    // Deletes every one waiting now (an owner's destructor, to choose the order).
    void deleteAll();

    // How many wait to be deleted.
    int waiting() const noexcept                { return (int) closed.size(); }

private:
    std::vector<std::unique_ptr<juce::Component>> closed;

    void take (std::unique_ptr<juce::Component> component);
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClosedComponents)
};
