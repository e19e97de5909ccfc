#include "core/synthlink/MidiCntrState.h"

#include "core/model/DsiPacking.h"

// What a bank transfer reaches of the synth link: its requests, its dumps built from
// the banks, its events and the clock. The transfer itself is BankTransfer.

MidiCntrState::TransferStart MidiCntrState::startTransfer (int command, int bank)
{
    const auto started = bankTransfer.start (command, bank);

    if (started != TransferStart::started)
        return started;

    if (transferThread == nullptr)
        transferThread = std::make_unique<TransferThread> ([this] { return bankTransfer.tick(); });

    transferThread->wake();
    return started;
}

//==============================================================================
bool MidiCntrState::TransferLink::isOutputOpen() const
{
    return owner.isOutputOpen();
}

void MidiCntrState::TransferLink::sendDumpRequest (bool combo, int bank, int slot)
{
    if (combo)
        owner.sendRequest (comboDumpRequest, 0, slot);
    else
        owner.sendRequest (programDumpRequest, bank, slot);
}

void MidiCntrState::TransferLink::sendDump (bool combo, int bank, int slot)
{
    std::array<uint8_t, DsiComboDump::length> dump {};

    if (combo)
        DsiComboDump::build (owner.getComboBank().getCombo (slot), slot, dump.data());
    else
        DsiProgramDump::build (owner.getProgramBank (bank).getProgram (slot), bank, slot, dump.data());

    if (auto* p = owner.getPorts())
        p->sendSysex (dump.data(), combo ? DsiComboDump::length : DsiProgramDump::length);
}

void MidiCntrState::TransferLink::postEvent (MidiCntrEvent e)
{
    owner.postEvent (e.kind(), e.a(), e.b(), e.c());
}

double MidiCntrState::TransferLink::nowMs() const
{
    return juce::Time::getMillisecondCounterHiRes();
}
