/*
 * Stands in for the platform's MIDI devices in tests. FakeMidiBackend keeps shared fake inputs and
 * outputs under one lock, and openInput/openOutput wrap a device whose identifier matches in an
 * opened object that holds its own shared_ptr, so an open device outlives its removal from the
 * lists. Each write through an opened output is recorded with its timestamps, and the sender's
 * flush function is handed to the device so reads can first wait for pending writes. Each fake
 * input runs a thread that pops queued messages and calls the callback under callbackLock, which
 * stop also takes. ScopedFakeMidiBackend installs the backend through MidiDeviceBackend's factory
 * for its lifetime.
 */
#include "support/FakeMidiDevices.h"

#include <algorithm>

// The counter is shared by all devices, and the first call returns 1, so 0 can mean "never". It is
// atomic so stops and closes on different threads still get distinct, ordered numbers.
int nextFakeMidiSequence()
{
    static std::atomic<int> sequence { 0 };
    return ++sequence;
}

namespace
{
    // Construction marks the device open. Destruction clears the flush function before closing, so
    // a later waitUntilWritten no longer calls into a sender that is going away.
    class OpenedFakeOutput final : public MidiOutputDevice
    {
    public:
        explicit OpenedFakeOutput (std::shared_ptr<FakeMidiOutput> d) : device (std::move (d)) { device->opened(); }
        ~OpenedFakeOutput() override { device->setFlush ({}); device->closed(); }

        juce::String getName() const override        { return device->info.name; }
        juce::String getIdentifier() const override  { return device->info.identifier; }

        void sendMessageNow (const juce::MidiMessage& m) override
        {
            // fetch_add returns the count from before this write, so a nonzero value means another
            // thread is inside. If two threads write at once, the second sees 1 and adds one to
            // overlappingWrites.
            if (device->writesInProgress.fetch_add (1) != 0)
                ++device->overlappingWrites;

            // The delay comes before record, so sentMs is taken once the slow write has finished.
            if (const auto delay = device->sendNowDelayMs.load(); delay > 0)
                juce::Thread::sleep (delay);

            device->record (m);
            device->writesInProgress.fetch_sub (1);
        }

        void setFlushFunction (FlushFunction f) override   { device->setFlush (std::move (f)); }

    private:
        std::shared_ptr<FakeMidiOutput> device;
    };

    // Opening registers the callback without starting it, so messages stay undelivered until
    // start. Destruction stops the device, which waits for a running callback.
    class OpenedFakeInput final : public MidiInputDevice
    {
    public:
        OpenedFakeInput (std::shared_ptr<FakeMidiInput> d, juce::MidiInputCallback* cb) : device (std::move (d))
        {
            device->opened (cb);
        }

        ~OpenedFakeInput() override { device->stop(); }

        juce::String getName() const override        { return device->info.name; }
        juce::String getIdentifier() const override  { return device->info.identifier; }
        void start() override                        { device->start(); }
        void stop() override                         { device->stop(); }

    private:
        std::shared_ptr<FakeMidiInput> device;
    };
}

//==============================================================================
FakeMidiOutput::FakeMidiOutput (juce::String name, juce::String identifier)
    : info (name, identifier)
{
}

void FakeMidiOutput::setFlush (MidiOutputDevice::FlushFunction f)
{
    const std::lock_guard<std::mutex> l (flushLock);
    flush = std::move (f);
}

// flushLock is held through the flush, so a closing device's setFlush waits for a running flush to
// return. The sender's flush function gets 3000 as its timeout argument.
void FakeMidiOutput::waitUntilWritten() const
{
    const std::lock_guard<std::mutex> l (flushLock);

    if (flush)
        flush (3000);
}

// Pending writes land first, then the list is copied under the lock.
std::vector<RecordedMidi> FakeMidiOutput::getRecorded() const
{
    waitUntilWritten();
    const std::lock_guard<std::mutex> l (lock);
    return recorded;
}

std::vector<juce::MidiMessage> FakeMidiOutput::getSent() const
{
    std::vector<juce::MidiMessage> sent;

    for (const auto& r : getRecorded())
        sent.push_back (r.message);

    return sent;
}

bool FakeMidiOutput::waitForRecorded (size_t n, int timeoutMs) const
{
    // Giving up is checked only after the count, so a count that is already reached returns true
    // even with a timeout of 0. The loop polls every millisecond.
    const auto giveUpAt = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    for (;;)
    {
        {
            const std::lock_guard<std::mutex> l (lock);

            if (recorded.size() >= n)
                return true;
        }

        if (juce::Time::getMillisecondCounterHiRes() > giveUpAt)
            return false;

        juce::Thread::sleep (1);
    }
}

