/*
 * Checks ClosedComponents, which takes a component out of its owner's unique_ptr, detaches, hides
 * and unmodals it at once, then deletes it on a later message or when the ClosedComponents itself
 * is destroyed. The first test closes a box from inside its own change broadcast and watches it
 * through a SafePointer, which turns null once the box is deleted. The second covers modal
 * overlays, an empty pointer, and deletion by the owner's destructor before the message arrives.
 */
#include <gtest/gtest.h>

#include "widgets/ClosedComponents.h"

namespace juce { bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages); }

namespace
{
    // JUCE's own message pump step: what "a later message" waits for.
    void runPendingMessages()
    {
        // Capped at 100 steps so a message that keeps posting more cannot hang the test; it stops
        // as soon as the queue is empty.
        for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i) {}
    }

    // A box whose own broadcast closes it, as the editor's pages and boxes are closed
    // from their buttons.
    struct Box : juce::Component, juce::ChangeBroadcaster {};

    struct Owner : juce::Component, juce::ChangeListener
    {
        Owner()
        {
            box = std::make_unique<Box>();
            addAndMakeVisible (*box);
            box->addChangeListener (this);
        }

        // The listener is removed before the box is handed over, and the SafePointer is taken
        // first because close leaves box null, as the test below expects.
        void changeListenerCallback (juce::ChangeBroadcaster*) override
        {
            box->removeChangeListener (this);
            watched = box.get();
            closed.close (box);
            // Still there for the rest of its own broadcast.
            aliveInsideBroadcast = watched != nullptr;
        }

        std::unique_ptr<Box> box;
        juce::Component::SafePointer<juce::Component> watched;
        bool aliveInsideBroadcast = false;
        ClosedComponents closed;
    };
}

TEST (ClosedComponents, AComponentClosedFromItsOwnBroadcastLeavesAtOnceAndGoesLater)
{
    Owner owner;
    auto& box = *owner.box;
    box.sendChangeMessage();
    // Delivers the queued change message now, so the callback runs inside this test rather than
    // from the message loop.
    box.dispatchPendingMessages();

    EXPECT_EQ (owner.box, nullptr);
    EXPECT_TRUE (owner.aliveInsideBroadcast);
    ASSERT_NE (owner.watched.getComponent(), nullptr);
    EXPECT_FALSE (owner.watched->isVisible());
    EXPECT_EQ (owner.watched->getParentComponent(), nullptr);
    EXPECT_EQ (owner.getNumChildComponents(), 0);
    EXPECT_EQ (owner.closed.waiting(), 1);

    // Pumps the message that close posted; only then is the box deleted and the waiting count back
    // to zero.
    runPendingMessages();
    EXPECT_EQ (owner.watched.getComponent(), nullptr);
    EXPECT_EQ (owner.closed.waiting(), 0);
}

TEST (ClosedComponents, AModalOverlayLeavesTheModalStateAndWhatStillWaitsGoesWithTheOwner)
{
    juce::Component parent;
    juce::Component::SafePointer<juce::Component> first, second;

    {
        ClosedComponents closed;
        auto overlay = std::make_unique<juce::Component>();
        parent.addAndMakeVisible (*overlay);
        overlay->enterModalState (false);
        ASSERT_TRUE (overlay->isCurrentlyModal());
        first = overlay.get();

        closed.close (overlay);
        ASSERT_NE (first.getComponent(), nullptr);
        EXPECT_FALSE (first->isCurrentlyModal());

        auto another = std::make_unique<juce::Component>();
        second = another.get();
        closed.close (another);

        // Nothing to close does nothing.
        std::unique_ptr<juce::Component> none;
        closed.close (none);
        EXPECT_EQ (closed.waiting(), 2);
    }

    EXPECT_EQ (first.getComponent(), nullptr);
    EXPECT_EQ (second.getComponent(), nullptr);

    // The later message finds nothing left to do.
    runPendingMessages();
}
