/*
 * Tests the packed controller event word, the bounded event queue and how the controller state
 * notifies listeners and hands events over. Each event packs a kind and three fields into one
 * 64-bit word, with the kind at bit 44 and up. The queue keeps the newest events when full and
 * counts the ones it dropped. The state notifies listeners during each post and queues the event
 * for a later drain, including posts from several threads at once.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"

#include <thread>

namespace
{
// Input fields and what each should read back after masking.
struct WordCase
{
    int kind, a, b, c;
    int expectKind, expectA, expectB, expectC;
};

class CountingListener : public MidiCntrStateListener
{
public:
    explicit CountingListener (std::vector<int>& log, int id) : callLog (log), ident (id) {}
    // Logs its id on each notification, so the test can check both count and order.
    void midiCntrStateChanged (MidiCntrState*) override { callLog.push_back (ident); }

private:
    std::vector<int>& callLog;
    int ident;
};
}

TEST (MidiCntrEvent, WordCarriesEachFieldMaskedToItsWidth)
{
    const WordCase cases[] = {
        { 18, 12, 7, 64,        18, 12, 7, 64 },      // a controller from channel 12
        { 23, 0, 1535, 255,     23, 0, 1535, 255 },   // the highest part parameter
        { 16, 16, 60, 100,      16, 0, 60, 100 },     // channel 16 is stored as 0
        { 37, 3, 127, 127,      37, 3, 127, 127 },
        { 23, 0, 4096 + 5, 65536 + 9, 23, 0, 5, 9 },  // no carry into the neighbour
        { 49, 0, 0, 0,          49, 0, 0, 0 },
    };

    for (const auto& t : cases)
    {
        const auto e = MidiCntrEvent::make (t.kind, t.a, t.b, t.c);
        EXPECT_EQ (e.kind(), t.expectKind);
        EXPECT_EQ (e.a(), t.expectA);
        EXPECT_EQ (e.b(), t.expectB);
        EXPECT_EQ (e.c(), t.expectC);
        // The masked cases show a keeps 4 bits (16 becomes 0), b 12 bits (4101 becomes 5) and c 16
        // bits (65545 becomes 9).
        EXPECT_EQ (e.word >> 44, (uint64_t) t.expectKind);
    }
}

TEST (MidiCntrEvent, FullQueueDropsTheOldestAndKeepsOrder)
{
    MidiCntrEventQueue queue;
    // A four-bank receive posts two events per program.
    ASSERT_GE (MidiCntrEventQueue::capacity, 1100u);

    // Ten more than capacity, so exactly the first ten pushed are dropped.
    const auto total = (int) MidiCntrEventQueue::capacity + 10;

    for (int i = 0; i < total; ++i)
        queue.push (MidiCntrEvent::make (37, 0, 0, i));

    std::vector<MidiCntrEvent> taken;
    queue.takeAll (taken);

    ASSERT_EQ (taken.size(), MidiCntrEventQueue::capacity);
    // The oldest kept event is the eleventh pushed, c = 10.
    EXPECT_EQ (taken.front().c(), 10);
    EXPECT_EQ (taken.back().c(), total - 1);

    for (size_t i = 1; i < taken.size(); ++i)
        EXPECT_EQ (taken[i].c(), taken[i - 1].c() + 1);

    EXPECT_EQ (queue.size(), 0u);
    // takeAll empties the queue, and the drop count keeps the number lost to overflow.
    EXPECT_EQ (queue.droppedCount(), 10u);
}

TEST (MidiCntrState, PostedEventsReachListenersLastRegisteredFirstAndDrainInOrder)
{
    MidiCntrState state;
    std::vector<int> calls;
    CountingListener first (calls, 1), second (calls, 2);
    state.addListener (&first);
    state.addListener (&second);

    state.postEvent (MidiCntrEventKind::controller, 12, 1, 64);
    // A note-off is posted as kind 17 with the note in b.
    state.postNoteOff (3, 60);
    state.postNoteOff (3, 128); // no such note: nothing is posted

    // Listeners are called during each post, before any drain, newest first.
    EXPECT_EQ (calls, (std::vector<int> { 2, 1, 2, 1 }));

    std::vector<MidiCntrEvent> events;
    state.drainEvents (events);
    ASSERT_EQ (events.size(), 2u);
    EXPECT_EQ (events[0].kind(), 18);
    EXPECT_EQ (events[0].a(), 12);
    EXPECT_EQ (events[1].kind(), 17);
    EXPECT_EQ (events[1].b(), 60);

    state.removeListener (&second);
    state.removeListener (&first);
    state.postEvent (MidiCntrEventKind::dataChanged);
    // After both removals a post calls no listener, so the log stays at four calls.
    EXPECT_EQ (calls.size(), 4u);
}

TEST (MidiCntrState, EventsPostedFromManyThreadsAreAllDrained)
{
    MidiCntrState state;
    constexpr int perThread = 200;
    std::vector<std::thread> threads;

    for (int t = 0; t < 4; ++t)
        threads.emplace_back ([&state, t] {
            for (int i = 0; i < perThread; ++i)
                state.postEvent (MidiCntrEventKind::parameterChanged, 0, t, i);
        });

    std::vector<MidiCntrEvent> drained;

    // Drains while the producers still run, so draining and posting overlap.
    while (drained.size() < 4 * perThread)
    {
        state.drainEvents (drained);
        std::this_thread::yield();
    }

    for (auto& th : threads)
        th.join();

    // A last drain after join catches anything left behind.
    state.drainEvents (drained);
    ASSERT_EQ (drained.size(), 4u * perThread);

    // Each thread's own events keep their order.
    std::array<int, 4> next {};

    for (const auto& e : drained)
    {
        // b holds the thread number and c its running count, so each thread's events must come out
        // as 0, 1, 2 and so on.
        EXPECT_EQ (e.c(), next[(size_t) e.b()]);
        ++next[(size_t) e.b()];
    }
}
