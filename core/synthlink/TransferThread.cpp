/*
 * Runs tick in a loop on its own thread. Each pass clears the wake flag and calls tick without the
 * lock held. It then sleeps for the milliseconds tick returned, or until it is woken or told to
 * quit.
 */
#include "core/synthlink/TransferThread.h"

#include <chrono>
#include <cmath>
#include <cstdint>

TransferThread::TransferThread (std::function<double()> t)
    : tick (std::move (t)),
      thread ([this] { run(); })
{
}

TransferThread::~TransferThread()
{
    {
        const std::lock_guard<std::mutex> l (lock);
        quit = true;
    }

    // quit was set under the lock, so the waiting predicate sees it and join cannot hang on a
    // sleeping wait.
    changed.notify_all();
    thread.join();
}

void TransferThread::wake()
{
    {
        const std::lock_guard<std::mutex> l (lock);
        woken = true;
    }

    changed.notify_all();
}

void TransferThread::run()
{
    std::unique_lock<std::mutex> l (lock);

    while (! quit)
    {
        woken = false;
        l.unlock();
        const auto next = tick();
        l.lock();

        // A wake that arrived during tick set woken after it was cleared, so tick runs again at
        // once with no wait.
        if (quit || woken)
            continue;

        const auto ready = [this] { return quit || woken; };

        if (next < 0.0)
            changed.wait (l, ready);
        else
            changed.wait_for (l, std::chrono::microseconds ((int64_t) std::ceil (next * 1000.0)), ready);
    }
}
