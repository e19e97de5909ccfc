/*
 * Takes closed components off screen at once and deletes them on a later message, in deleteAll, or
 * in the destructor.
 */
#include "widgets/ClosedComponents.h"

ClosedComponents::~ClosedComponents()
{
    // Stops a pending update from running on a destroyed object.
    cancelPendingUpdate();
}

void ClosedComponents::take (std::unique_ptr<juce::Component> component)
{
    component->setVisible (false);
    component->exitModalState (0);

    if (auto* parent = component->getParentComponent())
        parent->removeChildComponent (component.get());

    closed.push_back (std::move (component));
    triggerAsyncUpdate();
}

void ClosedComponents::handleAsyncUpdate()
{
    deleteAll();
}

void ClosedComponents::deleteAll()
{
    // Moved out first: deleting one may close another into this list.
    auto deleting = std::move (closed);
    closed.clear();
    deleting.clear();
}
