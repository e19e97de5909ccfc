#pragma once

#include "core/midi/MidiDeviceBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// MIDI devices for tests, in place of the platform's: an output that records every
// message with the time it leaves, an input whose own thread delivers messages to
// its callback as a real MIDI input thread does, and a backend that lists them by
// name and identifier. Install the backend for a test with ScopedFakeMidiBackend;
// every synth link created meanwhile uses it.

// Orders device events across devices: each stop or close takes the next number.
int nextFakeMidiSequence();

struct RecordedMidi
{
    juce::MidiMessage message;
    double handedOverMs = 0.0;   // hi-res millisecond counter when it was handed over
    double dueMs = 0.0;          // when it leaves the device
    bool timed = false;          // queued through sendBlockOfMessages
    bool discarded = false;      // dropped from the queue before it was due
};

class FakeMidiOutput
{
public:
    FakeMidiOutput (juce::String name, juce::String identifier);

    const juce::MidiDeviceInfo info;
    std::atomic<bool> failOpen { false };
    // A slow device: immediate sends and stopping the sending thread take this long,
    // as a long dump at MIDI speed and a platform thread that winds down do.
    std::atomic<int> sendNowDelayMs { 0 }, stopDelayMs { 0 };

    // Everything handed to the device, in order of handing over.
    std::vector<RecordedMidi> getRecorded() const;
    // The messages that left (not discarded), in the order they are due.
    std::vector<juce::MidiMessage> getSent() const;
    void clearRecorded();

    bool isOpen() const;
    int getOpenCount() const;
    // Blocks queued while the sending thread was not running: a caller's fault.
    int getBlocksWhileStopped() const;
    // Sequence number of the last close, 0 when never closed.
    int getClosedAt() const;

    // Called for every message as it is handed over, outside the device's lock
    // (a simulated synthesizer listens here).
    void setListener (std::function<void (const juce::MidiMessage&)> listener);

    // Used by the opened device.
    void opened();
    void closed();
    void setRunning (bool running);
    void record (const juce::MidiMessage& m, double dueMs, bool timed);
    void discardPending();

private:
    mutable std::mutex lock;
    std::vector<RecordedMidi> recorded;
    std::function<void (const juce::MidiMessage&)> listener;
    int openCount = 0, blocksWhileStopped = 0, closedAt = 0;
    bool open = false, running = false;
};

class FakeMidiInput
{
public:
    FakeMidiInput (juce::String name, juce::String identifier);
    ~FakeMidiInput();

    const juce::MidiDeviceInfo info;
    std::atomic<bool> failOpen { false };

    // Queues a message that arrives from the device; the input's thread hands it to
    // the callback while the device is started, and drops it otherwise.
    void deliver (const juce::MidiMessage& m);
    void deliver (std::initializer_list<int> bytes);

    // Waits until every queued message has been handled.
    bool waitUntilIdle (int timeoutMs = 5000);

    bool isStarted() const;
    int getOpenCount() const;
    int getDropped() const;
    // Sequence number of the last stop, 0 when never stopped.
    int getStoppedAt() const;

    // Used by the opened device. Stopping waits for a running callback to return.
    void opened (juce::MidiInputCallback* cb);
    void start();
    void stop();

private:
    mutable std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<juce::MidiMessage> queue;
    bool busy = false, quit = false;
    int dropped = 0, openCount = 0;

    std::mutex callbackLock;
    juce::MidiInputCallback* callback = nullptr;
    juce::MidiInputCallback* openedCallback = nullptr;
    std::atomic<bool> started { false };
    std::atomic<int> stoppedAt { 0 };

    std::thread thread;
    void run();
};

class FakeMidiBackend : public MidiDeviceBackend
{
public:
    std::shared_ptr<FakeMidiInput> addInput (const juce::String& name, const juce::String& identifier = {});
    std::shared_ptr<FakeMidiOutput> addOutput (const juce::String& name, const juce::String& identifier = {});
    void removeInput (const juce::String& name);
    void removeOutput (const juce::String& name);

    juce::Array<juce::MidiDeviceInfo> getInputDevices() override;
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override;
    std::unique_ptr<MidiInputDevice> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override;
    std::unique_ptr<MidiOutputDevice> openOutput (const juce::String& identifier) override;

private:
    std::mutex lock;
    std::vector<std::shared_ptr<FakeMidiInput>> inputs;
    std::vector<std::shared_ptr<FakeMidiOutput>> outputs;
    int nextId = 1;
};

// Makes every synth link created in its lifetime use a fresh fake backend.
struct ScopedFakeMidiBackend
{
    ScopedFakeMidiBackend();
    ~ScopedFakeMidiBackend();

    std::shared_ptr<FakeMidiBackend> backend;
};
