/*
 * Feeds system exclusive messages straight into MidiCntrState::handleSysex and checks three things
 * afterwards: the bytes that reached the fake output, the events drained from the link, and the
 * stored banks and current sound. A ModelSnapshot captures every field the protocol may change, so
 * that a test can prove a message left the model alone. startTransfer sets the transfer flags by
 * hand and records a last request, then discards that request's bytes and events, so each case
 * begins from a quiet link that is mid-receive. Events and sent bytes pile up until drained or
 * cleared, so tests clear them between steps.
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

    // Byte i is (i * 31 + seed) truncated to 8 bits; seed 3 gives 3, 34, 65, …, and byte 9 is 282
    // & 0xff = 26. Different seeds give different records, so a dump stored in the wrong slot
    // shows up. Bytes past programDumpedBytes stay zero from the value initialisation.
    SimulatedTetra::Program someProgram (uint8_t seed)
    {
        SimulatedTetra::Program p {};

        for (size_t i = 0; i < SimulatedTetra::programDumpedBytes; ++i)
            p[i] = (uint8_t) (i * 31 + seed);

        return p;
    }

    // The same idea with step 17 over every byte; seed 5 gives 5, 22, 39, …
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
        std::vector<juce::MemoryBlock> banks;
        juce::MemoryBlock current;
        int bank = 0, program = 0, combo = 0;
        bool online = false;

        // bank and program are read for the current part only, so a change to another part's
        // selection is not caught here.
        explicit ModelSnapshot (MidiCntrState& link)
        {
            for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
                banks.push_back (link.getProgramBank (b).getData());

            // The combo bank is appended after the program banks, so banks holds numProgramBanks +
            // 1 blocks.
            banks.push_back (link.getComboBank().getData());
            current = link.getVirBank().getCurrent();
            bank = link.getBankOfPart (link.getCurrentPart());
            program = link.getProgramOfPart (link.getCurrentPart());
            combo = link.getCurrentCombo();
            online = link.isOnline();
        }

        // MemoryBlock equality compares both size and content, so a block that grows or shrinks
        // also counts as a change.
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
        // Bound to *f.link, so it must be declared after f, which is constructed first and owns
        // the link.
        SysexCapturingLink& link = *f.link;

        // Straight into the protocol, past the capturing override.
        void handle (const Bytes& message)   { link.MidiCntrState::handleSysex (toBlock (message)); }

        // Draining empties the link's queue, so each call returns only the events since the
        // previous call.
        std::vector<MidiCntrEvent> events()
        {
            std::vector<MidiCntrEvent> e;
            link.drainEvents (e);
            return e;
        }

        // Controller messages are skipped, so an NRPN sent alongside a request does not show here.
        // Nothing is cleared; f.clearSent() does that.
        std::vector<Bytes> sentSysex()
        {
            std::vector<Bytes> result;

            for (const auto& m : f.out->getSent())
                if (m.isSysEx())
                    result.emplace_back (m.getRawData(), m.getRawData() + m.getRawDataSize());

            return result;
        }

        // The request must be sent after the flags are set: the receive loop compares each
        // incoming dump with the remembered last request. The request's own bytes and any events
        // are then discarded so the case sees only the dump's effect.
        void startTransfer (int command, int lastBank, int lastProgram)
        {
            link.transfer.active = true;
            link.transfer.bankReceive = true;
            link.transfer.command = command;
            link.sendRequest (MidiCntrState::programDumpRequest, lastBank, lastProgram);
            f.clearSent();
            events();
        }
    };

    // The first field is always 0, so the words of receive events compare kind, bank and slot
    // together.
    uint64_t word (MidiCntrEventKind kind, int b = 0, int c = 0)  { return MidiCntrEvent::make (kind, 0, b, c).word; }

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
    // Header f0 01 26, then the operation; 0x05 adds bank and program, 0x21 only the program, the
    // rest nothing. So 0x05 with bank 1 and program 127 becomes f0 01 26 05 01 7f f7. The bank and
    // program are remembered even when they are not sent.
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
    // 0x02 is not among the request operations, so no bytes leave.
    link.sendRequest (0x02, 3, 3);
    EXPECT_TRUE (f.out->getSent().empty());

    // With the output closed nothing leaves and the last request stays.
    link.sendRequest (0x05, 2, 5);
    link.selectOutputPort (0);
    f.clearSent();
    link.sendRequest (0x05, 3, 9);
    EXPECT_TRUE (f.out->getSent().empty());
    // Still 2 and 5 from the request before the output was closed: a request is remembered only
    // once it has left.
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

        // NRPN number 3 * 128 + 23 = 407 on channel 1 through controllers 99 and 98, then data
        // entry 0 on 6 and the flag on 38.
        const std::vector<std::array<int, 3>> expected { { 1, 99, 3 }, { 1, 98, 23 }, { 1, 6, 0 }, { 1, 38, multi ? 1 : 0 } };
        EXPECT_EQ (f.sentControllers(), expected);
        EXPECT_TRUE (sentSysex().empty());
    }
}

TEST_F (SysexProtocol, TheReceiveLoopAsksForTheNextProgramTheNextBankOrEnds)
{
    const auto stored = word (MidiCntrEventKind::programStored);
    const auto finished = word (MidiCntrEventKind::transferFinished);

    // Command 7 goes on into the next bank and ends after bank 3; command 0 ends at the end of its
    // own bank. In "asked again" the dump is 0:127 while the last request was 0:100, so the loop
    // re-sends 0:100 (0x64) instead of moving on.
    const struct { const char* what; int command, lastBank, lastProgram, bank, program; Bytes sent; std::vector<uint64_t> tail; int nextBank; } cases[] = {
        { "next program",         7, 1, 126, 1, 126, { 0xf0, 1, 0x26, 0x05, 1, 0x7f, 0xf7 }, {}, 0 },
        { "next bank",            7, 1, 127, 1, 127, { 0xf0, 1, 0x26, 0x05, 2, 0x00, 0xf7 }, {}, 2 },
        { "end of bank D",        7, 3, 127, 3, 127, {}, { stored, finished }, 0 },
        { "end of a single bank", 0, 2, 127, 2, 127, {}, { stored, finished }, 0 },
        { "asked again",          7, 0, 100, 0, 127, { 0xf0, 1, 0x26, 0x05, 0, 0x64, 0xf7 }, {}, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startTransfer (c.command, c.lastBank, c.lastProgram);
        // Reset so that nextBank reveals a change: only the "next bank" case moves it, to 2.
        link.transfer.bank = 0;
        const auto record = someProgram ((uint8_t) c.program);

        handle (SimulatedTetra::programDump (c.bank, c.program, record));

        // The dump lands in its slot in every case, including the one that does not match the last
        // request.
        EXPECT_EQ (link.getProgramBank (c.bank).getProgramBlock (c.program), simProgramBlock (record));
        EXPECT_EQ (sentSysex(), c.sent.empty() ? std::vector<Bytes> {} : std::vector<Bytes> { c.sent });

        // Every case posts progress for the dump's own slot first; the end cases then add stored
        // and finished.
        auto expected = std::vector<uint64_t> { word (MidiCntrEventKind::transferProgress, c.bank, c.program) };
        expected.insert (expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ (words (events()), expected);
        EXPECT_EQ (link.transfer.bank.load(), c.nextBank);
    }

    // Flags cleared (the transfer ended): the dump is still stored in the bank, and
    // nothing more is asked.
    startTransfer (7, 0, 5);
    // Only active is cleared; bankReceive stays set, and the dump is still stored but nothing is
    // asked or posted.
    link.transfer.active = false;
    handle (SimulatedTetra::programDump (0, 5, someProgram (1)));
    EXPECT_EQ (link.getProgramBank (0).getProgramBlock (5), simProgramBlock (someProgram (1)));
    EXPECT_TRUE (sentSysex().empty());
    EXPECT_TRUE (events().empty());
}

TEST_F (SysexProtocol, TheComboLoopAsksForTheNextComboAndEndsAt127)
{
    startTransfer (10, 0, 0);
    handle (SimulatedTetra::comboDump (5, someCombo (5)));
    EXPECT_EQ (link.getComboBank().getComboBlock (5), simComboBlock (someCombo (5)));
    // Combo 5 asks for combo 6 with the one-byte 0x21 request.
    EXPECT_EQ (sentSysex(), (std::vector<Bytes> { { 0xf0, 1, 0x26, 0x21, 6, 0xf7 } }));
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::transferProgress, 0, 5) }));

    f.clearSent();
    // Slot 127 is the last combo, so no request follows and the receive ends.
    handle (SimulatedTetra::comboDump (127, someCombo (9)));
    EXPECT_TRUE (sentSysex().empty());
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::transferProgress, 0, 127),
                                                          word (MidiCntrEventKind::comboStored),
                                                          word (MidiCntrEventKind::transferFinished) }));
}

TEST_F (SysexProtocol, SingleDumpsGoIntoTheirSlotAndTheCurrentProgram)
{
    link.setCurrentPart (2);
    const auto program = someProgram (3);
    // Outside a receive, a numbered dump also becomes the current program and the current part's
    // bank and program: part 2 takes bank 3, program 77.
    handle (SimulatedTetra::programDump (3, 77, program));

    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (77), simProgramBlock (program));
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), simProgramBlock (program));
    EXPECT_EQ (link.getBankOfPart (2), 3);
    EXPECT_EQ (link.getProgramOfPart (2), 77);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::programStored), word (MidiCntrEventKind::dataChanged) }));

    const auto combo = someCombo (4);
    handle (SimulatedTetra::comboDump (12, combo));
    EXPECT_EQ (link.getComboBank().getComboBlock (12), simComboBlock (combo));
    EXPECT_EQ (link.getCurrentCombo(), 12);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::comboStored), word (MidiCntrEventKind::dataChanged) }));

    const auto current = link.getVirBank().getCurrentAsCombo();

    // The current combo holds four 256-byte sections, each starting with the matching 200 bytes of
    // the combo dump; only those 200 bytes per section are compared.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (current.getData()) + k * 256, combo.data() + k * 256, 200)) << k;

    EXPECT_TRUE (sentSysex().empty());
}

TEST_F (SysexProtocol, EditBufferDumpsGoOnlyToTheCurrentProgramEvenDuringAReceive)
{
    startTransfer (7, 0, 0);
    const ModelSnapshot before (link);

    const auto program = someProgram (8);
    handle (SimulatedTetra::programEditDump (program));
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), simProgramBlock (program));

    const auto combo = someCombo (8);
    handle (SimulatedTetra::comboEditDump (combo));
    // Offset 768 is the fourth 256-byte section, the only one compared here.
    EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (link.getVirBank().getCurrentAsCombo().getData()) + 768,
                               combo.data() + 768, 200));

    ModelSnapshot after (link);
    // The current sound is the one field expected to change, so it is copied from before and
    // everything else must match.
    after.current = before.current;
    EXPECT_TRUE (after == before);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::dataChanged), word (MidiCntrEventKind::dataChanged) }));
    EXPECT_TRUE (sentSysex().empty());
}

TEST_F (SysexProtocol, ModeReportsAndGlobalDumpsAreAnnounced)
{
    handle ({ 0xf0, 1, 0x26, 0x31, 0xf7 });
    handle ({ 0xf0, 1, 0x26, 0x30, 0xf7 });
    // The reported mode is the operation byte itself: 0x31 is 49 and 0x30 is 48.
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::modeReported, 0, 49),
                                                          word (MidiCntrEventKind::modeReported, 0, 48) }));

    link.setOnline (true);
    link.requestGlobals();
    // Asking for globals takes the link offline until the global dump arrives.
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
    // Removing byte 10 makes the dump one byte short.
    shortDump.erase (shortDump.begin() + 10);
    auto bank4 = dump;
    // Bank 4 is past the four program banks 0 to 3.
    bank4[4] = 4;
    auto program128 = dump;
    // A data byte with its top bit set.
    program128[5] = 0x80;
    auto foreign = dump;
    // Byte 1 changed, leaving byte 2 as it is.
    foreign[1] = 0x02;
    auto foreignEdit = SimulatedTetra::programEditDump (someProgram (2));
    foreignEdit[1] = 0x00;
    auto otherDevice = dump;
    // Byte 2 changed to 0x25.
    otherDevice[2] = 0x25;
    auto combo200 = SimulatedTetra::comboDump (5, someCombo (1));
    // Slot 200 is past the 128 combos.
    combo200[4] = 200;
    auto foreignCombo = SimulatedTetra::comboDump (5, someCombo (1));
    foreignCombo[1] = 0x41;
    auto comboShort = SimulatedTetra::comboDump (5, someCombo (1));
    // Two bytes removed, including the final f7.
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
        // The transfer starts once for the whole second pass; because no case is taken as a reply,
        // it stays set throughout.
        if (receiving)
            startTransfer (7, 1, 5);

        for (size_t i = 0; i < cases.size(); ++i)
        {
            const ModelSnapshot before (link);
            handle (cases[i]);
            EXPECT_TRUE (ModelSnapshot (link) == before) << i;
            EXPECT_TRUE (events().empty()) << i;
            EXPECT_TRUE (sentSysex().empty()) << i;
        }
    }
}

TEST_F (SysexProtocol, DumpsStillOnTheirWayWhenAReceiveEndsStayInTheBank)
{
    startTransfer (7, 3, 127);
    link.transfer.active = false;
    link.transfer.bankReceive = false;
    const auto current = link.getVirBank().getCurrent();

    handle (SimulatedTetra::programDump (3, 127, someProgram (6)));
    handle (SimulatedTetra::comboDump (4, someCombo (6)));

    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (127), simProgramBlock (someProgram (6)));
    EXPECT_EQ (link.getComboBank().getComboBlock (4), simComboBlock (someCombo (6)));
    EXPECT_EQ (link.getVirBank().getCurrent(), current);
    // Part 0 keeps bank 0 although the dump was for bank 3: after a receive ends, dumps reach the
    // banks only.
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
    // Bank 4 and slot 128 are rejected, as is combo 128 below, so only two stored events are
    // posted.
    link.storeProgram (true, 4, 0, program);
    link.storeProgram (true, 0, 128, program);
    link.storeCombo (true, 127, combo);
    link.storeCombo (true, 128, combo);
    EXPECT_EQ (link.getProgramBank (3).getProgramBlock (127), program);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { word (MidiCntrEventKind::programStored), word (MidiCntrEventKind::comboStored) }));
    EXPECT_EQ (link.getComboBank().getComboBlock (127), combo);

    // Into the current host program, and one part of it.
    link.storeProgram (false, 0, 0, program);
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), program);
    // Part 3 begins at offset 600, 200 bytes per part; the 150-byte block fills 600 to 749 and the
    // remaining 50 bytes of the part, 750 to 799, become zero.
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
    // 401 bytes match neither a program nor a combo block, so nothing happens.
    link.applyDataBlock (juce::MemoryBlock (401));
    EXPECT_TRUE (events().empty());
    link.applyDataBlock (combo);
    EXPECT_EQ (words (events()), (std::vector<uint64_t> { dataChanged }));
    // Offset 256 is the second 256-byte section of the current combo.
    EXPECT_EQ (0, std::memcmp (static_cast<const uint8_t*> (link.getVirBank().getCurrentAsCombo().getData()) + 256,
                               static_cast<const uint8_t*> (combo.getData()) + 256, 200));

    // Loading a host program copies its slot; the editor hears of it in program and
    // combo mode only.
    link.getVirBank().setProgram (9, program.getData(), program.getSize());
    link.setHostProgramIndex (9);

    for (const int mode : { MidiCntrState::programMode, MidiCntrState::comboMode, 0 })
    {
        link.setMode (mode);
        // Changes the current sound first, so the copy from slot 9 can be seen to happen in every
        // mode.
        link.getVirBank().setCurrentByte (0, 1);
        link.loadHostProgram();
        EXPECT_EQ (link.getVirBank().getCurrent(), link.getVirBank().getProgram (9));
        // Mode 0 is neither program nor combo mode, so it copies the slot without telling the
        // editor.
        EXPECT_EQ (events().size(), mode != 0 ? 1u : 0u) << mode;
    }

    EXPECT_TRUE (sentSysex().empty());
}

TEST (SysexDescribeDevice, NamesTheTetraFromItsIdentityReply)
{
    // resize cuts the reply short, or pads it with zero bytes when larger.
    const auto reply = [] (uint8_t family, size_t size)
    {
        Bytes b { 0xf0, 0x7e, 0x00, 0x06, 0x02, 0x01, family, 0x01, 0x00, 0x00, 0x13, 0x25, 0xf7 };
        b.resize (size);
        return toBlock (b);
    };

    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 13)), " DSI - Tetra Desktop- Main: 1.3 Voice: 2.5");
    // Twelve bytes, without the final f7, still name the Tetra; eleven drop byte 11, and the
    // device is then unknown.
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 12)), " DSI - Tetra Desktop- Main: 1.3 Voice: 2.5");
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x25, 13)), "Connected - Device Unknown");
    EXPECT_EQ (MidiCntrState::describeDevice (reply (0x26, 11)), "Connected - Device Unknown");
    // An empty block is also reported as unknown.
    EXPECT_EQ (MidiCntrState::describeDevice ({}), "Connected - Device Unknown");
}
