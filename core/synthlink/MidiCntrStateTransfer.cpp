#include "core/synthlink/MidiCntrState.h"

#include "core/model/DsiPacking.h"

#include <cmath>

// Bank transfers with the synthesizer. A receive asks for one dump at a time and
// moves on only when the reply to its last request is in; a reply that does not
// come is asked for again after a few of its wire times, a bounded number of
// times, and then the receive stops and says where. A transmit hands the output
// one numbered dump each time the previous one has crossed the wire, so the
// synthesizer is never sent more than it can take and no time is lost between
// dumps. Time-outs and transmit steps run on the transfer thread; replies arrive
// on the MIDI input thread; start and end come from the message thread.

namespace
{
    constexpr size_t programRequestLength = 7, comboRequestLength = 6;

    bool isReceive (int command) noexcept
    {
        return command == MidiCntrState::receiveProgramBank || command == MidiCntrState::receiveAllProgramBanks
            || command == MidiCntrState::receiveComboBank;
    }

    bool isTransmit (int command) noexcept
    {
        return command == MidiCntrState::transmitProgramBank || command == MidiCntrState::transmitAllProgramBanks
            || command == MidiCntrState::transmitComboBank;
    }

    bool isCombo (int command) noexcept
    {
        return command == MidiCntrState::receiveComboBank || command == MidiCntrState::transmitComboBank;
    }

    bool runsThroughAllBanks (int command) noexcept
    {
        return command == MidiCntrState::receiveAllProgramBanks || command == MidiCntrState::transmitAllProgramBanks;
    }

    // The bank a command starts in: the one named for a single program bank, else A.
    int firstBankOf (int command, int bank) noexcept
    {
        const auto single = command == MidiCntrState::receiveProgramBank || command == MidiCntrState::transmitProgramBank;
        return single ? bank : 0;
    }

    double nowMs() noexcept  { return juce::Time::getMillisecondCounterHiRes(); }
}

//==============================================================================
void MidiCntrState::TransferThread::run()
{
    std::unique_lock<std::mutex> l (lock);

    while (! quit)
    {
        woken = false;
        l.unlock();
        const auto next = owner.transferTick();
        l.lock();

        if (quit || woken)
            continue;

        const auto ready = [this] { return quit || woken; };

        if (next < 0.0)
            changed.wait (l, ready);
        else
            changed.wait_for (l, std::chrono::microseconds ((int64_t) std::ceil (next * 1000.0)), ready);
    }
}

//==============================================================================
void MidiCntrState::setTransferTiming (const TransferTiming& t)
{
    const juce::ScopedLock sl (transferLock);
    transferTiming = t;
    transferTiming.baud = juce::jmax (1.0, t.baud);
    transferTiming.maxRequests = juce::jmax (1, t.maxRequests);
}

MidiCntrState::TransferTiming MidiCntrState::getTransferTiming() const
{
    const juce::ScopedLock sl (transferLock);
    return transferTiming;
}

bool MidiCntrState::isTransferRunning() const
{
    const juce::ScopedLock sl (transferLock);
    return transferRun.running;
}

MidiCntrState::TransferOutcome MidiCntrState::getTransferOutcome() const
{
    const juce::ScopedLock sl (transferLock);
    return transferOutcome;
}

MidiCntrState::TransferStart MidiCntrState::startTransfer (int command, int bank)
{
    if (! isReceive (command) && ! isTransmit (command))
        return TransferStart::unknownCommand;

    if (command == receiveProgramBank || command == transmitProgramBank)
        if (! juce::isPositiveAndBelow (bank, numProgramBanks))
            return TransferStart::unknownCommand;

    {
        const juce::ScopedLock sl (transferLock);

        if (transferRun.running)
            return TransferStart::busy;

        // Nothing would leave: say so now rather than wait for replies that
        // cannot come.
        if (! isOutputOpen())
            return TransferStart::outputClosed;

        auto& run = transferRun;
        run = {};
        transferOutcome = {};
        run.command = command;
        run.running = true;
        run.bank = firstBankOf (command, bank);

        transfer.command = command;
        transfer.bank = run.bank;
        transfer.bankReceive = isReceive (command);
        transfer.active = true;

        if (isReceive (command))
        {
            sendTransferRequest (run);
        }
        else
        {
            // The first dump leaves at once, from the transfer thread.
            run.dueMs = nowMs();
        }

        if (transferThread == nullptr)
            transferThread = std::make_unique<TransferThread> (*this);
    }

    transferThread->wake();
    return TransferStart::started;
}

void MidiCntrState::endTransfer()
{
    const juce::ScopedLock sl (transferLock);
    transferRun.running = false;
    transfer.active = false;
    transfer.bankReceive = false;
    transfer.command = -1;
}

//==============================================================================
double MidiCntrState::replyTimeoutMs (const TransferRun& run) const noexcept
{
    const auto combo = isCombo (run.command);
    const auto crossing = transferTiming.wireMs (combo ? comboRequestLength : programRequestLength)
                        + transferTiming.wireMs (combo ? DsiComboDump::length : DsiProgramDump::length);

    return juce::jmax (transferTiming.minReplyTimeoutMs, transferTiming.replyTimeoutWireTimes * crossing);
}

