/*
 * Feeds system exclusive messages built by the simulated Tetra's encoder straight into the link's
 * protocol handler and checks three results after each one: the sysex bytes captured by the fake
 * output, the events drained from the link, and the stored model captured as a ModelSnapshot.
 * Requests, single and edit-buffer dumps, mode reports, globals, bank receives, malformed input,
 * storing into banks and loading host programs are each covered by their own test. Tests that run
 * a bank receive start it through the fixture's startTransfer, which clears what the start sent
 * and posted, so only the replies' effects remain.
 */
#include "support/FakeSynthLink.h"
#include "support/SimulatedTetraRig.h"

#include <gtest/gtest.h>

// The system exclusive protocol message by message: requests, the dispatch of what
// the synthesizer sends, and the decisions of the bank receive loop. The messages
// are built by the simulated Tetra's own encoder; nothing answers the requests, so
// each test sees exactly what one message makes the synth link do.

namespace
{
    using Bytes = std::vector<uint8_t>;

    // Value-initialised, so bytes past programDumpedBytes stay zero; the rest follow i * 31 + seed
    // modulo 256, e.g. seed 3 gives byte 9 = 282 - 256 = 26, so different seeds give different
    // programs.
    SimulatedTetra::Program someProgram (uint8_t seed)
    {
        SimulatedTetra::Program p {};

        for (size_t i = 0; i < SimulatedTetra::programDumpedBytes; ++i)
            p[i] = (uint8_t) (i * 31 + seed);

        return p;
    }

    // Unlike someProgram, fills every byte of the combo with i * 17 + seed modulo 256; e.g. seed 5
    // gives byte 15 = 260 - 256 = 4.
    SimulatedTetra::Combo someCombo (uint8_t seed)
    {
        SimulatedTetra::Combo c {};

        for (size_t i = 0; i < c.size(); ++i)
            c[i] = (uint8_t) (i * 17 + seed);

        return c;
    }

    // Everything the protocol may change.
    struct ModelSnapshot
    {
        // One entry per program bank followed by the combo bank as the last entry, so
        // numProgramBanks + 1 blocks in all.
        std::vector<juce::MemoryBlock> banks;
        juce::MemoryBlock current;
        int bank = 0, program = 0, combo = 0;
        bool online = false;

        explicit ModelSnapshot (MidiCntrState& link)
        {
            for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
                banks.push_back (link.getProgramBank (b).getData());

            banks.push_back (link.getComboBank().getData());
            current = link.getVirBank().getCurrent();
            // Only the current part's bank and program are captured, so a change to another part's
            // selection would not make two snapshots differ.
            bank = link.getBankOfPart (link.getCurrentPart());
            program = link.getProgramOfPart (link.getCurrentPart());
            combo = link.getCurrentCombo();
            online = link.isOnline();
        }

        bool operator== (const ModelSnapshot& o) const
        {
            return banks == o.banks && current == o.current && bank == o.bank && program == o.program
                   && combo == o.combo && online == o.online;
        }
    };

    class SysexProtocol : public ::testing::Test
    {
    protected:
        FakeSynthLink f;
        // Declared after f because members are initialised in declaration order, so f, and with it
        // f.link, must exist before this reference is bound.
        SysexCapturingLink& link = *f.link;

        // Straight into the protocol, past the capturing override.
        void handle (const Bytes& message)   { link.MidiCntrState::handleSysex (toBlock (message)); }

        // Draining empties the link's queue, so each call returns only what was posted since the
        // previous call; calling it and ignoring the result is how tests discard events.
        std::vector<MidiCntrEvent> events()
        {
            std::vector<MidiCntrEvent> e;
            link.drainEvents (e);
            return e;
        }

        std::vector<Bytes> sentSysex()
        {
            std::vector<Bytes> result;

            for (const auto& m : f.out->getSent())
                if (m.isSysEx())
                    result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());

            return result;
        }

