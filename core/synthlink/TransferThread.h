#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The clock of the synth link's bank transfers: a thread of its own that calls tick
// whenever it is due and again at once when woken. tick returns the milliseconds
// until it wants to run again, or a negative number when nothing runs; the thread
// then sleeps until it is woken.
//
// Any thread may wake it (the message thread does, when a transfer starts); its own
// mutex guards only the wake and quit flags and is never held while tick runs.
// Destruction stops it and waits for a tick under way to return.
class TransferThread
{
public:
    explicit TransferThread (std::function<double()> tick);
    ~TransferThread();

    void wake();

private:
    std::function<double()> tick;
    std::mutex lock;
    std::condition_variable changed;
    bool quit = false, woken = false;
    std::thread thread;

    void run();

    TransferThread (const TransferThread&) = delete;
    TransferThread& operator= (const TransferThread&) = delete;
};
