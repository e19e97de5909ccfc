#include "core/model/DsiPacking.h"
#include "core/synthlink/BankTransfer.h"

#include <gtest/gtest.h>

#include <utility>

// The bank transfer on its own, against a link that records what it is handed and a
// clock the test moves: which request or dump leaves on which reply or tick, when
// it is asked again, when it gives up, and where a dump goes once it ended. The
// whole road through the synth link and a simulated Tetra is SysexEndToEndTests.

namespace
{
    using Transfer = BankTransfer;

    struct Sent
    {
        bool request = true, combo = false;
        int bank = 0, slot = 0;
        double atMs = 0.0;

        bool operator== (const Sent& o) const
        {
            return request == o.request && combo == o.combo && bank == o.bank && slot == o.slot && atMs == o.atMs;
        }
    };

    std::ostream& operator<< (std::ostream& os, const Sent& s)
    {
        return os << (s.request ? "request " : "dump ") << (s.combo ? "combo " : "program ") << s.bank << ":" << s.slot << " at " << s.atMs;
    }

    // As the synth link: nothing leaves while the output is closed, and each numbered
    // dump request that leaves is reported back to the transfer.
    struct FakeLink final : Transfer::Link
    {
        bool outputOpen = true;
        double now = 1000.0;
        Transfer* transfer = nullptr;
        std::vector<Sent> sent;
        std::vector<uint64_t> posted;

        bool isOutputOpen() const override  { return outputOpen; }
        double nowMs() const override       { return now; }
        void postEvent (MidiCntrEvent e) override  { posted.push_back (e.word); }

        void sendDumpRequest (bool combo, int bank, int slot) override
        {
            if (! outputOpen)
                return;

            sent.push_back ({ true, combo, bank, slot, now });
            transfer->noteDumpRequestSent();
        }

        void sendDump (bool combo, int bank, int slot) override
        {
            if (outputOpen)
                sent.push_back ({ false, combo, bank, slot, now });
        }

        std::vector<Sent> takeSent()        { return std::exchange (sent, {}); }
        std::vector<uint64_t> takePosted()  { return std::exchange (posted, {}); }
    };

    class BankTransferRun : public ::testing::Test
    {
    protected:
        FakeLink link;
        Transfer transfer { link };

        void SetUp() override  { link.transfer = &transfer; }

        void start (int command, int bank = 0)
        {
            ASSERT_EQ (transfer.start (command, bank), Transfer::Start::started);
        }

        // Ticks as the transfer thread does: at each due time, until nothing runs.
        void runToEnd()
        {
            for (auto next = transfer.tick(); next >= 0.0; next = transfer.tick())
                link.now += next;
        }
    };

    Sent request (int bank, int slot, double at)   { return { true, false, bank, slot, at }; }
    Sent comboRequest (int slot, double at)        { return { true, true, 0, slot, at }; }
    Sent dump (int bank, int slot, double at)      { return { false, false, bank, slot, at }; }

    uint64_t word (MidiCntrEventKind kind, int a = 0, int b = 0, int c = 0)  { return MidiCntrEvent::make (kind, a, b, c).word; }

    uint64_t progress (bool transmit, int bank, int slot)
    {
        return word (MidiCntrEventKind::transferProgress, transmit ? 1 : 0, bank, slot);
    }

    uint64_t finished (Transfer::End how, int bank, int slot)
    {
        return word (MidiCntrEventKind::transferFinished, (int) how, bank, slot);
    }
}

