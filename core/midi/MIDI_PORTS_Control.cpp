#include "core/midi/MIDI_PORTS_Control.h"

namespace
{
    bool sameDevices (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries,
                      const juce::Array<juce::MidiDeviceInfo>& available)
    {
        if (entries.size() != available.size())
            return false;

        for (int i = 0; i < available.size(); ++i)
            if (entries.getUnchecked (i)->info != available.getReference (i))
                return false;

        return true;
    }

    void rebuildIfChanged (juce::ReferenceCountedArray<MidiDeviceListEntry>& entries,
                           const juce::Array<juce::MidiDeviceInfo>& available)
    {
        if (sameDevices (entries, available))
            return;

        entries.clear();

        for (const auto& info : available)
            entries.add (new MidiDeviceListEntry (info));
    }

    int findByName (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries, const juce::String& name)
    {
        for (int i = 0; i < entries.size(); ++i)
            if (entries.getUnchecked (i)->info.name == name)
                return i + 1;

        return 0;
    }

    int findDevice (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries, const juce::MidiDeviceInfo& device)
    {
        if (device.identifier.isNotEmpty())
            for (int i = 0; i < entries.size(); ++i)
                if (entries.getUnchecked (i)->info.identifier == device.identifier)
                    return i + 1;

        return device.name.isNotEmpty() ? findByName (entries, device.name) : 0;
    }

    juce::Array<juce::MidiDeviceInfo> infosOf (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries)
    {
        juce::Array<juce::MidiDeviceInfo> infos;

        for (auto* e : entries)
            infos.add (e->info);

        return infos;
    }

    juce::StringArray namesOf (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries)
    {
        juce::StringArray names;

        for (auto* e : entries)
            names.add (e->info.name);

        return names;
    }

    // Output that was queued before a device is closed still leaves, as long as it is
    // due within this time: a delayed note-off must not be lost with its device.
    constexpr double maxDrainWaitMs = 1000.0;
    // The platform's sender wakes up to 20 ms before a message is due.
    constexpr double drainMarginMs = 25.0;
}

MIDI_PORTS_Control::MIDI_PORTS_Control (juce::MidiInputCallback& inputCallback,
                                        std::shared_ptr<MidiDeviceBackend> b)
    : callback (inputCallback), backend (b != nullptr ? std::move (b) : MidiDeviceBackend::create())
{
    setVisible (false);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    const juce::ScopedLock sl (deviceChangeLock);
    closeInput();
    closeOutput();
}

//==============================================================================
void MIDI_PORTS_Control::refreshInputs()
{
    const juce::ScopedLock sl (deviceChangeLock);
    rebuildIfChanged (inputEntries, backend->getInputDevices());
}

void MIDI_PORTS_Control::refreshOutputs()
{
    const juce::ScopedLock sl (deviceChangeLock);
    rebuildIfChanged (outputEntries, backend->getOutputDevices());
}

juce::StringArray MIDI_PORTS_Control::getInputNames()
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshInputs();
    return namesOf (inputEntries);
}

juce::StringArray MIDI_PORTS_Control::getOutputNames()
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshOutputs();
    return namesOf (outputEntries);
}

int MIDI_PORTS_Control::findInput (const juce::String& name)
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshInputs();
    return findByName (inputEntries, name);
}

int MIDI_PORTS_Control::findOutput (const juce::String& name)
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshOutputs();
    return findByName (outputEntries, name);
}

juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::getInputDevices()
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshInputs();
    return infosOf (inputEntries);
}

juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::getOutputDevices()
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshOutputs();
    return infosOf (outputEntries);
}

int MIDI_PORTS_Control::findInput (const juce::MidiDeviceInfo& device)
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshInputs();
    return findDevice (inputEntries, device);
}

int MIDI_PORTS_Control::findOutput (const juce::MidiDeviceInfo& device)
{
    const juce::ScopedLock sl (deviceChangeLock);
    refreshOutputs();
    return findDevice (outputEntries, device);
}

//==============================================================================
void MIDI_PORTS_Control::closeInput()
{
    auto old = std::move (input);
    input.reset();
    inputOpen = false;
    inputIndex = -1;

    for (auto* e : inputEntries)
        e->inDevice.reset();

    // Stopping waits for a running callback to return; that callback may be sending,
    // so no lock that a sender takes is held here.
    if (old != nullptr)
        old->stop();
}

bool MIDI_PORTS_Control::openInputDevice (int menuIndex)
{
    const juce::ScopedLock sl (deviceChangeLock);
    closeInput();

    if (menuIndex < 1)
        return false;

    refreshInputs();

    auto* entry = inputEntries[menuIndex - 1].get();

    if (entry == nullptr)
        return false;

    std::shared_ptr<MidiInputDevice> device (backend->openInput (entry->info.identifier, &callback));

    if (device == nullptr)
        return false;

    entry->inDevice = device;
    input = device;
    device->start();
    inputIndex = menuIndex - 1;
    inputOpen = true;
    return true;
}

