/*
 * Checks the window that writes the current program or combo into a chosen slot. It checks the
 * window's own layout, slot selection, LCD and rename box, then runs it inside a full editor whose
 * processor talks to a simulated Tetra. A write must store the record in the plug-in's bank and
 * send exactly one dump of the matching kind, which the tests detect by counting system exclusive
 * messages on the output. Cancel, a closed output and a mode change under the open window all have
 * their own cases. Closing the window leaves a deferred deletion, so tests flush pending messages
 * after closing it.
 */
#include <gtest/gtest.h>

#include "core/model/DsiPacking.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "support/BroadcastProbe.h"
#include "support/PendingMessages.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/dialogs/WriteWIN.h"
#include "ui/editor/AppBar.h"

namespace
{
    // Sends the change message and dispatches it at once, so every listener has run before click
    // returns.
    void click (juce::ChangeBroadcaster& b)
    {
        b.sendChangeMessage();
        b.dispatchPendingMessages();
    }

    // Polls every 2 ms until the condition holds, or returns false once the deadline passes. It is
    // used for the simulated synthesizer's state, which changes after the write call returns.
    bool waitFor (const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            juce::Thread::sleep (2);
        }

        return true;
    }

    // Only the first programDumpedBytes of the record are copied and the rest stays zero, to match
    // what the simulator holds after a dump.
    SimulatedTetra::Program dumpedPart (const juce::MemoryBlock& record)
    {
        // The synthesizer keeps what a dump carries: bytes 0..383.
        SimulatedTetra::Program p {};
        std::memcpy (p.data(), record.getData(), (size_t) SimulatedTetra::programDumpedBytes);
        return p;
    }

    // Copies the combo's full size from the record, so the record must be at least that long.
    SimulatedTetra::Combo comboOf (const juce::MemoryBlock& record)
    {
        SimulatedTetra::Combo c {};
        std::memcpy (c.data(), record.getData(), c.size());
        return c;
    }
}

//==============================================================================
TEST (WriteWIN, LaysOutItsPanelGridAndButtonsForTheEditorArea)
{
    MidiCntrState link;
    link.setMode (SynthMode::program);

    struct Case
    {
        float scale;
        int width, height;
        juce::Rectangle<int> frame;
        int left, gridHeight;
        juce::Point<int> cancel, write;
    };

    // Worked case at scale 1: the 350-wide panel is centred, so left = (1148-350)/2 = 399, and the
    // frame has 13 pixels on each side (13 + 1122 + 13 = 1148). At 1377 the left is (1377-350)/2 =
    // 513, with the half pixel dropped.
    const Case cases[] = {
        { 1.0f, 1148, 659, { 13, 2, 1122, 651 }, 399, 546, { 779, 579 }, { 779, 615 } },
        { 0.5f, 574, 300,  { 6, 2, 562, 292 },   112, 182, { 492, 215 }, { 492, 251 } },
        { 1.2f, 1377, 790, { 15, 2, 1347, 782 }, 513, 676, { 893, 709 }, { 893, 745 } },
    };

    for (const auto& c : cases)
    {
        link.setGuiScale (c.scale);
        WriteWIN w (link);
        // The window lands at y 23 with the full width and height given, whatever the first two
        // arguments.
        w.layout (40, 70, c.width, c.height);

        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 23, c.width, c.height)) << c.width;
        EXPECT_EQ (w.frame, c.frame) << c.width;
        EXPECT_EQ (w.lcd.getBounds(), juce::Rectangle<int> (c.left, 10, 188, 41)) << c.width;
        EXPECT_EQ (w.programGrid.getBounds(), juce::Rectangle<int> (c.left, 87, 350, c.gridHeight)) << c.width;
        EXPECT_EQ (w.comboGrid.getBounds(), w.programGrid.getBounds());
        EXPECT_EQ (w.cancelButton.getBounds(), juce::Rectangle<int> (c.cancel.x, c.cancel.y, 70, 18)) << c.width;
        EXPECT_EQ (w.writeButton.getBounds(), juce::Rectangle<int> (c.write.x, c.write.y, 70, 18)) << c.width;

        for (int b = 0; b < 4; ++b)
        {
            // The four bank buttons sit 100 to the left of the panel, one below another at 93,
            // 129, 165 and 201.
            EXPECT_EQ (w.bankButtons[b]->getBounds(), juce::Rectangle<int> (c.left - 100, 93 + 36 * b, 70, 18));
            EXPECT_TRUE (w.bankButtons[b]->isVisible());
        }

        EXPECT_TRUE (w.programGrid.isVisible());
        EXPECT_FALSE (w.comboGrid.isVisible());
    }

    // Combos have no banks to choose.
    link.setGuiScale (1.0f);
    // In combo mode the window shows the combo grid and hides both the program grid and every bank
    // button.
    link.setMode (SynthMode::combo);
    WriteWIN combo (link);
    combo.layout (0, 0, 1148, 659);

    for (auto* b : combo.bankButtons)
        EXPECT_FALSE (b->isVisible());

    EXPECT_FALSE (combo.programGrid.isVisible());
    EXPECT_TRUE (combo.comboGrid.isVisible());

    // The grids are set up alike: two counted columns, 26-pixel rows, a wide scroll bar.
    EXPECT_EQ (combo.comboGrid.columnWidths, (juce::Array<int> { 50, 140, 100, 0 }));
    EXPECT_EQ (combo.comboGrid.columnCount, 2);
    EXPECT_EQ (combo.comboGrid.rowHeight, 26);
    EXPECT_EQ (combo.comboGrid.fontSize, 15);
    EXPECT_EQ (combo.comboGrid.scrollBarWidth, 32);
}