void FakeMidiOutput::clearRecorded()
{
    waitUntilWritten();
    const std::lock_guard<std::mutex> l (lock);
    recorded.clear();
}

// No waitUntilWritten here, so messages the sender still holds can arrive after the clear.
void FakeMidiOutput::forgetRecorded()
{
    const std::lock_guard<std::mutex> l (lock);
    recorded.clear();
}

bool FakeMidiOutput::isOpen() const               { const std::lock_guard<std::mutex> l (lock); return open; }
int FakeMidiOutput::getOpenCount() const          { const std::lock_guard<std::mutex> l (lock); return openCount; }

void FakeMidiOutput::setListener (std::function<void (const juce::MidiMessage&)> l)
{
    const std::lock_guard<std::mutex> g (lock);
    listener = std::move (l);
}

void FakeMidiOutput::opened()                 { const std::lock_guard<std::mutex> l (lock); open = true; ++openCount; }
void FakeMidiOutput::closed()                 { const std::lock_guard<std::mutex> l (lock); open = false; closedAt = nextFakeMidiSequence(); }
int FakeMidiOutput::getClosedAt() const       { const std::lock_guard<std::mutex> l (lock); return closedAt; }

// The listener is copied under the lock and called after it is released, so a listener may take
// the device's lock itself without deadlocking. sentMs is the time of writing, and dueMs is the
// message's own timestamp.
void FakeMidiOutput::record (const juce::MidiMessage& m)
{
    std::function<void (const juce::MidiMessage&)> l;

    {
        const std::lock_guard<std::mutex> g (lock);
        recorded.push_back ({ m, juce::Time::getMillisecondCounterHiRes(), m.getTimeStamp() });
        l = listener;
    }

    if (l)
        l (m);
}

//==============================================================================
FakeMidiInput::FakeMidiInput (juce::String name, juce::String identifier)
    : info (name, identifier), thread ([this] { run(); })
{
}

// quit is set under queueLock, so run cannot miss it between its check and its wait. Messages
// still queued are never delivered, because run returns before popping.
FakeMidiInput::~FakeMidiInput()
{
    {
        const std::lock_guard<std::mutex> l (queueLock);
        quit = true;
    }

    queueChanged.notify_all();
    thread.join();
}

void FakeMidiInput::deliver (const juce::MidiMessage& m)
{
    {
        const std::lock_guard<std::mutex> l (queueLock);
        queue.push_back (m);
    }

    queueChanged.notify_all();
}

// Each int is cast to a byte, so 0x1F0 becomes 0xF0.
void FakeMidiInput::deliver (std::initializer_list<int> bytes)
{
    std::vector<uint8_t> raw;

    for (auto b : bytes)
        raw.push_back ((uint8_t) b);

    deliver (juce::MidiMessage (raw.data(), (int) raw.size()));
}

bool FakeMidiInput::waitUntilIdle (int timeoutMs)
{
    std::unique_lock<std::mutex> l (queueLock);
    // busy keeps this waiting while a popped message is still in its callback, so an empty queue
    // alone does not count as idle. It returns false when the time runs out.
    return queueChanged.wait_for (l, std::chrono::milliseconds (timeoutMs), [this] { return queue.empty() && ! busy; });
}

bool FakeMidiInput::isStarted() const   { return started.load(); }
int FakeMidiInput::getOpenCount() const { const std::lock_guard<std::mutex> l (queueLock); return openCount; }
int FakeMidiInput::getDropped() const   { const std::lock_guard<std::mutex> l (queueLock); return dropped; }

void FakeMidiInput::opened (juce::MidiInputCallback* cb)
{
    {
        const std::lock_guard<std::mutex> l (queueLock);
        ++openCount;
    }

    const std::lock_guard<std::mutex> l (callbackLock);
    openedCallback = cb;
}

// start copies the callback stored by opened into the active one, so stop followed by start
// resumes delivery to the same callback.
void FakeMidiInput::start()
{
    const std::lock_guard<std::mutex> l (callbackLock);
    callback = openedCallback;
    started = true;
}

void FakeMidiInput::stop()
{
    // Held by the input thread for the whole of a callback.
    const std::lock_guard<std::mutex> l (callbackLock);
    // exchange makes only a real started-to-stopped change take a sequence number. Stopping twice
    // keeps the first stop's number.
    if (started.exchange (false))
        stoppedAt = nextFakeMidiSequence();

    callback = nullptr;
}

int FakeMidiInput::getStoppedAt() const { return stoppedAt.load(); }

