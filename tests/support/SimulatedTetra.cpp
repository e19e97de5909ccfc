/*
 * Simulates the synthesizer behind a pair of fake MIDI devices, with one mutex-guarded Core
 * holding its memory, the request log and a queue of timed replies. Messages from the plug-in
 * enter through receive() on the plug-in's sending thread, which reassembles system exclusive
 * slices, applies channel messages at once and hands finished sysex to handleSysex(). That stores
 * dumps, logs each request, builds a reply, applies the first matching fault rule and schedules
 * the reply into the outbox by due time. A thread of Core's own runs run(), which waits for the
 * earliest due reply and delivers it to the plug-in's input in slices. The public methods take the
 * same mutex, and the reading ones first wait until the plug-in's output has written everything.
 */
#include "support/SimulatedTetra.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace
{
    constexpr uint8_t sysexStart = 0xf0, sysexEnd = 0xf7;
    constexpr uint8_t dsiId = 0x01, tetraId = 0x26;

    // Only the opening four bytes; callers append the numbers, the data and F7 themselves.
    std::vector<uint8_t> header (uint8_t op)
    {
        return { sysexStart, dsiId, tetraId, op };
    }

    // Always writes exactly 16 bytes: a longer text is cut at 16 characters and a shorter one
    // padded with spaces.
    void writeName (uint8_t* dest, const juce::String& text)
    {
        for (int i = 0; i < 16; ++i)
            dest[i] = (uint8_t) (i < text.length() ? text[i] : ' ');
    }
}

//==============================================================================
struct SimulatedTetra::Core
{
    // All memory comes from one generator stream in a fixed order (programs bank by bank, then
    // combos, then globals), so the same seed always gives the same contents. The thread starts
    // last, once every array is filled.
    Core (std::shared_ptr<FakeMidiInput> in, uint32_t seed) : toPlugin (std::move (in))
    {
        std::mt19937 random (seed);
        std::uniform_int_distribution<int> byte (0, 255);

        for (int b = 0; b < numBanks; ++b)
        {
            for (int s = 0; s < numSlots; ++s)
            {
                auto& p = programs[(size_t) b][(size_t) s];

                // Only the 384 dumped bytes are random; bytes 384..399 stay 0 from the
                // value-initialised array.
                for (int i = 0; i < programDumpedBytes; ++i)
                    p[(size_t) i] = (uint8_t) byte (random);

                // Bank 1, slot 4 gives "Sim B:005", padded with spaces to 16 bytes at offset 184.
                writeName (p.data() + 184, "Sim " + juce::String::charToString ((juce::juce_wchar) ('A' + b))
                                               + ":" + juce::String (s + 1).paddedLeft ('0', 3));
            }
        }

        for (int s = 0; s < numSlots; ++s)
        {
            for (auto& x : combos[(size_t) s])
                x = (uint8_t) byte (random);

            // Unlike programs, all 1024 combo bytes are random before the name goes over bytes
            // 184..199.
            writeName (combos[(size_t) s].data() + 184, "Sim Combo " + juce::String (s + 1).paddedLeft ('0', 3));
        }

        for (auto& g : globals)
            g = (uint8_t) byte (random);

        editProgram = programs[0][0];
        editCombo = combos[0];

        thread = std::thread ([this] { run(); });
    }

    ~Core() { stop(); }

    // quit is set under the lock and then notified, so run() wakes from either of its waits and
    // sees it.
    void stop()
    {
        {
            const std::lock_guard<std::mutex> l (lock);
            quit = true;
        }

        changed.notify_all();

        // A thread cannot join itself, so a stop reached from inside a delivery on the simulator's
        // own thread skips the join and lets run() return on its next check of quit.
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
    }