        void SetUp() override
        {
            // Nothing answers here: no request is ever asked again during a test.
            auto timing = link.getTransfer().getTiming();
            // Six hundred thousand milliseconds is ten minutes, far longer than any test runs, so
            // a request left unanswered is never sent again and the sent list shows only what the
            // message under test caused.
            timing.minReplyTimeoutMs = 600000.0;
            link.setTransferTiming (timing);
        }

        // Starts a transfer as the editor does and forgets what that sent and posted.
        void startTransfer (int command, int bank)
        {
            ASSERT_EQ (link.startTransfer (command, bank), MidiCntrState::TransferStart::started);
            f.clearSent();
            // Called only to empty the event queue; the returned events are dropped.
            events();
        }

        // The seed bank * 128 + slot is narrowed to uint8_t, e.g. bank 2 slot 1 gives 257, i.e. 1,
        // the same as bank 0 slot 1; checks rebuild the expected program with the same formula, so
        // they match.
        void replyProgram (int bank, int slot)  { handle (SimulatedTetra::programDump (bank, slot, someProgram ((uint8_t) (bank * 128 + slot)))); }
        void replyCombo (int slot)              { handle (SimulatedTetra::comboDump (slot, someCombo ((uint8_t) slot))); }
    };

    // The parameter order differs from make: word (kind, 2, 1) builds make (kind, 0, 2, 1), so b
    // and c come first because most events carry a bank and a slot.
    uint64_t word (MidiCntrEventKind kind, int b = 0, int c = 0, int a = 0)  { return MidiCntrEvent::make (kind, a, b, c).word; }

    Bytes programRequest (int bank, int slot)  { return { 0xf0, 1, 0x26, 0x05, (uint8_t) bank, (uint8_t) slot, 0xf7 }; }
    Bytes comboRequest (int slot)              { return { 0xf0, 1, 0x26, 0x21, (uint8_t) slot, 0xf7 }; }

    // Events are compared through their packed word, so one vector comparison checks kind and all
    // arguments together and gtest can print a difference.
    std::vector<uint64_t> words (const std::vector<MidiCntrEvent>& events)
    {
        std::vector<uint64_t> w;

        for (auto e : events)
            w.push_back (e.word);

        return w;
    }
}

TEST_F (SysexProtocol, RequestsHaveTheirExactBytesAndAreRememberedOnlyWhenSent)
{
    // Opcodes 0x06, 0x0e, 0x30, 0x31 and 0x38 carry no bank or program byte, yet the bank and
    // program passed are still expected back as the last request.
    const struct { int op, bank, program; Bytes bytes; } cases[] = {
        { 0x05, 1, 127, { 0xf0, 1, 0x26, 0x05, 1, 0x7f, 0xf7 } },
        { 0x06, 0, 0,   { 0xf0, 1, 0x26, 0x06, 0xf7 } },
        { 0x0e, 0, 0,   { 0xf0, 1, 0x26, 0x0e, 0xf7 } },
        { 0x21, 0, 9,   { 0xf0, 1, 0x26, 0x21, 9, 0xf7 } },
        { 0x30, 0, 0,   { 0xf0, 1, 0x26, 0x30, 0xf7 } },
        { 0x31, 0, 0,   { 0xf0, 1, 0x26, 0x31, 0xf7 } },
        { 0x38, 0, 0,   { 0xf0, 1, 0x26, 0x38, 0xf7 } },
    };

    for (const auto& c : cases)
    {
        f.clearSent();
        link.sendRequest (c.op, c.bank, c.program);
        EXPECT_EQ (sentSysex(), std::vector<Bytes> { c.bytes }) << c.op;
        EXPECT_EQ (link.getLastRequestBank(), c.bank);
        EXPECT_EQ (link.getLastRequestProgram(), c.program);
    }

    EXPECT_EQ (MidiCntrState::makeSysexHeader(), toBlock ({ 0xf0, 0x01, 0x26 }));

    // An operation that is not a request sends nothing.
    f.clearSent();
    // Only the sent list is checked here; the last request is checked after the output is closed.
    link.sendRequest (0x02, 3, 3);
    EXPECT_TRUE (f.out->getSent().empty());

    // With the output closed nothing leaves and the last request stays.
    link.sendRequest (0x05, 2, 5);
    link.selectOutputPort (0);
    f.clearSent();
    // Not sent, so the last request stays bank 2 program 5 from the send before the port closed.
    link.sendRequest (0x05, 3, 9);
    EXPECT_TRUE (f.out->getSent().empty());
    EXPECT_EQ (link.getLastRequestBank(), 2);
    EXPECT_EQ (link.getLastRequestProgram(), 5);
}