//==============================================================================
TEST_F (BankTransferRun, AReceiveAsksForTheNextSlotOnlyOnTheAnswerToItsLastRequest)
{
    start (Transfer::receiveProgramBank, 2);
    EXPECT_EQ (link.takeSent(), std::vector<Sent> { request (2, 0, 1000.0) });
    EXPECT_TRUE (transfer.isActive() && transfer.isBankReceive() && transfer.isRunning());
    EXPECT_EQ (transfer.getCommand(), (int) Transfer::receiveProgramBank);
    EXPECT_EQ (transfer.getBank(), 2);

    const struct { const char* what; bool combo; int bank, slot; std::vector<Sent> sent; std::vector<uint64_t> posted; } replies[] = {
        { "the answer",            false, 2, 0, { request (2, 1, 1000.0) }, { progress (false, 2, 0) } },
        { "a second copy of it",   false, 2, 0, {}, {} },
        { "a slot not asked for",  false, 2, 7, {}, {} },
        { "another bank",          false, 1, 1, {}, {} },
        { "a combo",               true,  0, 1, {}, {} },
        { "the next answer",       false, 2, 1, { request (2, 2, 1000.0) }, { progress (false, 2, 1) } },
    };

    for (const auto& r : replies)
    {
        SCOPED_TRACE (r.what);
        transfer.replyArrived (r.combo, r.bank, r.slot);
        EXPECT_EQ (link.takeSent(), r.sent);
        EXPECT_EQ (link.takePosted(), r.posted);
    }
}