    //==============================================================================
    // What the plug-in hands its output, on the plug-in's sending thread.
    void receive (const juce::MidiMessage& m)
    {
        const auto* raw = m.getRawData();
        const auto size = (size_t) m.getRawDataSize();

        if (size == 0)
            return;

        // The observer is copied under the lock and called outside it, so it can call the
        // simulator's own locking methods without deadlock.
        std::function<void (const juce::MidiMessage&)> observe;

        {
            const std::lock_guard<std::mutex> l (lock);
            observe = observer;
        }

        if (observe)
            observe (m);

        std::vector<uint8_t> complete;

        {
            const std::lock_guard<std::mutex> l (lock);

            // An F0 starts a new buffer; bytes below 0x80 extend it only while a sysex is open,
            // which is how sliced sysex from the output is put back together. The message is
            // complete once the last byte received is F7.
            if (raw[0] == sysexStart || (! incoming.empty() && raw[0] < 0x80))
            {
                // A system exclusive message, whole or in slices.
                if (raw[0] == sysexStart)
                    incoming.clear();

                incoming.insert (incoming.end(), raw, raw + size);

                if (incoming.back() == sysexEnd)
                    complete.swap (incoming);
            }
            else if (raw[0] < 0xf0)
            {
                // A channel message drops any unfinished sysex. Other system bytes (F1..FF) fall
                // through and change nothing.
                incoming.clear();
                channelMessage (m);
                return;
            }
        }

        // Handled after the lock is released, because handleSysex takes the same non-recursive
        // mutex.
        if (! complete.empty())
            handleSysex (complete);
    }

    void channelMessage (const juce::MidiMessage& m)
    {
        // Clamped so system messages, whose channel is 0, still index a valid slot.
        const auto ch = juce::jlimit (1, 16, m.getChannel());
        auto& nrpn = nrpnState[(size_t) ch - 1];

        if (m.isController())
        {
            const auto v = m.getControllerValue();

            // An NRPN arrives as CC 99, 98, 6, 38, and CC 38 completes it. For 99=3, 98=23, 6=0,
            // 38=1 the number is 3*128+23 = 407 and the value 1, so multi turns on. The number
            // stays per channel, so later 6/38 pairs reuse it.
            switch (m.getControllerNumber())
            {
                case 99: nrpn.numberMsb = v; break;
                case 98: nrpn.numberLsb = v; break;
                case 6:  nrpn.valueMsb = v; break;
                case 38:
                {
                    const Nrpn received { ch, nrpn.numberMsb * 128 + nrpn.numberLsb, nrpn.valueMsb * 128 + v };
                    nrpns.push_back (received);

                    if (received.number == 407)
                        multi = received.value != 0;
                    else if (received.number == 413)
                        mode = received.value != 0 ? comboModeOp : programModeOp;

                    break;
                }
                // Bank select is kept per channel and only used by a later program change on that
                // channel.
                case 32: bankSelect[(size_t) ch - 1] = v; break;
                default: break;
            }
        }
        else if (m.isProgramChange())
        {
            const auto bank = bankSelect[(size_t) ch - 1];
            const auto p = m.getProgramChangeNumber();
            programChanges.push_back ({ ch, bank, p });

            // In combo mode the bank is ignored; in program mode a bank of 4 or more loads
            // nothing, though the change is still logged.
            if (mode == comboModeOp)
                editCombo = combos[(size_t) p];
            else if (bank < numBanks)
                editProgram = programs[(size_t) bank][(size_t) p];
        }
    }

