#pragma once

#include "core/midi/MidiOutputQueue.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <functional>

// Host program changes in combo mode replay a whole combo (hundreds of parameter
// changes and NRPNs). The audio thread only records the program number here, without
// waiting or allocating; a thread of the synth link replays them in the order they
// came.
//
// The host's own parameter changes that arrive while a replay is still to come wait
// behind it in the same record, so the effects keep the order the host gave them: a
// value the host sets after its program change is not overwritten by the combo.
class HostProgramReplayer
{
public:
    HostProgramReplayer (std::function<void (int program)> replayProgram,
                         std::function<void (int index, float value)> applyParameter);
    ~HostProgramReplayer();

    // The audio thread; never waits, never allocates, never fails. When the record
    // is full, the latest program change waits beside it and is replayed once the
    // record is empty; program changes that come meanwhile take its place (a later
    // combo overwrites an earlier one whole) and are counted.
    void record (int program) noexcept;

    // Any host thread, without waiting. True when the change was queued behind a
    // replay still to come; false when nothing is pending (or the record is full),
    // and the caller applies it at once.
    bool deferParameter (int index, float value) noexcept;

    // Whether a replay or a deferred change is still to come.
    bool isPending() const noexcept;

    // Waits until everything recorded so far has been applied (tests, never the
    // audio thread).
    bool waitUntilIdle (int timeoutMs = 5000);

    // Program changes that did not fit the record and were superseded by a later one.
    uint64_t getSupersededCount() const noexcept   { return superseded.load(); }

    // Actions the record holds.
    static constexpr int capacity = 1024;

private:
    class ReplayThread;

    struct Action
    {
        int program = -1;     // a program change, or -1 for a parameter change
        int index = 0;
        float value = 0.0f;
    };

    std::function<void (int)> replayProgram;
    std::function<void (int, float)> applyParameter;

    // Any number of threads push without waiting; the replay thread alone takes.
    MidiOutputQueue queue { capacity };
    std::atomic<uint64_t> queued { 0 }, taken { 0 };

    std::atomic<int> overflowProgram { -1 };
    std::atomic<bool> busy { false }, sleeping { false };
    std::atomic<uint64_t> superseded { 0 };
    juce::WaitableEvent wake;

    std::unique_ptr<ReplayThread> thread;

    bool push (const Action& action) noexcept;
    void wakeIfSleeping() noexcept;

    JUCE_DECLARE_NON_COPYABLE (HostProgramReplayer)
};