TEST (WriteWIN, TheLcdFollowsTheChosenSlotAndABankButtonAsksForItsBank)
{
    MidiCntrState link;
    link.setMode (SynthMode::program);
    link.setGuiScale (1.0f);
    WriteWIN w (link);
    w.layout (0, 0, 1148, 659);
    // Counts the window's change messages to its owner; flush returns the number seen since the
    // last call.
    BroadcastProbe owner (w);

    w.programGrid.showPrograms (VyrGrid::oneBank, 2);
    // Bank 2, row 3 (y = 26*3+5 falls in the fourth 26-pixel row) reads "C:004": the bank as a
    // letter counting A from 0, and the program counting from one.
    w.programGrid.pressAt (30.0f, 26.0f * 3 + 5.0f, false);
    w.programGrid.dispatchPendingMessages();
    EXPECT_EQ (w.lcd.slotText, "C:004");
    EXPECT_EQ (w.lcd.lcdBank, 2);
    EXPECT_EQ (w.lcd.lcdProgram, 3);
    // Picking a slot updates only the LCD and sends nothing to the owner.
    EXPECT_EQ (owner.flush(), 0);

    // A right-click selects too, and the LCD follows it as well.
    w.programGrid.pressAt (30.0f, 26.0f * 7 + 5.0f, true);
    w.programGrid.dispatchPendingMessages();
    EXPECT_EQ (w.lcd.slotText, "C:008");

    // A bank button does reach the owner. It sets eventCode and re-filters the grid to bank 1
    // before sending one message.
    w.bankButtons[1]->sendChangeMessage();
    w.bankButtons[1]->dispatchPendingMessages();
    EXPECT_EQ (w.eventCode, WriteWIN::bankChosen);
    EXPECT_EQ (w.programGrid.programFilterMode, VyrGrid::oneBank);
    EXPECT_EQ (w.programGrid.programFilterValue, 1);
    EXPECT_EQ (owner.flush(), 1);

    link.setMode (SynthMode::combo);
    w.comboGrid.showCombos (0, 0);
    w.comboGrid.pressAt (30.0f, 26.0f * 5 + 5.0f, false);
    w.comboGrid.dispatchPendingMessages();
    // Combo row 5 reads "Cb:006" and has no bank letter.
    EXPECT_EQ (w.lcd.slotText, "Cb:006");
    EXPECT_EQ (w.lcd.lcdProgram, 5);
}

