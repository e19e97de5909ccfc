#pragma once

#include "core/midi/MidiDeviceBackend.h"
#include "core/midi/MidiOutputSender.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>

// One device of the platform's input or output list, as the ports keep it: its name,
// its identifier and the device opened for it, if any. A list is rebuilt only when
// the platform's list differs from it, so unchanged entries keep their open device.
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& i) : info (i) {}

    juce::MidiDeviceInfo info;
    std::shared_ptr<MidiInputDevice> inDevice;
    std::shared_ptr<MidiOutputDevice> outDevice;
};

// The synth link's MIDI input and output devices and every way of sending to the
// synthesizer. It is never shown.
//
// Every open output has a sender thread of its own (MidiOutputSender), the only
// writer to the device. The senders below post into its queue without waiting and
// without allocating, from any thread; messages leave in time order, each whole.
//
// The port lock guards the output's sender and the open flag. It is the innermost
// lock of the plug-in and is only ever held for a moment: senders are swapped under
// it and finished and deleted outside it, and a long system exclusive message waits
// for room in the queue without it, so the audio thread (clock, forwarded MIDI,
// NRPNs) never waits for a device change or a long send.
class MIDI_PORTS_Control : public juce::Component
{
public:
    // The longest system exclusive message that is queued like any other.
    static constexpr int queuedSysexLimit = 256;

    MIDI_PORTS_Control (juce::MidiInputCallback& inputCallback,
                        std::shared_ptr<MidiDeviceBackend> backend = MidiDeviceBackend::create());

    // Closes the input before the output, so no input callback sends through an
    // output that is gone.
    ~MIDI_PORTS_Control() override;

    //==============================================================================
    // The names of the platform's current devices, in list order; the lists are
    // refreshed first.
    juce::StringArray getInputNames();
    juce::StringArray getOutputNames();

    // Menu index (1 + position in the current list) of the first device whose name
    // equals name exactly, or 0 when there is none.
    int findInput (const juce::String& name);
    int findOutput (const juce::String& name);

    // The platform's current devices with their identifiers, in list order; the
    // lists are refreshed first.
    juce::Array<juce::MidiDeviceInfo> getInputDevices();
    juce::Array<juce::MidiDeviceInfo> getOutputDevices();

    // Menu index of the device with this identifier, else of the first device with
    // its name, else 0: a device that a menu showed is found again when others were
    // plugged in or out meanwhile.
    int findInput (const juce::MidiDeviceInfo& device);
    int findOutput (const juce::MidiDeviceInfo& device);

    // Menu index 0 only closes; index i opens device i - 1 of the current list. The
    // device that was open on that side is closed first. Returns whether a device
    // is open afterwards.
    bool openInputDevice (int menuIndex);
    bool openOutputDevice (int menuIndex);

    bool isInputOpen() const noexcept       { return inputOpen.load(); }
    bool isOutputOpen() const noexcept      { return outputOpen.load(); }
    int getInputIndex() const noexcept      { return inputIndex.load(); }
    int getOutputIndex() const noexcept     { return outputIndex.load(); }

    // Counts output device changes, so a sender can tell that its cache is stale.
    uint32_t getOutputGeneration() const noexcept { return outputGeneration.load(); }

    //==============================================================================
    // Senders. Each ignores the call while the output is closed.

    // Positions are milliseconds from now; 0 leaves at once.
    void sendNow (const juce::MidiBuffer& buffer);

    // Positions are samples at sampleRate, counted from now + offsetMs.
    void sendTimed (const juce::MidiBuffer& buffer, double offsetMs, double sampleRate);

    void sendController (int channel, int controller, int value);
    void sendNoteOn (int channel, int note, int velocity);
    void sendNoteOff (int channel, int note);
    void sendPitchWheel (int channel, int value);
    void sendProgramChange (int channel, int program);

    // A complete system exclusive message, queued like any other and written whole by
    // the output's sender. Never from the audio thread: when a bank of dumps outruns
    // the wire this waits for room in the queue.
    void sendSysex (const void* data, size_t size);

    // Waits until what was sent before the call and is due by then has been written
    // (false when the time ran out or no output is open).
    bool flushOutput (int timeoutMs = 2000);

    // Messages that never reached an output since these ports were made: refused
    // (a full queue, one too long, a dump that found no room in time), and those
    // still held when their output closed (due more than a second later, or behind
    // a device too slow to write them in that second).
    uint64_t getDroppedOutputCount() const;
    uint64_t getUnsentAtCloseCount() const;

private:
    juce::MidiInputCallback& callback;
    std::shared_ptr<MidiDeviceBackend> backend;

    // Serialises device choices and list refreshes; never taken by the audio or
    // the MIDI input thread.
    juce::CriticalSection deviceChangeLock;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputEntries, outputEntries;

    juce::CriticalSection portLock;
    std::shared_ptr<MidiOutputSender> sender;
    std::atomic<bool> outputOpen { false };
    std::atomic<int> outputIndex { -1 };
    std::atomic<uint32_t> outputGeneration { 0 };
    std::atomic<uint64_t> droppedByClosedOutputs { 0 }, unsentByClosedOutputs { 0 };

    std::shared_ptr<MidiInputDevice> input;
    std::atomic<bool> inputOpen { false };
    std::atomic<int> inputIndex { -1 };

    void refreshInputs();
    void refreshOutputs();
    void closeInput();
    void closeOutput();
    void sendMessage (const juce::MidiMessage& message);
    std::shared_ptr<MidiOutputSender> currentSender() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_PORTS_Control)
};
