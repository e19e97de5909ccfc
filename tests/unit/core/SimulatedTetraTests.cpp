#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/model/DsiPacking.h"
#include "support/FakeSynthLink.h"
#include "support/SimulatedTetra.h"

#include <gtest/gtest.h>

// The simulated Tetra itself: the later tests of the synth link trust it to answer
// as the synthesizer does.

namespace
{
    struct SimulatedTetraTest : public ::testing::Test
    {
        FakeSynthLink synth;
        SimulatedTetra tetra { synth.out, synth.in, 7 };

        void send (std::vector<uint8_t> bytes)
        {
            synth.link->getPorts()->sendSysex (bytes.data(), bytes.size());
        }

        std::vector<std::vector<uint8_t>> replies()
        {
            EXPECT_TRUE (tetra.waitUntilQuiet());
            std::vector<std::vector<uint8_t>> result;

            for (const auto& m : synth.link->getCaptured())
            {
                const auto* b = static_cast<const uint8_t*> (m.getData());
                result.emplace_back (b, b + m.getSize());
            }

            return result;
        }
    };
}

TEST_F (SimulatedTetraTest, AnswersEveryRequestInTheSynthesizersLayout)
{
    const auto globals = tetra.getGlobals();

    const struct { std::vector<uint8_t> request, reply; size_t length; } cases[] = {
        { { 0xf0, 1, 0x26, 0x05, 2, 0x7f, 0xf7 }, SimulatedTetra::programDump (2, 127, tetra.getProgram (2, 127)), 446 },
        { { 0xf0, 1, 0x26, 0x06, 0xf7 },          SimulatedTetra::programEditDump (tetra.getEditProgram()), 444 },
        { { 0xf0, 1, 0x26, 0x0e, 0xf7 },          SimulatedTetra::globalDump (globals), 4 + 2 * SimulatedTetra::numGlobals + 1 },
        { { 0xf0, 1, 0x26, 0x21, 9, 0xf7 },       SimulatedTetra::comboDump (9, tetra.getCombo (9)), 1177 },
        { { 0xf0, 1, 0x26, 0x38, 0xf7 },          SimulatedTetra::comboEditDump (tetra.getEditCombo()), 1176 },
    };

    for (const auto& c : cases)
    {
        synth.link.reset();
        synth.link = std::make_unique<SysexCapturingLink>();
        send (c.request);
        const auto got = replies();

        ASSERT_EQ (got.size(), 1u);
        EXPECT_EQ (got[0].size(), c.length);
        EXPECT_EQ (got[0], c.reply);
    }

    // The global dump carries each value as its low nibble, then its high nibble.
    const auto globalReply = SimulatedTetra::globalDump (globals);
    EXPECT_EQ (globalReply[4], globals[0] & 15);
    EXPECT_EQ (globalReply[5], globals[0] >> 4);
}

TEST_F (SimulatedTetraTest, ItsDumpsDecodeWithThePluginsHoldersToItsMemory)
{
    send ({ 0xf0, 1, 0x26, 0x05, 3, 64, 0xf7 });
    send ({ 0xf0, 1, 0x26, 0x21, 127, 0xf7 });
    const auto got = replies();
    ASSERT_EQ (got.size(), 2u);

    // Every byte of the record is random, so each group's top bits are exercised.
    DSI_Program program;
    ASSERT_TRUE (program.setFromBytes (got[0].data(), got[0].size()));
    auto expected = tetra.getProgram (3, 64);
    std::fill (expected.begin() + 384, expected.end(), (uint8_t) 0);
    EXPECT_EQ (0, std::memcmp (program.getRecord().data(), expected.data(), expected.size()));
    EXPECT_EQ (program.getName(), juce::String ("Sim D:065").paddedRight (' ', 16));

    DSI_Combo combo;
    ASSERT_TRUE (combo.setFromBytes (got[1].data(), got[1].size()));
    EXPECT_EQ (0, std::memcmp (combo.getRecord().data(), tetra.getCombo (127).data(), 1024));

    // Every byte of a dump is a 7-bit data byte between F0 and F7.
    for (const auto& dump : got)
        for (size_t i = 1; i + 1 < dump.size(); ++i)
            ASSERT_LT (dump[i], 0x80) << i;
}