TEST (WriteWIN, RenameKeepsSixteenCharactersAndShowsWhatWasTyped)
{
    MidiCntrState link;
    link.setGuiScale (1.0f);
    WriteWIN w (link);
    w.layout (0, 0, 1148, 659);
    // The name is padded to 16 characters. The window's name holds 16 while the LCD shows the
    // typed text trimmed.
    w.lcd.setProgram (false, 0, 0, 1, "Old Name        ", "Keys");

    // Through the rename box: OK takes the text; Cancel leaves the LCD and the name
    // the box was opened with.
    struct Case { juce::String typed; bool ok; juce::String itemName, lcdName; };
    // The cases run in order. The Cancel case expects "Pad1" because the OK case before it set
    // that name.
    const Case cases[] = {
        { "Pad1",       true,  "Pad1            ", "Pad1" },
        { "Never Mind", false, "Pad1",             "Pad1" },
    };

    for (const auto& c : cases)
    {
        w.showRename (w.lcd.programName);
        ASSERT_NE (w.renameBox, nullptr);
        EXPECT_TRUE (w.renameShown);
        EXPECT_EQ (w.renameBox->getPosition(), juce::Point<int> (w.lcd.getX(), w.lcd.getY() + 10));
        // The editor opens on the LCD's name trimmed, 10 pixels below the LCD's top.
        EXPECT_EQ (w.renameBox->getEditor().getText(), w.lcd.programName.trim());

        w.renameBox->getEditor().setText (c.typed, false);

        if (c.ok)
            EXPECT_TRUE (Screenshots::save (w, "write_window_rename"));

        click (c.ok ? w.renameBox->getOkButton() : w.renameBox->getCancelButton());

        EXPECT_FALSE (w.renameShown) << c.typed;
        EXPECT_EQ (w.renameBox, nullptr) << c.typed;
        EXPECT_EQ (w.itemName, c.itemName) << c.typed;
        EXPECT_EQ (w.lcd.programName, c.lcdName) << c.typed;
        // Flushes messages left by closing the box, so the next case starts with no pending
        // callbacks.
        runPendingMessages();
    }

    // Longer than a name can be: the name keeps 16, the LCD shows all that was typed.
    w.setItemName ("ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ (w.itemName, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ (w.lcd.programName, "ABCDEFGHIJKLMNOPQRST");
}

//==============================================================================
namespace
{
    // An editor whose processor reaches a simulated Tetra, or an output that is not there.
    struct WriteRig : EditorRig
    {
        // With outputOpen false the saved output is one the rig does not open, as the
        // closed-output test asserts through isOutputOpen.
        explicit WriteRig (bool outputOpen = true)
            : EditorRig ({ .tetra = true, .tetraSeed = 5, .savedOutput = outputOpen ? "Tetra Out" : "Nowhere",
                           .editorBounds = { 0, 0, 1148, 676 } })
        {
        }

        // Dereferences the editor's write window, so it may only be called while the window is
        // open.
        WriteWIN& window()      { return *main->getWrite().getWindow(); }

        // The system exclusive messages with this operation that reached the output.
        int sentDumps (uint8_t op) const
        {
            // Byte 3 of the raw message is compared with op. The size check ensures the message
            // has that byte.
            int n = 0;

            for (const auto& m : out->getSent())
                if (m.isSysEx() && m.getRawDataSize() > 4 && m.getRawData()[3] == op)
                    ++n;

            return n;
        }
    };
}

TEST (MainCompWrite, OpensOnTheCurrentPartsBankWithItsProgramSelectedAndScrolledTo)
{
    WriteRig rig;
    auto& link = rig.link();
    // Bank 2, program 100, a named part, and 5 in byte 117 of the current record, which the LCD
    // shows as the category.
    link.setBankOfPart (link.getCurrentPart(), 2);
    link.setProgramOfPart (link.getCurrentPart(), 100);
    link.getVirBank().setPartName ("Bright Saw");
    link.getVirBank().setCurrentByte (117, 5);

    rig.main->runCommand (969);
    ASSERT_NE (rig.main->getWrite().getWindow(), nullptr);
    EXPECT_TRUE (rig.main->pageFlags().writeWindowShown);

    auto& w = rig.window();
    EXPECT_TRUE (w.isVisible());
    // The window covers the editor from 23 down to the keyboard's top.
    EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 23, 1148, rig.main->keyboardTop() - 23));

    auto& grid = w.programGrid;
    EXPECT_EQ (grid.programFilterMode, VyrGrid::oneBank);
    EXPECT_EQ (grid.programFilterValue, 2);
    EXPECT_EQ (grid.rowCount, 128);
    EXPECT_EQ (grid.rowBanks[0], 2);
    EXPECT_EQ (grid.selectedRow, 100);
    EXPECT_EQ (grid.selectedProgram, 100);
    EXPECT_EQ (grid.selectedBank, 2);
    // Scrolled as far as the list goes towards it: the row shows, and the thumb agrees.
    const auto visible = grid.getVisibleRows();
    EXPECT_GT (visible, 0);
    // The grid scrolls the selected row to the top unless the end of the list is near. With 20
    // visible rows topRow is 100; with 30 it is min(100, 98) = 98.
    EXPECT_EQ (grid.topRow, std::min (100, 128 - visible));
    EXPECT_EQ (grid.scrollPosition, grid.topRow);

    // Bank 2 as C and program 100 counted from one.
    EXPECT_EQ (w.lcd.slotText, "C:101");
    EXPECT_EQ (w.lcd.programName.trimEnd(), "Bright Saw");
    EXPECT_EQ (w.lcd.lcdCategory, 5);
    EXPECT_EQ (w.lcd.categoryText, "Bright Lead");

    EXPECT_TRUE (Screenshots::save (*rig.main, "write_window_program_mode"));

    // It follows the editor's size.
    rig.main->setSize (1377, 811);
    EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 23, 1377, rig.main->keyboardTop() - 23));
    // The panel is recentred: (1377-350)/2 = 513.
    EXPECT_EQ (w.lcd.getX(), (1377 - 350) / 2);

    // While it is open BANKS and HOST do nothing; WRITE closes it again.
    int hostBoxes = 0;
    // Replaced so an attempt to open the host box is counted instead of shown.
    rig.main->getHostBox().opener = [&] (bool, int) { ++hostBoxes; };
    rig.main->runCommand (99);
    rig.main->runCommand (729);
    EXPECT_FALSE (rig.main->pageFlags().bankPageShown);
    EXPECT_EQ (hostBoxes, 0);

    rig.main->runCommand (969);
    EXPECT_FALSE (rig.main->pageFlags().writeWindowShown);
    EXPECT_EQ (rig.main->getWrite().getWindow(), nullptr);
    // Delivers the deferred deletion of the window that was just closed.
    runPendingMessages();
}

