#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

// The thin layer between the MIDI ports and the platform's MIDI devices. The plug-in
// reaches its devices only through it, so a test process can put devices of its own
// in place of the platform's (there is no MIDI hardware on a build machine).
// Devices are addressed by their identifier; names are what the user sees and what
// the ports file stores.

// An opened output: only the final write of one whole message. The ports' own sender
// thread is the only caller, one message at a time, at the moment it is due; the
// message's time stamp is that moment on the hi-res millisecond counter.
class MidiOutputDevice
{
public:
    virtual ~MidiOutputDevice() = default;

    virtual juce::String getName() const = 0;
    virtual juce::String getIdentifier() const = 0;

    virtual void sendMessageNow (const juce::MidiMessage& message) = 0;

    // The sender that writes to this device hands over a way to wait until all it
    // holds has been written (false when the time ran out), and an empty function
    // when it stops. Only test devices use it.
    using FlushFunction = std::function<bool (int timeoutMs)>;
    virtual void setFlushFunction (FlushFunction) {}
};

// An opened input. Between start and stop it calls its callback on a thread of its
// own for every message that arrives; stop returns once no callback runs any more.
class MidiInputDevice
{
public:
    virtual ~MidiInputDevice() = default;

    virtual juce::String getName() const = 0;
    virtual juce::String getIdentifier() const = 0;

    virtual void start() = 0;
    virtual void stop() = 0;
};

class MidiDeviceBackend
{
public:
    virtual ~MidiDeviceBackend() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getInputDevices() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getOutputDevices() = 0;

    // Nothing when the device cannot be opened.
    virtual std::unique_ptr<MidiInputDevice> openInput (const juce::String& identifier, juce::MidiInputCallback* callback) = 0;
    virtual std::unique_ptr<MidiOutputDevice> openOutput (const juce::String& identifier) = 0;

    // The backend that new MIDI ports use: JUCE's devices unless a test process set
    // a factory of its own. An empty factory goes back to JUCE's.
    using Factory = std::function<std::shared_ptr<MidiDeviceBackend>()>;
    static std::shared_ptr<MidiDeviceBackend> create();
    static void setFactory (Factory factory);

    static std::shared_ptr<MidiDeviceBackend> createJuceBackend();
};
