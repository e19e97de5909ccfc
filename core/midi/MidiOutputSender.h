#pragma once

#include "core/midi/MidiDeviceBackend.h"
#include "core/midi/MidiOutputQueue.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <vector>

// The one thread that writes to an open MIDI output. Every sender of the plug-in
// (the audio thread's clock and forwarded MIDI, NRPNs from host threads, the MIDI
// input thread's requests, the editor's notes and dumps) posts into its queue, and
// this thread writes each message whole to the device when it is due, in time order
// (messages due at the same moment in the order they were posted). So no two threads
// ever write to one device at once, and a long dump cannot tear a clock tick or be
// torn by one.
//
// Times are on one clock, the hi-res millisecond counter (now()), which is also
// what this thread waits on.
class MidiOutputSender
{
public:
    static constexpr std::size_t defaultCapacity = 8192;
    // The longest message the sender takes (longer ones are refused).
    static constexpr std::size_t maxMessageSize = 65536;

    explicit MidiOutputSender (std::shared_ptr<MidiOutputDevice> device, std::size_t capacityInCells = defaultCapacity);

    // Stops the thread; what is still queued is dropped (see finish).
    ~MidiOutputSender();

    static double now() noexcept;

    // Any thread, the audio thread included: never waits, never allocates. False
    // when the queue is full; the message is then dropped and counted.
    bool post (const uint8_t* data, std::size_t size, double dueMs) noexcept;
    bool post (const juce::MidiMessage& message, double dueMs) noexcept;

    // A block whose positions count positionsPerSecond from startMs. Events at the
    // same position go as one entry, so an NRPN's four controllers stay together.
    bool post (const juce::MidiBuffer& buffer, double startMs, double positionsPerSecond) noexcept;

    // For threads that may wait (never the audio thread): waits up to timeoutMs for
    // room, as a bank of dumps can outrun the wire.
    bool postWaiting (const uint8_t* data, std::size_t size, double dueMs, int timeoutMs);

    // Lets what is due within maxWaitMs from now leave, then stops the thread; later
    // messages are dropped. Posts after this are refused.
    void finish (double maxWaitMs);

    // Waits until everything posted before the call and due by then (or, with
    // everything, all of it, later messages too) has been written; false when the
    // time ran out or when called from the sender thread itself. For tests and
    // closing, never the audio thread.
    bool flush (int timeoutMs, bool everything = false);

    // Messages refused (queue full, too long, posted after finishing), and messages
    // taken but never written because the sender finished first.
    uint64_t getDroppedCount() const noexcept   { return dropped.load(); }
    uint64_t getUnsentCount() const noexcept    { return unsent.load(); }
    const MidiOutputDevice& getDevice() const noexcept { return *device; }

private:
    class SenderThread;

    std::shared_ptr<MidiOutputDevice> device;
    MidiOutputQueue queue;
    std::atomic<uint64_t> dropped { 0 }, unsent { 0 }, posted { 0 };

    // What the thread has finished: the entries it had taken, the latest time one of
    // them is due, and the time before which everything due was written.
    std::mutex progressLock;
    std::condition_variable progressChanged;
    uint64_t takenDone = 0;
    double latestDueTaken = 0.0, writtenBefore = 0.0;
    std::atomic<bool> accepting { true };

    // Set by the thread before it sleeps; a poster that sees it wakes the thread.
    std::atomic<bool> sleeping { false };
    juce::WaitableEvent wake;

    std::unique_ptr<SenderThread> thread;

    bool push (const uint8_t* data, std::size_t size, double dueMs, MidiOutputQueue::Kind kind, uint64_t messages) noexcept;
    void wakeIfSleeping() noexcept;

    JUCE_DECLARE_NON_COPYABLE (MidiOutputSender)
};