TEST (MainCompWrite, ACategoryViewChosenInTheWindowIsThereAtTheNextOpening)
{
    WriteRig rig;
    auto& link = rig.link();

    // Three programs of category 25 across the banks, the current one among them.
    for (auto [bank, slot] : { std::pair { 0, 9 }, { 1, 40 }, { 3, 127 } })
    {
        auto p = link.getProgramBank (bank).getProgram (slot);
        p.bytes[117] = 25;
        link.getProgramBank (bank).setProgram (slot, p);
    }

    // Any other slot that already has category 25 is cleared, so the category view holds exactly
    // three rows.
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            if (! ((b == 0 && s == 9) || (b == 1 && s == 40) || (b == 3 && s == 127)) && link.getProgramBank (b).getProgram (s).bytes[117] == 25)
            {
                auto p = link.getProgramBank (b).getProgram (s);
                p.bytes[117] = 0;
                link.getProgramBank (b).setProgram (s, p);
            }

    link.setBankOfPart (link.getCurrentPart(), 1);
    link.setProgramOfPart (link.getCurrentPart(), 40);

    rig.main->showWriteWindow (true);
    // Command 90 with value 25 switches the grid to the category 25 view.
    rig.main->getWrite().categoryChosen (90, 25);
    EXPECT_EQ (rig.window().programGrid.rowCount, 3);
    // The window is cancelled and reopened, to show that the category view outlives the window.
    click (rig.window().cancelButton);
    runPendingMessages();

    rig.main->showWriteWindow (true);
    auto& grid = rig.window().programGrid;
    EXPECT_EQ (grid.programFilterMode, VyrGrid::oneCategory);
    EXPECT_EQ (grid.programFilterValue, 25);
    ASSERT_EQ (grid.rowCount, 3);
    // The rows run in bank order (0/9, 1/40, 3/127), so the current part's slot is row 1 and reads
    // "B:041".
    EXPECT_EQ (grid.rowBanks[1], 1);
    EXPECT_EQ (grid.rowPrograms[1], 40);
    EXPECT_EQ (grid.selectedRow, 1);
    EXPECT_EQ (rig.window().lcd.slotText, "B:041");

    // A category that nothing else can reach is refused; 89 sets the LCD's category.
    rig.main->getWrite().categoryChosen (90, 26);
    EXPECT_EQ (grid.programFilterValue, 25);
    rig.main->getWrite().categoryChosen (89, 24);
    EXPECT_EQ (rig.window().lcd.lcdCategory, 24);
    EXPECT_EQ (rig.window().lcd.categoryText, categoryName (24));

    // A bank button goes back to a bank view.
    rig.window().bankButtons[3]->sendChangeMessage();
    rig.window().bankButtons[3]->dispatchPendingMessages();
    // The window's own change message is dispatched too, so its owner has reacted before the grid
    // is checked.
    rig.window().dispatchPendingMessages();
    EXPECT_EQ (grid.programFilterMode, VyrGrid::oneBank);
    EXPECT_EQ (grid.rowCount, 128);
    EXPECT_EQ (grid.rowBanks[0], 3);
    rig.main->showWriteWindow (false);
    runPendingMessages();
}

