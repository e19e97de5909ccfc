#include "core/model/TetraDataFile.h"
#include "support/SimulatedTetraRig.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

// Bank receives and edit buffer requests through the whole synth link: requests
// leave through the MIDI ports, the simulated Tetra answers on its own thread, the
// replies come back through the input device's thread and the system exclusive
// collection, and the receive loop asks for the next dump.

namespace
{
    ::testing::AssertionResult programBanksHold (MidiCntrState& link, const SimulatedTetra& tetra)
    {
        for (int b = 0; b < SimulatedTetra::numBanks; ++b)
            for (int s = 0; s < SimulatedTetra::numSlots; ++s)
                if (link.getProgramBank (b).getProgramBlock (s) != simProgramBlock (tetra.getProgram (b, s)))
                    return ::testing::AssertionFailure() << "bank " << b << " program " << s << " differs";

        return ::testing::AssertionSuccess();
    }

    // Whether the thread that calls a check holds the model lock, asked from a
    // thread of its own (the lock is re-entrant, so the caller's thread cannot
    // tell). Another thread holds it only for a moment; the caller, waiting for the
    // answer, would hold it all along.
    struct ModelLockProbe : public MidiCntrStateListener
    {
        explicit ModelLockProbe (juce::CriticalSection& l) : lock (l) {}

        void midiCntrStateChanged (MidiCntrState*) override  { check(); }

        void check()
        {
            const auto free = std::async (std::launch::async, [this]
            {
                for (int attempt = 0; attempt < 500; ++attempt)
                {
                    if (lock.tryEnter())
                    {
                        lock.exit();
                        return true;
                    }

                    std::this_thread::sleep_for (std::chrono::microseconds (200));
                }

                return false;
            }).get();

            ++checks;

            if (! free)
                ++held;
        }

        juce::CriticalSection& lock;
        std::atomic<int> checks { 0 }, held { 0 };
    };

    ::testing::AssertionResult comboBankHolds (MidiCntrState& link, const SimulatedTetra& tetra)
    {
        for (int s = 0; s < SimulatedTetra::numSlots; ++s)
            if (link.getComboBank().getComboBlock (s) != simComboBlock (tetra.getCombo (s)))
                return ::testing::AssertionFailure() << "combo " << s << " differs";

        return ::testing::AssertionSuccess();
    }
}

TEST (SysexEndToEnd, AllBanksReceiveFillsBanksAToDAndTheDataFileByteForByte)
{
    SimulatedTetraRig rig;
    // The input device hands the dumps over in pieces, as a platform driver may.
    rig.tetra->setSliceSize (64);
    const auto combosBefore = rig.link->getComboBank().getData();
    rig.link->getVirBank().setCurrentByte (3, 99);
    const auto editedProgram = rig.link->getVirBank().getCurrent();

    ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveAllProgramBanks, 0));
    ASSERT_TRUE (rig.finishReceive());

    EXPECT_TRUE (programBanksHold (*rig.link, *rig.tetra));
    EXPECT_EQ (rig.link->getComboBank().getData(), combosBefore);
    EXPECT_EQ (rig.link->getVirBank().getCurrent(), editedProgram);
    EXPECT_EQ (rig.link->getBankOfPart (0), 0);
    EXPECT_EQ (rig.link->getProgramOfPart (0), 0);

    // One request and one dump per slot, one end.
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferProgress), 512);
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferFinished), 1);
    EXPECT_EQ (rig.tetra->countRequests (0x05), 512);
    EXPECT_EQ (rig.tetra->getRepliesSent(), 512);

    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            ASSERT_EQ (rig.tetra->countRequests (0x05, b, s), 1) << b << ":" << s;

    // The instance ends: "data.tt4" holds what was received.
    SimulatedTetra::Program expected[4][4];

    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 4; ++s)
            expected[b][s] = rig.tetra->getProgram (b, s * 40);

    rig.link.reset();
    const auto file = MidiCntrState::loadFileToBlock (MidiCntrState::getDataFile());
    ASSERT_EQ (file.getSize(), TetraDataFile::size);
    const auto* bytes = static_cast<const uint8_t*> (file.getData());

    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
        {
            const auto at = TetraDataFile::programBankOffsets[(size_t) b] + (size_t) s * 400;
            ASSERT_EQ (juce::MemoryBlock (bytes + at, 400), simProgramBlock (rig.tetra->getProgram (b, s))) << b << ":" << s;
        }
}

TEST (SysexEndToEnd, ComboBankReceiveFillsTheComboBank)
{
    SimulatedTetraRig rig;
    const auto bankA = rig.link->getProgramBank (0).getData();

    ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveComboBank, 0));
    ASSERT_TRUE (rig.finishReceive());

    EXPECT_TRUE (comboBankHolds (*rig.link, *rig.tetra));
    EXPECT_EQ (rig.link->getProgramBank (0).getData(), bankA);
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::comboStored), 1);
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferFinished), 1);
    EXPECT_EQ (rig.tetra->countRequests (0x21), 128);
    EXPECT_EQ (rig.tetra->getRepliesSent(), 128);
}

