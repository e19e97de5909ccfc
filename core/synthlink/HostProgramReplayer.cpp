#include "core/synthlink/HostProgramReplayer.h"

#include <cstring>

class HostProgramReplayer::ReplayThread final : public juce::Thread
{
public:
    explicit ReplayThread (HostProgramReplayer& o) : juce::Thread ("Zentrel host programs"), owner (o) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            if (owner.queued.load() != owner.taken.load() || owner.overflowProgram.load() >= 0)
            {
                // Busy before anything is taken, so a host thread never finds the
                // record empty and the thread idle while an action is in hand.
                owner.busy.store (true);

                if (! takeOne())
                    if (const auto program = owner.overflowProgram.exchange (-1); program >= 0)
                        owner.replayProgram (program);

                continue;
            }

            owner.busy.store (false);

            // A change recorded before the flag was seen is found here; one recorded
            // after it wakes the thread.
            owner.sleeping.store (true);
            std::atomic_thread_fence (std::memory_order_seq_cst);

            if (owner.queued.load() == owner.taken.load() && owner.overflowProgram.load() < 0)
                owner.wake.wait (100);

            owner.sleeping.store (false);
        }
    }

private:
    HostProgramReplayer& owner;

    bool takeOne()
    {
        Action action;
        MidiOutputQueue::Taken entry;

        if (! owner.queue.pop (reinterpret_cast<uint8_t*> (&action), sizeof (action), entry))
            return false;

        owner.taken.fetch_add (1);

        if (entry.size != sizeof (action))
            return true;

        if (action.program >= 0)
            owner.replayProgram (action.program);
        else
            owner.applyParameter (action.index, action.value);

        return true;
    }
};

HostProgramReplayer::HostProgramReplayer (std::function<void (int)> replay, std::function<void (int, float)> apply)
    : replayProgram (std::move (replay)), applyParameter (std::move (apply)),
      thread (std::make_unique<ReplayThread> (*this))
{
    static_assert (sizeof (Action) <= MidiOutputQueue::cellPayload, "an action fits one cell");
    thread->startThread();
}

HostProgramReplayer::~HostProgramReplayer()
{
    thread->signalThreadShouldExit();
    wake.signal();
    thread->waitForThreadToExit (-1);
}

void HostProgramReplayer::wakeIfSleeping() noexcept
{
    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (sleeping.load())
        wake.signal();
}

bool HostProgramReplayer::push (const Action& action) noexcept
{
    if (! queue.push (reinterpret_cast<const uint8_t*> (&action), sizeof (action), 0.0))
        return false;

    queued.fetch_add (1);
    wakeIfSleeping();
    return true;
}

void HostProgramReplayer::record (int program) noexcept
{
    // Once a program change waits beside a full record, later ones take its place
    // rather than overtake it in the record.
    if (overflowProgram.load() < 0 && push ({ program, 0, 0.0f }))
        return;

    if (overflowProgram.exchange (program) >= 0)
        superseded.fetch_add (1);

    wakeIfSleeping();
}

bool HostProgramReplayer::deferParameter (int index, float value) noexcept
{
    return isPending() && overflowProgram.load() < 0 && push ({ -1, index, value });
}

bool HostProgramReplayer::isPending() const noexcept
{
    // In the opposite order to the thread's: it marks itself busy before it takes, so
    // an action is always seen somewhere while in hand.
    return overflowProgram.load() >= 0 || queued.load() != taken.load() || busy.load();
}

bool HostProgramReplayer::waitUntilIdle (int timeoutMs)
{
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    wake.signal();

    while (isPending())
    {
        if (juce::Time::getMillisecondCounterHiRes() > giveUpAt)
            return false;

        juce::Thread::sleep (1);
    }

    return true;
}