TEST (MainCompWrite, WriteStoresTheRenamedProgramInThePluginAndTheSynthesizer)
{
    WriteRig rig;
    auto& link = rig.link();
    const auto part = link.getCurrentPart();
    link.setBankOfPart (part, 0);
    link.setProgramOfPart (part, 5);
    // The neighbouring slot 16 is recorded on both sides, to show that the write touches only slot
    // 17.
    const auto untouched = link.getProgramBank (1).getProgram (16);
    const auto simUntouched = rig.tetra->getProgram (1, 16);

    rig.main->showWriteWindow (true);
    auto& w = rig.window();

    // BANK B, then the 18th row of the grid.
    w.bankButtons[1]->sendChangeMessage();
    w.bankButtons[1]->dispatchPendingMessages();
    w.dispatchPendingMessages();
    ASSERT_EQ (w.programGrid.rowBanks[0], 1);
    // With the grid scrolled to the top, row 17 is program 17, shown as "B:018".
    w.programGrid.scrollTo (0);
    w.programGrid.pressAt (30.0f, 26.0f * 17 + 4.0f, false);
    w.programGrid.dispatchPendingMessages();
    EXPECT_EQ (w.lcd.slotText, "B:018");

    // A click on the LCD's name opens the rename box, its OK renames.
    w.lcd.press ({ 60.0f, 30.0f });
    w.lcd.dispatchPendingMessages();
    ASSERT_NE (w.renameBox, nullptr);
    w.renameBox->getEditor().setText ("Written Pad", false);
    click (w.renameBox->getOkButton());
    // Value 25 becomes the LCD's category, and the write must carry it into byte 117.
    rig.main->getWrite().categoryChosen (89, 25);

    // Earlier traffic is cleared, so sentDumps counts only what this write sends.
    rig.out->clearRecorded();
    click (w.writeButton);

    EXPECT_FALSE (rig.main->pageFlags().writeWindowShown);
    // The part moves to the slot that was written.
    EXPECT_EQ (link.getBankOfPart (part), 1);
    EXPECT_EQ (link.getProgramOfPart (part), 17);
    EXPECT_EQ (link.getVirBank().getCurrentByte (117), 25);
    EXPECT_EQ (link.getVirBank().getPartName (0).trimEnd(), "Written Pad");

    // The plug-in's bank holds the current program, renamed, in its new slot.
    const auto current = link.getVirBank().getCurrentAsProgram();
    EXPECT_EQ (link.getProgramBank (1).getProgramBlock (17), current);
    EXPECT_EQ (link.getProgramBank (1).getName (17).trimEnd(), "Written Pad");
    EXPECT_EQ (link.getProgramBank (1).getProgram (16).bytes, untouched.bytes);

    // So does the synthesizer, from exactly one numbered dump.
    EXPECT_TRUE (waitFor ([&] { return rig.tetra->getProgram (1, 17) == dumpedPart (current); }));
    // Waits until the simulator has stopped handling messages before the messages are counted, so
    // nothing is still in flight when they are counted.
    EXPECT_TRUE (rig.tetra->waitUntilQuiet());
    EXPECT_EQ (rig.sentDumps (DsiProgramDump::operation), 1);
    EXPECT_EQ (rig.sentDumps (DsiComboDump::operation), 0);
    EXPECT_EQ (rig.tetra->getProgram (1, 16), simUntouched);

    // The editor's LCD shows the new slot, name and category.
    rig.in->waitUntilIdle();
    rig.drain();
    runPendingMessages();
    EXPECT_EQ (rig.main->getWrite().getWindow(), nullptr);
    EXPECT_NE (rig.main->getStatusText(), MainCompWrite::notSentText());
}

