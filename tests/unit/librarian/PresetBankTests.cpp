/*
 * Tests the preset bank page, Plugin_Bank, on a real processor. It covers saving and loading
 * preset and preset bank files, refusing malformed files without touching the bank, importing
 * program dumps and the processor's own program banks, renaming, storing the edited program into a
 * slot, menu texts, the host program list, and copies made while another thread uses the bank. The
 * fixture gives every slot distinct bytes and names, so a byte copied to the wrong place or slot
 * changes a comparison of the whole store. FakeFileChooser answers the page's file requests
 * through choose. Refused actions are expected to raise a message dialog, which tests dismiss
 * between cases.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "core/model/SettingsFolder.h"
#include "core/tables/ProgramCategory.h"
#include "librarian/Plugin_Bank.h"
#include "support/librarian/FakeFileChooser.h"
#include "support/Screenshots.h"
#include "support/SimulatedTetra.h"

#include <algorithm>
#include <thread>

namespace
{
// Logs each list notification; a double-click is logged as code -1 so it stands apart from the
// change codes.
struct RowLog : PlugFileListener
{
    void plugFileChanged (int code, int value) override   { codes.push_back (code); values.push_back (value); }
    void plugFileDoubleClicked (int, int) override        { codes.push_back (-1); }
    std::vector<int> codes, values;
};

// A page on a real processor, with every slot made different from the others so
// that a byte that moves to the wrong place shows.
struct PresetBankFixture : public ::testing::Test
{
    PresetBankFixture()
    {
        // Byte i of slot n is (n * 7 + i) & 0x7f, which keeps values within 0..127 and differs
        // from slot to slot; slot 9, for example, starts with 63.
        for (int n = 0; n < VirBank::numPrograms; ++n)
        {
            juce::MemoryBlock record ((size_t) VirBank::programSize);
            auto* bytes = static_cast<uint8_t*> (record.getData());

            for (int i = 0; i < VirBank::programSize; ++i)
                bytes[i] = (uint8_t) ((n * 7 + i) & 0x7f);

            // Byte 117 holds the category, as the rename test shows; n % 26 keeps every slot's
            // category within 0..25.
            bytes[117] = (uint8_t) (n % 26);
            bank().setProgram (n, record.getData(), record.getSize());
            bank().setProgramName (n, "Slot " + juce::String (n));
        }

        // The page is given its window size, so its list and buttons are laid out as they are in
        // the window.
        page.setBounds (0, 0, 500, 528);
    }

    VirBank& bank()             { return link.getVirBank(); }
    // Copies the whole bank as one block of 1000-byte records, one after another by slot number,
    // for comparing before and after an action.
    juce::MemoryBlock store()   { juce::MemoryBlock b; bank().appendStoreTo (b); return b; }

    static const uint8_t* bytes (const juce::MemoryBlock& b) { return static_cast<const uint8_t*> (b.getData()); }

    juce::File tempFile (const juce::String& name)
    {
        // Test files go in the settings folder's user subfolder; callers create that folder before
        // writing to it.
        return SettingsFolder::get().getChildFile ("user").getChildFile (name);
    }

    bool dialogShowsProblem()
    {
        auto* d = page.getTextDialog();
        // A problem counts only if the text dialog is visible, is in its message context and has
        // non-empty text.
        return d != nullptr && d->isVisible() && d->getContext() == LibDialogContext::message && d->getMessage().isNotEmpty();
    }

    void dismissProblem()
    {
        // Pressing the dialog's no button closes it, so the next case starts without an open
        // dialog.
        if (auto* d = page.getTextDialog(); d != nullptr && d->isVisible())
            d->noButton.press();
    }

    std::unique_ptr<QuorinAudioProcessor> processor = std::make_unique<QuorinAudioProcessor>();
    MidiCntrState& link = processor->getMidiCntrState();
    FakeFileChooser chooser;
    // Declared after the processor it is built from; members are initialized in declaration order.
    Plugin_Bank page { *processor };
};
}

TEST_F (PresetBankFixture, PresetFileRoundTripRestoresTheCurrentProgram)
{
    // Slot 5 is made current so the save request proposes its name as the file name.
    processor->setCurrentProgram (5);
    const auto original = bank().getProgram (5);
    const auto file = tempFile ("Slot 5.fxp");
    file.getParentDirectory().createDirectory();

    // Through the menus and the dialog, as the user does it.
    page.saveMenuChosen (Plugin_Bank::savePresetId);
    ASSERT_TRUE (chooser.isOpen());
    EXPECT_EQ (chooser.requests.back().title, "Save FX Preset");
    EXPECT_EQ (chooser.requests.back().initialFile.getFileName(), "Slot 5");
    chooser.choose (file);

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    // A preset file is a 30-byte header followed by the 1000-byte program: 30 + 1000 = 1030.
    ASSERT_EQ (written.getSize(), 1030u);
    EXPECT_EQ (std::memcmp (written.getData(), "Tetra4PluginSettingsVersion100", 30), 0);
    EXPECT_EQ (std::memcmp (bytes (written) + 30, original.getData(), 1000), 0);

    // The slot is overwritten with the default program, so the load has to put the original back.
    bank().setProgram (5, VirBank::defaultProgram().getData(), 1000);
    page.loadMenuChosen (Plugin_Bank::loadPresetId);
    EXPECT_EQ (chooser.requests.back().title, "Load FX Preset");
    chooser.choose (file);

    EXPECT_EQ (bank().getProgram (5), original);
    // Loading also makes the restored program the one being edited.
    EXPECT_EQ (bank().getCurrent(), original);
    EXPECT_FALSE (dialogShowsProblem());
}

TEST_F (PresetBankFixture, PresetBankFileRoundTripRestoresAllSlotsInAnotherInstance)
{
    const auto original = store();
    const auto file = tempFile ("bank.fxb");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (page.savePresetBankTo (file));

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    // A bank file is a 26-byte header followed by all 128 records: 26 + 128 * 1000 = 128026.
    ASSERT_EQ (written.getSize(), 128026u);
    EXPECT_EQ (std::memcmp (written.getData(), "Tetra4PluginBankVersion100", 26), 0);
    EXPECT_EQ (std::memcmp (bytes (written) + 26, original.getData(), 128000), 0);

    // A second processor shows that the file alone carries every slot.
    QuorinAudioProcessor other;
    Plugin_Bank otherPage (other);
    ASSERT_TRUE (otherPage.loadPresetBankFrom (file));
    juce::MemoryBlock otherStore;
    other.getMidiCntrState().getVirBank().appendStoreTo (otherStore);
    EXPECT_EQ (otherStore, original);
}

TEST_F (PresetBankFixture, ShortLongAndForeignFilesAreRefusedAndNothingChanges)
{
    juce::MemoryBlock preset, bankChunk;
    processor->getCurrentProgramStateInformation (preset);
    processor->getStateInformation (bankChunk);
    // The full state is cut or padded to exactly the bank file's length.
    bankChunk.setSize (128026);

    // cut zero-fills when it grows a block, so each long case ends with one extra zero byte.
    auto cut = [] (juce::MemoryBlock b, size_t n) { b.setSize (n, true); return b; };
    // XOR with 0x20 flips the ASCII letter case of byte 3 in the header.
    auto foreign = [] (juce::MemoryBlock b) { static_cast<char*> (b.getData())[3] ^= 0x20; return b; };
    // For a preset, an offset of 20 writes '1' at byte 29, the last byte of the 30-byte header.
    auto oldVersion = [] (juce::MemoryBlock b, size_t at) { static_cast<char*> (b.getData())[at + 9] = '1'; return b; };

    struct Case { const char* name; juce::MemoryBlock content; bool asBank; };
    // The length cases miss the exact size by one byte or stop right after the header. The cross
    // cases offer a bank-sized state chunk as a preset and a preset as a bank.
    const Case cases[] = {
        { "empty.fxp",       {},                        false },
        { "short.fxp",       cut (preset, 1029),        false },
        { "header.fxp",      cut (preset, 30),          false },
        { "long.fxp",        cut (preset, 1031),        false },
        { "foreign.fxp",     foreign (preset),          false },
        { "version.fxp",     oldVersion (preset, 20),   false },
        { "bank-as.fxp",     bankChunk,                 false },
        { "empty.fxb",       {},                        true  },
        { "short.fxb",       cut (bankChunk, 128025),   true  },
        { "header.fxb",      cut (bankChunk, 26),       true  },
        { "long.fxb",        cut (bankChunk, 128027),   true  },
        { "foreign.fxb",     foreign (bankChunk),       true  },
        { "preset-as.fxb",   preset,                    true  },
    };

    const auto before = store();
    const auto current = bank().getCurrent();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto file = tempFile (c.name);
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithData (c.content.getData(), c.content.getSize()));

        EXPECT_FALSE (c.asBank ? page.loadPresetBankFrom (file) : page.loadPresetFrom (file));
        EXPECT_TRUE (dialogShowsProblem());
        dismissProblem();
        // A refused file must change neither the stored slots nor the program being edited.
        EXPECT_EQ (store(), before);
        EXPECT_EQ (bank().getCurrent(), current);
    }

    // A file that is gone by the time it is read.
    EXPECT_FALSE (page.loadPresetFrom (tempFile ("missing.fxp")));
    EXPECT_EQ (store(), before);
}

TEST_F (PresetBankFixture, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    const auto file = tempFile ("keep.fxb");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("the old bank"));

    // Writes are set to fail after 100 and reset with -1 right away, so only this save is
    // affected.
    SettingsFolder::failWritesAfter (100);
    const auto saved = page.savePresetBankTo (file);
    SettingsFolder::failWritesAfter (-1);

    EXPECT_FALSE (saved);
    // The target still holds its old text, so the failed save left it unchanged.
    EXPECT_EQ (file.loadFileAsString(), "the old bank");
    EXPECT_TRUE (dialogShowsProblem());
}

TEST_F (PresetBankFixture, AProgramBankFileFillsOnlyTheSlotsItHolds)
{
    // Three bytes come before the first dump and a 0xfe byte follows each dump, so the reader has
    // to find the dumps among other bytes.
    std::vector<uint8_t> image { 0x01, 0x02, 0x03 };
    std::vector<SimulatedTetra::Program> programs (5);

    for (size_t k = 0; k < programs.size(); ++k)
    {
        // Program k is filled with 10 + k and given category 3, so each of the five dumps is
        // distinct.
        programs[k].fill ((uint8_t) (10 + k));
        programs[k][117] = 3;
        const auto dump = SimulatedTetra::programDump (1, (int) k, programs[k]);
        image.insert (image.end(), dump.begin(), dump.end());
        image.push_back (0xfe);
    }

    const auto file = tempFile ("five.syx");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (image.data(), image.size()));
    const auto before = store();

    page.loadMenuChosen (Plugin_Bank::loadProgramBankFileId);
    EXPECT_EQ (chooser.requests.back().title, "Load Tetra Program Bank");
    chooser.choose (file);

    const auto after = store();

    for (int n = 0; n < VirBank::numPrograms; ++n)
    {
        SCOPED_TRACE (n);
        const auto* a = bytes (after) + n * 1000;
        const auto* b = bytes (before) + n * 1000;

        if (n < 5)
        {
            // The dump carries bytes 0..383; the rest of the record is zero.
            EXPECT_EQ (std::memcmp (a, programs[(size_t) n].data(), 384), 0);
            // Bytes 384..399 are cleared, as byte 390 shows, while bytes 400 onward keep the
            // slot's previous contents.
            EXPECT_EQ (a[390], 0);
            EXPECT_EQ (std::memcmp (a + 400, b + 400, 600), 0);
        }
        else
        {
            // Slots beyond the five dumps are left unchanged.
            EXPECT_EQ (std::memcmp (a, b, 1000), 0);
        }
    }

    // A file without a dump changes nothing and says so.
    const auto none = tempFile ("none.syx");
    // The file holds only the three leading bytes and no dump at all.
    ASSERT_TRUE (none.replaceWithData (image.data(), 3));
    EXPECT_FALSE (page.loadProgramBankFrom (none));
    EXPECT_TRUE (dialogShowsProblem());
    EXPECT_EQ (store(), after);
}

TEST_F (PresetBankFixture, LoadingAProgramBankChangesTheFirst400BytesOfEverySlot)
{
    const auto before = store();
    const auto items = page.loadMenuItems();
    // There are nine load menu entries; entry 6 loads program bank B under identifier 101, and 109
    // matches no bank.
    ASSERT_EQ (items.size(), 9);
    EXPECT_EQ (items.texts()[6], "Load From Program Bank B");
    EXPECT_EQ (items.identifiers()[6], 101);

    page.loadMenuChosen (101);
    page.loadMenuChosen (109);   // no such bank: nothing
    const auto after = store();
    // Program bank index 1 is the bank that identifier 101 loaded.
    const auto& source = link.getProgramBank (1);

    for (int n = 0; n < VirBank::numPrograms; ++n)
    {
        const auto program = source.getProgramBlock (n);
        // Only the first 400 bytes of each slot come from the bank; bytes 400..999 keep their
        // previous values.
        ASSERT_EQ (std::memcmp (bytes (after) + n * 1000, program.getData(), 400), 0) << n;
        ASSERT_EQ (std::memcmp (bytes (after) + n * 1000 + 400, bytes (before) + n * 1000 + 400, 600), 0) << n;
    }

    // Slot names are taken from the bank as well.
    EXPECT_EQ (bank().getProgramName (9), source.getName (9));
}

TEST_F (PresetBankFixture, RenameKeepsTheNameWhenEmptiedButStoresTheCategory)
{
    // y = 3 * 34 + 5 lands in row 3, which selects slot 3, makes it current and shows RENAME.
    page.getList().pressAt (30, 3 * 34 + 5, false);
    ASSERT_EQ (page.getList().selectedSlot, 3);
    EXPECT_EQ (processor->getCurrentProgram(), 3);
    ASSERT_TRUE (page.getButton (Plugin_Bank::renameIndex).isVisible());

    page.getButton (Plugin_Bank::renameIndex).press();
    auto* dialog = page.getTextDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_TRUE (dialog->isVisible());
    EXPECT_EQ (dialog->getMessage(), "Rename Slot 3:");
    // The box starts with the slot's category label in upper case; the fixture gave slot 3
    // category 3.
    EXPECT_EQ (dialog->getBoxText(), categoryLabel (3).toUpperCase());

    dialog->editor.setText ("");
    // Menu result 8 stores category 7 in byte 117, one less than the result.
    dialog->categoryMenuResult (8);
    dialog->okButton.press();

    EXPECT_FALSE (dialog->isVisible());
    // An emptied name keeps the old name; trimEnd removes the space padding.
    EXPECT_EQ (bank().getProgramName (3).trimEnd(), "Slot 3");
    EXPECT_EQ (bytes (bank().getProgram (3))[117], 7);

    page.renameSlot (3, "Warm Pad", 2);
    // Names are padded with spaces to 16 characters.
    EXPECT_EQ (bank().getProgramName (3), "Warm Pad        ");
    EXPECT_EQ (bytes (bank().getProgram (3))[117], 2);

    // Out of range slots are left alone.
    const auto before = store();
    // 128 and -1 both lie outside the slots 0..127.
    page.renameSlot (128, "X", 1);
    page.renameSlot (-1, "X", 1);
    EXPECT_EQ (store(), before);
}

TEST_F (PresetBankFixture, SetCurrentImportsTheEditedProgramIntoTheChosenSlot)
{
    processor->setCurrentProgram (5);
    // Byte 10 is in the part that a slot receives, and byte 450 is in the part that a slot keeps.
    bank().setCurrentByte (10, 99);
    bank().setCurrentByte (450, 77);
    const auto before = store();

    page.getButton (Plugin_Bank::setCurrentIndex).press();
    auto* dialog = page.getSetCurrentDialog();
    ASSERT_NE (dialog, nullptr);
    // The picker numbers slots from 1, so slot 5 reads as 6, followed by its padded name.
    EXPECT_EQ (dialog->getSlotText(), "6    Slot 5          ");
    // Menu identifiers are 1000 plus the slot, so 1017 picks slot 17, which is shown as 18.
    dialog->slotMenuResult (1017);
    EXPECT_EQ (dialog->getSlotText().substring (0, 6), "18    ");
    dialog->nameEditor.setText ("Abcd");
    dialog->okButton.press();

    EXPECT_FALSE (dialog->isVisible());
    EXPECT_EQ (processor->getCurrentProgram(), 17);

    const auto after = store();
    // The name is stored at bytes 184..199, padded to 16 characters. Byte 10 carries the edit, but
    // byte 450's edit does not reach the slot because bytes 400 onward are kept.
    const auto* slot = bytes (after) + 17 * 1000;
    EXPECT_EQ (slot[10], 99);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) slot + 184, 16), "Abcd            ");
    EXPECT_EQ (std::memcmp (slot + 400, bytes (before) + 17 * 1000 + 400, 600), 0);

    // No slot other than 17 changes.
    for (int n = 0; n < VirBank::numPrograms; ++n)
        if (n != 17)
            ASSERT_EQ (std::memcmp (bytes (after) + n * 1000, bytes (before) + n * 1000, 1000), 0) << n;
}

TEST_F (PresetBankFixture, SetCurrentOffersUntitledForABlankProgramAndCancelChangesNothing)
{
    // A name made only of dashes and an empty name are both treated as blank.
    bank().setPartName ("----------------");
    page.showSetCurrentDialog();
    EXPECT_EQ (page.getSetCurrentDialog()->nameEditor.getText(), "Untitled");

    bank().setPartName ("");
    page.showSetCurrentDialog();
    EXPECT_EQ (page.getSetCurrentDialog()->nameEditor.getText(), "Untitled");

    const auto before = store();
    // Cancel hides the dialog and stores nothing.
    page.getSetCurrentDialog()->cancelButton.press();
    EXPECT_FALSE (page.getSetCurrentDialog()->isVisible());
    EXPECT_EQ (store(), before);

    // Only a press strictly inside the picker opens its menu.
    auto* d = page.getSetCurrentDialog();
    const auto box = d->getSlotBox();
    // A press on the box's left edge is not inside it; a press one pixel in from both edges is.
    EXPECT_FALSE (d->hitsSlotBox (box.getX(), box.getY() + 5));
    EXPECT_TRUE (d->hitsSlotBox (box.getX() + 1, box.getY() + 1));
    const auto items = d->slotItems();
    ASSERT_EQ (items.size(), 128);
    // Identifiers run from 1000 to 1127 for the 128 slots.
    EXPECT_EQ (items.identifiers()[127], 1127);
}

TEST_F (PresetBankFixture, SaveMenuNamesTheCurrentProgramAndButtonsFollowTheSelection)
{
    bank().setProgramName (0, "");
    processor->setCurrentProgram (0);
    const auto items = page.saveMenuItems();
    // Program 0's empty name leaves two spaces where the name would go.
    EXPECT_EQ (items.texts()[0], "Save  Preset as");
    EXPECT_EQ (items.texts()[1], "Save Preset Bank as");

    // Before a row is chosen, neither APPLY nor RENAME is shown; selecting a row shows only
    // RENAME.
    EXPECT_FALSE (page.getButton (Plugin_Bank::applyIndex).isVisible());
    EXPECT_FALSE (page.getButton (Plugin_Bank::renameIndex).isVisible());
    page.getList().pressAt (30, 5, false);
    EXPECT_TRUE (page.getButton (Plugin_Bank::renameIndex).isVisible());
    EXPECT_FALSE (page.getButton (Plugin_Bank::applyIndex).isVisible());

    // The status line shows the description under the pointer, and does not catch
    // the clicks meant for DONE below it.
    page.getButton (Plugin_Bank::saveIndex).pointerEntered();
    EXPECT_EQ (page.getStatusLabel().getText(), "Save the current preset or preset bank.");
    page.getButton (Plugin_Bank::saveIndex).pointerExited();
    EXPECT_EQ (page.getStatusLabel().getText(), "");
    page.setVisible (true);
    // The component found at DONE's centre is DONE itself, so the status label does not take its
    // clicks.
    EXPECT_EQ (page.getComponentAt (page.getButton (Plugin_Bank::doneIndex).getBounds().getCentre()),
               &page.getButton (Plugin_Bank::doneIndex));
}

TEST_F (PresetBankFixture, DoubleClickPressesDone)
{
    struct Done : LibButListener
    {
        void libButClicked (LibBut*, int id) override { ids.push_back (id); }
        void libButMouseEnter (LibBut*, int) override {}
        void libButMouseExit (LibBut*, int) override {}
        std::vector<int> ids;
    } window;

    // The page's DONE reports to this listener the way it would report to the window.
    page.getButton (Plugin_Bank::doneIndex).addListener (&window);
    page.getList().pressAt (30, 2 * 34 + 3, false);
    page.getList().doubleClick();

    // One double-click presses DONE once with id 1201; the page records 1113 as its event code,
    // and the clicked row stays current.
    EXPECT_EQ (window.ids, (std::vector<int> { 1201 }));
    EXPECT_EQ (page.eventCode, 1113);
    EXPECT_EQ (processor->getCurrentProgram(), 2);
}

TEST_F (PresetBankFixture, PageScreenshot)
{
    page.getList().showRowQuietly (6);
    page.getButton (Plugin_Bank::renameIndex).setVisible (true);
    EXPECT_TRUE (Screenshots::save (page, "preset_bank_page"));
    page.showRenameDialog();
    EXPECT_TRUE (Screenshots::save (page, "preset_bank_rename"));
    page.getTextDialog()->cancelButton.press();
    page.showSetCurrentDialog();
    EXPECT_TRUE (Screenshots::save (page, "preset_bank_set_current"));
}

// The host's audio and host threads read and write the bank while the page copies
// records in and out of it.
TEST_F (PresetBankFixture, PageCopiesStayWholeWhileTheHostUsesTheBank)
{
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 };

    // The host thread keeps taking the full state and copying slot 9 until it is told to stop.
    std::thread host ([&]
    {
        juce::MemoryBlock chunk;

        while (! stop.load())
        {
            processor->getStateInformation (chunk);
            const auto record = bank().getProgram (9);

            // A slot's first 400 bytes are all from one bank or all from the other.
            const auto* r = bytes (record);
            const auto fromB = std::memcmp (r, link.getProgramBank (1).getProgramBlock (9).getData(), 400) == 0;
            const auto fromC = std::memcmp (r, link.getProgramBank (2).getProgramBlock (9).getData(), 400) == 0;

            // A copy counts as torn when its first 400 bytes match neither bank's slot 9 and byte
            // 0 is not 63, the fixture's (9 * 7) & 0x7f that slot 9 holds before any load.
            if (! fromB && ! fromC && r[0] != (uint8_t) ((9 * 7) & 0x7f))
                ++torn;
        }
    });

    for (int i = 0; i < 50; ++i)
    {
        // Alternates between identifiers 101 and 102, so slot 9 flips between two banks' programs
        // while slot 20 is renamed with categories 0..25.
        page.loadMenuChosen (101 + (i & 1));
        page.renameSlot (20, "Busy", i % 26);
    }

    stop = true;
    host.join();
    // Any torn copy seen by the host thread fails the test.
    EXPECT_EQ (torn.load(), 0);
}

//==============================================================================
TEST_F (PresetBankFixture, HostListClicksSelectAndReport)
{
    auto& list = page.getList();
    RowLog log;
    list.addListener (&log);
    // The listener is added twice, yet a single press logs a single code.
    list.addListener (&log);

    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (20, 10, 334, 510));
    EXPECT_EQ (list.scroller.visibleRows(), 15);
    // 128 slots with 15 rows visible give a last top row of 113.
    EXPECT_EQ (list.scroller.maxTopRow(), 113);

    list.scrollTo (10);
    // With the top at 10, y 40 is screen row 1, which is list row 11; the press selects that row,
    // makes it current and reports code 65.
    list.pressAt (40, 40, false);
    EXPECT_EQ (list.selectedRow, 11);
    EXPECT_EQ (list.selectedSlot, 11);
    EXPECT_EQ (processor->getCurrentProgram(), 11);
    EXPECT_EQ (log.codes, (std::vector<int> { 65 }));

    struct Case { int x; std::vector<int> codes; };
    // Each right-click reports 65 and then a second code that depends on x: 90 at x 100 and x 20,
    // and 88 at x 250 and x 50.
    const Case rightClicks[] = { { 100, { 65, 90 } }, { 250, { 65, 88 } }, { 50, { 65, 88 } }, { 20, { 65, 90 } } };

    for (const auto& c : rightClicks)
    {
        log.codes.clear();
        list.pressAt (c.x, 100, true);
        EXPECT_EQ (log.codes, c.codes) << c.x;
    }

    EXPECT_TRUE (std::all_of (log.values.begin(), log.values.end(), [] (int v) { return v == 0; }));
    // Right-clicks at y 100 land on row 10 + 100 / 34 = 12 and select it too.
    EXPECT_EQ (processor->getCurrentProgram(), 12);
}

TEST_F (PresetBankFixture, HostListTrackRepeatsUntilReleaseAndTheWheelSteps)
{
    auto& list = page.getList();

    // Below the thumb: one row at the press, one per timer tick, none after release.
    list.pressAt (list.scroller.scrollBarX + 8, 400, false);
    // The track press moves one row at once, then one more row for each timer tick.
    EXPECT_EQ (list.getTopRow(), 1);
    EXPECT_TRUE (list.isAutoScrolling());
    list.timerCallback();
    list.timerCallback();
    EXPECT_EQ (list.getTopRow(), 3);
    list.releaseMouse();
    EXPECT_FALSE (list.isAutoScrolling());

    list.scrollTo (113);
    // At the last top row, wheeling down does nothing, and wheeling up moves one row.
    list.wheelMove (-1.0f);
    list.wheelMove (-1.0f);
    EXPECT_EQ (list.getTopRow(), 113);
    list.wheelMove (1.0f);
    EXPECT_EQ (list.getTopRow(), 112);

    // A category past the list shows "*/*" and the row still paints.
    auto record = bank().getProgram (112);
    // 200 is beyond the end of the category list.
    static_cast<uint8_t*> (record.getData())[117] = 200;
    bank().setProgram (112, record.getData(), record.getSize());
    list.showRowQuietly (112);
    EXPECT_TRUE (Screenshots::save (list, "host_program_list_bottom"));
}