TEST (SysexEndToEnd, LostRepliesAreAskedForAgainAfterATimeOut)
{
    // The reply to (0, 127) comes twice and the reply to the first request for bank
    // B is lost: the copy moves nothing, and (1, 0) is asked again once.
    {
        SimulatedTetraRig rig;
        rig.setWire (31250.0 * 20.0, 300.0);
        rig.tetra->addFault (0x05, 0, 127, SimulatedTetra::Fault::repeat);
        rig.tetra->addFault (0x05, 1, 0, SimulatedTetra::Fault::drop);

        ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveAllProgramBanks, 0));
        ASSERT_TRUE (rig.finishReceive());
        EXPECT_EQ (rig.tetra->countRequests (0x05, 1, 0), 2);
        EXPECT_EQ (rig.tetra->countRequests (0x05, 0, 127), 1);
        EXPECT_EQ (rig.tetra->countRequests (0x05), 513);
        EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferProgress), 512);
        EXPECT_TRUE (programBanksHold (*rig.link, *rig.tetra));
    }

    // Replies lost at the bank changes, one lost twice, and one that arrives late,
    // after the request was made again: each slot is still taken once.
    {
        SimulatedTetraRig rig (3);
        rig.setWire (31250.0 * 20.0, 300.0);
        rig.tetra->addFault (0x05, 1, 0, SimulatedTetra::Fault::drop);
        rig.tetra->addFault (0x05, 2, 127, SimulatedTetra::Fault::drop, 2);
        rig.tetra->addFault (0x05, 3, 0, SimulatedTetra::Fault::delay, 1, 450);

        ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveAllProgramBanks, 0));
        ASSERT_TRUE (rig.finishReceive());
        EXPECT_EQ (rig.tetra->countRequests (0x05, 1, 0), 2);
        EXPECT_EQ (rig.tetra->countRequests (0x05, 2, 127), 3);
        EXPECT_EQ (rig.tetra->countRequests (0x05, 3, 0), 2);
        EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferProgress), 512);
        EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferFinished), 1);
        EXPECT_TRUE (programBanksHold (*rig.link, *rig.tetra));
    }
}

TEST (SysexEndToEnd, AReplyThatNeverComesEndsTheReceiveWithNoReply)
{
    SimulatedTetraRig rig;
    rig.setWire (31250.0 * 20.0, 100.0);
    rig.tetra->addFault (0x21, -1, 5, SimulatedTetra::Fault::drop, 100);
    const auto current = rig.link->getVirBank().getCurrent();

    ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveComboBank, 0));
    ASSERT_TRUE (rig.waitForEvent (MidiCntrEventKind::transferFinished));
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());

    // Asked four times in all, then the end says where it stopped.
    EXPECT_EQ (rig.tetra->countRequests (0x21, -1, 5), rig.link->getTransfer().getTiming().maxRequests);
    EXPECT_EQ (rig.tetra->countRequests (0x21), 5 + 4);
    EXPECT_FALSE (rig.link->getTransfer().isRunning());

    const auto end = std::find_if (rig.events.begin(), rig.events.end(), [] (MidiCntrEvent e) { return e.kind() == (int) MidiCntrEventKind::transferFinished; });
    EXPECT_EQ (end->a(), (int) MidiCntrState::TransferEnd::noReply);
    EXPECT_EQ (end->c(), 5);
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::comboStored), 0);
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferProgress), 5);
    EXPECT_EQ (rig.link->getVirBank().getCurrent(), current);
    rig.endTransfer();
}

TEST (SysexEndToEnd, ClearingTheTransferFlagsStopsTheLoopAtWireSpeed)
{
    SimulatedTetraRig rig;
    rig.tetra->setWireSpeed (true);
    const auto bankB = rig.link->getProgramBank (1).getData();
    const auto current = rig.link->getVirBank().getCurrent();

    ASSERT_TRUE (rig.startReceive (MidiCntrState::receiveAllProgramBanks, 0));

    // Wait for a few programs, then cancel as the progress box does.
    for (int i = 0; i < 20000 && rig.countEvents (MidiCntrEventKind::transferProgress) < 6; ++i)
    {
        juce::Thread::sleep (1);
        rig.collectEvents();
    }

    ASSERT_GE (rig.countEvents (MidiCntrEventKind::transferProgress), 6);
    rig.endTransfer();
    const auto askedAtCancel = (int) rig.tetra->getRequests().size();

    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    const auto asked = (int) rig.tetra->getRequests().size();
    // At most the one request already on its way when the transfer ended.
    EXPECT_LE (asked, askedAtCancel + 1);
    EXPECT_LT (asked, 20);

    rig.collectEvents();
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::transferFinished), 0);
    EXPECT_EQ (rig.link->getProgramBank (1).getData(), bankB);
    EXPECT_EQ (rig.link->getVirBank().getCurrent(), current);
}