TEST (MainCompWrite, WriteInComboModeStoresTheComboInItsSlotOnBothSides)
{
    WriteRig rig;
    auto& link = rig.link();
    rig.main->setMode (numberOf (SynthMode::combo), false);
    link.setCurrentCombo (3);
    // The neighbour of the target combo 40, which must not change.
    const auto simUntouched = rig.tetra->getCombo (39);

    rig.main->showWriteWindow (true);
    auto& w = rig.window();
    EXPECT_EQ (w.comboGrid.selectedRow, 3);
    EXPECT_EQ (w.lcd.slotText, "Cb:004");
    EXPECT_TRUE (Screenshots::save (*rig.main, "write_window_combo_mode"));

    // Top row 30 plus row 10 is combo 40, shown as "Cb:041".
    w.comboGrid.scrollTo (30);
    w.comboGrid.pressAt (30.0f, 26.0f * 10 + 4.0f, false);
    w.comboGrid.dispatchPendingMessages();
    EXPECT_EQ (w.lcd.slotText, "Cb:041");
    // The name is set directly, without going through the rename box.
    w.setItemName ("Combo Stack");
    rig.main->getWrite().categoryChosen (89, 12);

    rig.out->clearRecorded();
    click (w.writeButton);

    EXPECT_EQ (link.getCurrentCombo(), 40);
    EXPECT_EQ (link.getVirBank().getPartName (0).trimEnd(), "Combo Stack");
    EXPECT_EQ (link.getVirBank().getCurrentByte (117), 12);

    const auto combo = link.getVirBank().getCurrentAsCombo();
    EXPECT_EQ (link.getComboBank().getComboBlock (40), combo);
    EXPECT_EQ (link.getComboBank().getName (40).trimEnd(), "Combo Stack");

    EXPECT_TRUE (waitFor ([&] { return rig.tetra->getCombo (40) == comboOf (combo); }));
    EXPECT_TRUE (rig.tetra->waitUntilQuiet());
    EXPECT_EQ (rig.sentDumps (DsiComboDump::operation), 1);
    EXPECT_EQ (rig.sentDumps (DsiProgramDump::operation), 0);
    EXPECT_EQ (rig.tetra->getCombo (39), simUntouched);
    runPendingMessages();
}

