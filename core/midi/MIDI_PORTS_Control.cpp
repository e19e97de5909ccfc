/*
 * Keeps the platform's MIDI device lists, opens one input and one output by 1-based menu index,
 * and routes every outgoing message into the open output's sender queue. Device choices and list
 * refreshes run under deviceChangeLock; the sender pointer and output flags change under portLock,
 * which the send paths take only briefly. Closing an output swaps its sender out under portLock,
 * then drains it outside the lock and adds its dropped and unsent counts to running totals, so
 * those counts outlive the device.
 */
#include "core/midi/MIDI_PORTS_Control.h"

namespace
{
    // The lists match only with the same length and equal infos at each position, so a mere
    // reorder also counts as a change.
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

        // Clearing drops each entry's reference to its open device; the input and sender members
        // still hold what is open.
        entries.clear();

        for (const auto& info : available)
            entries.add (new MidiDeviceListEntry (info));
    }

    // Returns 1 + position so that 0 can mean not found; with duplicate names the first one wins.
    int findByName (const juce::ReferenceCountedArray<MidiDeviceListEntry>& entries, const juce::String& name)
    {
        for (int i = 0; i < entries.size(); ++i)
            if (entries.getUnchecked (i)->info.name == name)
                return i + 1;

        return 0;
    }

    // The identifier is tried first; an empty or unmatched identifier falls back to the name, and
    // an empty name gives 0.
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
}

// A null backend is replaced by the default one from MidiDeviceBackend::create.
MIDI_PORTS_Control::MIDI_PORTS_Control (juce::MidiInputCallback& inputCallback,
                                        std::shared_ptr<MidiDeviceBackend> b)
    : callback (inputCallback), backend (b != nullptr ? std::move (b) : MidiDeviceBackend::create())
{
    setVisible (false);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // Holding deviceChangeLock keeps any open or refresh from running while the devices are torn
    // down.
    const juce::ScopedLock sl (deviceChangeLock);
    closeInput();
    closeOutput();
}

//==============================================================================
void MIDI_PORTS_Control::refreshInputs()
{
    // Public methods call this with deviceChangeLock already held; juce::CriticalSection is
    // re-entrant, so taking it again does not block.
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
    // The flags are cleared before stop is called, so isInputOpen already reports closed while
    // stop waits.
    inputOpen = false;
    inputIndex = -1;

    // After this, old is the only reference this class keeps to the device, and it goes when old
    // leaves scope.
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
    // Closing comes first even when the index is invalid, so a failed open leaves the input
    // closed, and index 0 only closes.
    closeInput();

    if (menuIndex < 1)
        return false;

    refreshInputs();

    // ReferenceCountedArray's operator[] yields null past the end, so an index beyond the
    // refreshed list returns false.
    auto* entry = inputEntries[menuIndex - 1].get();

    if (entry == nullptr)
        return false;

    std::shared_ptr<MidiInputDevice> device (backend->openInput (entry->info.identifier, &callback));

    if (device == nullptr)
        return false;

    entry->inDevice = device;
    input = device;
    // The device is stored in its entry and in input before it starts, so closeInput can find and
    // stop it.
    device->start();
    inputIndex = menuIndex - 1;
    inputOpen = true;
    return true;
}

void MIDI_PORTS_Control::closeOutput()
{
    // old carries the sender out of the locked block, so finish, which can wait up to a second,
    // runs without portLock.
    std::shared_ptr<MidiOutputSender> old;

    {
        const juce::ScopedLock sl (portLock);
        old = std::move (sender);
        sender.reset();
        outputOpen = false;
        outputIndex = -1;
        // The generation moves on every close and every open; switching devices bumps it by two.
        ++outputGeneration;
    }

    for (auto* e : outputEntries)
        e->outDevice.reset();

    // What is already queued and due soon still leaves (a delayed note-off must not
    // be lost with its device); then the sender stops.
    if (old != nullptr)
    {
        old->finish (maxDrainWaitMs);
        // Folding the closed sender's counts into totals keeps getDroppedOutputCount and
        // getUnsentAtCloseCount counting across device changes.
        droppedByClosedOutputs.fetch_add (old->getDroppedCount());
        unsentByClosedOutputs.fetch_add (old->getUnsentCount());
    }
}

bool MIDI_PORTS_Control::openOutputDevice (int menuIndex)
{
    const juce::ScopedLock sl (deviceChangeLock);
    // As with the input, closing first makes a failed open leave the output closed.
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

    entry->outDevice = device;
    // The sender is made before portLock is taken, so no allocation happens under the lock the
    // audio thread takes.
    auto fresh = std::make_shared<MidiOutputSender> (std::move (device));

    // Sender, index, flag and generation change together under portLock, so a sender never sees
    // the flag set while the old sender is still in place.
    const juce::ScopedLock pl (portLock);
    sender = std::move (fresh);
    outputIndex = menuIndex - 1;
    outputOpen = true;
    ++outputGeneration;
    return true;
}

