#include "core/midi/MidiOutputSender.h"

#include <algorithm>
#include <chrono>

namespace
{
    // The longest the thread sleeps without a reason to wake.
    constexpr int idleWaitMs = 50;
    // Events of one position packed into one entry: an NRPN's controllers, a chord.
    constexpr std::size_t maxPackedSize = 96;
    // Messages taken from the queue and waiting for their time, at most.
    constexpr std::size_t maxHeld = 8192;
    // Messages written before the thread looks at its queue and the closing again.
    constexpr int writesBetweenLooks = 32;
}

class MidiOutputSender::SenderThread final : public juce::Thread
{
public:
    explicit SenderThread (MidiOutputSender& o)
        : juce::Thread ("Zentrel MIDI output"), owner (o), scratch (maxMessageSize)
    {
        pending.reserve (maxHeld + maxPackedSize);
    }

    // When set, what is due up to this time still leaves; then the thread ends.
    std::atomic<double> finishAt { -1.0 };

    void run() override
    {
        for (;;)
        {
            takeQueued();

            if (threadShouldExit())
            {
                dropLeftovers();
                return;
            }

            const auto now = MidiOutputSender::now();
            const auto until = finishAt.load();

            // Finishing: what is due by then leaves (a slow device gets no more time
            // than the closing allows), the rest is dropped with the thread.
            if (until >= 0.0
                && (now > until || ((pending.empty() || pending.front().dueMs > until) && ! owner.queue.mayHaveMessage())))
            {
                dropLeftovers();
                reportProgress();
                return;
            }

            // A few messages at a time, taking what was posted meanwhile before the
            // next few: a backlog on a slow device never keeps the queue from being
            // emptied or the closing from being seen.
            if (! pending.empty() && pending.front().dueMs <= now)
            {
                for (int n = 0; n < writesBetweenLooks && ! pending.empty() && pending.front().dueMs <= now
                                && finishAt.load() == until && ! threadShouldExit(); ++n)
                    writeNext();

                reportProgress();
                continue;
            }

            reportProgress();
            sleepUntilNextDue();
        }
    }

private:
    struct Pending
    {
        double dueMs;
        uint64_t order;
        juce::MidiMessage message;
    };

    // A min-heap on (due time, order posted).
    static bool later (const Pending& a, const Pending& b) noexcept
    {
        return a.dueMs > b.dueMs || (a.dueMs == b.dueMs && a.order > b.order);
    }

    MidiOutputSender& owner;
    std::vector<uint8_t> scratch;
    std::vector<Pending> pending;
    uint64_t nextOrder = 0, taken = 0;
    double latestDue = 0.0;

    void reportProgress()
    {
        const auto now = MidiOutputSender::now();

        {
            const std::lock_guard<std::mutex> l (owner.progressLock);
            owner.takenDone = taken;
            owner.latestDueTaken = latestDue;
            // Everything due before this moment has been written: the earliest message
            // still held is not.
            owner.writtenBefore = pending.empty() ? now : juce::jmin (now, pending.front().dueMs);
        }

        owner.progressChanged.notify_all();
    }

    void add (double dueMs, const uint8_t* data, std::size_t size)
    {
        // The message carries the time it was due, for a device that wants to know.
        pending.push_back ({ dueMs, nextOrder++, juce::MidiMessage (data, (int) size, dueMs) });
        latestDue = juce::jmax (latestDue, dueMs);
        std::push_heap (pending.begin(), pending.end(), later);
    }

    void takeQueued()
    {
        MidiOutputQueue::Taken entry;

        // What the thread holds is bounded too: behind a device that cannot keep up,
        // the queue fills and refuses (and counts) what comes next, instead of this
        // thread growing without end.
        while (pending.size() < maxHeld && owner.queue.pop (scratch.data(), scratch.size(), entry))
        {
            ++taken;

            if (entry.size == 0)
            {
                owner.dropped.fetch_add (1);
                continue;
            }

            if (entry.kind == MidiOutputQueue::Kind::single)
            {
                add (entry.dueMs, scratch.data(), entry.size);
                continue;
            }

            // Short messages back to back, each after a byte with its length, so even
            // a malformed one from a host keeps its own bytes.
            for (std::size_t i = 0; i < entry.size;)
            {
                const auto n = std::min ((std::size_t) scratch[i], entry.size - i - 1);

                if (n > 0)
                    add (entry.dueMs, scratch.data() + i + 1, n);

                i += 1 + n;
            }
        }
    }

    // Closing: what was never written is counted.
    void dropLeftovers()
    {
        MidiOutputQueue::Taken entry;

        while (owner.queue.pop (scratch.data(), scratch.size(), entry))
            owner.unsent.fetch_add (entry.kind == MidiOutputQueue::Kind::packed ? countPacked (entry.size) : 1);

        owner.unsent.fetch_add (pending.size());
        pending.clear();
    }

    uint64_t countPacked (std::size_t size) const noexcept
    {
        uint64_t n = 0;

        for (std::size_t i = 0; i < size; ++n)
            i += 1 + (std::size_t) scratch[i];

        return n;
    }

    void writeNext()
    {
        std::pop_heap (pending.begin(), pending.end(), later);
        const auto message = std::move (pending.back().message);
        pending.pop_back();

        owner.device->sendMessageNow (message);
    }

