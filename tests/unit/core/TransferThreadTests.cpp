#include "core/synthlink/TransferThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

// The transfer clock's thread: it ticks at once, again whenever a tick asks for it,
// sleeps while nothing runs until it is woken, and stops when it goes.

namespace
{
    struct TickCounter
    {
        std::mutex lock;
        std::condition_variable changed;
        int calls = 0;
        // How many ticks in a row want the next one at once.
        int runningTicks = 0;

        double tick()
        {
            const std::lock_guard<std::mutex> l (lock);
            ++calls;
            changed.notify_all();
            return calls <= runningTicks ? 0.0 : -1.0;
        }

        bool waitForCalls (int n)
        {
            std::unique_lock<std::mutex> l (lock);
            return changed.wait_for (l, std::chrono::seconds (10), [&] { return calls >= n; });
        }

        int count()
        {
            const std::lock_guard<std::mutex> l (lock);
            return calls;
        }
    };
}

TEST (TransferThread, TicksWhileATransferRunsAndSleepsUntilWokenWhenNoneDoes)
{
    TickCounter counter;
    counter.runningTicks = 3;

    {
        TransferThread thread ([&] { return counter.tick(); });

        // Three ticks that want the next at once, then one that finds nothing running.
        ASSERT_TRUE (counter.waitForCalls (4));
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        EXPECT_EQ (counter.count(), 4);

        thread.wake();
        ASSERT_TRUE (counter.waitForCalls (5));
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        EXPECT_EQ (counter.count(), 5);
    }

    // Gone while it slept: no tick after it.
    EXPECT_EQ (counter.count(), 5);
}