TEST_F (SimulatedTetraTest, DropsRepeatsAndDelaysRepliesWhenTold)
{
    tetra.addFault (0x05, 0, 1, SimulatedTetra::Fault::drop);
    tetra.addFault (0x05, 0, 2, SimulatedTetra::Fault::repeat);
    tetra.addFault (0x05, 0, 3, SimulatedTetra::Fault::delay, 1, 300);

    for (int p = 1; p <= 4; ++p)
        send ({ 0xf0, 1, 0x26, 0x05, 0, (uint8_t) p, 0xf7 });

    // Asked again, program 1 is answered: a fault rule applies as often as it was told.
    send ({ 0xf0, 1, 0x26, 0x05, 0, 1, 0xf7 });

    const auto got = replies();
    std::vector<int> programs;

    for (const auto& m : got)
        programs.push_back (m[5]);

    EXPECT_EQ (programs, (std::vector<int> { 2, 2, 4, 1, 3 }));
    EXPECT_EQ (tetra.countRequests (0x05, 0, 1), 2);
}

TEST_F (SimulatedTetraTest, AtWireSpeedAReplyTakesItsTimeAndMayArriveInPieces)
{
    tetra.setWireSpeed (true);
    tetra.setSliceSize (100);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    send ({ 0xf0, 1, 0x26, 0x21, 5, 0xf7 });
    send ({ 0xf0, 1, 0x26, 0x21, 6, 0xf7 });
    const auto got = replies();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    ASSERT_EQ (got.size(), 2u);
    EXPECT_EQ (got[0], SimulatedTetra::comboDump (5, tetra.getCombo (5)));
    EXPECT_EQ (got[1], SimulatedTetra::comboDump (6, tetra.getCombo (6)));
    // Two combo dumps, one after the other on the wire.
    EXPECT_GE (elapsed, 2 * SimulatedTetra::wireMs (1177) - 1.0);
}

TEST_F (SimulatedTetraTest, TakesModesNrpnsProgramChangesAndDumps)
{
    auto* ports = synth.link->getPorts();

    // A mode message switches quietly; the panel reports its mode.
    send ({ 0xf0, 1, 0x26, 0x31, 0xf7 });
    EXPECT_TRUE (tetra.waitUntilQuiet());
    EXPECT_EQ (tetra.getMode(), SimulatedTetra::comboModeOp);
    EXPECT_TRUE (synth.link->getCaptured().empty());

    tetra.selectModeOnPanel (SimulatedTetra::programModeOp);
    auto got = replies();
    ASSERT_EQ (got.size(), 1u);
    EXPECT_EQ (got[0], (std::vector<uint8_t> { 0xf0, 1, 0x26, 0x30, 0xf7 }));

    synth.link->sendFullNrpn (407, 1);
    ports->sendController (1, 32, 2);
    ports->sendProgramChange (1, 17);
    EXPECT_TRUE (tetra.waitUntilQuiet());

    EXPECT_TRUE (tetra.isMulti());
    ASSERT_EQ (tetra.getNrpns().size(), 1u);
    EXPECT_EQ (tetra.getNrpns()[0].number, 407);
    ASSERT_EQ (tetra.getProgramChanges().size(), 1u);
    EXPECT_EQ (tetra.getProgramChanges()[0].bank, 2);
    EXPECT_EQ (tetra.getEditProgram(), tetra.getProgram (2, 17));

    // A combo dump sent in slices is stored in its slot.
    auto combo = tetra.getCombo (0);
    combo[1000] = 0xaa;
    const auto dump = SimulatedTetra::comboDump (40, combo);
    send (dump);
    EXPECT_TRUE (tetra.waitUntilQuiet());
    EXPECT_EQ (tetra.getCombo (40), combo);

    // A numbered program dump as the plug-in builds it has the synthesizer's own
    // layout and is stored in its bank and slot; the other slots stay.
    auto program = tetra.getProgram (1, 5);
    program[0] = 0x7f;
    program[200] = 0xc3;
    program[383] = 0x81;
    std::vector<uint8_t> built (DsiProgramDump::length);
    DsiProgramDump::build (ProgramData::fromBytes (program.data(), program.size()), 3, 127, built.data());
    EXPECT_EQ (built, SimulatedTetra::programDump (3, 127, program));

    const auto neighbour = tetra.getProgram (3, 126);
    send (built);
    EXPECT_TRUE (tetra.waitUntilQuiet());
    EXPECT_EQ (tetra.getProgram (3, 127), program);
    EXPECT_EQ (tetra.getProgram (3, 126), neighbour);
}