TEST (MainCompWrite, WriteWithTheOutputClosedKeepsTheProgramAndSaysItWasNotSent)
{
    WriteRig rig (false);
    ASSERT_FALSE (rig.link().isOutputOpen());

    rig.main->showWriteWindow (true);
    auto& w = rig.window();
    // Row 2 of the bank the window opened on, which is bank 0 in the assertion below.
    w.programGrid.pressAt (30.0f, 26.0f * 2 + 4.0f, false);
    w.programGrid.dispatchPendingMessages();
    click (w.writeButton);

    // With no output the plug-in's bank is still written, and the status bar and app bar both
    // report that nothing was sent.
    EXPECT_EQ (rig.link().getProgramBank (0).getProgramBlock (2), rig.link().getVirBank().getCurrentAsProgram());
    EXPECT_EQ (rig.main->getStatusText(), MainCompWrite::notSentText());
    EXPECT_EQ (rig.main->getAppBar().getStatusLabel().text, MainCompWrite::notSentText());
    EXPECT_EQ (rig.sentDumps (DsiProgramDump::operation), 0);
    runPendingMessages();
}

TEST (MainCompWrite, CancelAndAWriteAfterAModeChangeChangeNothing)
{
    WriteRig rig;
    auto& link = rig.link();
    const auto part = link.getCurrentPart();
    link.setBankOfPart (part, 0);
    link.setProgramOfPart (part, 5);

    // Concatenates all four program banks and the combo bank, so a single comparison covers every
    // slot.
    const auto banks = [&]
    {
        juce::MemoryBlock all;

        for (int b = 0; b < 4; ++b)
            all.append (link.getProgramBank (b).getData().getData(), Bank_Program::dataSize);

        all.append (link.getComboBank().getData().getData(), Bank_Combo::dataSize);
        return all;
    };

    const auto banksBefore = banks();
    const auto currentBefore = link.getVirBank().getCurrent();
    // Start-up traffic is settled and cleared first, so the final counts cover only this test's
    // steps.
    rig.tetra->waitUntilQuiet();
    rig.out->clearRecorded();

    // CANCEL after choosing a slot, a name and a category.
    rig.main->showWriteWindow (true);
    auto& w = rig.window();
    w.programGrid.pressAt (30.0f, 26.0f * 9 + 4.0f, false);
    w.programGrid.dispatchPendingMessages();
    w.setItemName ("Not Wanted");
    rig.main->getWrite().categoryChosen (89, 3);
    click (w.cancelButton);
    // Cancel must drop the chosen slot, name and category without writing anything.
    EXPECT_FALSE (rig.main->pageFlags().writeWindowShown);
    runPendingMessages();
    EXPECT_EQ (rig.main->getWrite().getWindow(), nullptr);

    // WRITE after the mode changed under the open window: its slot is of the wrong kind.
    rig.main->showWriteWindow (true);
    rig.window().programGrid.pressAt (30.0f, 26.0f * 9 + 4.0f, false);
    rig.window().programGrid.dispatchPendingMessages();
    // The mode changes after a program slot was picked, so the window's choice no longer matches
    // the mode. The write must leave both banks, the current record and the output unchanged.
    rig.main->setMode (numberOf (SynthMode::combo), false);
    click (rig.window().writeButton);
    runPendingMessages();

    EXPECT_EQ (link.getBankOfPart (part), 0);
    EXPECT_EQ (link.getProgramOfPart (part), 5);
    EXPECT_EQ (banks(), banksBefore);
    EXPECT_EQ (link.getVirBank().getCurrent(), currentBefore);
    rig.tetra->waitUntilQuiet();
    EXPECT_EQ (rig.sentDumps (DsiProgramDump::operation), 0);
    EXPECT_EQ (rig.sentDumps (DsiComboDump::operation), 0);
}