TEST_F (SysexProtocol, PseudoRequest100SendsTheMultiFlagAsNrpn407)
{
    for (const bool multi : { false, true })
    {
        f.clearSent();
        link.setMulti (multi);
        link.sendRequest (MidiCntrState::multiModeNrpn, 0, 0);

        // Four controllers on channel 1: 99 = 3 and 98 = 23 select NRPN 3 * 128 + 23 = 407, then 6
        // = 0 and 38 carries the flag, 1 for multi and 0 otherwise.
        const std::vector<std::array<int, 3>> expected { { 1, 99, 3 }, { 1, 98, 23 }, { 1, 6, 0 }, { 1, 38, multi ? 1 : 0 } };
        EXPECT_EQ (f.sentControllers(), expected);
        EXPECT_TRUE (sentSysex().empty());
    }
}

TEST_F (SysexProtocol, AReceiveAsksOnceAndMovesOnOnlyForTheAnswerToItsLastRequest)
{
    f.clearSent();
    ASSERT_EQ (link.startTransfer (MidiCntrState::receiveProgramBank, 2), MidiCntrState::TransferStart::started);
    EXPECT_EQ (sentSysex(), std::vector<Bytes> { programRequest (2, 0) });
    EXPECT_TRUE (link.getTransfer().isActive() && link.getTransfer().isBankReceive());
    // While this receive runs the transfer reports command 0, which is what the checks here depend
    // on.
    EXPECT_EQ (link.getTransfer().getCommand(), 0);
    events();

    struct Step { const char* what; int bank, slot; std::vector<Bytes> sent; std::vector<uint64_t> posted; };
    // Only the reply matching the last request, bank 2 slot 0 and then 2 slot 1, sends the next
    // request and posts progress; a repeat, an unasked slot and a dump from another bank are
    // stored silently.
    const Step steps[] = {
        { "the answer",            2, 0, { programRequest (2, 1) }, { word (MidiCntrEventKind::transferProgress, 2, 0) } },
        { "a second copy of it",   2, 0, {}, {} },
        { "a slot not asked for",  2, 7, {}, {} },
        { "another bank",          1, 1, {}, {} },
        { "the next answer",       2, 1, { programRequest (2, 2) }, { word (MidiCntrEventKind::transferProgress, 2, 1) } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        f.clearSent();
        replyProgram (step.bank, step.slot);

        // Every numbered dump of a receive is kept in its slot; only the answer moves on.
        EXPECT_EQ (link.getProgramBank (step.bank).getProgramBlock (step.slot),
                   simProgramBlock (someProgram ((uint8_t) (step.bank * 128 + step.slot))));
        EXPECT_EQ (sentSysex(), step.sent);
        EXPECT_EQ (words (events()), step.posted);
    }
}

TEST_F (SysexProtocol, AReceiveGoesThroughItsBanksSlotBySlotAndEndsOnce)
{
    const auto stored = word (MidiCntrEventKind::programStored);
    const auto comboStored = word (MidiCntrEventKind::comboStored);

    // For the all-banks command the start bank is given as 3, yet the expected order is banks 0 to
    // 3; the combo bank is marked as -1, and jmax (0, b) turns that into bank 0 in the event
    // words.
    const struct { const char* what; int command, bank; std::vector<int> banks; } cases[] = {
        { "one bank",        MidiCntrState::receiveProgramBank,     2, { 2 } },
        { "all four banks",  MidiCntrState::receiveAllProgramBanks, 3, { 0, 1, 2, 3 } },
        { "the combo bank",  MidiCntrState::receiveComboBank,       0, { -1 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        f.clearSent();
        ASSERT_EQ (link.startTransfer (c.command, c.bank), MidiCntrState::TransferStart::started);
        events();

        std::vector<Bytes> expectedSent;
        std::vector<uint64_t> expectedPosted;
        // The first request comes from startTransfer itself, since the sent list was cleared just
        // before it.
        expectedSent.push_back (c.banks.front() < 0 ? comboRequest (0) : programRequest (c.banks.front(), 0));

        for (auto b : c.banks)
        {
            for (int slot = 0; slot < 128; ++slot)
            {
                if (b < 0)
                    replyCombo (slot);
                else
                    replyProgram (b, slot);

                expectedPosted.push_back (word (MidiCntrEventKind::transferProgress, juce::jmax (0, b), slot));

                // After slot 127 a program bank that is not the last asks for slot 0 of the next
                // bank; for all four banks that adds up to 1 + 4 * 127 + 3 = 512 requests.
                if (slot < 127)
                    expectedSent.push_back (b < 0 ? comboRequest (slot + 1) : programRequest (b, slot + 1));
                else if (b >= 0 && b != c.banks.back())
                    expectedSent.push_back (programRequest (b + 1, 0));
            }
        }

        const auto lastBank = juce::jmax (0, c.banks.back());
        // After the 128th progress event of the last bank, exactly two more events follow: stored
        // for the kind of bank received, then transferFinished with the last bank and slot 127.
        expectedPosted.push_back (c.banks.front() < 0 ? comboStored : stored);
        expectedPosted.push_back (word (MidiCntrEventKind::transferFinished, lastBank, 127));

        EXPECT_EQ (sentSysex(), expectedSent);
        EXPECT_EQ (words (events()), expectedPosted);
        EXPECT_FALSE (link.getTransfer().isRunning());

        // A copy of the last reply after the end: kept, nothing more asked or told.
        f.clearSent();
        // In the combo case this is a program dump for bank 0 slot 127, not a combo dump.
        replyProgram (lastBank, 127);
        EXPECT_TRUE (sentSysex().empty());
        EXPECT_TRUE (events().empty());
        // The transfer is already not running after its last reply, and endTransfer is still
        // called before the next case starts one.
        link.endTransfer();
    }
}

TEST_F (SysexProtocol, ATransferStartsOnlyWithTheOutputOpenAndOneAtATime)
{
    f.clearSent();
    // Bank 4 is past the program banks, -1 is no bank and 55 is no command; all three are refused
    // the same way before anything is sent.
    EXPECT_EQ (link.startTransfer (MidiCntrState::receiveProgramBank, 4), MidiCntrState::TransferStart::unknownCommand);
    EXPECT_EQ (link.startTransfer (MidiCntrState::transmitProgramBank, -1), MidiCntrState::TransferStart::unknownCommand);
    EXPECT_EQ (link.startTransfer (55, 0), MidiCntrState::TransferStart::unknownCommand);

    ASSERT_EQ (link.startTransfer (MidiCntrState::receiveComboBank, 0), MidiCntrState::TransferStart::started);
    EXPECT_EQ (link.startTransfer (MidiCntrState::receiveProgramBank, 0), MidiCntrState::TransferStart::busy);
    EXPECT_EQ (sentSysex(), std::vector<Bytes> { comboRequest (0) });
    link.endTransfer();
    EXPECT_FALSE (link.getTransfer().isActive() || link.getTransfer().isBankReceive());
    // After endTransfer the command reads -1, not the 0 seen while the receive ran.
    EXPECT_EQ (link.getTransfer().getCommand(), -1);

    // With the output closed nothing could leave: refused at once, nothing set.
    link.selectOutputPort (0);
    f.clearSent();

    // For each command in this list a closed output is reported as outputClosed and the transfer
    // stays neither active nor running.
    for (int command : { 0, 7, 10, 100, 107, 109 })
    {
        EXPECT_EQ (link.startTransfer (command, 0), MidiCntrState::TransferStart::outputClosed) << command;
        EXPECT_FALSE (link.getTransfer().isActive()) << command;
        EXPECT_FALSE (link.getTransfer().isRunning()) << command;
    }

    EXPECT_TRUE (f.out->getSent().empty());
    EXPECT_TRUE (events().empty());
}

TEST_F (SysexProtocol, SingleDumpsGoIntoTheirSlotAndTheCurrentProgram)
{
    link.setCurrentPart (2);
    const auto program = someProgram (3);
    handle (SimulatedTetra::programDump (3, 77, program));

    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (77), simProgramBlock (program));
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), simProgramBlock (program));
    // The current part, 2, now points at the dump's bank and slot, which the snapshot of part
    // selection in other tests relies on.
    EXPECT_EQ (link.getBankOfPart (2), 3);
    EXPECT_EQ (link.getProgramOfPart (2), 77);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::programStored), word (MidiCntrEventKind::dataChanged) }));

    const auto combo = someCombo (4);
    handle (SimulatedTetra::comboDump (12, combo));
    EXPECT_EQ (link.getComboBank().getComboBlock (12), simComboBlock (combo));
    EXPECT_EQ (link.getCurrentCombo(), 12);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::comboStored), word (MidiCntrEventKind::dataChanged) }));

    const auto current = link.getVirBank().getCurrentAsCombo();

    // The current combo is checked as four 256-byte strides whose first 200 bytes equal the
    // dump's, e.g. k = 3 compares bytes 768 to 967.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (current.getData()) + k * 256, combo.data() + k * 256, 200)) << k;

    EXPECT_TRUE (sentSysex().empty());
}