void FakeMidiInput::run()
{
    for (;;)
    {
        juce::MidiMessage m;

        {
            std::unique_lock<std::mutex> l (queueLock);
            // quit is checked before the queue, so nothing is delivered once destruction has
            // begun.
            queueChanged.wait (l, [this] { return quit || ! queue.empty(); });

            if (quit)
                return;

            m = queue.front();
            queue.pop_front();
            // busy is set in the same lock as the pop, so waitUntilIdle never sees an empty queue
            // while a message is in flight.
            busy = true;
        }

        bool delivered = false;

        {
            const std::lock_guard<std::mutex> l (callbackLock);

            // The callback is null whenever the device is not started, and such a message counts
            // as dropped. The source device is passed as nullptr.
            if (callback != nullptr)
            {
                callback->handleIncomingMidiMessage (nullptr, m);
                delivered = true;
            }
        }

        {
            const std::lock_guard<std::mutex> l (queueLock);
            busy = false;

            if (! delivered)
                ++dropped;
        }

        // waitUntilIdle waits on the same condition variable, so it rechecks once busy is cleared.
        queueChanged.notify_all();
    }
}

//==============================================================================
std::shared_ptr<FakeMidiInput> FakeMidiBackend::addInput (const juce::String& name, const juce::String& identifier)
{
    const std::lock_guard<std::mutex> l (lock);
    // An empty identifier gets a generated one. nextId is shared by inputs and outputs, so
    // addInput then addOutput, both without an identifier, give "in-1" and "out-2".
    auto d = std::make_shared<FakeMidiInput> (name, identifier.isNotEmpty() ? identifier : "in-" + juce::String (nextId++));
    inputs.push_back (d);
    return d;
}

std::shared_ptr<FakeMidiOutput> FakeMidiBackend::addOutput (const juce::String& name, const juce::String& identifier)
{
    const std::lock_guard<std::mutex> l (lock);
    auto d = std::make_shared<FakeMidiOutput> (name, identifier.isNotEmpty() ? identifier : "out-" + juce::String (nextId++));
    outputs.push_back (d);
    return d;
}

void FakeMidiBackend::removeInput (const juce::String& name)
{
    const std::lock_guard<std::mutex> l (lock);
    // Every device with that name goes. An opened wrapper keeps its shared_ptr, so only the
    // listing and new opens lose the device.
    inputs.erase (std::remove_if (inputs.begin(), inputs.end(), [&] (auto& d) { return d->info.name == name; }), inputs.end());
}

void FakeMidiBackend::removeOutput (const juce::String& name)
{
    const std::lock_guard<std::mutex> l (lock);
    outputs.erase (std::remove_if (outputs.begin(), outputs.end(), [&] (auto& d) { return d->info.name == name; }), outputs.end());
}

juce::Array<juce::MidiDeviceInfo> FakeMidiBackend::getInputDevices()
{
    const std::lock_guard<std::mutex> l (lock);
    juce::Array<juce::MidiDeviceInfo> list;

    for (auto& d : inputs)
        list.add (d->info);

    return list;
}

juce::Array<juce::MidiDeviceInfo> FakeMidiBackend::getOutputDevices()
{
    const std::lock_guard<std::mutex> l (lock);
    juce::Array<juce::MidiDeviceInfo> list;

    for (auto& d : outputs)
        list.add (d->info);

    return list;
}

std::unique_ptr<MidiInputDevice> FakeMidiBackend::openInput (const juce::String& identifier, juce::MidiInputCallback* cb)
{
    const std::lock_guard<std::mutex> l (lock);

    // The first device whose identifier matches is used. failOpen makes opening return null, just
    // as for an unknown identifier.
    for (auto& d : inputs)
        if (d->info.identifier == identifier && ! d->failOpen.load())
            return std::make_unique<OpenedFakeInput> (d, cb);

    return {};
}

std::unique_ptr<MidiOutputDevice> FakeMidiBackend::openOutput (const juce::String& identifier)
{
    const std::lock_guard<std::mutex> l (lock);

    for (auto& d : outputs)
        if (d->info.identifier == identifier && ! d->failOpen.load())
            return std::make_unique<OpenedFakeOutput> (d);

    return {};
}

//==============================================================================
ScopedFakeMidiBackend::ScopedFakeMidiBackend() : backend (std::make_shared<FakeMidiBackend>())
{
    auto b = backend;
    // The factory captures a copy of the shared_ptr, so every call returns the same backend.
    MidiDeviceBackend::setFactory ([b] { return std::shared_ptr<MidiDeviceBackend> (b); });
}

ScopedFakeMidiBackend::~ScopedFakeMidiBackend()
{
    // An empty factory is installed when the scope ends.
    MidiDeviceBackend::setFactory ({});
}