TEST (MainCompWrite, InMultiModeTheShownPartIsWrittenOverLayerAOfTheSlot)
{
    WriteRig rig;
    auto& link = rig.link();
    // Multi mode with part 2 shown. That part's record starts at byte 400 of the current record,
    // as the checks on bytes 400 + i show.
    rig.main->setMode (MainCompRules::multiToggle, false);
    ASSERT_TRUE (link.isMulti());
    rig.main->selectPart (2);

    auto& virBank = link.getVirBank();
    // Fills part 2 with a 7-bit pattern, for example i = 0 gives 3, i = 1 gives 10, and i = 20
    // gives 143 & 0x7f = 15, so the copied bytes can be told apart.
    for (int i = 0; i < 200; ++i)
        virBank.setCurrentByte (400 + i, (i * 7 + 3) & 0x7f);

    const auto partZeroName = virBank.getPartName (0);
    const auto slotBefore = link.getProgramBank (3).getProgram (60);

    // Byte 517 is part 2's category byte, and the LCD shows it as 4.
    virBank.setCurrentByte (400 + 117, 4);
    rig.main->showWriteWindow (true);
    auto& w = rig.window();
    EXPECT_EQ (w.lcd.lcdCategory, 4);
    EXPECT_EQ (w.lcd.programName, virBank.getPartName (2));
    w.bankButtons[3]->sendChangeMessage();
    w.bankButtons[3]->dispatchPendingMessages();
    w.dispatchPendingMessages();
    // Top row 50 plus row 10 is program 60, and bank 3 shows as D, so the slot reads "D:061".
    w.programGrid.scrollTo (50);
    w.programGrid.pressAt (30.0f, 26.0f * 10 + 4.0f, false);
    w.programGrid.dispatchPendingMessages();
    ASSERT_EQ (w.lcd.slotText, "D:061");
    w.setItemName ("Voice Three");
    rig.main->getWrite().categoryChosen (89, 7);
    rig.out->clearRecorded();
    click (w.writeButton);

    EXPECT_EQ (link.getBankOfPart (2), 3);
    EXPECT_EQ (link.getProgramOfPart (2), 60);
    EXPECT_EQ (virBank.getPartName (2).trimEnd(), "Voice Three");
    EXPECT_EQ (virBank.getCurrentByte (400 + 117), 7);
    // Part 0's name must be untouched, so only the shown part was renamed.
    EXPECT_EQ (virBank.getPartName (0), partZeroName);

    const auto written = link.getProgramBank (3).getProgram (60);

    // The slot's first 200 bytes, layer A, come from part 2; every later byte keeps the value the
    // slot had before.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (written.bytes[(size_t) i], virBank.getCurrentByte (400 + i)) << i;

    for (size_t i = 200; i < ProgramData::size; ++i)
        ASSERT_EQ (written.bytes[i], slotBefore.bytes[i]) << i;

    const auto block = link.getProgramBank (3).getProgramBlock (60);
    EXPECT_TRUE (waitFor ([&] { return rig.tetra->getProgram (3, 60) == dumpedPart (block); }));
    EXPECT_TRUE (rig.tetra->waitUntilQuiet());
    EXPECT_EQ (rig.sentDumps (DsiProgramDump::operation), 1);
    runPendingMessages();
}