    void handleSysex (const std::vector<uint8_t>& msg)
    {
        // Anything shorter than five bytes or not for this manufacturer and device is not logged
        // at all; every other message, unknown ops included, becomes a Request.
        if (msg.size() < 5 || msg[1] != dsiId || msg[2] != tetraId)
            return;

        const int op = msg[3];
        std::vector<uint8_t> reply;
        Request request { op, -1, -1 };

        {
            const std::lock_guard<std::mutex> l (lock);

            switch (op)
            {
                case 0x05:
                    // F0 01 26 05 bank program F7 is exactly 7 bytes. An out-of-range request is
                    // logged with its numbers but not answered.
                    if (msg.size() == 7)
                    {
                        request.bank = msg[4];
                        request.program = msg[5];

                        if (request.bank < numBanks && request.program < numSlots)
                            reply = programDump (request.bank, request.program, programs[(size_t) request.bank][(size_t) request.program]);
                    }
                    break;

                case 0x06: reply = programEditDump (editProgram); break;
                case 0x0e: reply = globalDump (globals); break;

                case 0x21:
                    if (msg.size() == 6 && msg[4] < numSlots)
                    {
                        request.program = msg[4];
                        reply = comboDump (request.program, combos[(size_t) request.program]);
                    }
                    break;

                case 0x38: reply = comboEditDump (editCombo); break;

                // Mode messages switch silently and never get a reply.
                case programModeOp:
                case comboModeOp:
                    mode = op;
                    break;

                // 444 = four header bytes, 439 packed and F7; unpacking 439 bytes gives exactly
                // the 384 dumped bytes, and toProgram leaves the rest 0.
                case 0x03:
                    if (msg.size() == 444)
                        editProgram = toProgram (unpack (msg.data() + 4, 439));
                    break;

                case 0x37:
                    // 1176 = four header bytes, 1171 packed and F7; 1171 packed bytes unpack to
                    // exactly 1024.
                    if (msg.size() == 1176)
                        editCombo = toCombo (unpack (msg.data() + 4, 1171));
                    break;

                case 0x22:
                    if (msg.size() == 1177 && msg[4] < numSlots)
                    {
                        request.program = msg[4];
                        combos[msg[4]] = toCombo (unpack (msg.data() + 5, 1171));
                        // Only numbered dumps stored in a slot record an arrival time; edit buffer
                        // dumps do not.
                        dumpArrivals.push_back (juce::Time::getMillisecondCounterHiRes());
                    }
                    break;

                case 0x02:
                    if (msg.size() == 446 && msg[4] < numBanks && msg[5] < numSlots)
                    {
                        request.bank = msg[4];
                        request.program = msg[5];
                        programs[msg[4]][msg[5]] = toProgram (unpack (msg.data() + 6, 439));
                        dumpArrivals.push_back (juce::Time::getMillisecondCounterHiRes());
                    }
                    break;

                default:
                    break;
            }

            // requestCount keeps rising while requests can be cleared by clearLog, so
            // waitUntilQuiet compares the counter.
            requests.push_back (request);
            ++requestCount;

            // Fault rules are checked only for messages that produce a reply, so a rule on a dump
            // or mode op never fires and is never used up. Rule ops name the request (05, 21...),
            // not the reply.
            if (reply.empty())
                return;

            auto copies = 1;
            auto extraDelay = 0.0;

            // Only the first matching rule with uses left applies, and it spends one use.
            for (auto& rule : faults)
            {
                if (rule.times > 0 && rule.op == op
                     && (rule.bank < 0 || rule.bank == request.bank)
                     && (rule.program < 0 || rule.program == request.program))
                {
                    --rule.times;

                    switch (rule.fault)
                    {
                        case Fault::drop:   copies = 0; break;
                        case Fault::repeat: copies = 2; break;
                        case Fault::delay:  extraDelay = rule.delayMs; break;
                    }

                    break;
                }
            }

            // A dropped reply schedules nothing, a repeated one is queued twice.
            for (int i = 0; i < copies; ++i)
                scheduleLocked (reply, msg.size(), extraDelay);
        }

        changed.notify_all();
    }

    // When the reply reaches the plug-in: at once, or after the request and the reply
    // have crossed the wire, each message after the one before it.
    void scheduleLocked (const std::vector<uint8_t>& reply, size_t requestSize, double extraDelay)
    {
        // Without wire speed the reply is due at once, plus any fault delay.
        auto due = juce::Time::getMillisecondCounterHiRes();

        if (wireSpeed)
        {
            // The request's own transit comes first, then the wire must be free, then the reply's
            // transit. At 31250 baud a 7-byte request takes 2.24 ms and a 446-byte program dump
            // 142.72 ms, so on a free wire it is due about 144.96 ms from now.
            due = std::max (due + wireTimeMs (requestSize), wireFreeAt) + wireTimeMs (reply.size());

            // A held-back reply does not occupy the wire, so later replies are not paced behind it
            // and may overtake it.
            if (extraDelay <= 0.0)
                wireFreeAt = due;
        }

        // The caller holds the lock. Equal due times keep their order of insertion in the
        // multimap.
        outbox.emplace (due + extraDelay, reply);
    }