TEST_F (SysexProtocol, EditBufferDumpsGoOnlyToTheCurrentProgramEvenDuringAReceive)
{
    startTransfer (MidiCntrState::receiveAllProgramBanks, 0);
    const ModelSnapshot before (link);

    const auto program = someProgram (8);
    handle (SimulatedTetra::programEditDump (program));
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), simProgramBlock (program));

    const auto combo = someCombo (8);
    handle (SimulatedTetra::comboEditDump (combo));
    EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (link.getVirBank().getCurrentAsCombo().getData()) + 768,
                               combo.data() + 768, 200));

    ModelSnapshot after (link);
    after.current = before.current;
    EXPECT_TRUE (after == before);
    // Each edit-buffer dump posts only dataChanged; neither one advances the receive, so no
    // progress is posted and no request is sent.
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::dataChanged), word (MidiCntrEventKind::dataChanged) }));
    EXPECT_TRUE (sentSysex().empty());
}

TEST_F (SysexProtocol, ModeReportsAndGlobalDumpsAreAnnounced)
{
    handle ({ 0xf0, 1, 0x26, 0x31, 0xf7 });
    handle ({ 0xf0, 1, 0x26, 0x30, 0xf7 });
    // The reported mode is the opcode itself: 0x31 gives 49 and 0x30 gives 48.
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::modeReported, 0, 49),
                                                          word (MidiCntrEventKind::modeReported, 0, 48) }));

    link.setOnline (true);
    link.requestGlobals();
    EXPECT_FALSE (link.isOnline());
    EXPECT_EQ (sentSysex(), (std::vector<Bytes> { { 0xf0, 1, 0x26, 0x0e, 0xf7 } }));

    handle (SimulatedTetra::globalDump ({}));
    EXPECT_TRUE (link.isOnline());
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::globalsRequested),
                                                          word (MidiCntrEventKind::globalsReceived) }));
}

