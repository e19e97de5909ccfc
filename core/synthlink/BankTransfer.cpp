#include "core/synthlink/BankTransfer.h"

#include "core/model/Bank_Program.h"
#include "core/model/DsiPacking.h"

namespace
{
    constexpr int numProgramBanks = 4;
    constexpr int lastSlot = Bank_Program::numSlots - 1;
    constexpr size_t programRequestLength = 7, comboRequestLength = 6;

    bool runsThroughAllBanks (int command) noexcept
    {
        return command == BankTransfer::receiveAllProgramBanks || command == BankTransfer::transmitAllProgramBanks;
    }

    bool namesOneBank (int command) noexcept
    {
        return command == BankTransfer::receiveProgramBank || command == BankTransfer::transmitProgramBank;
    }
}

bool BankTransfer::isReceive (int c) noexcept
{
    return c == receiveProgramBank || c == receiveAllProgramBanks || c == receiveComboBank;
}

bool BankTransfer::isTransmit (int c) noexcept
{
    return c == transmitProgramBank || c == transmitAllProgramBanks || c == transmitComboBank;
}

bool BankTransfer::isCombo (int c) noexcept
{
    return c == receiveComboBank || c == transmitComboBank;
}

//==============================================================================
void BankTransfer::setTiming (const Timing& t)
{
    const juce::ScopedLock sl (lock);
    timing = t;
    timing.baud = juce::jmax (1.0, t.baud);
    timing.maxRequests = juce::jmax (1, t.maxRequests);
}

BankTransfer::Timing BankTransfer::getTiming() const
{
    const juce::ScopedLock sl (lock);
    return timing;
}

bool BankTransfer::isRunning() const
{
    const juce::ScopedLock sl (lock);
    return running;
}

BankTransfer::Outcome BankTransfer::getOutcome() const
{
    const juce::ScopedLock sl (lock);
    return outcome;
}

BankTransfer::Start BankTransfer::start (int newCommand, int newBank)
{
    if (! isReceive (newCommand) && ! isTransmit (newCommand))
        return Start::unknownCommand;

    if (namesOneBank (newCommand) && ! juce::isPositiveAndBelow (newBank, numProgramBanks))
        return Start::unknownCommand;

    const juce::ScopedLock sl (lock);

    if (running)
        return Start::busy;

    // Nothing would leave: say so now rather than wait for replies that cannot come.
    if (! link.isOutputOpen())
        return Start::outputClosed;

    running = true;
    slot = 0;
    requests = 0;
    outcome = {};
    bank = namesOneBank (newCommand) ? newBank : 0;
    command = newCommand;

    if (isReceive (newCommand))
        sendRequest();
    else
        dueMs = link.nowMs();

    return Start::started;
}

void BankTransfer::end()
{
    const juce::ScopedLock sl (lock);
    running = false;
    command = noCommand;
}

//==============================================================================
double BankTransfer::replyTimeoutMs() const noexcept
{
    const auto combo = isCombo (command.load());
    const auto crossing = timing.wireMs (combo ? comboRequestLength : programRequestLength)
                        + timing.wireMs (combo ? DsiComboDump::length : DsiProgramDump::length);

    return juce::jmax (timing.minReplyTimeoutMs, timing.replyTimeoutWireTimes * crossing);
}

// With the lock held: asks for the reply the receive waits for.
void BankTransfer::sendRequest()
{
    ++requests;
    dueMs = link.nowMs() + replyTimeoutMs();
    link.sendDumpRequest (isCombo (command.load()), bank.load(), slot);
}

bool BankTransfer::moveToNextBank() noexcept
{
    if (! runsThroughAllBanks (command.load()) || bank.load() >= numProgramBanks - 1)
        return false;

    ++bank;
    slot = 0;
    return true;
}

void BankTransfer::stop (PendingEvents& pending, End how)
{
    running = false;
    const auto where = juce::jmin (slot, lastSlot);
    outcome = { true, how, bank.load(), where };

    const auto c = command.load();

    if (how == End::finished && isReceive (c))
        pending.add (isCombo (c) ? MidiCntrEventKind::comboStored : MidiCntrEventKind::programStored);

    pending.add (MidiCntrEventKind::transferFinished, (int) how, bank.load(), where);
}

void BankTransfer::post (const PendingEvents& pending)
{
    for (int i = 0; i < pending.count; ++i)
        link.postEvent (pending.events[(size_t) i]);
}

void BankTransfer::replyArrived (bool combo, int replyBank, int replySlot)
{
    PendingEvents pending;

    {
        const juce::ScopedLock sl (lock);
        const auto c = command.load();

        // Only the answer to the last request moves the receive on: a repeated or
        // late reply, or one to a request asked again, was stored and that is all.
        if (! running || ! isReceive (c) || isCombo (c) != combo
             || (! combo && bank.load() != replyBank) || slot != replySlot || ! isActive())
            return;

        pending.add (MidiCntrEventKind::transferProgress, 0, combo ? 0 : replyBank, replySlot);
        requests = 0;

        if (slot < lastSlot)
        {
            ++slot;
            sendRequest();
        }
        else if (moveToNextBank())
        {
            sendRequest();
        }
        else
        {
            stop (pending, End::finished);
        }
    }

    post (pending);
}

//==============================================================================
// With the lock held: hands the output the next dump of a transmit and says when
// the one after it may follow.
void BankTransfer::sendNextDump (PendingEvents& pending)
{
    const auto combo = isCombo (command.load());
    const auto length = combo ? DsiComboDump::length : DsiProgramDump::length;
    const auto dumpBank = combo ? 0 : bank.load();

    const auto handedOver = link.nowMs();
    link.sendDump (combo, dumpBank, slot);
    pending.add (MidiCntrEventKind::transferProgress, 1, dumpBank, slot);

    // The wire is busy with this dump until then; a step that came late has left
    // the wire idle meanwhile, and that time is not made up by crowding it.
    dueMs = juce::jmax (dueMs, handedOver) + timing.wireMs (length);

    if (slot < lastSlot)
        ++slot;
    else if (! moveToNextBank())
        slot = lastSlot + 1;    // past the last slot: the end is told once the last dump has crossed
}

double BankTransfer::tick()
{
    PendingEvents pending;
    double next = -1.0;

    {
        const juce::ScopedLock sl (lock);

        if (! running)
            return -1.0;

        const auto now = link.nowMs();

        if (now < dueMs)
            return dueMs - now;

        if (isReceive (command.load()))
        {
            if (! link.isOutputOpen())
                stop (pending, End::outputClosed);
            else if (requests >= timing.maxRequests)
                stop (pending, End::noReply);
            else
                sendRequest();
        }
        else if (slot > lastSlot)
        {
            stop (pending, End::finished);
        }
        else if (! link.isOutputOpen())
        {
            stop (pending, End::outputClosed);
        }
        else
        {
            sendNextDump (pending);
        }

        if (running)
            next = juce::jmax (0.0, dueMs - link.nowMs());
    }

    post (pending);
    return next;
}

//==============================================================================
void BankTransfer::noteDumpRequestSent() noexcept
{
    if (isBankReceive())
        lastReceiveRequestMs = link.nowMs();
}

BankTransfer::DumpRoute BankTransfer::routeOfNumberedDump() const noexcept
{
    if (isBankReceive())
        return DumpRoute::runningReceive;

    // Just after a receive ended, a numbered dump answers one of its requests: it
    // belongs in the bank, not in the program the musician is editing.
    return link.nowMs() - lastReceiveRequestMs.load() < lateReplyWindowMs ? DumpRoute::lateReply
                                                                          : DumpRoute::selection;
}