    void sendNow (const std::vector<uint8_t>& message)
    {
        {
            const std::lock_guard<std::mutex> l (lock);
            // A panel message has no request crossing the wire, but with wire speed on it still
            // waits for the wire to be free.
            scheduleLocked (message, 0, 0.0);
        }

        changed.notify_all();
    }

    //==============================================================================
    void run()
    {
        // The lock is held throughout, except while delivering.
        std::unique_lock<std::mutex> l (lock);

        for (;;)
        {
            if (quit)
                return;

            if (outbox.empty())
            {
                changed.wait (l);
                continue;
            }

            const auto due = outbox.begin()->first;
            const auto now = juce::Time::getMillisecondCounterHiRes();

            if (due > now)
            {
                // One microsecond is added so the truncated wait never ends just short of the due
                // time and spins.
                changed.wait_for (l, std::chrono::microseconds ((int64_t) ((due - now) * 1000.0) + 1));
                continue;
            }

            auto message = std::move (outbox.begin()->second);
            outbox.erase (outbox.begin());
            const auto pieces = slicesOf (message, sliceSize);
            // delivering tells waitUntilQuiet that a reply is still in flight although the outbox
            // is already empty.
            delivering = true;
            // Counts whole replies, not slices.
            ++replies;
            // Released during delivery so the plug-in's handling may send back into receive(),
            // which takes this lock.
            l.unlock();

            for (const auto& piece : pieces)
                toPlugin->deliver (juce::MidiMessage (piece.data(), (int) piece.size()));

            l.lock();
            delivering = false;
            changed.notify_all();
        }
    }

    // Pieces of about `size` bytes; a piece is never shorter than four bytes, so it
    // cannot pass for a short channel message.
    static std::vector<std::vector<uint8_t>> slicesOf (const std::vector<uint8_t>& message, int size)
    {
        // With size 148 and a 446-byte message the cuts fall at 148 and 296; the next would leave
        // two bytes, under four, so the last piece runs to the end: 148, 148, 150.
        if (size <= 0 || (size_t) size >= message.size())
            return { message };

        // A slice size of 1 to 3 is raised to 4.
        const auto step = (size_t) std::max (4, size);
        std::vector<std::vector<uint8_t>> pieces;
        size_t at = 0;

        while (at < message.size())
        {
            auto end = std::min (message.size(), at + step);

            if (message.size() - end < 4)
                end = message.size();

            pieces.emplace_back (message.begin() + (ptrdiff_t) at, message.begin() + (ptrdiff_t) end);
            at = end;
        }

        return pieces;
    }

    // Ten bits a byte (start, eight data, stop) at the rate set by setWireBaud.
    double wireTimeMs (size_t n) const  { return (double) n * 10.0 * 1000.0 / baud; }

    // Shorter input leaves the rest 0 and longer input is cut at 384 bytes; toCombo does the same
    // at 1024.
    static Program toProgram (const std::vector<uint8_t>& bytes)
    {
        Program p {};
        std::copy_n (bytes.begin(), std::min<size_t> (bytes.size(), programDumpedBytes), p.begin());
        return p;
    }

    static Combo toCombo (const std::vector<uint8_t>& bytes)
    {
        Combo c {};
        std::copy_n (bytes.begin(), std::min<size_t> (bytes.size(), comboSize), c.begin());
        return c;
    }

    //==============================================================================
    struct FaultRule { int op, bank, program; Fault fault; int times; double delayMs; };
    // 127/127 make number 16383 until CC 99 and 98 arrive on that channel.
    struct NrpnState { int numberMsb = 127, numberLsb = 127, valueMsb = 0; };

    std::shared_ptr<FakeMidiInput> toPlugin;