TEST_F (SysexProtocol, MalformedForeignAndMisplacedMessagesChangeNothing)
{
    auto dump = SimulatedTetra::programDump (1, 5, someProgram (2));
    auto shortDump = dump;
    // Removing byte 10 shortens the dump by one, so its length no longer matches either program
    // length.
    shortDump.erase (shortDump.begin() + 10);
    auto bank4 = dump;
    // Bytes 4 and 5 of a numbered dump are the bank and slot, as in programRequest; bank 4 and
    // slot 0x80 are both outside their ranges.
    bank4[4] = 4;
    auto program128 = dump;
    program128[5] = 0x80;
    auto foreign = dump;
    // Byte 1 is the manufacturer ID in any sysex message and byte 2 is 0x26 in every message built
    // here; changing either makes the message foreign.
    foreign[1] = 0x02;
    auto foreignEdit = SimulatedTetra::programEditDump (someProgram (2));
    foreignEdit[1] = 0x00;
    auto otherDevice = dump;
    otherDevice[2] = 0x25;
    auto combo200 = SimulatedTetra::comboDump (5, someCombo (1));
    combo200[4] = 200;
    auto foreignCombo = SimulatedTetra::comboDump (5, someCombo (1));
    foreignCombo[1] = 0x41;
    auto comboShort = SimulatedTetra::comboDump (5, someCombo (1));
    comboShort.pop_back();
    comboShort.pop_back();

    // The command byte and the length must agree: an edit-buffer command with a
    // numbered dump's length (and the reverse) is neither.
    auto editCommandNumberedLength = dump;
    editCommandNumberedLength[3] = 0x03;
    auto numberedCommandEditLength = SimulatedTetra::programEditDump (someProgram (2));
    numberedCommandEditLength[3] = 0x02;
    auto comboEditCommandNumberedLength = SimulatedTetra::comboDump (5, someCombo (1));
    comboEditCommandNumberedLength[3] = 0x37;
    auto comboCommandEditLength = SimulatedTetra::comboEditDump (someCombo (1));
    comboCommandEditLength[3] = 0x22;

    const std::vector<Bytes> cases {
        {}, { 0xf0 }, { 0xf0, 1 }, { 0xf0, 1, 0x26 }, { 0xf0, 1, 0x26, 0xf7 }, { 0xf0, 1, 0x26, 0x02 },
        { 0xf0, 1, 0x26, 0x22, 0xf7 }, { 0xf0, 1, 0x26, 0x37 }, { 0xf0, 1, 0x26, 0x7f, 0xf7 },
        { 0x90, 1, 0x26, 0x02, 1, 1, 0xf7 }, { 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x01, 0x26, 0, 0, 0, 0x13, 0x25, 0xf7 },
        { 0xf0, 0x7e }, { 0xf0, 0x7e, 0x00, 0x06 },
        shortDump, bank4, program128, foreign, foreignEdit, otherDevice, combo200, foreignCombo, comboShort,
        editCommandNumberedLength, numberedCommandEditLength, comboEditCommandNumberedLength, comboCommandEditLength,
    };

    // During a receive too: nothing is stored and nothing asked.
    for (const bool receiving : { false, true })
    {
        // Started at bank 1, so the receive is waiting for a reply; none of the cases may store
        // anything or make it send a request.
        if (receiving)
            startTransfer (MidiCntrState::receiveAllProgramBanks, 1);

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const ModelSnapshot before (link);
            handle (cases[i]);
            // Equality covers all banks, the current program, the current part's selection, the
            // combo and the online flag.
            EXPECT_TRUE (ModelSnapshot (link) == before) << i;
            EXPECT_TRUE (events().empty()) << i;
            EXPECT_TRUE (sentSysex().empty()) << i;
        }
    }
}

