#include "core/synthlink/MidiCntrState.h"

#include "core/model/DsiPacking.h"

// The system exclusive side of the synth link: requests to the Tetra, and every
// complete message from it. Received dumps go into the banks or the current host
// program; during a bank receive each stored dump that answers the last request
// moves the receive on (BankTransfer).
//
// Nothing here trusts a message's length: any byte is read only where it lies
// inside the message. Banks and the host program copy whole records under the model
// lock inside their own calls; events and requests leave after it is released.

namespace
{
    constexpr uint8_t dsiManufacturer = 0x01, tetraDevice = 0x26;
    constexpr uint8_t universalNonRealTime = 0x7e;

    constexpr uint8_t globalDumpOp = 0x0f;

    constexpr int lastSlot = Bank_Program::numSlots - 1;

    int packRequest (int bank, int program) noexcept  { return (bank << 8) | program; }
}

//==============================================================================
juce::MemoryBlock MidiCntrState::makeSysexHeader()
{
    return { DsiSysexHeader::bytes, sizeof (DsiSysexHeader::bytes) };
}

void MidiCntrState::sendRequest (int op, int bank, int program)
{
    if (op == multiModeNrpn)
    {
        sendFullNrpn (407, multi.load() ? 1 : 0);
        return;
    }

    bank = juce::jlimit (0, 127, bank);
    program = juce::jlimit (0, 127, program);

    uint8_t message[7] = { MidiBridge::sysexStart, dsiManufacturer, tetraDevice, (uint8_t) op };
    size_t size = 4;

    switch (op)
    {
        case programDumpRequest:
            message[size++] = (uint8_t) bank;
            message[size++] = (uint8_t) program;
            break;

        case comboDumpRequest:
            message[size++] = (uint8_t) program;
            break;

        case programEditRequest:
        case globalsRequest:
        case programModeRequest:
        case comboModeRequest:
        case comboEditRequest:
            break;

        default:
            return;
    }

    message[size++] = MidiBridge::sysexEnd;

    auto* p = getPorts();

    if (p == nullptr || ! p->isOutputOpen())
        return;

    lastRequest = packRequest (bank, program);

    if (op == programDumpRequest || op == comboDumpRequest)
        bankTransfer.noteDumpRequestSent();

    p->sendSysex (message, size);
}

void MidiCntrState::requestGlobals()
{
    online = false;
    postEvent (MidiCntrEventKind::globalsRequested);

    const uint8_t message[] = { MidiBridge::sysexStart, dsiManufacturer, tetraDevice, (uint8_t) globalsRequest, MidiBridge::sysexEnd };

    if (auto* p = getPorts())
        p->sendSysex (message, sizeof (message));
}

//==============================================================================
void MidiCntrState::handleSysex (const juce::MemoryBlock& block)
{
    const auto* m = static_cast<const uint8_t*> (block.getData());
    const auto size = block.getSize();

    if (m == nullptr || size < 3 || m[0] != MidiBridge::sysexStart)
        return;

    // A universal message, such as an identity reply (describeDevice gives its
    // text): recognised, and nothing changes.
    if (m[1] == universalNonRealTime)
        return;

    // Only the Tetra's own messages touch the model: another device's system
    // exclusive on the same port must not overwrite banks.
    if (m[1] != dsiManufacturer || m[2] != tetraDevice)
        return;

    const int op = size > 3 ? m[3] : 0;

    switch (op)
    {
        case DsiProgramDump::operation:
        case DsiProgramEditDump::operation:
            handleProgramDump (m, size);
            break;

        case DsiComboDump::operation:
        case DsiComboEditDump::operation:
            handleComboDump (m, size);
            break;

        case globalDumpOp:
            handleGlobalDump();
            break;

        case programModeRequest:
            postEvent (MidiCntrEventKind::modeReported, 0, 0, (int) SynthMode::program);
            break;

        case comboModeRequest:
            postEvent (MidiCntrEventKind::modeReported, 0, 0, (int) SynthMode::combo);
            break;

        default:
            break;
    }
}

void MidiCntrState::handleGlobalDump()
{
    online = true;
    postEvent (MidiCntrEventKind::globalsReceived);
}

void MidiCntrState::handleProgramDump (const uint8_t* m, size_t size)
{
    // The command byte and the length together say what a dump is: an edit buffer
    // with a numbered dump's length must not be filed into a bank slot.
    const auto op = m[3];

    // The edit buffer always goes to the current host program.
    if (op == DsiProgramEditDump::operation && size == DsiProgramEditDump::length)
    {
        storeProgramAsCurrent (DsiProgramEditDump::read (m));
        return;
    }

    if (op != DsiProgramDump::operation || size != DsiProgramDump::length)
        return;

    const int bank = m[4], slot = m[5];

    // The synth link holds four program banks: a dump for any other place is
    // not stored anywhere, and the part keeps its numbers.
    if (bank >= numProgramBanks || slot > lastSlot)
        return;

    const auto record = DsiProgramDump::read (m);

    switch (bankTransfer.routeOfNumberedDump())
    {
        case BankTransfer::DumpRoute::runningReceive:
            getProgramBank (bank).setProgram (slot, record);
            bankTransfer.replyArrived (false, bank, slot);
            break;

        case BankTransfer::DumpRoute::lateReply:
            storeProgramInBank (bank, slot, record);
            break;

        case BankTransfer::DumpRoute::selection:
        {
            const auto part = currentPart.load();
            setBankOfPart (part, bank);
            setProgramOfPart (part, slot);
            storeProgramInBank (bank, slot, record);
            storeProgramAsCurrent (record);
            break;
        }
    }
}

void MidiCntrState::handleComboDump (const uint8_t* m, size_t size)
{
    const auto op = m[3];

    // The edit buffer always goes to the current host program.
    if (op == DsiComboEditDump::operation && size == DsiComboEditDump::length)
    {
        storeComboAsCurrent (DsiComboEditDump::read (m));
        return;
    }

    if (op != DsiComboDump::operation || size != DsiComboDump::length)
        return;

    const int slot = m[4];

    if (slot > lastSlot)
        return;

    const auto record = DsiComboDump::read (m);

    switch (bankTransfer.routeOfNumberedDump())
    {
        case BankTransfer::DumpRoute::runningReceive:
            getComboBank().setCombo (slot, record);
            bankTransfer.replyArrived (true, 0, slot);
            break;

        case BankTransfer::DumpRoute::lateReply:
            storeComboInBank (slot, record);
            break;

        case BankTransfer::DumpRoute::selection:
            currentCombo = slot;
            storeComboInBank (slot, record);
            storeComboAsCurrent (record);
            break;
    }
}

//==============================================================================
juce::String MidiCntrState::describeDevice (const juce::MemoryBlock& block)
{
    const auto* m = static_cast<const uint8_t*> (block.getData());

    if (m == nullptr || block.getSize() < 12 || m[6] != tetraDevice)
        return "Connected - Device Unknown";

    const auto version = [] (uint8_t b) { return juce::String (b >> 4) + "." + juce::String (b & 15); };

    return " DSI - Tetra Desktop- Main: " + version (m[10]) + " Voice: " + version (m[11]);
}