TEST (SysexEndToEnd, EditBufferRequestsLandInTheCurrentHostProgram)
{
    SimulatedTetraRig rig;
    rig.link->setHostProgramIndex (5);
    const auto slot5 = rig.link->getVirBank().getProgram (5);
    const auto bankC = rig.link->getProgramBank (2).getData();

    rig.link->sendRequest (MidiCntrState::programEditRequest);
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    EXPECT_EQ (rig.link->getVirBank().getCurrentAsProgram(), simProgramBlock (rig.tetra->getEditProgram()));

    // The synthesizer in combo mode, on combo 3.
    rig.link->sendRequest (MidiCntrState::comboModeRequest);
    rig.link->sendBankProgram (1, 0, 3, true);
    rig.link->sendRequest (MidiCntrState::comboEditRequest);
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());

    const auto combo = rig.tetra->getCombo (3);
    const auto current = rig.link->getVirBank().getCurrentAsCombo();

    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (current.getData()) + k * 256, combo.data() + k * 256, 200)) << k;

    // Only the current program: the host bank's slot and the banks stay.
    EXPECT_EQ (rig.link->getVirBank().getProgram (5), slot5);
    EXPECT_EQ (rig.link->getProgramBank (2).getData(), bankC);

    rig.collectEvents();
    EXPECT_EQ (rig.countEvents (MidiCntrEventKind::dataChanged), 2);
}

TEST (SysexEndToEnd, TheSynthesizersOwnMessagesReachTheEditor)
{
    SimulatedTetraRig rig;

    rig.link->requestGlobals();
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    EXPECT_TRUE (rig.link->isOnline());

    rig.tetra->selectModeOnPanel (SimulatedTetra::comboModeOp);
    const auto program = rig.tetra->getProgram (2, 9);
    rig.tetra->sendFromPanel (SimulatedTetra::programDump (2, 9, program));
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());

    rig.collectEvents();
    const auto kinds = [&]
    {
        std::vector<int> k;

        for (auto e : rig.events)
            k.push_back (e.kind());

        return k;
    }();

    EXPECT_EQ (kinds, (std::vector<int> { 35, 34, 48, 39, 33 }));
    EXPECT_EQ (rig.events[2].c(), numberOf (SynthMode::combo));
    EXPECT_EQ (rig.link->getProgramBank (2).getProgramBlock (9), simProgramBlock (program));
    EXPECT_EQ (rig.link->getBankOfPart (0), 2);
    EXPECT_EQ (rig.link->getProgramOfPart (0), 9);
}

// Under the sanitizers this is the run that matters: the loop stores into the banks
// on the input thread while a host thread switches host programs and a message
// thread drains events and reads the banks.
TEST (SysexEndToEnd, AReceiveRunsWhileTheHostChangesPrograms)
{
    SimulatedTetraRig rig;
    std::atomic<bool> done { false };

    std::thread host ([&]
    {
        for (int i = 0; ! done.load(); ++i)
        {
            rig.link->setHostProgramIndex (i % 128);
            rig.link->loadHostProgram();
            rig.link->getVirBank().commitCurrent ((i + 1) % 128);
        }
    });

    std::thread reader ([&]
    {
        for (int i = 0; ! done.load(); ++i)
            (void) rig.link->getProgramBank (i % 4).getName (i % 128);
    });

    // The host's flood of data-changed events overruns the event queue, which drops
    // the oldest: the end is read from the link, not waited for as an event.
    const auto started = rig.startReceive (MidiCntrState::receiveAllProgramBanks, 0);
    const auto deadline = juce::Time::getMillisecondCounter() + 60000;

    while (started && rig.link->getTransfer().isRunning() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (5);

    const auto outcome = rig.link->getTransfer().getOutcome();
    rig.endTransfer();
    const auto quiet = rig.tetra->waitUntilQuiet();
    done = true;
    host.join();
    reader.join();

    ASSERT_TRUE (started && quiet);
    ASSERT_TRUE (outcome.ended);
    EXPECT_EQ (outcome.how, MidiCntrState::TransferEnd::finished);
    EXPECT_TRUE (programBanksHold (*rig.link, *rig.tetra));
}

TEST (SysexEndToEnd, EventsAndRequestsLeaveWithTheModelLockFree)
{
    SimulatedTetraRig rig;
    ModelLockProbe probe (rig.link->getModelLock());
    rig.link->addListener (&probe);
    rig.tetra->setObserver ([&probe] (const juce::MidiMessage&) { probe.check(); });

    rig.startReceive (MidiCntrState::receiveProgramBank, 2);
    const auto finished = rig.finishReceive();

    rig.link->sendRequest (MidiCntrState::programEditRequest);
    rig.link->sendRequest (MidiCntrState::comboEditRequest);
    EXPECT_TRUE (rig.tetra->waitUntilQuiet());

    rig.tetra->setObserver ({});
    rig.link->removeListener (&probe);

    ASSERT_TRUE (finished);
    // Every progress event and request of the receive, its two end events, and the
    // two edit buffer requests with their answers.
    EXPECT_GE (probe.checks.load(), 128 + 128 + 2 + 4);
    EXPECT_EQ (probe.held.load(), 0);
}
