/*
 * Drives the editor's bank transfers end to end: the transfer menu and how its ids map to commands
 * and banks, slot labels and stop messages, then whole receives and transmits through
 * MainCompTransfers and the synth link against a SimulatedTetra. TransferRig builds an EditorRig
 * with the simulator. It sets the wire speed before opening the link, so the opening exchange also
 * runs fast. It then drains until the link is online or its output is closed, and clears the
 * simulator's log, so request counts cover only the test's own transfer. A test starts a transfer
 * with menuChosen, or with a captured menu callback. It waits with drainUntil or finish for the
 * progress box to close. It then compares the link's banks with the simulator's programs and
 * checks the simulator's request log, reply count and dump arrival times.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/Screenshots.h"
#include "support/SimulatedTetraRig.h"
#include "support/editor/EditorRig.h"
#include "ui/bank/BankComp.h"
#include "ui/MainComp.h"
#include "widgets/ProgBar.h"

#include <algorithm>

// Bank transfers from the editor: the "MIDI" menu of the bank page, the progress
// box, and whole receives and transmits against the simulated Tetra through the
// real synth link, at a simulated wire speed so they run quickly.

namespace
{
    // Twenty times the MIDI wire: a program dump crosses in about 7 ms.
    constexpr double fastBaud = 31250.0 * 20.0;

    // An editor on a simulated Tetra at the fast wire, opened once the wire was set
    // and handed over to the test when the Tetra answered the opening or the output is
    // closed. The test may name another output or ask for the first opening.
    struct TransferRig : EditorRig
    {
        // Forces the simulator on with a fixed seed. It also keeps the editor closed, so that the
        // constructor can set the wire before calling open().
        static Options onTheFastWire (Options options)
        {
            options.tetra = true;
            options.tetraSeed = 5;
            options.openEditor = false;
            return options;
        }

        // Whatever the caller passes in its options, the three settings made by onTheFastWire
        // replace them.
        explicit TransferRig (Options options = {}) : EditorRig (onTheFastWire (std::move (options)))
        {
            setWire (fastBaud, 1500.0);
            open();
            // Stopping on a closed output as well lets a rig whose output cannot open still finish
            // construction; the bool result of drainUntil is not checked here.
            drainUntil ([this] { return link().isOnline() || ! link().isOutputOpen(); });
            // Without this, the requests of the opening exchange would be counted along with those
            // of the transfer under test.
            tetra->clearLog();
        }

        // The progress box exists only while a transfer runs or a stop message is shown, so a
        // non-null pointer means it is on screen.
        bool boxShown() const    { return main->getTransfers().getProgressBox() != nullptr; }

        // Waits until the box has gone and the simulator has nothing on its way.
        bool finish()
        {
            // Both waits always run, even when the box never closed, so the simulator is idle
            // before any assertion reads its log.
            const auto closed = drainUntil ([this] { return ! boxShown(); });
            const auto quiet = tetra->waitUntilQuiet();
            // Applies any async update still pending, so the state the link reached at the end of
            // the transfer is shown in the editor before the test inspects it.
            main->handleUpdateNowIfNeeded();
            return closed && quiet;
        }

        void pressBoxButton()
        {
            // The same button cancels a running transfer and, when it reads "OK", dismisses a
            // message. Pressing, releasing and then dispatching runs its click at once instead of
            // on the message loop.
            auto& button = main->getTransfers().getProgressBox()->getCancelButton();
            button.press();
            button.release();
            button.dispatchPendingMessages();
        }
    };

    ::testing::AssertionResult bankHolds (MidiCntrState& link, const SimulatedTetra& tetra, int bank)
    {
        // Checks every slot of the link's bank against the simulator's program in the same bank
        // and slot, and stops at the first mismatch, naming it.
        for (int s = 0; s < SimulatedTetra::numSlots; ++s)
            if (link.getProgramBank (bank).getProgramBlock (s) != simProgramBlock (tetra.getProgram (bank, s)))
                return ::testing::AssertionFailure() << "bank " << bank << " program " << s << " differs";

        return ::testing::AssertionSuccess();
    }

    // Fills a bank of the link with programs of its own, different from the simulator's.
    void fillBank (MidiCntrState& link, int bank, uint8_t seed)
    {
        // For example, slot 1, byte 2, seed 53 gives 2*13 + 1*7 + 53 = 86. The cast keeps only the
        // low byte, so the pattern wraps every 256.
        for (int s = 0; s < 128; ++s)
        {
            ProgramData p;

            for (size_t i = 0; i < ProgramData::dumpedSize; ++i)
                p.bytes[i] = (uint8_t) (i * 13 + (size_t) s * 7 + seed);

            link.getProgramBank (bank).setProgram (s, p);
        }
    }
}

//==============================================================================
TEST (BankTransferMenu, ItemsAndTheTransfersTheyStart)
{
    // Top level, in order, with the two submenus' items after their titles.
    std::vector<juce::String> seen;

    // Flattens the menu into strings: a separator becomes "-", an item becomes "id text", and a
    // submenu item is indented by two spaces under its title.
    for (const auto& item : MainCompTransfers::menu())
    {
        seen.push_back (item.isSeparator() ? juce::String ("-") : juce::String (item.id) + " " + item.text);

        for (const auto& sub : item.subItems)
            seen.push_back ("  " + juce::String (sub.id) + " " + sub.text);
    }

    // Both submenu titles carry id 0 and a trailing space in their text, so they cannot be chosen
    // as commands.
    const std::vector<juce::String> expected {
        "0 Receive Program Bank ", "  1 Bank A", "  2 Bank B", "  3 Bank C", "  4 Bank D",
        "200 Receive All Program Banks", "10 Receive Combo Bank", "-",
        "0 Transmit Program Bank ", "  100 Bank A", "  101 Bank B", "  102 Bank C", "  103 Bank D",
        "300 Transmit All Program Banks", "400 Transmit Combo Bank",
    };
    EXPECT_EQ (seen, expected);

    // Receive ids 1 to 4 map to command 0 with bank id-1, and transmit ids 100 to 103 map to
    // command 100 with bank id-100; for example 103 gives bank 3. The ids 0, 5, 99, 104 and 201
    // are not choices and give command -1.
    const struct { int id, command, bank; } cases[] = {
        { 1, 0, 0 },    { 3, 0, 2 },    { 4, 0, 3 },    { 200, 7, 0 },   { 10, 10, 0 },
        { 100, 100, 0 }, { 103, 100, 3 }, { 300, 107, 0 }, { 400, 109, 0 },
        { 0, -1, 0 },   { 5, -1, 0 },   { 99, -1, 0 },  { 104, -1, 0 },  { 201, -1, 0 },
    };

    for (const auto& c : cases)
    {
        const auto choice = MainCompTransfers::choice (c.id);
        EXPECT_EQ (choice.command, c.command) << c.id;

        // The bank is checked only for accepted ids, since a refused choice gives no meaningful
        // bank.
        if (c.command >= 0)
            EXPECT_EQ (choice.bank, c.bank) << c.id;
    }
}

TEST (BankTransferMenu, SlotLabelsAndStopMessages)
{
    // The bank index becomes a letter and the 0-based slot becomes a 1-based number padded to
    // three digits: (3, 41) gives "D:042".
    EXPECT_EQ (MainComp::slotLabel (0, 0), "A:001");
    EXPECT_EQ (MainComp::slotLabel (1, 127), "B:128");
    EXPECT_EQ (MainComp::slotLabel (3, 41), "D:042");

    using End = MidiCntrState::TransferEnd;
    // Slot 16 of bank 1 reads "B:017". With the combo flag set, the bank letter is replaced by
    // "combo" and the padded number, so slot 5 reads "combo 006". An output-closed end uses the
    // fixed text whatever bank and slot are given.
    EXPECT_EQ (MainCompTransfers::stopText ((int) End::noReply, false, 1, 16), "No reply from the Tetra for B:017");
    EXPECT_EQ (MainCompTransfers::stopText ((int) End::noReply, true, 0, 5), "No reply from the Tetra for combo 006");
    EXPECT_EQ (MainCompTransfers::stopText ((int) End::outputClosed, false, 0, 0), MainCompTransfers::outputClosedText());
}

//==============================================================================
TEST (BankTransfers, ReceivingAllFourBanksFromTheMenuTakesEachSlotOnce)
{
    // The first opening puts up the about overlay; the test checks that starting a transfer
    // removes it, so the modal box is not covered.
    TransferRig rig ({ .firstOpening = true });
    // Byte 3 of the current program is edited first, which shows that receiving whole banks leaves
    // the edit buffer untouched.
    rig.link().getVirBank().setCurrentByte (3, 99);
    const auto edited = rig.link().getVirBank().getCurrent();
    std::vector<juce::String> labels;
    rig.main->getTransfers().onProgress = [&] (int, const juce::String& label) { labels.push_back (label); };

    const auto repliesBefore = rig.tetra->getRepliesSent();

    ASSERT_NE (rig.main->getAboutPanel(), nullptr);   // the first opening's overlay
    rig.main->getTransfers().menuChosen (200);
    ASSERT_TRUE (rig.boxShown());
    EXPECT_TRUE (rig.main->getTransfers().getProgressBox()->isCurrentlyModal());
    EXPECT_EQ (rig.main->getAboutPanel(), nullptr);   // the box is not drawn over it

    // Waits for 40 progress calls, so the screenshot catches the box part way through the receive.
    ASSERT_TRUE (rig.drainUntil ([&] { return labels.size() >= 40; }));
    Screenshots::save (*rig.main, "bank_transfer_receiving", 1.0f);

    ASSERT_TRUE (rig.finish());

    for (int b = 0; b < 4; ++b)
        EXPECT_TRUE (bankHolds (rig.link(), *rig.tetra, b));

    // Four banks of 128 slots give 512 requests and 512 replies, which shows that no slot was
    // asked for twice on a clean wire.
    EXPECT_EQ (rig.tetra->countRequests (0x05), 512);
    EXPECT_EQ (rig.tetra->getRepliesSent() - repliesBefore, 512);

    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            ASSERT_EQ (rig.tetra->countRequests (0x05, b, s), 1) << b << ":" << s;

    ASSERT_EQ (labels.size(), 512u);
    // The label passed to onProgress carries the unpadded slot number, running from "A:1" to
    // "D:128", unlike the box text that the transmit test compares with slotLabel.
    EXPECT_EQ (labels.front(), "A:1");
    EXPECT_EQ (labels.back(), "D:128");
    EXPECT_EQ (rig.link().getVirBank().getCurrent(), edited);
    // After the end, the active and bank-receive flags are both cleared, and the command returns
    // to -1.
    EXPECT_FALSE (rig.link().getTransfer().isActive() || rig.link().getTransfer().isBankReceive());
    EXPECT_EQ (rig.link().getTransfer().getCommand(), -1);
}

TEST (BankTransfers, ACancelledReceiveAsksNothingMoreAndLateRepliesNeverReachTheCurrentProgram)
{
    TransferRig rig;
    // The wire is slowed to four times MIDI speed, so that the cancel lands while bank B is still
    // being received.
    rig.setWire (31250.0 * 4.0, 1500.0);

    // Around the place of the cancel, replies come twice and late.
    for (int s = 8; s < 30; ++s)
        rig.tetra->addFault (0x05, 1, s, s % 2 == 0 ? SimulatedTetra::Fault::repeat : SimulatedTetra::Fault::delay, 1, 250);

    // Byte 7 of the current program is marked, so that a late reply written into the edit buffer
    // would show up.
    rig.link().getVirBank().setCurrentByte (7, 42);
    const auto current = rig.link().getVirBank().getCurrent();
    // Bank C is copied, to show that a receive of bank B writes to no other bank.
    const auto bankC = rig.link().getProgramBank (2).getData();
    int progress = 0;
    rig.main->getTransfers().onProgress = [&] (int, const juce::String&) { ++progress; };

    const auto repliesBefore = rig.tetra->getRepliesSent();
    // Menu id 2 is receive bank B, which is bank index 1, the bank the faults above are set on.
    rig.main->getTransfers().menuChosen (2);
    ASSERT_TRUE (rig.drainUntil ([&] { return progress >= 10; }));

    rig.pressBoxButton();
    // The box closes and the transfer stops within the button press itself, before any reply is
    // handled.
    EXPECT_FALSE (rig.boxShown());
    EXPECT_FALSE (rig.link().getTransfer().isRunning());
    const auto askedAtCancel = rig.tetra->countRequests (0x05);

    // Let every late and repeated reply arrive and be handled.
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    // Delayed replies can come out after the simulator first reports quiet; the sleep lets them
    // surface, and the second wait covers their delivery.
    juce::Thread::sleep (300);
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    rig.main->handleUpdateNowIfNeeded();

    // At most one more request may follow the cancel, one that was already on its way when the
    // button was pressed.
    EXPECT_LE (rig.tetra->countRequests (0x05), askedAtCancel + 1);
    // Replies outnumber requests only because the repeat faults answered some requests twice,
    // which shows the duplicates really reached the link.
    EXPECT_GT (rig.tetra->getRepliesSent() - repliesBefore, rig.tetra->countRequests (0x05));
    EXPECT_EQ (rig.link().getVirBank().getCurrent(), current);
    // Part 0 stays on bank 0, program 0, so neither the receive nor its late replies selected a
    // program.
    EXPECT_EQ (rig.link().getBankOfPart (0), 0);
    EXPECT_EQ (rig.link().getProgramOfPart (0), 0);
    EXPECT_EQ (rig.link().getProgramBank (2).getData(), bankC);

    // What did arrive is the synthesizer's, in its own slots.
    for (int s = 0; s < progress; ++s)
        EXPECT_EQ (rig.link().getProgramBank (1).getProgramBlock (s), simProgramBlock (rig.tetra->getProgram (1, s))) << s;
}

TEST (BankTransfers, TransmittingSendsEachSlotAsANumberedDumpPacedByTheWire)
{
    // Each case gives the menu id, the banks it sends, and whether it sends the combo bank instead
    // of program banks.
    const struct { const char* what; int menuId; std::vector<int> banks; bool combo; } cases[] = {
        { "bank B",         101, { 1 }, false },
        { "all four banks", 300, { 0, 1, 2, 3 }, false },
        { "the combo bank", 400, { 0 }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TransferRig rig;

        // Every bank gets its own seed (3, 53, 103 or 153), so a dump sent to the wrong bank would
        // fail the comparison with the simulator.
        for (auto b : c.banks)
            fillBank (rig.link(), b, (uint8_t) (b * 50 + 3));

        std::vector<juce::String> labels;
        // Records the box text at each progress call, or "-" if no box is shown, so the labels are
        // the ones the user sees.
        rig.main->getTransfers().onProgress = [&] (int, const juce::String&)
        {
            auto* box = rig.main->getTransfers().getProgressBox();
            labels.push_back (box != nullptr ? box->getText() : "-");
        };

        rig.main->getTransfers().menuChosen (c.menuId);
        ASSERT_TRUE (rig.boxShown());
        ASSERT_TRUE (rig.finish());

        // The output may hand the last dumps over on a thread of its own: wait for them.
        const auto op = c.combo ? 0x22 : 0x02;
        // That is 128 dumps for one bank or for the combo bank, and 512 for all four banks.
        const auto dumps = (int) c.banks.size() * 128;
        // The box can close before the simulator has seen the last dumps, so the test waits up to
        // 5000 for them.
        ASSERT_TRUE (rig.drainUntil ([&] { return rig.tetra->countRequests (op) >= dumps; }, 5000));
        ASSERT_TRUE (rig.tetra->waitUntilQuiet());
        EXPECT_EQ (rig.tetra->countRequests (op), dumps);
        // The log holds nothing but dumps, so a transmit sends no request of any other kind.
        EXPECT_EQ ((int) rig.tetra->getRequests().size(), dumps);
        ASSERT_EQ ((int) labels.size(), dumps);
        EXPECT_EQ (labels.front(), MainComp::slotLabel (c.banks.front(), 0));
        EXPECT_EQ (labels.back(), MainComp::slotLabel (c.banks.back(), 127));

        // The synthesizer holds exactly what was sent, slot by slot, in order.
        const auto requests = rig.tetra->getRequests();

        for (int k = 0; k < dumps; ++k)
        {
            // Dump k carries slot k%128 of bank banks[k/128]: with all four banks, dump 130 is
            // slot 2 of bank 1.
            ASSERT_EQ (requests[(size_t) k].program, k % 128) << k;

            if (! c.combo)
                ASSERT_EQ (requests[(size_t) k].bank, c.banks[(size_t) k / 128]) << k;
        }

        if (c.combo)
        {
            for (int s = 0; s < 128; ++s)
                ASSERT_EQ (rig.link().getComboBank().getComboBlock (s), simComboBlock (rig.tetra->getCombo (s))) << s;
        }
        else
        {
            for (auto b : c.banks)
                EXPECT_TRUE (bankHolds (rig.link(), *rig.tetra, b));
        }

        // Never faster than the wire: each dump arrives no sooner than the one
        // before it has crossed (a little slack for the clock's rounding).
        const auto arrivals = rig.tetra->getDumpArrivalsMs();
        ASSERT_EQ ((int) arrivals.size(), dumps);
        // The wire time of one dump, program-sized or combo-sized, taken from the link's own
        // timing.
        const auto wire = rig.link().getTransfer().getTiming().wireMs (c.combo ? 1177 : 446);
        // 128 dumps need at least 127 wire times between the first arrival and the last, less 1 of
        // slack.
        EXPECT_GE (arrivals.back() - arrivals.front(), (dumps - 1) * wire - 1.0);
    }
}

TEST (BankTransfers, WithTheOutputClosedATransferIsRefusedWithAMessage)
{
    // The saved output names a port that does not exist, so the output stays closed, as asserted
    // next.
    TransferRig rig ({ .savedOutput = "No Such Port" });
    ASSERT_FALSE (rig.link().isOutputOpen());

    // Covers each kind of receive and transmit: one bank, all banks and the combo bank.
    for (int id : { 2, 200, 10, 100, 300, 400 })
    {
        SCOPED_TRACE (id);
        rig.main->getTransfers().menuChosen (id);
        ASSERT_TRUE (rig.boxShown());
        // Instead of a progress bar, the box shows the output-closed message with an "OK" button,
        // and no transfer is started.
        EXPECT_TRUE (rig.main->getTransfers().getProgressBox()->isShowingMessage());
        EXPECT_EQ (rig.main->getTransfers().getProgressBox()->getText(), MainCompTransfers::outputClosedText());
        EXPECT_EQ (rig.main->getTransfers().getProgressBox()->getCancelButton().buttonText, "OK");
        EXPECT_FALSE (rig.link().getTransfer().isActive());

        if (id == 2)
            Screenshots::save (*rig.main, "bank_transfer_output_closed", 1.0f);

        rig.pressBoxButton();
        EXPECT_FALSE (rig.boxShown());
    }

    // Across all six refused attempts, nothing reached the simulator.
    EXPECT_TRUE (rig.tetra->getRequests().empty());
}

TEST (BankTransfers, AReceiveWithoutRepliesStopsAndSaysWhere)
{
    TransferRig rig;
    rig.setWire (fastBaud, 200.0);
    // Replies for slot 16 of bank D are dropped, so that slot never answers.
    rig.tetra->addFault (0x05, 3, 16, SimulatedTetra::Fault::drop, 100);

    // Menu id 4 is receive bank D.
    rig.main->getTransfers().menuChosen (4);
    ASSERT_TRUE (rig.drainUntil ([&] { return rig.boxShown() && rig.main->getTransfers().getProgressBox()->isShowingMessage(); }));
    EXPECT_EQ (rig.main->getTransfers().getProgressBox()->getText(), "No reply from the Tetra for D:017");
    EXPECT_FALSE (rig.link().getTransfer().isRunning());
    EXPECT_FALSE (rig.link().getTransfer().isBankReceive());
    // The stuck slot was asked for exactly maxRequests times before the receive stopped.
    EXPECT_EQ (rig.tetra->countRequests (0x05, 3, 16), rig.link().getTransfer().getTiming().maxRequests);
    Screenshots::save (*rig.main, "bank_transfer_no_reply", 1.0f);

    rig.pressBoxButton();
    EXPECT_FALSE (rig.boxShown());
    ASSERT_TRUE (rig.tetra->waitUntilQuiet());
    // The 16 slots before it were each asked for once, plus maxRequests tries of slot 16, which
    // shows nothing was asked after the stop.
    EXPECT_EQ (rig.tetra->countRequests (0x05), 16 + rig.link().getTransfer().getTiming().maxRequests);
}

TEST (BankTransfers, TheBankPagesMidiButtonOpensTheMenuAtItselfAndTheChoiceStartsTheTransfer)
{
    TransferRig rig;
    const MainMenus::List* shown = nullptr;
    MainMenus::List shownItems;
    juce::Component* shownAt = nullptr;
    std::function<void (int)> choose;

    // The presenter is replaced so the menu is captured instead of shown. The items are copied, so
    // the pointer stays valid after the call returns.
    rig.main->getMenus().presenter = [&] (const MainMenus::List& items, juce::Component* target, std::function<void (int)> onChosen)
    {
        shownItems = items;
        shown = &shownItems;
        shownAt = target;
        choose = std::move (onChosen);
    };

    // Command 99 brings up the bank page, as the next assertion checks.
    rig.main->runCommand (99);
    ASSERT_TRUE (rig.main->pageFlags().bankPageShown);
    rig.main->bankPageEvent (BankComp::midiPressed);

    ASSERT_NE (shown, nullptr);
    EXPECT_EQ (shownItems.size(), MainCompTransfers::menu().size());
    // The menu is anchored on the bank page's MIDI button.
    EXPECT_EQ (shownAt, rig.main->getBank().getPage()->midiButton.get());

    // Id 10 is receive combo bank, so this callback starts the same transfer as menuChosen (10).
    choose (10);
    ASSERT_TRUE (rig.boxShown());
    ASSERT_TRUE (rig.finish());
    // One request for each of the 128 combo slots, all logged under 0x21.
    EXPECT_EQ (rig.tetra->countRequests (0x21), 128);

    for (int s = 0; s < 128; ++s)
        ASSERT_EQ (rig.link().getComboBank().getComboBlock (s), simComboBlock (rig.tetra->getCombo (s))) << s;
}

TEST (BankTransfers, AnEndWhoseEventWasLostStillClosesTheBox)
{
    TransferRig rig;
    rig.main->getTransfers().menuChosen (1);
    ASSERT_TRUE (rig.boxShown());

    // Every event of the transfer is taken away, as a flooded queue drops them.
    std::vector<MidiCntrEvent> lost;
    // A 30-second deadline keeps the loop from hanging if the transfer never stops.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    // The link's events are drained and thrown away while the transfer runs, so the editor never
    // receives the event that says it finished.
    while (rig.link().getTransfer().isRunning() && juce::Time::getMillisecondCounter() < deadline)
    {
        rig.link().drainEvents (lost);
        juce::Thread::sleep (2);
    }

    rig.link().drainEvents (lost);
    ASSERT_FALSE (rig.link().getTransfer().isRunning());
    // The box is still up because no event has told the editor the transfer ended.
    EXPECT_TRUE (rig.boxShown());

    // A direct async update closes the box from the transfer's own state, without the lost event.
    rig.main->handleAsyncUpdate();
    EXPECT_FALSE (rig.boxShown());
    EXPECT_FALSE (rig.link().getTransfer().isBankReceive());
    // Although its events were lost, bank A arrived complete.
    EXPECT_TRUE (bankHolds (rig.link(), *rig.tetra, 0));
}

TEST (BankTransfers, AnEndWithoutABoxOnlyClearsTheFlags)
{
    TransferRig rig;
    // The transfer is started on the link directly, so no progress box exists.
    ASSERT_EQ (rig.link().startTransfer (MidiCntrState::receiveAllProgramBanks, 0), MidiCntrState::TransferStart::started);

    // The finished event is posted by hand, and the update delivers it at once.
    rig.link().postEvent (MidiCntrEventKind::transferFinished);
    rig.main->handleUpdateNowIfNeeded();

    EXPECT_FALSE (rig.boxShown());
    EXPECT_FALSE (rig.link().getTransfer().isActive() || rig.link().getTransfer().isBankReceive());
    // With no box to close, the end only clears the flags and resets the command to -1.
    EXPECT_EQ (rig.link().getTransfer().getCommand(), -1);
}

TEST (BankTransfers, ClosingTheEditorEndsItsTransfer)
{
    TransferRig rig;
    // At plain MIDI speed, a whole-bank transmit is still running when the editor is destroyed.
    rig.setWire (31250.0, 1500.0);
    rig.main->getTransfers().menuChosen (100);
    ASSERT_TRUE (rig.link().getTransfer().isRunning());

    // Destroying the editor stops its transfer, as the two assertions below check.
    rig.main.reset();
    EXPECT_FALSE (rig.link().getTransfer().isRunning());
    EXPECT_FALSE (rig.link().getTransfer().isActive());
}
