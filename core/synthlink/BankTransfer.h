#pragma once

#include "core/synthlink/MidiCntrEvent.h"

#include <juce_core/juce_core.h>

#include <atomic>

// A bank transfer with the synthesizer, and the only record of one.
//
// A receive asks for one numbered dump at a time and moves on only when the reply
// to its last request is in; a reply that does not come is asked for again after a
// few of its wire times, a bounded number of times, and then the receive stops and
// says where. A transmit hands the output one numbered dump each time the previous
// one has crossed the wire, so the synthesizer is never sent more than it can take
// and no time is lost between dumps.
//
// A transfer is open from its start until the editor ends it (its end, CANCEL, or
// a new editor); it runs, asking or sending, from its start until it finished,
// gave up or was ended. While a receive is open every numbered dump goes into the
// banks only, even after it finished, and a reply that arrives just after it was
// ended still belongs in the bank (routeOfNumberedDump).
//
// Threads: start and end come from the message thread; replyArrived from the MIDI
// input thread; tick from the transfer thread (TransferThread), and from tests. The
// flags (isActive, isBankReceive, getCommand, getBank) and routeOfNumberedDump are
// read from any thread without a lock.
//
// Locks: the transfer lock guards the run (running, slot, requests, due time), the
// outcome and the timing. Requests and dumps are handed to the link with it held,
// so they leave in the order the transfer decided them; the link takes the port
// lock and the model lock inside, never the other way round. Events are posted
// after it is released.
class BankTransfer
{
public:
    // The transfer commands: receive program bank 0..3, all four, the combo bank;
    // transmit program bank 0..3, all four, the combo bank.
    enum Command : int
    {
        receiveProgramBank      = 0,
        receiveAllProgramBanks  = 7,
        receiveComboBank        = 10,
        transmitProgramBank     = 100,
        transmitAllProgramBanks = 107,
        transmitComboBank       = 109
    };

    // The command of no open transfer.
    static constexpr int noCommand = -1;

    // How a transfer ended: value a of its transferFinished event, with b and c the
    // bank and slot where it stopped.
    enum class End : int { finished = 0, noReply = 1, outputClosed = 2 };

    enum class Start { started, outputClosed, busy, unknownCommand };

    // The wire both sides share, and how long a receive waits for a reply. Dumps
    // are handed to the output no faster than the wire carries them; a reply not
    // there after `replyTimeoutWireTimes` of its wire times (never less than
    // `minReplyTimeoutMs`) is asked for again, up to `maxRequests` requests in all.
    struct Timing
    {
        double baud = 31250.0;
        double replyTimeoutWireTimes = 4.0;
        double minReplyTimeoutMs = 250.0;
        int maxRequests = 4;

        // A message of n bytes on the wire (10 bits a byte), in milliseconds.
        double wireMs (size_t n) const noexcept   { return (double) n * 10000.0 / baud; }
    };

    // How the last transfer ended, kept until the next starts: what its
    // transferFinished event tells, for whoever could not take that event.
    struct Outcome
    {
        bool ended = false;
        End how = End::finished;
        int bank = 0, slot = 0;
    };

    // Where a numbered dump from the synthesizer goes: into the banks only, as the
    // reply of an open receive; into its slot, as a reply that came just after a
    // receive ended; or into its slot and the current program, as what was selected
    // on the synthesizer.
    enum class DumpRoute { runningReceive, lateReply, selection };

    // How long after a receive's last request a numbered dump still counts as its
    // reply: a reply on its way when the receive ended or was cancelled, or a second
    // copy of one, is at most a few combo dumps' wire times (0.4 s each) late.
    static constexpr double lateReplyWindowMs = 2000.0;

    // What a transfer needs of the synth link.
    class Link
    {
    public:
        virtual ~Link() = default;

        virtual bool isOutputOpen() const = 0;
        // Asks for the numbered dump of a program slot of bank 0..3, or of a combo slot.
        virtual void sendDumpRequest (bool combo, int bank, int slot) = 0;
        // Hands the output the numbered dump of that slot, made from the banks.
        virtual void sendDump (bool combo, int bank, int slot) = 0;
        virtual void postEvent (MidiCntrEvent event) = 0;
        // The high-resolution millisecond counter.
        virtual double nowMs() const = 0;
    };

    explicit BankTransfer (Link& l) noexcept : link (l) {}

    void setTiming (const Timing& t);
    Timing getTiming() const;

    // Starts a transfer: a receive sends its first request at once; a transmit's
    // first dump is due at once, for the next tick. Refused, changing nothing, for
    // an unknown command or bank, while the output is closed or while one runs.
    Start start (int command, int bank);
    // Ends the transfer, finished or not: nothing more is asked or sent, and it is
    // no longer open.
    void end();
    bool isRunning() const;
    Outcome getOutcome() const;

    // One step of the transfer's clock: a time-out of a receive, the next dump of a
    // transmit, the end of a transmit. Returns the milliseconds until the next step
    // is due, or -1 when nothing runs.
    double tick();

    // A numbered dump of an open receive was stored into the banks: the receive
    // moves on when it answers the request made last.
    void replyArrived (bool combo, int bank, int slot);

    // The synth link sent a numbered dump request (any sender): while a receive is
    // open, replies to it count as late replies for a while after it ended.
    void noteDumpRequestSent() noexcept;
    DumpRoute routeOfNumberedDump() const noexcept;

    // The open transfer, read without a lock: open from start to end; a receive;
    // its command (noCommand when none is open); the bank it has reached.
    bool isActive() const noexcept       { return command.load() != noCommand; }
    bool isBankReceive() const noexcept  { return isReceive (command.load()); }
    int getCommand() const noexcept      { return command.load(); }
    int getBank() const noexcept         { return bank.load(); }

    static bool isReceive (int command) noexcept;
    static bool isTransmit (int command) noexcept;
    static bool isCombo (int command) noexcept;

private:
    // What a step decided to tell, posted once the transfer lock is released.
    struct PendingEvents
    {
        std::array<MidiCntrEvent, 3> events {};
        int count = 0;
        void add (MidiCntrEventKind kind, int a = 0, int b = 0, int c = 0) noexcept  { events[(size_t) count++] = MidiCntrEvent::make (kind, a, b, c); }
    };

    Link& link;

    std::atomic<int> command { noCommand };
    std::atomic<int> bank { 0 };
    // When a numbered dump was last asked for while a receive was open.
    std::atomic<double> lastReceiveRequestMs { -1.0e12 };

    mutable juce::CriticalSection lock;
    bool running = false;
    int slot = 0;          // receive: the reply awaited; transmit: the next dump
    int requests = 0;      // requests sent for the awaited reply
    double dueMs = 0.0;    // receive: when it is asked again; transmit: when the next dump may leave
    Outcome outcome;
    Timing timing;

    double replyTimeoutMs() const noexcept;
    void sendRequest();
    void sendNextDump (PendingEvents& pending);
    // Past the last slot of a bank: the next bank of an all-banks transfer, or false.
    bool moveToNextBank() noexcept;
    void stop (PendingEvents& pending, End how);
    void post (const PendingEvents& pending);

    JUCE_DECLARE_NON_COPYABLE (BankTransfer)
};
