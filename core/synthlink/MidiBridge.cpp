/*
 * Sorts MIDI between the synthesizer, the editor and the host. Static filters decide which
 * messages are whole short messages, which go to the host as thru and which stay with the link.
 * Thru entries are stamped in milliseconds relative to thruBase and later spread over one audio
 * block. Host blocks are forwarded, and copied only when something must be held back. Sysex pieces
 * accumulate until a start byte and an end byte frame them.
 */
#include "core/synthlink/MidiBridge.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr uint8_t firstStatus = 0x80, firstRealTime = 0xF8;

    // The controllers that select a bank or carry an NRPN.
    constexpr int bankSelectLsb = 32;
    // Data entry MSB and LSB, then the NRPN LSB and MSB selectors.
    constexpr int nrpnControllers[] = { 6, 38, 98, 99 };
    // Bank select MSB is kept apart from the bridge controllers: filterForThru drops it from thru,
    // but staysWithLink lets it reach the synthesizer from the host.
    constexpr int bankSelectMsb = 0;

    bool endsSysex (const juce::MidiMessage& m) noexcept
    {
        // Any status from 0x80 to 0xF7 other than the sysex bytes ends a dump; real-time bytes
        // (0xF8 and up) and data bytes do not. Callers check the size first.
        const auto status = m.getRawData()[0];
        return status >= firstStatus && status < firstRealTime && status != MidiBridge::sysexStart && status != MidiBridge::sysexEnd;
    }

    bool isComplete (const std::vector<uint8_t>& acc) noexcept
    {
        // Whole only when the first byte opens the dump and the last closes it; a start with no
        // end yet keeps it open.
        return acc.size() >= 2 && acc.front() == MidiBridge::sysexStart && acc.back() == MidiBridge::sysexEnd;
    }

    // Block sizes and sysex room the bridge takes at once, so the audio and MIDI
    // input threads do not allocate for ordinary traffic.
    constexpr int thruBufferBytes = 8192, forwardBufferBytes = 16384;
}

MidiBridge::MidiBridge (juce::CriticalSection& lock, std::function<void (const juce::MemoryBlock&)> complete)
    : thruLock (lock),
      completeSysex (std::move (complete))
{
    thruBuffer.ensureSize (thruBufferBytes);
    forwardBuffer.ensureSize (forwardBufferBytes);
    sysexAccumulator.reserve (maxSysexSize);
}

//==============================================================================
bool MidiBridge::isWholeShortMessage (const juce::MidiMessage& m) noexcept
{
    const auto size = m.getRawDataSize();

    if (size < 1)
        return false;

    const auto* data = m.getRawData();
    const auto status = data[0];

    // Data bytes and the sysex start and end fail here; system common and real-time statuses go on
    // to the length check.
    if (status < firstStatus || status == MidiBridge::sysexStart || status == MidiBridge::sysexEnd)
        return false;

    // Example: a program change 0xC0 needs 2 bytes, so 0xC0 0xFF fails the data byte loop below
    // and 0xC0 alone fails the size check.
    const auto length = juce::MidiMessage::getMessageLengthFromFirstByte (status);

    if (size < length)
        return false;

    for (int i = 1; i < length; ++i)
        if (data[i] >= firstStatus)
            return false;

    return true;
}

bool MidiBridge::isBridgeController (int k) noexcept
{
    return k == bankSelectLsb || std::find (std::begin (nrpnControllers), std::end (nrpnControllers), k) != std::end (nrpnControllers);
}

bool MidiBridge::filterForThru (const juce::MidiMessage& m) noexcept
{
    if (! isWholeShortMessage (m))
        return false;

    if (m.isController())
    {
        const auto k = m.getControllerNumber();
        // Example: controller 7 passes, while 0, 32, 6, 38, 98 and 99 do not.
        return k != bankSelectMsb && ! isBridgeController (k);
    }

    return ! m.isProgramChange() && ! m.isSysEx();
}

bool MidiBridge::staysWithLink (const juce::MidiMessage& m) noexcept
{
    return m.isProgramChange() || (m.isController() && isBridgeController (m.getControllerNumber()));
}

//==============================================================================
void MidiBridge::addToThru (const juce::MidiMessage& message)
{
    // The counter is read inside the lock so two threads cannot stamp out of order; addToThruAt
    // takes the same re-entrant lock again.
    const juce::ScopedLock sl (thruLock);
    addToThruAt (message, juce::Time::getMillisecondCounter());
}