TEST_F (SysexProtocol, DumpsStillOnTheirWayWhenAReceiveEndsStayInTheBank)
{
    startTransfer (MidiCntrState::receiveAllProgramBanks, 0);
    link.endTransfer();
    const auto current = link.getVirBank().getCurrent();

    handle (SimulatedTetra::programDump (3, 127, someProgram (6)));
    handle (SimulatedTetra::comboDump (4, someCombo (6)));

    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (127), simProgramBlock (someProgram (6)));
    EXPECT_EQ (link.getComboBank().getComboBlock (4), simComboBlock (someCombo (6)));
    EXPECT_EQ (link.getVirBank().getCurrent(), current);
    EXPECT_EQ (link.getBankOfPart (0), 0);
    EXPECT_EQ (link.getCurrentCombo(), 0);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::programStored), word (MidiCntrEventKind::comboStored) }));
    EXPECT_TRUE (sentSysex().empty());
}

TEST_F (SysexProtocol, StoringSelectedSoundsAndLoadingHostPrograms)
{
    const auto program = simProgramBlock (someProgram (11));
    const auto combo = simComboBlock (someCombo (11));
    const auto dataChanged = word (MidiCntrEventKind::dataChanged);

    // Into a bank: only real slots of real banks.
    link.storeProgram (true, 3, 127, program);
    link.storeProgram (true, 4, 0, program);
    // Bank 4 and slot 128 are out of range and store nothing; likewise combo slot 128, so only the
    // two valid stores post an event.
    link.storeProgram (true, 0, 128, program);
    link.storeCombo (true, 127, combo);
    link.storeCombo (true, 128, combo);
    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (127), program);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::programStored), word (MidiCntrEventKind::comboStored) }));
    EXPECT_EQ (link.getComboBank().getComboBlock (127), combo);

    // Into the current host program, and one part of it.
    link.storeProgram (false, 0, 0, program);
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), program);
    link.setPartData (3, juce::MemoryBlock (program.getData(), 150));
    link.setPartData (4, program);
    const auto current = link.getVirBank().getCurrent();
    const auto* bytes = static_cast<const uint8_t*> (current.getData());
    EXPECT_EQ (0, std::memcmp (bytes + 600, program.getData(), 150));
    EXPECT_EQ (std::count (bytes + 750, bytes + 800, 0), 50);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { dataChanged, dataChanged }));

    // Once an editor exists, a selected block replaces the current host program;
    // blocks of other lengths are ignored.
    link.setEditorCreated();
    // A 401-byte block matches no accepted length, so it changes nothing and posts nothing.
    link.applyDataBlock (juce::MemoryBlock (401));
    EXPECT_TRUE (events().empty());
    link.applyDataBlock (combo);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { dataChanged }));
    EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (link.getVirBank().getCurrentAsCombo().getData()) + 256,
                               static_cast<const uint8_t*> (combo.getData()) + 256, 200));

    // Loading a host program copies its slot; the editor hears of it in program and
    // combo mode only.
    link.getVirBank().setProgram (9, program.getData(), program.getSize());
    link.setHostProgramIndex (9);

    for (const int mode : { numberOf (SynthMode::program), numberOf (SynthMode::combo), 0 })
    {
        link.setMode (SynthMode (mode));
        link.getVirBank().setCurrentByte (0, 1);
        link.loadHostProgram();
        EXPECT_EQ (link.getVirBank().getCurrent(), link.getVirBank().getProgram (9));
        // Only modes 0 and nonzero are told apart here: every mode copies the slot, but only
        // program and combo mode post an event.
        EXPECT_EQ (events().size(), mode != 0 ? 1u : 0u) << mode;
    }

    EXPECT_TRUE (sentSysex().empty());
}

TEST (SysexDescribeDevice, NamesTheTetraFromItsIdentityReply)
{
    const auto reply = [] (uint8_t family, size_t size)
    {
        // resize truncates the reply, or pads it with zeros if the size is greater.
        Bytes b { 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x01, family, 0x01, 0x00, 0x00, 0x13, 0x25, 0xf7 };
        b.resize (size);
        return toBlock (b);
    };

    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 13)), " DSI - Tetra Desktop- Main: 1.3 Voice: 2.5");
    // Twelve bytes drop the closing F7 and the device is still named; eleven also drop the byte at
    // index 11 and the device is unknown.
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 12)), " DSI - Tetra Desktop- Main: 1.3 Voice: 2.5");
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x25, 13)), "Connected - Device Unknown");
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 11)), "Connected - Device Unknown");
    EXPECT_EQ (MidiCntrState::describeDevice ({}), "Connected - Device Unknown");
}
