#include "core/synthlink/MidiCntrState.h"

// The three MIDI streams: the synthesizer's messages on the input device (MIDI input
// thread), the host's MIDI of each block (audio thread) and what the editor plays
// (message thread); program selection and the collection of system exclusive
// messages.

namespace
{
    // Thru entries are dropped once they are this old.
    constexpr uint32_t thruMaxAgeMs = 500;

    bool isBridgeController (int k) noexcept
    {
        return k == 6 || k == 32 || k == 38 || k == 98 || k == 99;
    }

    // A channel, system common or real-time message with all its data bytes, each
    // below 0x80. Pieces of a system exclusive message, truncated messages and data
    // bytes with the top bit set (a program number of 255 from a careless driver) are not.
    bool isWholeShortMessage (const juce::MidiMessage& m) noexcept
    {
        const auto size = m.getRawDataSize();

        if (size < 1)
            return false;

        const auto* data = m.getRawData();
        const auto status = data[0];

        if (status < 0x80 || status == 0xF0 || status == 0xF7)
            return false;

        const auto length = juce::MidiMessage::getMessageLengthFromFirstByte (status);

        if (size < length)
            return false;

        for (int i = 1; i < length; ++i)
            if (data[i] >= 0x80)
                return false;

        return true;
    }

    bool endsSysex (const juce::MidiMessage& m) noexcept
    {
        const auto status = m.getRawData()[0];
        return status >= 0x80 && status < 0xF8 && status != 0xF0 && status != 0xF7;
    }

    bool isComplete (const std::vector<uint8_t>& acc) noexcept
    {
        return acc.size() >= 2 && acc.front() == 0xF0 && acc.back() == 0xF7;
    }
}

//==============================================================================
bool MidiCntrState::filterForThru (const juce::MidiMessage& m) noexcept
{
    if (! isWholeShortMessage (m))
        return false;

    if (m.isController())
    {
        const auto k = m.getControllerNumber();
        return k != 0 && ! isBridgeController (k);
    }

    return ! m.isProgramChange() && ! m.isSysEx();
}

void MidiCntrState::addToThru (const juce::MidiMessage& message)
{
    // The counter is read under the lock, so stamps never run backwards.
    const juce::ScopedLock sl (thruLock);
    addToThruAt (message, juce::Time::getMillisecondCounter());
}

void MidiCntrState::addToThruAt (const juce::MidiMessage& message, uint32_t now)
{
    const juce::ScopedLock sl (thruLock);

    if (thruBuffer.isEmpty())
        thruBase = now;

    // Unsigned difference: the counter may wrap while entries wait. A stamp from
    // before the first entry counts as the same moment.
    const auto age = (uint32_t) juce::jmax (0, (int) (now - thruBase));

    if (age > thruMaxAgeMs)
        thruBuffer.clear (0, (int) (age - thruMaxAgeMs));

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

void MidiCntrState::clearThruBuffer()
{
    const juce::ScopedLock sl (thruLock);
    thruBuffer.clear();
}

// A channel past 16 (a part of a high base channel) has no channel of its own; it is
// not clamped onto another part's.
void MidiCntrState::thruController (int channel, int controller, int value)
{
    if (juce::isPositiveAndBelow (controller, 128) && channel <= 16)
        addToThru (juce::MidiMessage::controllerEvent (juce::jmax (1, channel), controller, value & 127));
}

void MidiCntrState::thruProgramChange (int channel, int program)
{
    if (juce::isPositiveAndBelow (program, 128) && channel <= 16)
        addToThru (juce::MidiMessage::programChange (juce::jmax (1, channel), program));
}

void MidiCntrState::sendPitchWheel (int channel, int value)
{
    const auto ch = juce::jlimit (1, 16, channel);
    addToThru (juce::MidiMessage::pitchWheel (ch, juce::jlimit (0, 16383, value)));

    if (auto* p = getPorts())
        p->sendPitchWheel (channel, value);
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    auto* p = getPorts();

    if (p != nullptr && juce::isPositiveAndBelow (note, 128) && channel <= 16)
        p->sendNoteOn (channel, note, velocity);
}

void MidiCntrState::sendBankProgram (int channel, int bank, int program, bool toDevice)
{
    thruController (channel, 32, bank);
    thruProgramChange (channel, program);

    auto* p = getPorts();

    if (toDevice && p != nullptr)
    {
        p->sendController (channel, 32, bank);
        p->sendProgramChange (channel, program);
    }
}

//==============================================================================
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 1)
        return;

    // Any status byte but a real-time one ends a system exclusive message on the
    // wire: a dump cut off by a note or a program change is broken, and an end byte
    // arriving after it must not complete it into a bank slot.
    if (endsSysex (message))
        sysexAccumulator.clear();

    if (thruToHost.load() && filterForThru (message))
    {
        addToThru (message);
        return;
    }

    if (! isWholeShortMessage (message))
    {
        accumulateSysex (message);
        return;
    }

    if (postPlayedMessage (message))
        return;

    if (message.isController())
        handleController (message);
    else if (message.isProgramChange())
    {
        const auto p = message.getProgramChangeNumber();
        const auto part = currentPart.load();

        if (mode.load() == programMode)
        {
            setProgramOfPart (part, p);
            selectProgram (getBankOfPart (part), p, false);
        }
        else if (mode.load() == comboMode)
        {
            selectProgram (0, p, false);
        }
    }
}