TEST_F (BankTransferRun, AReceiveRunsThroughItsBanksEndsOnceAndStaysOpenUntilEnded)
{
    const struct { const char* what; int command, bank; std::vector<int> banks; } cases[] = {
        { "one bank",       Transfer::receiveProgramBank,     3, { 3 } },
        { "all four banks", Transfer::receiveAllProgramBanks, 2, { 0, 1, 2, 3 } },
        { "the combo bank", Transfer::receiveComboBank,       0, { -1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        start (c.command, c.bank);
        const auto combo = c.banks.front() < 0;
        std::vector<Sent> expectedSent { combo ? comboRequest (0, link.now) : request (c.banks.front(), 0, link.now) };
        std::vector<uint64_t> expectedPosted;

        for (auto b : c.banks)
        {
            for (int slot = 0; slot < 128; ++slot)
            {
                transfer.replyArrived (combo, juce::jmax (0, b), slot);
                expectedPosted.push_back (progress (false, juce::jmax (0, b), slot));

                if (slot < 127)
                    expectedSent.push_back (combo ? comboRequest (slot + 1, link.now) : request (b, slot + 1, link.now));
                else if (b != c.banks.back())
                    expectedSent.push_back (request (b + 1, 0, link.now));
            }
        }

        const auto lastBank = juce::jmax (0, c.banks.back());
        expectedPosted.push_back (word (combo ? MidiCntrEventKind::comboStored : MidiCntrEventKind::programStored));
        expectedPosted.push_back (finished (Transfer::End::finished, lastBank, 127));

        EXPECT_EQ (link.takeSent(), expectedSent);
        EXPECT_EQ (link.takePosted(), expectedPosted);
        EXPECT_FALSE (transfer.isRunning());
        EXPECT_EQ (transfer.tick(), -1.0);

        const auto outcome = transfer.getOutcome();
        EXPECT_TRUE (outcome.ended);
        EXPECT_EQ (outcome.how, Transfer::End::finished);
        EXPECT_EQ (outcome.bank, lastBank);
        EXPECT_EQ (outcome.slot, 127);

        // Finished, but open until the editor ends it: dumps still go to the banks only.
        EXPECT_TRUE (transfer.isBankReceive());
        EXPECT_EQ (transfer.routeOfNumberedDump(), Transfer::DumpRoute::runningReceive);
        transfer.replyArrived (combo, lastBank, 127);
        EXPECT_TRUE (link.takeSent().empty());
        EXPECT_TRUE (link.takePosted().empty());

        transfer.end();
        EXPECT_FALSE (transfer.isActive() || transfer.isBankReceive());
        EXPECT_EQ (transfer.getCommand(), Transfer::noCommand);
    }
}

TEST_F (BankTransferRun, AMissingReplyIsAskedForAgainAfterItsTimeOutAndGivenUpAfterMaxRequests)
{
    const auto timing = transfer.getTiming();
    // A program request and its dump, four times over, is longer than the floor.
    const auto timeout = timing.replyTimeoutWireTimes * (timing.wireMs (7) + timing.wireMs (DsiProgramDump::length));
    ASSERT_GT (timeout, timing.minReplyTimeoutMs);

    start (Transfer::receiveAllProgramBanks);
    link.takeSent();
    const auto due = link.now + timeout;

    // Before its time nothing is asked again; the tick says how long is left.
    link.now = due - 10.0;
    EXPECT_NEAR (transfer.tick(), 10.0, 1.0e-6);
    EXPECT_TRUE (link.takeSent().empty());

    link.now = due;
    EXPECT_NEAR (transfer.tick(), timeout, 1.0e-6);
    EXPECT_EQ (link.takeSent(), std::vector<Sent> { request (0, 0, due) });

    // An answer moves on, and the next slot has its own count of requests.
    transfer.replyArrived (false, 0, 0);
    link.takeSent();
    link.takePosted();
    std::vector<Sent> expected;

    for (int i = 1; i < timing.maxRequests; ++i)
    {
        link.now += timeout;
        transfer.tick();
        expected.push_back (request (0, 1, link.now));
    }

    link.now += timeout;
    EXPECT_EQ (transfer.tick(), -1.0);
    EXPECT_EQ (link.takeSent(), expected);
    EXPECT_EQ (link.takePosted(), std::vector<uint64_t> { finished (Transfer::End::noReply, 0, 1) });
    EXPECT_FALSE (transfer.isRunning());
    EXPECT_EQ (transfer.getOutcome().how, Transfer::End::noReply);

    // A receive whose output closes stops at its next time-out and says so.
    transfer.end();
    start (Transfer::receiveComboBank);
    link.takeSent();
    link.outputOpen = false;
    link.now += 60000.0;
    EXPECT_EQ (transfer.tick(), -1.0);
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_EQ (link.takePosted(), std::vector<uint64_t> { finished (Transfer::End::outputClosed, 0, 0) });
}

TEST_F (BankTransferRun, ATransmitHandsOverOneDumpPerWireTimeAndEndsOnceTheLastHasCrossed)
{
    const auto wire = transfer.getTiming().wireMs (DsiProgramDump::length);
    start (Transfer::transmitProgramBank, 1);
    EXPECT_FALSE (transfer.isBankReceive());
    EXPECT_TRUE (link.takeSent().empty());

    // The first dump leaves at the first tick; the next is due one wire time later.
    EXPECT_NEAR (transfer.tick(), wire, 1.0e-6);
    EXPECT_EQ (link.takeSent(), std::vector<Sent> { dump (1, 0, 1000.0) });

    // Early: nothing leaves.
    link.now += wire / 2.0;
    EXPECT_NEAR (transfer.tick(), wire / 2.0, 1.0e-6);
    EXPECT_TRUE (link.takeSent().empty());

    // Late: one dump, and the time lost is not made up by crowding the wire.
    link.now += wire / 2.0 + 3.0 * wire;
    EXPECT_NEAR (transfer.tick(), wire, 1.0e-6);
    EXPECT_EQ (link.takeSent(), std::vector<Sent> { dump (1, 1, link.now) });

    const auto lateDumpAt = link.now;
    runToEnd();
    const auto sent = link.takeSent();
    ASSERT_EQ (sent.size(), 126u);

    for (size_t i = 0; i < sent.size(); ++i)
    {
        ASSERT_EQ (sent[i].slot, (int) i + 2);
        ASSERT_NEAR (sent[i].atMs, lateDumpAt + (double) (i + 1) * wire, 1.0e-6) << i;
    }

    // The end comes one wire time after the last dump, with nothing stored to tell.
    EXPECT_NEAR (link.now - sent.back().atMs, wire, 1.0e-6);
    const auto posted = link.takePosted();
    ASSERT_EQ (posted.size(), 129u);
    EXPECT_EQ (posted[127], progress (true, 1, 127));
    EXPECT_EQ (posted.back(), finished (Transfer::End::finished, 1, 127));
}

TEST_F (BankTransferRun, TransmittingAllBanksOrTheComboBankWalksEverySlotInOrder)
{
    const struct { const char* what; int command; bool combo; int dumps; } cases[] = {
        { "all four banks", Transfer::transmitAllProgramBanks, false, 512 },
        { "the combo bank", Transfer::transmitComboBank,       true,  128 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        start (c.command);
        const auto begun = link.now;
        runToEnd();

        const auto sent = link.takeSent();
        ASSERT_EQ ((int) sent.size(), c.dumps);

        for (int k = 0; k < c.dumps; ++k)
        {
            ASSERT_EQ (sent[(size_t) k].combo, c.combo) << k;
            ASSERT_EQ (sent[(size_t) k].bank, c.combo ? 0 : k / 128) << k;
            ASSERT_EQ (sent[(size_t) k].slot, k % 128) << k;
        }

        const auto wire = transfer.getTiming().wireMs (c.combo ? DsiComboDump::length : DsiProgramDump::length);
        EXPECT_NEAR (link.now - begun, c.dumps * wire, 1.0e-6);
        EXPECT_EQ (link.takePosted().back(), finished (Transfer::End::finished, c.combo ? 0 : 3, 127));
        transfer.end();
    }
}

TEST_F (BankTransferRun, AnEndedReceiveAsksNothingMoreAndItsLateRepliesGoToTheBankForAWhile)
{
    EXPECT_EQ (transfer.routeOfNumberedDump(), Transfer::DumpRoute::selection);

    start (Transfer::receiveAllProgramBanks);
    transfer.replyArrived (false, 0, 0);
    link.takeSent();
    link.takePosted();
    const auto lastRequestAt = link.now;

    link.now += 100.0;
    transfer.end();
    EXPECT_FALSE (transfer.isActive() || transfer.isBankReceive() || transfer.isRunning());
    EXPECT_EQ (transfer.getCommand(), Transfer::noCommand);

    // Nothing more leaves, whatever arrives or however long it takes.
    transfer.replyArrived (false, 0, 1);
    link.now += 60000.0;
    EXPECT_EQ (transfer.tick(), -1.0);
    EXPECT_TRUE (link.takeSent().empty());
    EXPECT_TRUE (link.takePosted().empty());
    EXPECT_FALSE (transfer.getOutcome().ended);

    // A dump counts as a late reply for a while after the last request, then as
    // what was selected on the synthesizer.
    const struct { double sinceRequest; Transfer::DumpRoute route; } cases[] = {
        { 0.0,                                 Transfer::DumpRoute::lateReply },
        { Transfer::lateReplyWindowMs - 1.0,   Transfer::DumpRoute::lateReply },
        { Transfer::lateReplyWindowMs,         Transfer::DumpRoute::selection },
    };

    for (const auto& c : cases)
    {
        link.now = lastRequestAt + c.sinceRequest;
        EXPECT_EQ (transfer.routeOfNumberedDump(), c.route) << c.sinceRequest;
    }

    // Requests made while no receive is open start no such window.
    link.now += 10000.0;
    transfer.noteDumpRequestSent();
    EXPECT_EQ (transfer.routeOfNumberedDump(), Transfer::DumpRoute::selection);
}

TEST_F (BankTransferRun, AStartThatCannotRunChangesNothing)
{
    const struct { const char* what; int command, bank; bool outputOpen; Transfer::Start result; } cases[] = {
        { "an unknown command",       55,                             0, true,  Transfer::Start::unknownCommand },
        { "a fifth bank",             Transfer::receiveProgramBank,   4, true,  Transfer::Start::unknownCommand },
        { "no bank",                  Transfer::transmitProgramBank, -1, true,  Transfer::Start::unknownCommand },
        { "a closed output",          Transfer::receiveComboBank,     0, false, Transfer::Start::outputClosed },
        { "a closed output",          Transfer::transmitComboBank,    0, false, Transfer::Start::outputClosed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        link.outputOpen = c.outputOpen;
        EXPECT_EQ (transfer.start (c.command, c.bank), c.result);
        EXPECT_FALSE (transfer.isActive() || transfer.isRunning());
        EXPECT_EQ (transfer.tick(), -1.0);
    }

    // One at a time: a second start leaves the first as it was.
    link.outputOpen = true;
    start (Transfer::receiveProgramBank, 1);
    EXPECT_EQ (transfer.start (Transfer::transmitComboBank, 0), Transfer::Start::busy);
    EXPECT_EQ (transfer.getCommand(), (int) Transfer::receiveProgramBank);
    EXPECT_EQ (transfer.getBank(), 1);
    EXPECT_EQ (link.takeSent(), std::vector<Sent> { request (1, 0, link.now) });
    EXPECT_TRUE (link.takePosted().empty());
}