    // Guards every field below; changed is notified whenever the outbox, delivering or quit
    // change.
    mutable std::mutex lock;
    std::condition_variable changed;
    bool quit = false, delivering = false, wireSpeed = false;
    int sliceSize = 0, replies = 0;
    int64_t requestCount = 0;
    // wireFreeAt is the hi-res millisecond time when the last wire-paced reply has finished
    // crossing.
    double wireFreeAt = 0.0, baud = 31250.0;
    std::vector<double> dumpArrivals;
    // Replies waiting to go out, keyed by the hi-res millisecond time they are due.
    std::multimap<double, std::vector<uint8_t>> outbox;
    // The sysex received so far, kept until an F7 completes it.
    std::vector<uint8_t> incoming;

    std::array<std::array<Program, numSlots>, numBanks> programs {};
    std::array<Combo, numSlots> combos {};
    Program editProgram {};
    Combo editCombo {};
    std::array<uint8_t, numGlobals> globals {};
    // Holds the op value itself, 0x30 or 0x31.
    int mode = programModeOp;
    bool multi = false;
    std::array<NrpnState, 16> nrpnState {};
    std::array<int, 16> bankSelect {};

    std::function<void (const juce::MidiMessage&)> observer;
    std::vector<FaultRule> faults;
    std::vector<Request> requests;
    std::vector<Nrpn> nrpns;
    std::vector<ProgramChange> programChanges;

    std::thread thread;
};

//==============================================================================
SimulatedTetra::SimulatedTetra (std::shared_ptr<FakeMidiOutput> out, std::shared_ptr<FakeMidiInput> in, uint32_t seed)
    : core (std::make_shared<Core> (std::move (in), seed)), fromPlugin (std::move (out))
{
    // The listener holds its own reference, so a send in progress keeps Core alive even after the
    // simulator is destroyed.
    auto c = core;
    fromPlugin->setListener ([c] (const juce::MidiMessage& m) { c->receive (m); });
}

SimulatedTetra::~SimulatedTetra()
{
    // The listener is removed before stopping, so no new message reaches a stopped Core.
    fromPlugin->setListener ({});
    core->stop();
}

// Setters only lock; they do not wait for the plug-in's output.
#define SIM_LOCKED const std::lock_guard<std::mutex> simLock (core->lock)
// What the synthesizer holds or saw is read once the plug-in's output has written
// everything it was handed: sends reach the device on the output's own thread.
#define SIM_READ fromPlugin->waitUntilWritten(); SIM_LOCKED

SimulatedTetra::Program SimulatedTetra::getProgram (int bank, int slot) const
{
    SIM_READ;
    // at() throws std::out_of_range for a bank or slot outside the arrays; the other accessors do
    // the same.
    return core->programs.at ((size_t) bank).at ((size_t) slot);
}

void SimulatedTetra::setProgram (int bank, int slot, const Program& program)
{
    SIM_LOCKED;
    core->programs.at ((size_t) bank).at ((size_t) slot) = program;
}