// Notes and the pitch wheel, from the synthesizer or the host, go to the editor as events.
bool MidiCntrState::postPlayedMessage (const juce::MidiMessage& message)
{
    const auto channel = message.getChannel();

    if (message.isNoteOn())
        postEvent (MidiCntrEventKind::noteOn, channel, message.getNoteNumber(), message.getVelocity());
    else if (message.isNoteOff())
        postNoteOff (channel, message.getNoteNumber());
    else if (message.isPitchWheel())
        postEvent (MidiCntrEventKind::pitchBend, channel, 0, message.getPitchWheelValue() >> 7);
    else
        return false;

    return true;
}

void MidiCntrState::accumulateSysex (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const auto size = (size_t) message.getRawDataSize();

    if (data[0] == 0xF0)
    {
        sysexAccumulator.clear();
    }
    else
    {
        // Real-time bytes (clock and the like) may arrive in the middle of a dump;
        // they are not part of it, and neither is a broken channel message.
        if (sysexAccumulator.empty() || (data[0] >= 0x80 && data[0] != 0xF7))
            return;
    }

    // Nothing the synthesizer sends is longer; an unterminated message must not
    // grow without bound.
    if (sysexAccumulator.size() + size > maxSysexSize)
    {
        sysexAccumulator.clear();
        return;
    }

    sysexAccumulator.insert (sysexAccumulator.end(), data, data + size);

    if (isComplete (sysexAccumulator))
    {
        const juce::MemoryBlock complete (sysexAccumulator.data(), sysexAccumulator.size());
        sysexAccumulator.clear();
        handleSysex (complete);
    }
}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    // The device follows the pieces with the complete message, which is collected in
    // handleIncomingMidiMessage. A complete message is never left waiting here, and a
    // stale unterminated one is not handed on as if it were whole.
}

void MidiCntrState::handleController (const juce::MidiMessage& message)
{
    const auto k = message.getControllerNumber();
    const auto v = message.getControllerValue();
    const auto channel = message.getChannel();

    // An editor opened since the last controller: the number before it is gone.
    if (nrpnRxNumberToForget.exchange (false))
    {
        nrpnRxNumberMsb = 255;
        nrpnRxNumberLsb = 255;
    }

    switch (k)
    {
        case 0:
            bankSelectState = 0;
            break;

        case 1:
            postEvent (MidiCntrEventKind::controller, channel, 1, v);
            break;

        case 32:
            if (bankSelectState.load() == 0 && mode.load() == programMode)
            {
                const auto part = currentPart.load();
                setBankOfPart (part, v & 127);
                selectProgram (v & 127, getProgramOfPart (part), false);
            }

            bankSelectState = 32;
            break;

        case 99: nrpnRxNumberMsb = v; break;
        case 98: nrpnRxNumberLsb = v; break;
        case 6:  nrpnRxDataMsb = v; break;
        case 38: handleNrpnData (channel, v); break;
        default: break;
    }
}

