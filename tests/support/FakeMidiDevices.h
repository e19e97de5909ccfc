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
    double sentMs = 0.0;         // hi-res millisecond counter when it was written
    double dueMs = 0.0;          // when the sender meant it to leave
};

// An output device as the ports' sender thread sees it: it takes one whole message
// at a time, at the moment it is due. Reading what was written first waits until
// the sender has written everything due by then.
class FakeMidiOutput
{
public:
    FakeMidiOutput (juce::String name, juce::String identifier);

    const juce::MidiDeviceInfo info;
    std::atomic<bool> failOpen { false };
    // A slow device: each write takes this long, as a long dump at MIDI speed does.
    std::atomic<int> sendNowDelayMs { 0 };
    // Writes that began while another was still in progress: two threads on one
    // port, which would tear messages on a real wire.
    std::atomic<int> overlappingWrites { 0 };
    std::atomic<int> writesInProgress { 0 };

    // Everything written, in the order written.
    std::vector<RecordedMidi> getRecorded() const;
    std::vector<juce::MidiMessage> getSent() const;
    // Waits until at least n messages have been written; false when the time ran out.
    bool waitForRecorded (size_t n, int timeoutMs = 3000) const;
    // Waits until the sender that writes here has written everything it holds,
    // later messages included (a no-op when no sender is attached).
    void waitUntilWritten() const;
    void clearRecorded();
    // Forgets what was written so far without waiting for what the sender still
    // holds (a long run that never reads what it sent keeps the record short).
    void forgetRecorded();

    bool isOpen() const;
    int getOpenCount() const;
    // Sequence number of the last close, 0 when never closed.
    int getClosedAt() const;

    // Called for every message as it is written, outside the device's lock
    // (a simulated synthesizer listens here).
    void setListener (std::function<void (const juce::MidiMessage&)> listener);

    // Used by the opened device.
    void opened();
    void closed();
    void record (const juce::MidiMessage& m);
    void setFlush (MidiOutputDevice::FlushFunction f);

private:
    mutable std::mutex lock;
    std::vector<RecordedMidi> recorded;
    std::function<void (const juce::MidiMessage&)> listener;
    int openCount = 0, closedAt = 0;
    bool open = false;

    mutable std::mutex flushLock;
    MidiOutputDevice::FlushFunction flush;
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