SimulatedTetra::Combo SimulatedTetra::getCombo (int slot) const        { SIM_READ; return core->combos.at ((size_t) slot); }
void SimulatedTetra::setCombo (int slot, const Combo& combo)           { SIM_LOCKED; core->combos.at ((size_t) slot) = combo; }
SimulatedTetra::Program SimulatedTetra::getEditProgram() const         { SIM_READ; return core->editProgram; }
void SimulatedTetra::setEditProgram (const Program& program)           { SIM_LOCKED; core->editProgram = program; }
SimulatedTetra::Combo SimulatedTetra::getEditCombo() const             { SIM_READ; return core->editCombo; }
void SimulatedTetra::setEditCombo (const Combo& combo)                 { SIM_LOCKED; core->editCombo = combo; }
std::array<uint8_t, SimulatedTetra::numGlobals> SimulatedTetra::getGlobals() const { SIM_READ; return core->globals; }
int SimulatedTetra::getMode() const                                    { SIM_READ; return core->mode; }
bool SimulatedTetra::isMulti() const                                   { SIM_READ; return core->multi; }
// Turning wire speed on or off always resets the rate to 31250 baud.
void SimulatedTetra::setWireSpeed (bool on)                            { SIM_LOCKED; core->wireSpeed = on; core->baud = 31250.0; }
// Clamped at 1 so wireTimeMs never divides by zero or a negative rate.
void SimulatedTetra::setWireBaud (double baud)                         { SIM_LOCKED; core->wireSpeed = true; core->baud = std::max (1.0, baud); }
std::vector<double> SimulatedTetra::getDumpArrivalsMs() const          { SIM_READ; return core->dumpArrivals; }
void SimulatedTetra::setSliceSize (int bytes)                          { SIM_LOCKED; core->sliceSize = bytes; }
void SimulatedTetra::clearFaults()                                     { SIM_LOCKED; core->faults.clear(); }
void SimulatedTetra::setObserver (std::function<void (const juce::MidiMessage&)> o) { SIM_LOCKED; core->observer = std::move (o); }
std::vector<SimulatedTetra::Request> SimulatedTetra::getRequests() const { SIM_READ; return core->requests; }
std::vector<SimulatedTetra::Nrpn> SimulatedTetra::getNrpns() const     { SIM_READ; return core->nrpns; }
std::vector<SimulatedTetra::ProgramChange> SimulatedTetra::getProgramChanges() const { SIM_READ; return core->programChanges; }
int SimulatedTetra::getRepliesSent() const                             { SIM_READ; return core->replies; }

void SimulatedTetra::addFault (int op, int bank, int program, Fault fault, int times, int delayMs)
{
    SIM_LOCKED;
    // A bank or program below 0 matches any.
    core->faults.push_back ({ op, bank, program, fault, times, (double) delayMs });
}

int SimulatedTetra::countRequests (int op, int bank, int program) const
{
    SIM_READ;
    return (int) std::count_if (core->requests.begin(), core->requests.end(), [&] (const Request& r)
    {
        return r.op == op && (bank < 0 || r.bank == bank) && (program < 0 || r.program == program);
    });
}

// The reply count and requestCount are left as they are.
void SimulatedTetra::clearLog()
{
    SIM_READ;
    core->requests.clear();
    core->dumpArrivals.clear();
    core->nrpns.clear();
    core->programChanges.clear();
}

#undef SIM_READ
#undef SIM_LOCKED

void SimulatedTetra::selectModeOnPanel (int modeOp)
{
    {
        const std::lock_guard<std::mutex> l (core->lock);
        // Any value other than comboModeOp selects program mode. The mode is set before the report
        // is built, since its op is read back with getMode.
        core->mode = modeOp == comboModeOp ? comboModeOp : programModeOp;
    }

    sendFromPanel ({ sysexStart, dsiId, tetraId, (uint8_t) getMode(), sysexEnd });
}

void SimulatedTetra::sendFromPanel (const std::vector<uint8_t>& message)
{
    core->sendNow (message);
}

bool SimulatedTetra::waitUntilQuiet (int timeoutMs)
{
    // Each wait below is given whatever time is left, but at least 1 ms.
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    for (;;)
    {
        int64_t before = 0;
        fromPlugin->waitUntilWritten();

        {
            std::unique_lock<std::mutex> l (core->lock);
            const auto idle = core->changed.wait_until (l, std::chrono::steady_clock::now()
                                                               + std::chrono::milliseconds ((int64_t) std::max (1.0, deadline - juce::Time::getMillisecondCounterHiRes())),
                                                        [this] { return core->outbox.empty() && ! core->delivering; });

            if (! idle)
                return false;

            // Snapshot of the counter once replies have gone out, to tell afterwards whether
            // handling them made the plug-in ask anything new.
            before = core->requestCount;
        }

        if (! core->toPlugin->waitUntilIdle ((int) std::max (1.0, deadline - juce::Time::getMillisecondCounterHiRes())))
            return false;

        // What the plug-in sent while handling the replies reaches the simulator first.
        fromPlugin->waitUntilWritten();

        {
            const std::lock_guard<std::mutex> l (core->lock);

            // Quiet only when nothing new was asked and nothing is queued or in flight; otherwise
            // the loop starts again.
            if (core->requestCount == before && core->outbox.empty() && ! core->delivering)
                return true;
        }

        if (juce::Time::getMillisecondCounterHiRes() > deadline)
            return false;
    }
}