void MidiBridge::addToThruAt (const juce::MidiMessage& message, uint32_t now)
{
    const juce::ScopedLock sl (thruLock);

    // An empty buffer restarts the time base, so the first entry sits at age 0.
    if (thruBuffer.isEmpty())
        thruBase = now;

    // Unsigned difference: the counter may wrap while entries wait. A stamp from
    // before the first entry counts as the same moment.
    const auto age = (uint32_t) juce::jmax (0, (int) (now - thruBase));

    // The clear drops events stamped below age - thruMaxAgeMs. Example: at age 700, entries before
    // 200 go and those within the last 500 ms stay.
    if (age > thruMaxAgeMs)
        thruBuffer.clear (0, (int) (age - thruMaxAgeMs));

    // If every entry was too old, the base restarts at now, so the new entry sits at 0 rather than
    // at a large offset.
    if (thruBuffer.isEmpty())
    {
        thruBase = now;
        thruBuffer.addEvent (message, 0);
    }
    else
    {
        thruBuffer.addEvent (message, (int) age);
    }
}

void MidiBridge::clearThru()
{
    const juce::ScopedLock sl (thruLock);
    thruBuffer.clear();
}

void MidiBridge::moveThruInto (juce::MidiBuffer& hostBuffer, int numSamples)
{
    const juce::ScopedLock sl (thruLock);

    if (thruBuffer.isEmpty())
        return;

    const auto first = (double) thruBuffer.getFirstEventTime();
    const auto last = (double) thruBuffer.getLastEventTime();
    // A block of zero or negative length still gets one slot, at position 0.
    const auto n = juce::jmax (1, numSamples);

    for (const auto metadata : thruBuffer)
    {
        // Positions map linearly from first..last onto 0..n-1, and the +1 keeps a single entry at
        // 0 without dividing by zero. Example: stamps 0, 250 and 500 with n = 512 land at 0, 255
        // and 511.
        const auto spread = std::nearbyint (((double) metadata.samplePosition - first) * (double) n / (last - first + 1.0));
        hostBuffer.addEvent (metadata.data, metadata.numBytes, juce::jlimit (0, n - 1, (int) spread));
    }

    // Emptied so the next entry restarts the base.
    thruBuffer.clear();
}

void MidiBridge::forwardHostMidi (const juce::MidiBuffer& hostBuffer, MIDI_PORTS_Control& ports, double latencyMs, int rate)
{
    if (hostBuffer.isEmpty())
        return;

    // Every event is checked first; a copy is built only when one must be held back.
    const auto allForwarded = std::none_of (hostBuffer.begin(), hostBuffer.end(),
                                            [] (const auto& metadata) { return staysWithLink (metadata.getMessage()); });

    if (allForwarded)
    {
        // The usual case: the host's buffer goes out as it is, without a copy.
        ports.sendTimed (hostBuffer, latencyMs, (double) rate);
        return;
    }

    // forwardBuffer is reused for each block.
    forwardBuffer.clear();

    for (const auto metadata : hostBuffer)
        if (! staysWithLink (metadata.getMessage()))
            forwardBuffer.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);

    ports.sendTimed (forwardBuffer, latencyMs, (double) rate);
}

//==============================================================================
void MidiBridge::noteInputMessage (const juce::MidiMessage& message) noexcept
{
    // The size is checked first because endsSysex reads the first byte.
    if (message.getRawDataSize() > 0 && endsSysex (message))
        sysexAccumulator.clear();
}

void MidiBridge::collectSysex (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = (size_t) message.getRawDataSize();

    if (size < 1)
        return;

    // A new start byte discards any unfinished dump and begins again.
    if (data[0] == MidiBridge::sysexStart)
    {
        sysexAccumulator.clear();
    }
    else
    {
        // Real-time bytes (clock and the like) may arrive in the middle of a dump;
        // they are not part of it, and neither is a broken channel message.
        if (sysexAccumulator.empty() || (data[0] >= firstStatus && data[0] != MidiBridge::sysexEnd))
            return;
    }

    // Nothing the synthesizer sends is longer; an unterminated message must not
    // grow without bound.
    if (sysexAccumulator.size() + size > maxSysexSize)
    {
        // Example: 1170 bytes held plus a 10-byte piece exceed 1178, so the whole dump is dropped
        // and only a new start byte begins another.
        sysexAccumulator.clear();
        return;
    }

    sysexAccumulator.insert (sysexAccumulator.end(), data, data + size);

    if (isComplete (sysexAccumulator))
    {
        // The dump is copied out and the accumulator cleared before the callback, so collection is
        // ready for the next dump whatever the callback does.
        const juce::MemoryBlock complete (sysexAccumulator.data(), sysexAccumulator.size());
        sysexAccumulator.clear();

        // With no callback set, a whole dump is dropped.
        if (completeSysex)
            completeSysex (complete);
    }
}