//==============================================================================
void MidiCntrState::applyHostMessage (const juce::MidiMessage& message)
{
    if (! isWholeShortMessage (message) || postPlayedMessage (message))
        return;

    const auto channel = message.getChannel();

    if (message.isController())
    {
        const auto k = message.getControllerNumber();

        if (k == 0)
            bankSelectState = 0;
        else if (k != 32)
            postEvent (MidiCntrEventKind::controller, channel, k, message.getControllerValue());
    }
    else if (message.isProgramChange())
    {
        // The whole combo is replayed off the audio thread, in the order the changes
        // came; host parameter changes after it wait behind it.
        if (mode.load() == comboMode && hostProgramReplayer != nullptr)
            hostProgramReplayer->record (message.getProgramChangeNumber());
    }
}

bool MidiCntrState::waitForHostProgramChanges (int timeoutMs)
{
    return hostProgramReplayer == nullptr || hostProgramReplayer->waitUntilIdle (timeoutMs);
}

void MidiCntrState::setHostParameterApplier (std::function<void (int, float)> apply)
{
    hostParameterApplier = std::move (apply);
}

bool MidiCntrState::deferHostParameter (int index, float value) noexcept
{
    return hostProgramReplayer != nullptr && hostParameterApplier && hostProgramReplayer->deferParameter (index, value);
}

void MidiCntrState::stopHostProgramReplays()
{
    hostProgramReplayer.reset();
}

void MidiCntrState::processHostMidi (juce::MidiBuffer& hostBuffer, int numSamples, int rate)
{
    const juce::ScopedLock sl (thruLock);

    const auto forwarding = forwardToDevice.load() && isOutputOpen();
    const auto stays = [] (const juce::MidiMessage& m)
    {
        return m.isProgramChange() || (m.isController() && isBridgeController (m.getControllerNumber()));
    };

    bool allForwarded = true;

    for (const auto metadata : hostBuffer)
    {
        const auto message = metadata.getMessage();

        if (stays (message))
            allForwarded = false;

        applyHostMessage (message);
    }

    if (forwarding && ! hostBuffer.isEmpty())
    {
        const auto latency = (double) currentLatencyMs();

        if (allForwarded)
        {
            // The usual case: the host's buffer goes out as it is, without a copy.
            getPorts()->sendTimed (hostBuffer, latency, (double) rate);
        }
        else
        {
            forwardBuffer.clear();

            for (const auto metadata : hostBuffer)
                if (! stays (metadata.getMessage()))
                    forwardBuffer.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition);

            getPorts()->sendTimed (forwardBuffer, latency, (double) rate);
        }
    }

    hostBuffer.clear();

    if (thruBuffer.isEmpty())
        return;

    const auto first = (double) thruBuffer.getFirstEventTime();
    const auto last = (double) thruBuffer.getLastEventTime();
    const auto n = juce::jmax (1, numSamples);

    for (const auto metadata : thruBuffer)
    {
        const auto spread = std::nearbyint (((double) metadata.samplePosition - first) * (double) n / (last - first + 1.0));
        hostBuffer.addEvent (metadata.data, metadata.numBytes, juce::jlimit (0, n - 1, (int) spread));
    }

    thruBuffer.clear();
}

//==============================================================================
void MidiCntrState::selectProgram (int bank, int program, bool toDevice)
{
    if (! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    const auto m = mode.load();

    if (m == programMode)
    {
        if (! juce::isPositiveAndBelow (bank, numProgramBanks))
            return;

        const auto part = currentPart.load();
        setBankOfPart (part, bank);
        setProgramOfPart (part, program);

        // The bank copies the record under the model lock; it is handed on after.
        const auto record = getProgramBank (bank).getProgram (program);

        if (multi.load())
            setPartData (part, record.data(), ProgramData::size);
        else
            applyDataBlock (record.data(), ProgramData::size);

        sendBankProgram (baseChannel.load() + part, bank, program, toDevice);
    }
    else if (m == comboMode)
    {
        currentCombo = program;

        // The record is copied onto the stack, not into a block on the heap.
        const auto record = getComboBank().getCombo (program);
        applyDataBlock (record.data(), ComboData::size);
        sendBankProgram (baseChannel.load(), 0, program, toDevice);
    }
}