//==============================================================================
std::shared_ptr<MidiOutputSender> MIDI_PORTS_Control::currentSender() const
{
    const juce::ScopedLock sl (portLock);
    // The returned copy lets the caller use the sender after the lock is released; if the output
    // closes meanwhile, that copy keeps the sender alive until it is let go.
    return outputOpen.load() ? sender : nullptr;
}

// The audio thread comes here: the sender is used under the port lock, never copied,
// so the audio thread never holds the last reference to a sender and never finishes one.
void MIDI_PORTS_Control::sendNow (const juce::MidiBuffer& buffer)
{
    // An empty buffer returns before the lock is taken.
    if (buffer.isEmpty())
        return;

    const juce::ScopedLock sl (portLock);

    if (outputOpen.load() && sender != nullptr)
        sender->post (buffer, MidiOutputSender::now(), 1000.0);
}

void MIDI_PORTS_Control::sendTimed (const juce::MidiBuffer& buffer, double offsetMs, double sampleRate)
{
    if (buffer.isEmpty())
        return;

    // A sample rate of 0 or less falls back to 44100.
    const auto rate = sampleRate > 0.0 ? sampleRate : 44100.0;

    const juce::ScopedLock sl (portLock);

    // A negative offset is clamped to 0, so nothing is scheduled before now.
    if (outputOpen.load() && sender != nullptr)
        sender->post (buffer, MidiOutputSender::now() + juce::jmax (0.0, offsetMs), rate);
}

void MIDI_PORTS_Control::sendMessage (const juce::MidiMessage& message)
{
    const juce::ScopedLock sl (portLock);

    if (outputOpen.load() && sender != nullptr)
        sender->post (message, MidiOutputSender::now());
}

void MIDI_PORTS_Control::sendController (int channel, int controller, int value)
{
    // Channels above 16 are ignored and 0 or less becomes 1; controller and value are masked to
    // seven bits, so a value of 200 is sent as 72.
    if (channel > 16)
        return;

    sendMessage (juce::MidiMessage::controllerEvent (juce::jmax (1, channel), controller & 127, value & 127));
}

void MIDI_PORTS_Control::sendNoteOn (int channel, int note, int velocity)
{
    // Notes outside 0..127 are ignored rather than masked; only the velocity is masked.
    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return;

    sendMessage (juce::MidiMessage::noteOn (juce::jmax (1, channel), note, (juce::uint8) (velocity & 127)));
}

void MIDI_PORTS_Control::sendNoteOff (int channel, int note)
{
    if (channel > 16 || ! juce::isPositiveAndBelow (note, 128))
        return;

    // The note-off is sent with velocity 0.
    sendMessage (juce::MidiMessage::noteOff (juce::jmax (1, channel), note, (juce::uint8) 0));
}

void MIDI_PORTS_Control::sendPitchWheel (int channel, int value)
{
    if (channel > 16)
        return;

    // The value is clamped to the 14-bit range, so 20000 is sent as 16383 and -5 as 0.
    sendMessage (juce::MidiMessage::pitchWheel (juce::jmax (1, channel), juce::jlimit (0, 16383, value)));
}

void MIDI_PORTS_Control::sendProgramChange (int channel, int program)
{
    // A program outside 0..127 is ignored rather than masked.
    if (! juce::isPositiveAndBelow (program, 128) || channel > 16)
        return;

    sendMessage (juce::MidiMessage::programChange (juce::jmax (1, channel), program));
}

void MIDI_PORTS_Control::sendSysex (const void* data, size_t size)
{
    if (data == nullptr || size == 0)
        return;

    // Waiting for room happens without the port lock: a device change goes on, and
    // the sender finishes once this reference is let go.
    if (auto s = currentSender())
        s->postWaiting (static_cast<const uint8_t*> (data), size, MidiOutputSender::now(), (int) maxDrainWaitMs * 5);
}

bool MIDI_PORTS_Control::flushOutput (int timeoutMs)
{
    auto s = currentSender();
    // This returns false when no output is open, the same as when the time runs out.
    return s != nullptr && s->flush (timeoutMs);
}

uint64_t MIDI_PORTS_Control::getDroppedOutputCount() const
{
    auto s = currentSender();
    // The total adds the closed outputs' drops to the current sender's drops so far.
    return droppedByClosedOutputs.load() + (s != nullptr ? s->getDroppedCount() : 0);
}

uint64_t MIDI_PORTS_Control::getUnsentAtCloseCount() const
{
    // Only closed outputs count here; messages still queued on the open sender are not included.
    return unsentByClosedOutputs.load();
}
