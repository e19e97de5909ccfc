#include "core/synthlink/MidiCntrState.h"

// The three MIDI streams: the synthesizer's messages on the input device (MIDI input
// thread), the host's MIDI of each block (audio thread) and what the editor plays
// (message thread), and program selection. What passes through on its way between
// the synthesizer and the host (thru, forwarding, system exclusive collection) is
// the bridge's (MidiBridge).

// A channel past 16 (a part of a high base channel) has no channel of its own; it is
// not clamped onto another part's.
void MidiCntrState::thruController (int channel, int controller, int value)
{
    if (juce::isPositiveAndBelow (controller, 128) && channel <= 16)
        bridge.addToThru (juce::MidiMessage::controllerEvent (juce::jmax (1, channel), controller, value & 127));
}

void MidiCntrState::thruProgramChange (int channel, int program)
{
    if (juce::isPositiveAndBelow (program, 128) && channel <= 16)
        bridge.addToThru (juce::MidiMessage::programChange (juce::jmax (1, channel), program));
}

void MidiCntrState::sendPitchWheel (int channel, int value)
{
    const auto ch = juce::jlimit (1, 16, channel);
    bridge.addToThru (juce::MidiMessage::pitchWheel (ch, juce::jlimit (0, 16383, value)));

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

    bridge.noteInputMessage (message);

    if (thruToHost.load() && filterForThru (message))
    {
        bridge.addToThru (message);
        return;
    }

    if (! MidiBridge::isWholeShortMessage (message))
    {
        bridge.collectSysex (message);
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

        if (mode.load() == SynthMode::program)
        {
            setProgramOfPart (part, p);
            selectProgram (getBankOfPart (part), p, false);
        }
        else if (mode.load() == SynthMode::combo)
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
            if (bankSelectState.load() == 0 && mode.load() == SynthMode::program)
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
    if (! MidiBridge::isWholeShortMessage (message) || postPlayedMessage (message))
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
        if (mode.load() == SynthMode::combo && hostProgramReplayer != nullptr)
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

    for (const auto metadata : hostBuffer)
        applyHostMessage (metadata.getMessage());

    if (forwarding)
        bridge.forwardHostMidi (hostBuffer, *getPorts(), (double) currentLatencyMs(), rate);

    hostBuffer.clear();
    bridge.moveThruInto (hostBuffer, numSamples);
}

//==============================================================================
void MidiCntrState::selectProgram (int bank, int program, bool toDevice)
{
    if (! juce::isPositiveAndBelow (program, Bank_Program::numSlots))
        return;

    const auto m = mode.load();

    if (m == SynthMode::program)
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
    else if (m == SynthMode::combo)
    {
        currentCombo = program;

        // The record is copied onto the stack, not into a block on the heap.
        const auto record = getComboBank().getCombo (program);
        applyDataBlock (record.data(), ComboData::size);
        sendBankProgram (baseChannel.load(), 0, program, toDevice);
    }
}