//==============================================================================
std::vector<uint8_t> SimulatedTetra::pack (const uint8_t* bytes, size_t n)
{
    std::vector<uint8_t> out;
    // Each group of 7 bytes becomes 8, so this is an upper bound: 384 bytes pack to 54 full groups
    // plus 6 bytes, 54*8 + 7 = 439.
    out.reserve (n / 7 * 8 + 8);

    for (size_t group = 0; group < n; group += 7)
    {
        const auto count = std::min<size_t> (7, n - group);
        uint8_t high = 0;

        // Bit j of the leading byte carries the top bit of the group's byte j; the seven low bits
        // follow in order.
        for (size_t j = 0; j < count; ++j)
            if ((bytes[group + j] & 0x80) != 0)
                high = (uint8_t) (high | (1u << j));

        out.push_back (high);

        for (size_t j = 0; j < count; ++j)
            out.push_back ((uint8_t) (bytes[group + j] & 0x7f));
    }

    return out;
}

std::vector<uint8_t> SimulatedTetra::unpack (const uint8_t* packed, size_t n)
{
    std::vector<uint8_t> out;

    for (size_t group = 0; group < n; group += 8)
    {
        const auto high = packed[group];

        // A trailing group shorter than 8 yields one byte fewer than its length: 1171 packed bytes
        // are 146 full groups plus 3, so 146*7 + 2 = 1024.
        for (size_t j = 1; j < 8 && group + j < n; ++j)
            out.push_back ((uint8_t) ((packed[group + j] & 0x7f) | ((high & (1u << (j - 1))) != 0 ? 0x80 : 0)));
    }

    return out;
}

namespace
{
    // A dump: header, the operation's numbers, the packed data, end.
    std::vector<uint8_t> dumpOf (uint8_t op, std::initializer_list<int> numbers, const uint8_t* data, size_t n)
    {
        auto m = header (op);

        // Each number goes out as a single byte, taken from its low 8 bits.
        for (auto number : numbers)
            m.push_back ((uint8_t) number);

        const auto packed = SimulatedTetra::pack (data, n);
        m.insert (m.end(), packed.begin(), packed.end());
        m.push_back (sysexEnd);
        return m;
    }
}

std::vector<uint8_t> SimulatedTetra::programDump (int bank, int slot, const Program& program)
{
    // 4 header bytes, bank, slot, 439 packed bytes and F7 make 446.
    return dumpOf (0x02, { bank, slot }, program.data(), programDumpedBytes);
}

std::vector<uint8_t> SimulatedTetra::programEditDump (const Program& program)
{
    return dumpOf (0x03, {}, program.data(), programDumpedBytes);
}

std::vector<uint8_t> SimulatedTetra::comboDump (int slot, const Combo& combo)
{
    // 4 header bytes, slot, 1171 packed bytes and F7 make 1177.
    return dumpOf (0x22, { slot }, combo.data(), comboSize);
}

std::vector<uint8_t> SimulatedTetra::comboEditDump (const Combo& combo)
{
    return dumpOf (0x37, {}, combo.data(), comboSize);
}

std::vector<uint8_t> SimulatedTetra::globalDump (const std::array<uint8_t, numGlobals>& globals)
{
    // A global request (0E) is answered with op 0F.
    auto m = header (0x0f);

    for (auto g : globals)
    {
        // Each global becomes two 4-bit bytes, low nibble first, so 64 globals make 128 data bytes
        // and a 133-byte message.
        m.push_back ((uint8_t) (g & 0x0f));
        m.push_back ((uint8_t) (g >> 4));
    }

    m.push_back (sysexEnd);
    return m;
}
