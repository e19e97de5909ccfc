#include "core/midi/MidiDeviceBackend.h"

#include <mutex>

namespace
{
    // JUCE's device lists, opening, starting, stopping and closing share one
    // platform client per process (ALSA's is created and deleted without a lock), so
    // instances created or destroyed on several host threads at once take turns
    // here. Sending does not touch the shared client and is not held up.
    juce::CriticalSection& deviceLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    class JuceMidiOutputDevice final : public MidiOutputDevice
    {
    public:
        explicit JuceMidiOutputDevice (std::unique_ptr<juce::MidiOutput> d) : device (std::move (d)) {}

        ~JuceMidiOutputDevice() override
        {
            const juce::ScopedLock sl (deviceLock());
            device.reset();
        }

        juce::String getName() const override        { return device->getName(); }
        juce::String getIdentifier() const override  { return device->getIdentifier(); }

        // JUCE's own sending thread is never started: our sender thread is the only
        // writer, so a long dump and the clock never meet on the platform's encoder.
        void sendMessageNow (const juce::MidiMessage& message) override
        {
            device->sendMessageNow (message);
        }

    private:
        std::unique_ptr<juce::MidiOutput> device;
    };

    class JuceMidiInputDevice final : public MidiInputDevice
    {
    public:
        explicit JuceMidiInputDevice (std::unique_ptr<juce::MidiInput> d) : device (std::move (d)) {}

        ~JuceMidiInputDevice() override
        {
            const juce::ScopedLock sl (deviceLock());
            device.reset();
        }

        juce::String getName() const override        { return device->getName(); }
        juce::String getIdentifier() const override  { return device->getIdentifier(); }

        void start() override
        {
            const juce::ScopedLock sl (deviceLock());
            device->start();
        }

        void stop() override
        {
            const juce::ScopedLock sl (deviceLock());
            device->stop();
        }

    private:
        std::unique_ptr<juce::MidiInput> device;
    };

    class JuceMidiBackend final : public MidiDeviceBackend
    {
    public:
        juce::Array<juce::MidiDeviceInfo> getInputDevices() override
        {
            const juce::ScopedLock sl (deviceLock());
            return juce::MidiInput::getAvailableDevices();
        }

        juce::Array<juce::MidiDeviceInfo> getOutputDevices() override
        {
            const juce::ScopedLock sl (deviceLock());
            return juce::MidiOutput::getAvailableDevices();
        }

        std::unique_ptr<MidiInputDevice> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) override
        {
            const juce::ScopedLock sl (deviceLock());

            if (auto d = juce::MidiInput::openDevice (identifier, callback))
                return std::make_unique<JuceMidiInputDevice> (std::move (d));

            return {};
        }

        std::unique_ptr<MidiOutputDevice> openOutput (const juce::String& identifier) override
        {
            const juce::ScopedLock sl (deviceLock());

            if (auto d = juce::MidiOutput::openDevice (identifier))
                return std::make_unique<JuceMidiOutputDevice> (std::move (d));

            return {};
        }
    };

    std::mutex factoryMutex;
    MidiDeviceBackend::Factory factory;
}

std::shared_ptr<MidiDeviceBackend> MidiDeviceBackend::createJuceBackend()
{
    return std::make_shared<JuceMidiBackend>();
}

std::shared_ptr<MidiDeviceBackend> MidiDeviceBackend::create()
{
    Factory f;

    {
        const std::lock_guard<std::mutex> lock (factoryMutex);
        f = factory;
    }

    if (f)
        if (auto backend = f())
            return backend;

    return createJuceBackend();
}

void MidiDeviceBackend::setFactory (Factory newFactory)
{
    const std::lock_guard<std::mutex> lock (factoryMutex);
    factory = std::move (newFactory);
}
