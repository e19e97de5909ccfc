/*
 * Drives the whole library page through PageRig. The rig owns a scoped settings folder, scripted
 * file dialogs, a fake MIDI backend with one output, a processor, and a page built on the
 * processor's MIDI state. question() reads the open dialog as text and answer() presses its
 * buttons or answers a file dialog, so each test runs a sequence of steps and then checks the
 * record names, the staging, the saved files and what was sent to the output. The cases cover
 * loads from library files, bank files, synth banks and the host bank; the append and save
 * questions; adding, renaming and deleting; category filtering; and the default library file.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/LibClass.h"
#include "support/librarian/FakeFileChooser.h"
#include "support/FakeMidiDevices.h"
#include "support/LibraryRecords.h"
#include "support/ScopedSettingsFolder.h"
#include "support/Screenshots.h"

#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"

#include <optional>

using LibraryRecords::program;
using LibraryRecords::programDump;

namespace
{
// Builds a library file image: the 13-byte start marker, each record's bytes in order, then the
// end marker.
juce::MemoryBlock libraryFile (std::initializer_list<ProgramData> records)
{
    juce::MemoryBlock file ("PX______Libr>", 13);
    for (const auto& r : records)
        file.append (r.data(), ProgramData::size);
    file.append ("<PX______Libr", 13);
    return file;
}

// Keeps only the ids of clicks; enter and exit events are ignored.
struct LibButPresses : LibButListener
{
    std::vector<int> ids;
    void libButClicked (LibBut*, int id) override  { ids.push_back (id); }
    void libButMouseEnter (LibBut*, int) override  {}
    void libButMouseExit (LibBut*, int) override   {}
};

// A library page as the window shows it, with its own settings folder and file
// dialogs that the test answers.
struct PageRig
{
    // Members are built in declaration order, so the settings folder and the fake MIDI backend
    // exist before the processor and the page are made.
    ScopedSettingsFolder folder { "zentrel-library-page-" };
    FakeFileChooser dialogs;
    ScopedFakeMidiBackend midi;
    std::shared_ptr<FakeMidiOutput> out = midi.backend->addOutput ("Tetra Out");
    std::unique_ptr<QuorinAudioProcessor> processor = std::make_unique<QuorinAudioProcessor>();
    std::unique_ptr<LibClass> page = makePage();

    // The page is destroyed before the processor, because it was built on the processor's MIDI
    // state.
    ~PageRig()
    {
        page.reset();
        processor.reset();
    }

    std::unique_ptr<LibClass> makePage()
    {
        auto p = std::make_unique<LibClass> (processor->getMidiCntrState());
        // These are the bounds the later checks on the list and the done button depend on.
        p->setBounds (0, 50, 1000, 528);
        return p;
    }

    MidiCntrState& link()       { return processor->getMidiCntrState(); }
    VyrFile& list()             { return page->getList(); }
    TextInputCont& dialog()     { return *page->getTextDialog(); }

    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes)
    {
        auto f = folder.get().getChildFile (name);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }

    // Clearing first means the load meets an empty library, so the records are taken without the
    // append question.
    void setLibrary (std::initializer_list<ProgramData> records)
    {
        list().clearLibrary();
        loadFile (write ("start.t4l", libraryFile (records)));
    }

    // The menu choice opens a file dialog, and the fake answers it with the given file.
    void loadFile (const juce::File& file)
    {
        page->loadMenuChosen (LibClass::fromLibraryFile);
        dialogs.choose (file);
    }

    juce::StringArray names()
    {
        juce::StringArray result;
        for (int i = 0; i < list().getRecordCount(); ++i)
            result.add (getLibraryRecordName (list().getLibraryBlock(), i).trimEnd());
        return result;
    }

    // What the dialog shows: its message and which buttons, as "message [OK|NO|Cancel]".
    juce::String question()
    {
        // Returns (closed) when no dialog is open.
        if (! page->isDialogOpen())
            return "(closed)";

        auto& d = dialog();
        juce::StringArray shown;
        // Captions are listed in OK, NO, Cancel order, and only for the visible buttons.
        for (auto* b : { &d.okButton, &d.noButton, &d.cancelButton })
            if (b->isVisible())
                shown.add (b->caption);
        return d.getMessage() + " [" + shown.joinIntoString ("|") + "]";
    }

    void answer (const juce::String& step)
    {
        // Each step presses one dialog button or answers the file dialog. choose picks saved in
        // the scoped folder, which the page stores as saved.t4l. fail makes the same choice while
        // writes fail after 5 bytes. dismiss cancels the dialog, and any other word fails the
        // test.
        if (step == "ok")           dialog().okButton.press();
        else if (step == "no")      dialog().noButton.press();
        else if (step == "cancel")  dialog().cancelButton.press();
        else if (step == "choose")  dialogs.choose (folder.get().getChildFile ("saved"));
        else if (step == "fail")    { SettingsFolder::failWritesAfter (5); dialogs.choose (folder.get().getChildFile ("saved")); SettingsFolder::failWritesAfter (-1); }
        else if (step == "dismiss") dialogs.cancel();
        else                        ADD_FAILURE() << step;
    }
};

// Alpha is in category 1, while Bravo and Charlie share category 2.
const auto A = program ("Alpha", 1, 1);
const auto B = program ("Bravo", 2, 2);
const auto C = program ("Charlie", 2, 3);
}

TEST (LibraryPage, StagedLoadAndClearQuestionsAnswerTable)
{
    struct Case
    {
        const char* start;                    // "load" B, C into a library of A; or "clear"
        std::vector<juce::String> steps;
        juce::StringArray library;
        int staged;
        bool savedFile;                       // "saved.t4l" holds the old library
        const char* finalQuestion;
    };

    // After the load question, YES appends, Cancel drops the load, and NO asks whether to save
    // first. In that save question, NO replaces without saving, while YES asks for a file and
    // replaces only once it is saved. A failed save shows an error and keeps the library. Clear
    // works the same from its save question. The staging keeps B and C, because no commit empties
    // it.
    const Case cases[] =
    {
        { "load",  { "ok" },                          { "Alpha", "Bravo", "Charlie" }, 2, false, "(closed)" },
        { "load",  { "cancel" },                      { "Alpha" },                     2, false, "(closed)" },
        { "load",  { "no", "no" },                    { "Bravo", "Charlie" },          2, false, "(closed)" },
        { "load",  { "no", "cancel" },                { "Alpha" },                     2, false, "(closed)" },
        { "load",  { "no", "ok", "choose" },          { "Bravo", "Charlie" },          2, true,  "(closed)" },
        { "load",  { "no", "ok", "dismiss" },         { "Alpha" },                     2, false, "(closed)" },
        { "load",  { "no", "ok", "fail" },            { "Alpha" },                     2, false, "The library could not be saved as saved.t4l. [OK]" },
        { "clear", { "ok", "choose" },                { },                             0, true,  "(closed)" },
        { "clear", { "ok", "dismiss" },               { "Alpha" },                     0, false, "(closed)" },
        { "clear", { "ok", "fail" },                  { "Alpha" },                     0, false, "The library could not be saved as saved.t4l. [OK]" },
        { "clear", { "no" },                          { },                             0, false, "(closed)" },
        { "clear", { "cancel" },                      { "Alpha" },                     0, false, "(closed)" },
    };

    for (const auto& c : cases)
    {
        PageRig rig;
        rig.setLibrary ({ A });
        // setLibrary's load left A staged, and clearing it now is what lets the clear cases expect
        // 0 staged.
        rig.list().clearStaging();
        const juce::String what = juce::String (c.start) + " " + juce::StringArray (c.steps.data(), (int) c.steps.size()).joinIntoString (",");

        if (juce::String (c.start) == "load")
        {
            rig.loadFile (rig.write ("in.t4l", libraryFile ({ B, C })));
            EXPECT_EQ (rig.question(), "Append Programs? [YES|NO|CANCEL]") << what;
        }
        else
        {
            rig.page->getButton (LibClass::clearAllButton).press();
            EXPECT_EQ (rig.question(), "Save Current Library? [YES|NO|CANCEL]") << what;
        }

        for (const auto& step : c.steps)
        {
            rig.answer (step);

            // The save question is checked only after the first NO of a load; comparing &step with
            // front() picks out that first step.
            if (step == "no" && juce::String (c.start) == "load" && &step == &c.steps.front())
                EXPECT_EQ (rig.question(), "Save the Current Library? [YES|NO|CANCEL]") << what;
        }

        EXPECT_EQ (rig.names(), c.library) << what;
        EXPECT_EQ (rig.list().getStagedCount(), c.staged) << what;
        EXPECT_EQ (rig.question(), c.finalQuestion) << what;

        const auto saved = rig.folder.get().getChildFile ("saved.t4l");
        EXPECT_EQ (saved.existsAsFile(), c.savedFile) << what;

        // The saved file holds the one-record library: 13 + 400 + 13 = 426 bytes.
        if (c.savedFile)
            EXPECT_EQ (saved.getSize(), 426) << what;
    }
}

TEST (LibraryPage, AnEmptyLibraryTakesALoadWithoutAQuestion)
{
    PageRig rig;
    // The library is empty, so the load is taken without a question, and the second B in the file
    // is dropped.
    rig.loadFile (rig.write ("in.t4l", libraryFile ({ B, C, B })));
    EXPECT_EQ (rig.question(), "(closed)");
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Bravo", "Charlie" }));

    // The same file again, appended: every record twice.
    rig.loadFile (rig.folder.get().getChildFile ("in.t4l"));
    // YES appends. Duplicates are dropped only within one load, so both records appear twice.
    rig.answer ("ok");
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Bravo", "Charlie", "Bravo", "Charlie" }));
}

TEST (LibraryPage, CancelledAndEmptyLoadsChangeNothing)
{
    PageRig rig;
    rig.setLibrary ({ A });

    // A cancelled library-file dialog empties the staging, nothing else.
    rig.page->loadMenuChosen (LibClass::fromLibraryFile);
    rig.dialogs.cancel();
    EXPECT_EQ (rig.list().getStagedCount(), 0);
    EXPECT_EQ (rig.question(), "(closed)");

    // A file with no whole record still asks, and either answer changes nothing.
    rig.loadFile (rig.write ("short.t4l", juce::MemoryBlock (412, true)));
    EXPECT_EQ (rig.question(), "Append Programs? [YES|NO|CANCEL]");
    // The first NO leads to the save question, and the second NO would replace the library, but
    // nothing was staged, so Alpha stays.
    rig.answer ("no");
    rig.answer ("no");
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Alpha" }));

    // A program bank file without dumps asks nothing.
    rig.page->loadMenuChosen (LibClass::fromProgramBankFile);
    // The chosen file is a library file image, which holds no program dumps.
    rig.dialogs.choose (rig.write ("none.syx", libraryFile ({ B })));
    EXPECT_EQ (rig.question(), "(closed)");
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Alpha" }));

    // Menu ids that are no item do nothing.
    for (int id : { 0, 99, 104, 109, 778 })
        rig.page->loadMenuChosen (id);
    EXPECT_EQ (rig.question(), "(closed)");
    EXPECT_EQ (rig.dialogs.requests.size(), 4u);
}

TEST (LibraryPage, LoadsFromBankFilesTheSynthLinksBanksAndTheHostBank)
{
    PageRig rig;
    const auto items = LibClass::loadMenuItems (rig.link());
    EXPECT_EQ (items.texts(), juce::StringArray ({ "From Library File", "From Program Bank File", "",
                                                "Load From Program Bank A", "Load From Program Bank B",
                                                "Load From Program Bank C", "Load From Program Bank D", "",
                                                "Import from FX Preset Bank" }));
    // Separators have id 0. The four synth banks take ids 100 to 103, so the item at 102 reads
    // Program Bank C.
    EXPECT_EQ (items.identifiers(), juce::Array<int> ({ 200, 300, 0, 100, 101, 102, 103, 0, 777 }));

    // A bank file: its dumps, in file order.
    auto bankFile = programDump (B);
    // The short message between the two dumps does not become a record; only B and C do, in file
    // order.
    bankFile.append ("\xf0\x01\x26\x05\x00\x01\xf7", 7);
    const auto c = programDump (C);
    bankFile.append (c.getData(), c.getSize());
    rig.page->loadMenuChosen (LibClass::fromProgramBankFile);
    rig.dialogs.choose (rig.write ("bank.syx", bankFile));
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Bravo", "Charlie" }));

    // Bank C of the synth link, replacing the library: 128 programs less duplicates.
    auto& bank = rig.link().getProgramBank (2);
    for (int k = 0; k < 128; ++k)
        bank.setProgram (k, program ("C" + juce::String (k % 100), 5, k % 100));
    rig.page->loadMenuChosen (LibClass::fromProgramBank + 2);
    // NO to appending, then NO to saving, so bank C replaces the library.
    rig.answer ("no");
    rig.answer ("no");
    EXPECT_EQ (rig.list().getRecordCount(), 100);
    EXPECT_EQ (rig.names()[99], "C99");

    // The host's programs: the first 400 bytes of each slot.
    auto& host = rig.link().getVirBank();
    for (int k = 0; k < 128; ++k)
    {
        // Host slots are 1000 bytes. Only the first 400 are taken, so the byte set at 500 never
        // reaches a record.
        juce::MemoryBlock slot (1000, true);
        const auto p = program ("Host " + juce::String (k), 7, k);
        slot.copyFrom (p.data(), 0, 400);
        slot[500] = 1;
        host.setProgram (k, slot.getData(), slot.getSize());
    }
    rig.page->loadMenuChosen (LibClass::fromHostBank);
    // YES appends the 128 host programs after the 100 bank records, giving 228, since none equals
    // a bank record.
    rig.answer ("ok");
    EXPECT_EQ (rig.list().getRecordCount(), 228);
    EXPECT_EQ (rig.names()[100], "Host 0");
    EXPECT_EQ (getLibraryRecord (rig.list().getLibraryBlock(), 227), juce::MemoryBlock (program ("Host 127", 7, 127).data(), 400));
}

TEST (LibraryPage, SelectingARecordMakesItTheCurrentProgramAndSendsIt)
{
    PageRig rig;
    auto& link = rig.link();
    link.openOutputDevice (1);
    ASSERT_TRUE (link.isOutputOpen());
    rig.setLibrary ({ A, B });
    std::vector<MidiCntrEvent> drained;
    // Events and sent messages from setting up the library are cleared first, so only those caused
    // by the selection are checked.
    link.drainEvents (drained);
    rig.out->clearRecorded();

    rig.list().pressAt (5, 40);   // the second row

    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), juce::MemoryBlock (B.data(), 400));
    drained.clear();
    link.drainEvents (drained);
    // The selection raises at least one event of kind 33.
    EXPECT_TRUE (std::any_of (drained.begin(), drained.end(), [] (auto e) { return e.kind() == 33; }));

    const auto sent = rig.out->getSent();
    ASSERT_EQ (sent.size(), 1u);
    // Exactly one message goes out, with the length of an edit dump, and it carries the record's
    // first dumpedSize bytes.
    ASSERT_EQ (sent[0].getRawDataSize(), (int) DsiProgramEditDump::length);
    EXPECT_EQ (DsiProgramEditDump::read (sent[0].getRawData()), ProgramData::fromBytes (B.data(), ProgramData::dumpedSize));

    // With the output closed the record still becomes the current program.
    link.closePorts();
    rig.out->clearRecorded();
    rig.list().pressAt (5, 5);
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), juce::MemoryBlock (A.data(), 400));
    EXPECT_TRUE (rig.out->getSent().empty());
}

TEST (LibraryPage, AddCurrentRenameAndDelete)
{
    PageRig rig;
    auto& host = rig.link().getVirBank();
    // A becomes the current program while the library is still empty.
    host.setCurrentFromProgram (A);

    // Not yet in the library: a name entry with the program's name and category.
    rig.page->getButton (LibClass::addCurrentButton).press();
    EXPECT_EQ (rig.question(), "Program name: [OK|CANCEL]");
    EXPECT_EQ (rig.dialog().editor.getText(), "Alpha");
    EXPECT_EQ (rig.dialog().category, 1);
    // An empty name is stored as Untitled, padded to 16 bytes.
    rig.dialog().editor.setText ({});
    rig.answer ("ok");
    EXPECT_EQ (getLibraryRecordName (rig.list().getLibraryBlock(), 0), "Untitled        ");
    EXPECT_EQ (rig.list().getSelectedRecord(), 0) << "the new record is selected";

    // Selecting it made it the current program: adding again finds it.
    rig.page->getButton (LibClass::addCurrentButton).press();
    EXPECT_EQ (rig.question(), "Untitled Program already exists in the library. [OK]");
    // The lone OK caption sits on the NO button, centred at (1000 - 340) / 2 + 120 = 450, so
    // answering with no closes the message.
    EXPECT_EQ (rig.dialog().noButton.getX(), (1000 - 340) / 2 + 120);
    rig.answer ("no");
    EXPECT_EQ (rig.question(), "(closed)");
    EXPECT_EQ (rig.list().getRecordCount(), 1);

    // Rename with an empty text changes neither name nor category.
    rig.list().select (0);
    rig.page->getButton (LibClass::renameButton).press();
    EXPECT_EQ (rig.question(), "Rename Untitled: [OK|CANCEL]");
    // The editor starts with the stored 16-byte name, padding included.
    EXPECT_EQ (rig.dialog().editor.getText(), "Untitled        ");
    rig.dialog().editor.setText ({});
    // Menu result 10 would mean category 9, but with an empty text the rename is dropped and the
    // category stays 1.
    rig.dialog().categoryMenuResult (10);
    rig.answer ("ok");
    EXPECT_EQ (getLibraryRecordName (rig.list().getLibraryBlock(), 0), "Untitled        ");
    EXPECT_EQ (getLibraryRecordCategory (rig.list().getLibraryBlock(), 0), 1);

    // A real rename takes name and category and shows the list filtered by it... by
    // the category chosen last (none yet: 0).
    rig.list().select (0);
    rig.page->getButton (LibClass::renameButton).press();
    rig.dialog().editor.setText ("Warm Keys");
    // Menu result 2 means category 1, so the stored category is still 1.
    rig.dialog().categoryMenuResult (2);
    rig.answer ("ok");
    EXPECT_EQ (getLibraryRecordName (rig.list().getLibraryBlock(), 0), "Warm Keys       ");
    EXPECT_EQ (getLibraryRecordCategory (rig.list().getLibraryBlock(), 0), 1);
    EXPECT_EQ (rig.list().getFilterMode(), VyrFile::showCategory);
    // Filtered by category 0, the list shows no rows.
    EXPECT_EQ (rig.list().getRowCount(), 0);
    EXPECT_FALSE (rig.page->getButton (LibClass::saveButton).isVisible()) << "nothing shown, nothing to save";

    // Choosing ALL shows every record again, so row 0 can be selected for the delete.
    rig.page->categoryChosen (CatContainer::allIndex);
    rig.list().select (0);
    rig.page->getButton (LibClass::deleteButton).press();
    EXPECT_EQ (rig.question(), "Delete Warm Keys ? [OK|CANCEL]");
    rig.answer ("cancel");
    EXPECT_EQ (rig.list().getRecordCount(), 1);
    rig.page->getButton (LibClass::deleteButton).press();
    rig.answer ("ok");
    EXPECT_EQ (rig.list().getRecordCount(), 0);
    // Once the library is empty, the delete button is hidden.
    EXPECT_FALSE (rig.page->getButton (LibClass::deleteButton).isVisible());
}

TEST (LibraryPage, CategoriesFilterAndCount)
{
    PageRig rig;
    // Stray's category 44 appears in no count label, but the Size label counts all 4 records.
    rig.setLibrary ({ A, B, C, program ("Stray", 44) });
    auto& selector = rig.page->getCategorySelector();

    EXPECT_EQ (selector.countLabels[1]->text, "1");
    EXPECT_EQ (selector.countLabels[2]->text, "2");
    // A category with no records shows an empty label, not 0.
    EXPECT_EQ (selector.countLabels[3]->text, "");
    EXPECT_EQ (selector.countLabels[27]->text, "Size: 4");

    rig.page->categoryChosen (2);
    EXPECT_EQ (rig.page->getCategoryNameLabel().text, "Organs");
    EXPECT_EQ (rig.list().getRowCount(), 2);
    EXPECT_EQ (selector.countLabels[27]->text, "Size: 4") << "the whole library, not the rows shown";

    rig.page->categoryChosen (CatContainer::allIndex);
    EXPECT_EQ (rig.page->getCategoryNameLabel().text, "");
    EXPECT_EQ (rig.list().getRowCount(), 4);

    // A press on the page's background goes back to the category chosen before ALL.
    rig.page->pressBackground();
    EXPECT_EQ (rig.list().getRowCount(), 2);
    EXPECT_EQ (rig.page->getCategoryNameLabel().text, "Organs");

    // Category 9 has no records, so save, clear-all and apply are hidden, while load stays
    // visible.
    rig.page->categoryChosen (9);
    EXPECT_FALSE (rig.page->getButton (LibClass::saveButton).isVisible());
    EXPECT_FALSE (rig.page->getButton (LibClass::clearAllButton).isVisible());
    EXPECT_TRUE (rig.page->getButton (LibClass::loadButton).isVisible());
    EXPECT_FALSE (rig.page->getButton (LibClass::applyButton).isVisible());
}

TEST (LibraryPage, ButtonsDescribeThemselvesAndADoubleClickPressesDone)
{
    PageRig rig;
    rig.setLibrary ({ A });
    auto& load = rig.page->getButton (LibClass::loadButton);
    // Entering a button puts its description in the status label, and leaving clears it again.
    load.pointerEntered();
    EXPECT_EQ (rig.page->getStatusLabel().getText(), "Load Library or Bank Files");
    load.pointerExited();
    EXPECT_EQ (rig.page->getStatusLabel().getText(), "");

    LibButPresses window;
    // A listener on the done button records its presses. A double click on a row sends one click
    // with id 1201 and leaves that record selected.
    rig.page->getButton (LibClass::doneButton).addListener (&window);
    rig.list().pressAt (5, 5);
    rig.list().doubleClick();
    EXPECT_EQ (window.ids, std::vector<int> { 1201 });
    EXPECT_EQ (rig.list().getSelectedRecord(), 0);

    EXPECT_EQ (rig.page->getButton (LibClass::doneButton).getBounds(), juce::Rectangle<int> (880, 488, 100, 34));
    EXPECT_EQ (rig.list().getBounds(), juce::Rectangle<int> (20, 10, 334, 510));
}

TEST (LibraryPage, TheDefaultLibraryIsReadAtTheStartAndWrittenAtTheEnd)
{
    PageRig rig;
    const auto file = FileMan::getDefaultLibraryFile();
    // The default file must lie inside the scoped folder before anything is written to it.
    ASSERT_TRUE (file.isAChildOf (rig.folder.get()));

    rig.page->loadDefaultLibrary();
    EXPECT_EQ (rig.list().getRecordCount(), 0) << "no file yet";

    rig.setLibrary ({ A, B });
    // Destroying the page writes the default library: 2 * 400 + 26 = 826 bytes.
    rig.page.reset();
    EXPECT_EQ (file.getSize(), 826);

    rig.page = rig.makePage();
    // A new page reads that file back when loadDefaultLibrary is called.
    rig.page->loadDefaultLibrary();
    EXPECT_EQ (rig.names(), juce::StringArray ({ "Alpha", "Bravo" }));

    // An emptied library leaves the last file, so its records come back.
    rig.list().clearLibrary();
    rig.page.reset();
    EXPECT_EQ (file.getSize(), 826);
}

TEST (LibraryPage, Screenshots)
{
    PageRig rig;
    rig.setLibrary ({ A, B, C, program ("Glass Pad", 24, 4), program ("Deep Sub", 11, 5), program ("Bell Tower", 18, 6) });
    rig.list().select (1);
    EXPECT_TRUE (Screenshots::save (*rig.page, "library_page"));

    rig.page->getButton (LibClass::clearAllButton).press();
    EXPECT_TRUE (Screenshots::save (*rig.page, "library_page_question"));
    rig.answer ("cancel");

    // Selecting row 1 made Bravo the current program, so add-current shows the already-in-library
    // message.
    rig.page->getButton (LibClass::addCurrentButton).press();
    EXPECT_TRUE (Screenshots::save (*rig.page, "library_page_message"));
    rig.answer ("no");

    // A program that is not in the library brings up the name entry instead.
    rig.link().getVirBank().setCurrentFromProgram (program ("Night Choir", 17, 9));
    rig.page->getButton (LibClass::addCurrentButton).press();
    EXPECT_TRUE (Screenshots::save (*rig.page, "library_page_name_entry"));
}