// With the transfer lock held: asks for the reply the receive waits for.
void MidiCntrState::sendTransferRequest (TransferRun& run)
{
    ++run.requests;
    run.dueMs = nowMs() + replyTimeoutMs (run);

    if (isCombo (run.command))
        sendRequest (comboDumpRequest, 0, run.slot);
    else
        sendRequest (programDumpRequest, run.bank, run.slot);
}

void MidiCntrState::stopTransferRun (TransferRun& run, PendingEvents& pending, TransferEnd how)
{
    run.running = false;
    transferOutcome = { true, how, run.bank, juce::jmin (run.slot, Bank_Program::lastSlot) };

    if (how == TransferEnd::finished && isReceive (run.command))
        pending.add (isCombo (run.command) ? MidiCntrEventKind::comboStored : MidiCntrEventKind::programStored);

    pending.add (MidiCntrEventKind::transferFinished, (int) how, run.bank, juce::jmin (run.slot, Bank_Program::lastSlot));
}

void MidiCntrState::postPending (const PendingEvents& pending)
{
    for (int i = 0; i < pending.count; ++i)
    {
        const auto e = pending.events[(size_t) i];
        postEvent (e.kind(), e.a(), e.b(), e.c());
    }
}

void MidiCntrState::receiveReplyArrived (bool combo, int bank, int slot)
{
    PendingEvents pending;

    {
        const juce::ScopedLock sl (transferLock);
        auto& run = transferRun;

        // Only the answer to the last request moves the receive on: a repeated or
        // late reply, or one to a request asked again, was stored and that is all.
        if (! run.running || ! isReceive (run.command) || isCombo (run.command) != combo
             || (! combo && run.bank != bank) || run.slot != slot || ! transfer.active.load())
            return;

        pending.add (MidiCntrEventKind::transferProgress, 0, combo ? 0 : bank, slot);
        run.requests = 0;

        if (slot < Bank_Program::lastSlot)
        {
            ++run.slot;
            sendTransferRequest (run);
        }
        else if (runsThroughAllBanks (run.command) && run.bank < numProgramBanks - 1)
        {
            ++run.bank;
            run.slot = 0;
            transfer.bank = run.bank;
            sendTransferRequest (run);
        }
        else
        {
            stopTransferRun (run, pending, TransferEnd::finished);
        }
    }

    postPending (pending);
}

//==============================================================================
// With the transfer lock held: hands the output the next dump of a transmit and
// says when the one after it may follow.
void MidiCntrState::sendTransmitDump (TransferRun& run, PendingEvents& pending)
{
    const auto combo = isCombo (run.command);
    const auto length = combo ? DsiComboDump::length : DsiProgramDump::length;
    std::array<uint8_t, DsiComboDump::length> dump {};

    if (combo)
        DsiComboDump::build (getComboBank().getCombo (run.slot), run.slot, dump.data());
    else
        DsiProgramDump::build (getProgramBank (run.bank).getProgram (run.slot), run.bank, run.slot, dump.data());

    const auto handedOver = nowMs();
    ports->sendSysex (dump.data(), length);
    pending.add (MidiCntrEventKind::transferProgress, 1, combo ? 0 : run.bank, run.slot);

    // The wire is busy with this dump until then; a step that came late has left
    // the wire idle meanwhile, and that time is not made up by crowding it.
    run.dueMs = juce::jmax (run.dueMs, handedOver) + transferTiming.wireMs (length);

    if (run.slot < Bank_Program::lastSlot)
    {
        ++run.slot;
    }
    else if (runsThroughAllBanks (run.command) && run.bank < numProgramBanks - 1)
    {
        ++run.bank;
        run.slot = 0;
        transfer.bank = run.bank;
    }
    else
    {
        // Past the last slot: the end is told once the last dump has crossed.
        run.slot = Bank_Program::lastSlot + 1;
    }
}

double MidiCntrState::transferTick()
{
    PendingEvents pending;
    double next = -1.0;

    {
        const juce::ScopedLock sl (transferLock);
        auto& run = transferRun;

        if (! run.running)
            return -1.0;

        const auto now = nowMs();

        if (now < run.dueMs)
            return run.dueMs - now;

        if (isReceive (run.command))
        {
            if (! isOutputOpen())
                stopTransferRun (run, pending, TransferEnd::outputClosed);
            else if (run.requests >= transferTiming.maxRequests)
                stopTransferRun (run, pending, TransferEnd::noReply);
            else
                sendTransferRequest (run);
        }
        else if (run.slot > Bank_Program::lastSlot)
        {
            stopTransferRun (run, pending, TransferEnd::finished);
        }
        else if (! isOutputOpen())
        {
            stopTransferRun (run, pending, TransferEnd::outputClosed);
        }
        else
        {
            sendTransmitDump (run, pending);
        }

        if (run.running)
            next = juce::jmax (0.0, run.dueMs - nowMs());
    }

    postPending (pending);
    return next;
}