void MIDI_PORTS_Control::closeOutput()
{
    std::shared_ptr<MidiOutputDevice> old;

    {
        const juce::ScopedLock sl (portLock);
        old = std::move (output);
        output.reset();
        outputOpen = false;
        outputIndex = -1;
        ++outputGeneration;
    }

    for (auto* e : outputEntries)
        e->outDevice.reset();

    if (old == nullptr)
        return;

    // Let what is already queued leave before the sender stops: stopping drops it.
    const auto until = juce::jmin (outputQueuedUntil.load() + drainMarginMs,
                                   juce::Time::getMillisecondCounterHiRes() + maxDrainWaitMs);

    while (juce::Time::getMillisecondCounterHiRes() < until)
        juce::Thread::sleep (juce::jlimit (1, 50, (int) (until - juce::Time::getMillisecondCounterHiRes())));

    old->stopBackgroundThread();
    // A long system exclusive send on another thread may still hold the device; it
    // is then deleted when that send ends.
}

bool MIDI_PORTS_Control::openOutputDevice (int menuIndex)
{
    const juce::ScopedLock sl (deviceChangeLock);
    closeOutput();

    if (menuIndex < 1)
        return false;

    refreshOutputs();

    auto* entry = outputEntries[menuIndex - 1].get();

    if (entry == nullptr)
        return false;

    std::shared_ptr<MidiOutputDevice> device (backend->openOutput (entry->info.identifier));

    if (device == nullptr)
        return false;

    device->startBackgroundThread();
    entry->outDevice = device;
    outputQueuedUntil = 0.0;

    const juce::ScopedLock pl (portLock);
    output = std::move (device);
    outputIndex = menuIndex - 1;
    outputOpen = true;
    ++outputGeneration;
    return true;
}

//==============================================================================
void MIDI_PORTS_Control::noteQueuedUntil (double ms) noexcept
{
    auto prev = outputQueuedUntil.load();

    while (prev < ms && ! outputQueuedUntil.compare_exchange_weak (prev, ms))
    {
    }
}

void MIDI_PORTS_Control::sendNow (const juce::MidiBuffer& buffer)
{
    if (buffer.isEmpty())
        return;

    const juce::ScopedLock sl (portLock);

    if (! outputOpen.load() || output == nullptr)
        return;

    const auto start = (double) juce::Time::getMillisecondCounter();
    output->sendBlockOfMessages (buffer, start, 1000.0);
    noteQueuedUntil (start + (double) buffer.getLastEventTime());
}

void MIDI_PORTS_Control::sendTimed (const juce::MidiBuffer& buffer, double offsetMs, double sampleRate)
{
    if (buffer.isEmpty())
        return;

    const auto rate = sampleRate > 0.0 ? sampleRate : 44100.0;

    const juce::ScopedLock sl (portLock);

    if (! outputOpen.load() || output == nullptr)
        return;

    const auto start = juce::Time::getMillisecondCounterHiRes() + juce::jmax (0.0, offsetMs);
    output->sendBlockOfMessages (buffer, start, rate);
    noteQueuedUntil (start + 1000.0 * (double) buffer.getLastEventTime() / rate);
}

void MIDI_PORTS_Control::sendMessage (const juce::MidiMessage& message)
{
    // Single messages go through the output's own queue, like every other sender's,
    // so they keep their order with NRPNs and the clock and only one thread ever
    // talks to the platform's device.
    juce::MidiBuffer buffer;
    buffer.addEvent (message, 0);
    sendNow (buffer);
}

void MIDI_PORTS_Control::sendController (int channel, int controller, int value)
{
    if (channel > 16)
        return;

    sendMessage (juce::MidiMessage::controllerEvent (juce::jmax (1, channel), controller & 127, value & 127));
}

void MIDI_PORTS_Control::sendNoteOn (int channel, int note, int velocity)
{
    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return;

    sendMessage (juce::MidiMessage::noteOn (juce::jmax (1, channel), note, (juce::uint8) (velocity & 127)));
}

void MIDI_PORTS_Control::sendNoteOff (int channel, int note)
{
    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return;

    sendMessage (juce::MidiMessage::noteOff (juce::jmax (1, channel), note, (juce::uint8) 0));
}

void MIDI_PORTS_Control::sendPitchWheel (int channel, int value)
{
    if (channel > 16)
        return;

    sendMessage (juce::MidiMessage::pitchWheel (juce::jmax (1, channel), juce::jlimit (0, 16383, value)));
}

void MIDI_PORTS_Control::sendProgramChange (int channel, int program)
{
    if (! juce::isPositiveAndBelow (program, 128) || channel > 16)
        return;

    sendMessage (juce::MidiMessage::programChange (juce::jmax (1, channel), program));
}

void MIDI_PORTS_Control::sendSysex (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return;

    if (size <= (size_t) queuedSysexLimit)
    {
        sendMessage (juce::MidiMessage (data, (int) size));
        return;
    }

    std::shared_ptr<MidiOutputDevice> device;

    {
        const juce::ScopedLock sl (portLock);

        if (! outputOpen.load())
            return;

        device = output;
    }

    if (device == nullptr)
        return;

    // Sent from this thread without the port lock: a long dump takes a while at MIDI
    // speed, and the audio thread must not wait for it. What is queued (clock,
    // delayed notes, NRPNs) stays queued. The message goes out whole: every
    // platform's output takes a complete system exclusive message, while a raw
    // piece that does not begin with F0 only passes on some of them, and the
    // bytes on the wire are the same either way.
    const juce::ScopedLock sl (sysexLock);
    device->sendMessageNow (juce::MidiMessage (data, (int) size));
}