    void sleepUntilNextDue()
    {
        const auto untilDue = pending.empty() ? (double) idleWaitMs : pending.front().dueMs - MidiOutputSender::now();

        if (untilDue < 1.0)
        {
            // Due within the millisecond: a sleep would be too coarse.
            juce::Thread::yield();
            return;
        }

        owner.sleeping.store (true);
        std::atomic_thread_fence (std::memory_order_seq_cst);

        // A message posted before the flag was seen is found here; one posted after
        // it wakes the thread.
        if (pending.size() >= maxHeld || ! owner.queue.mayHaveMessage())
            owner.wake.wait ((int) juce::jmin ((double) idleWaitMs, untilDue));

        owner.sleeping.store (false);
    }
};

//==============================================================================
MidiOutputSender::MidiOutputSender (std::shared_ptr<MidiOutputDevice> d, std::size_t capacityInCells)
    : device (std::move (d)), queue (capacityInCells), thread (std::make_unique<SenderThread> (*this))
{
    jassert (device != nullptr);
    thread->startThread (juce::Thread::Priority::high);
    device->setFlushFunction ([this] (int timeoutMs) { return flush (timeoutMs, true); });
}

MidiOutputSender::~MidiOutputSender()
{
    device->setFlushFunction ({});
    accepting = false;
    thread->signalThreadShouldExit();
    wake.signal();
    thread->waitForThreadToExit (-1);
}

double MidiOutputSender::now() noexcept
{
    return juce::Time::getMillisecondCounterHiRes();
}

void MidiOutputSender::wakeIfSleeping() noexcept
{
    std::atomic_thread_fence (std::memory_order_seq_cst);

    if (sleeping.load())
        wake.signal();
}

bool MidiOutputSender::push (const uint8_t* data, std::size_t size, double dueMs,
                             MidiOutputQueue::Kind kind, uint64_t messages) noexcept
{
    if (size == 0 || size > maxMessageSize || ! accepting.load() || ! queue.push (data, size, dueMs, kind))
    {
        dropped.fetch_add (messages);
        return false;
    }

    posted.fetch_add (1);
    wakeIfSleeping();
    return true;
}

bool MidiOutputSender::post (const uint8_t* data, std::size_t size, double dueMs) noexcept
{
    return push (data, size, dueMs, MidiOutputQueue::Kind::single, 1);
}

bool MidiOutputSender::post (const juce::MidiMessage& message, double dueMs) noexcept
{
    return post (message.getRawData(), (std::size_t) message.getRawDataSize(), dueMs);
}

bool MidiOutputSender::post (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) noexcept
{
    const auto rate = positionsPerSecond > 0.0 ? positionsPerSecond : 1000.0;
    const auto dueOf = [&] (int position) { return startMs + 1000.0 * (double) position / rate; };

    uint8_t packed[maxPackedSize];
    std::size_t packedSize = 0;
    uint64_t packedCount = 0;
    int packedPosition = 0;
    bool all = true;

    const auto flush = [&]
    {
        if (packedSize > 0)
            all = push (packed, packedSize, dueOf (packedPosition), MidiOutputQueue::Kind::packed, packedCount) && all;

        packedSize = 0;
        packedCount = 0;
    };

    for (const auto metadata : buffer)
    {
        const auto size = (std::size_t) metadata.numBytes;

        if (size == 0)
            continue;

        // System exclusive, and anything that would not fit a packed entry, goes alone.
        if (metadata.data[0] == 0xf0 || 1 + size > maxPackedSize)
        {
            flush();
            all = post (metadata.data, size, dueOf (metadata.samplePosition)) && all;
            continue;
        }

        if (packedSize > 0 && (metadata.samplePosition != packedPosition || packedSize + 1 + size > maxPackedSize))
            flush();

        if (packedSize == 0)
            packedPosition = metadata.samplePosition;

        packed[packedSize++] = (uint8_t) size;
        std::memcpy (packed + packedSize, metadata.data, size);
        packedSize += size;
        ++packedCount;
    }

    flush();
    return all;
}

bool MidiOutputSender::postWaiting (const uint8_t* data, std::size_t size, double dueMs, int timeoutMs)
{
    const auto giveUpAt = now() + (double) timeoutMs;

    for (;;)
    {
        if (size > 0 && size <= maxMessageSize && accepting.load()
            && queue.push (data, size, dueMs, MidiOutputQueue::Kind::single))
        {
            posted.fetch_add (1);
            wakeIfSleeping();
            return true;
        }

        if (! accepting.load() || size == 0 || size > maxMessageSize || now() >= giveUpAt)
        {
            dropped.fetch_add (1);
            return false;
        }

        juce::Thread::sleep (1);
    }
}

bool MidiOutputSender::flush (int timeoutMs, bool everything)
{
    // The sender itself (a device's listener) would wait for itself.
    if (juce::Thread::getCurrentThreadId() == thread->getThreadId())
        return false;

    const auto start = now();
    const auto entries = posted.load();
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (juce::jmax (0, timeoutMs));
    wake.signal();

    std::unique_lock<std::mutex> l (progressLock);

    // First the thread takes what was posted before the call; then it writes what is
    // due up to the moment of the call, or up to the latest of what it took.
    if (! progressChanged.wait_until (l, giveUpAt, [&] { return takenDone >= entries; }))
        return false;

    const auto through = everything ? juce::jmax (start, latestDueTaken) : start;
    return progressChanged.wait_until (l, giveUpAt, [&] { return writtenBefore > through; });
}

void MidiOutputSender::finish (double maxWaitMs)
{
    device->setFlushFunction ({});
    accepting = false;
    thread->finishAt = now() + juce::jmax (0.0, maxWaitMs);
    wake.signal();
    thread->waitForThreadToExit (-1);
}
