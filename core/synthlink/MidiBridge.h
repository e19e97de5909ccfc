#pragma once

#include "core/midi/MIDI_PORTS_Control.h"

#include <functional>
#include <vector>

// The MIDI that passes through the synth link between the synthesizer and the host:
//  - the thru buffer: the synthesizer's and the editor's messages for the host,
//    stamped in milliseconds, kept for half a second and spread over the next block;
//  - the host's MIDI on its way to the synthesizer, after the latency, without the
//    controllers and program changes the synth link answers itself;
//  - the collection of whole system exclusive messages from what the input delivers.
// What any of it means for the model is the synth link's.
//
// Threads: thru entries are added on the MIDI input thread and the message thread
// and moved into the host's buffer on the audio thread; host MIDI is forwarded on
// the audio thread; system exclusive is collected on the MIDI input thread only.
//
// Locks: the thru lock (the synth link's, handed in) guards the thru buffer. Block
// processing holds it for its whole MIDI part, so forwarding runs under it too and
// takes the port lock inside. The collection needs no lock: one thread owns it.
class MidiBridge
{
public:
    // The bytes that open and close a system exclusive message.
    static constexpr uint8_t sysexStart = 0xF0, sysexEnd = 0xF7;

    // Thru entries are dropped once they are this old.
    static constexpr uint32_t thruMaxAgeMs = 500;
    // The longest system exclusive message the synthesizer sends (a combo dump); a
    // longer one is not collected.
    static constexpr size_t maxSysexSize = 1178;

    // completeSysex takes every whole system exclusive message collected.
    MidiBridge (juce::CriticalSection& thruLock, std::function<void (const juce::MemoryBlock&)> completeSysex);

    //==============================================================================
    // A channel, system common or real-time message with all its data bytes, each
    // below 0x80. Pieces of a system exclusive message, truncated messages and data
    // bytes with the top bit set (a program number of 255 from a careless driver) are not.
    static bool isWholeShortMessage (const juce::MidiMessage& message) noexcept;
    // The controllers of NRPN and bank select, which the synth link answers itself.
    static bool isBridgeController (int controller) noexcept;
    // What goes to the host as thru MIDI: whole messages but bank select and NRPN
    // controllers, program changes and system exclusive.
    static bool filterForThru (const juce::MidiMessage& message) noexcept;
    // What of the host's MIDI stays with the synth link: bank select and NRPN
    // controllers and program changes.
    static bool staysWithLink (const juce::MidiMessage& message) noexcept;

    //==============================================================================
    // Adds to the thru buffer at the millisecond counter (read under the thru lock,
    // so stamps never run backwards), or as if the counter read stampMs, dropping
    // entries older than thruMaxAgeMs.
    void addToThru (const juce::MidiMessage& message);
    void addToThruAt (const juce::MidiMessage& message, uint32_t stampMs);
    void clearThru();
    // Moves the thru buffer into hostBuffer, spread over a block of numSamples: the
    // first entry at 0, the others by their distance from it.
    void moveThruInto (juce::MidiBuffer& hostBuffer, int numSamples);

    // Sends the host's block to the synthesizer, leaving latencyMs from now and its
    // positions counted in samples at rate, without what stays with the synth link.
    void forwardHostMidi (const juce::MidiBuffer& hostBuffer, MIDI_PORTS_Control& ports, double latencyMs, int rate);

    //==============================================================================
    // Every message from the input, before anything else looks at it: any status
    // byte but a real-time one ends a system exclusive message on the wire, so a
    // dump cut off by a note or a program change is never completed by an end byte
    // that arrives after it.
    void noteInputMessage (const juce::MidiMessage& message) noexcept;
    // A message from the input that is not a whole short message: a system exclusive
    // message, or a piece of one, collected until it is whole.
    void collectSysex (const juce::MidiMessage& message);

private:
    juce::CriticalSection& thruLock;
    std::function<void (const juce::MemoryBlock&)> completeSysex;

    // Thru MIDI, stamped in milliseconds since thruBase (the counter when the buffer
    // took its first entry), so a wrap of the counter breaks nothing.
    juce::MidiBuffer thruBuffer;
    uint32_t thruBase = 0;
    // Host MIDI on its way to the synthesizer, one block at a time (audio thread).
    juce::MidiBuffer forwardBuffer;
    std::vector<uint8_t> sysexAccumulator;

    JUCE_DECLARE_NON_COPYABLE (MidiBridge)
};
