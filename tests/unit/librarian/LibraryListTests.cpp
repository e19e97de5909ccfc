/*
 * Exercises VyrFile, the library list. It covers staging records from a file or a bank and
 * committing them by appending or replacing; rebuilding the filtered rows and the category counts;
 * adding, deleting and selecting records; loading and writing library files; and painting only the
 * visible rows. Staging and committing are separate calls: stageRecords fills the staging from a
 * byte offset, and commitStaged copies it into the library, leaving the staging as it was.
 * PageList sets a list up at the page's bounds with its scroll bar and a Reports listener, whose
 * changes hold every (code, value) report so tests can check which reports a step sends.
 */
#include <gtest/gtest.h>

#include "librarian/FileMan.h"
#include "librarian/VyrFile.h"
#include "support/Screenshots.h"

#include "core/model/SettingsFolder.h"
#include "core/model/SoundNameText.h"
#include "support/LibraryRecords.h"

#include <vector>

namespace
{
using LibraryRecords::program;
using LibraryRecords::blockOf;

// Wraps records between the 13-byte start and end markers, as a library file holds them, so tests
// stage such a file from offset 13.
juce::MemoryBlock fileOf (const juce::MemoryBlock& records)
{
    juce::MemoryBlock file ("PX______Libr>", 13);
    file.append (records.getData(), records.getSize());
    file.append ("<PX______Libr", 13);
    return file;
}

// Copies the program's ProgramData::size bytes into a block, for the calls that take a
// MemoryBlock.
juce::MemoryBlock asBlock (const ProgramData& p)   { return { p.data(), ProgramData::size }; }

struct Reports : VyrFileListener
{
    // Each vyrFileChanged report is kept in order as a (code, value) pair.
    std::vector<std::pair<int, int>> changes;
    int doubleClicks = 0;

    void vyrFileChanged (int code, int value) override    { changes.emplace_back (code, value); }
    void vyrFileDoubleClicked (int, int) override         { ++doubleClicks; }
};

// The list at the library page's size.
struct PageList
{
    VyrFile list;
    Reports reports;

    PageList()
    {
        list.setBounds (20, 10, 334, 510);
        // The scroll bar starts at x 302 inside the 334-wide list; the auto-scroll test presses at
        // x 310 to land on it.
        list.setScrollBarX (302);
        list.addListener (&reports);
    }

    void fill (int count, int categories = 26)
    {
        // One block of the whole size: appending 10,000 times copies the growing block
        // each time under a sanitizer's allocator.
        juce::MemoryBlock records ((size_t) count * ProgramData::size);
        for (int i = 0; i < count; ++i)
        {
            const auto p = program ("Program " + juce::String (i + 1), i % categories, i);
            // Record i is copied to byte i * size with category i % categories. With 26 categories
            // and 10,000 records, category 3 gets records 3, 29, ... up to 9987, which is 385
            // records.
            records.copyFrom (p.data(), i * (int) ProgramData::size, ProgramData::size);
        }
        // Offset 0 is used because these records have no marker in front of them. A commit with
        // false replaces whatever the library held.
        list.stageRecords (records, 0);
        list.commitStaged (false);
    }
};
}

TEST (LibraryList, StagingDropsDuplicatesWithinTheLoadOnlyAndCommitAppendsOrReplaces)
{
    PageList page;
    const auto a = program ("A", 1), b = program ("B", 2);
    const auto file = fileOf (blockOf ({ a, b, a, a }));

    // Offset 13 skips the start marker. The repeated copies of a within this one load are dropped,
    // which leaves a and b.
    page.list.stageRecords (file, 13);
    EXPECT_EQ (page.list.getStagedCount(), 2);

    page.list.commitStaged (true);
    page.list.commitStaged (true);
    EXPECT_EQ (page.list.getRecordCount(), 4) << "loading the same file twice with append puts each record in twice";
    EXPECT_EQ (page.list.getStagedCount(), 2) << "a commit leaves the staged records in place";

    page.list.stageRecords (fileOf (blockOf ({ a })), 13);
    EXPECT_EQ (page.list.getStagedCount(), 1) << "records already in the library are staged all the same";
    page.list.commitStaged (false);
    // The commit with false replaced the four records with the single staged record a.
    EXPECT_EQ (page.list.getLibraryBlock(), asBlock (a));

    // Nothing staged: nothing happens, not even a rebuild.
    page.reports.changes.clear();
    // 412 zero bytes minus the 13-byte marker leave 399, less than a record, so nothing is staged.
    page.list.stageRecords (juce::MemoryBlock (412, true), 13);
    EXPECT_EQ (page.list.getStagedCount(), 0);
    page.list.commitStaged (false);
    EXPECT_EQ (page.list.getRecordCount(), 1);
    EXPECT_TRUE (page.reports.changes.empty());
}

TEST (LibraryList, StagingFromABankTakesItsFirstProgramsUpTo128)
{
    PageList page;
    Bank_Program bank ("");

    for (int k = 0; k < 128; ++k)
        bank.setProgram (k, program ("Bank " + juce::String (k), 4, k));

    // The first count programs are staged, capped at 128 (so 500 gives 128), and a negative count
    // stages none.
    page.list.stageFromBank (bank, 3);
    EXPECT_EQ (page.list.getStagedCount(), 3);
    page.list.stageFromBank (bank, 500);
    EXPECT_EQ (page.list.getStagedCount(), 128);
    page.list.stageFromBank (bank, -2);
    EXPECT_EQ (page.list.getStagedCount(), 0);
}

TEST (LibraryList, RebuildsFilterAndCountCategories)
{
    PageList page;
    auto stray = program ("Stray", 30);
    page.list.stageRecords (blockOf ({ program ("K1", 1), program ("K2", 1, 1), program ("P", 24), stray, program ("Z", 255) }), 0);
    page.list.commitStaged (false);

    // With no filter all five records are rows, including the two with categories 30 and 255.
    EXPECT_EQ (page.list.getRowCount(), 5);
    const auto& counts = page.list.getCategoryCounts();
    EXPECT_EQ (counts[1], 2);
    EXPECT_EQ (counts[24], 1);
    int total = 0;
    for (auto c : counts)
        total += c;
    EXPECT_EQ (total, 3) << "categories of 30 and more are counted nowhere";

    page.list.setFilterCategory (1);
    // setFilterCategory only stores the category; refresh with showCategory rebuilds the rows from
    // it.
    page.list.refresh (VyrFile::showCategory);
    EXPECT_EQ (page.list.getRowCount(), 2);
    // Row 1 of the filtered list maps to record 1, the second record in category 1.
    EXPECT_EQ (page.list.getRowRecord (1), 1);

    page.list.setFilterCategory (7);
    page.list.refresh (VyrFile::showCategory);
    EXPECT_EQ (page.list.getRowCount(), 0);
    // A rebuild reports (202, 100) even when it leaves no rows.
    EXPECT_EQ (page.reports.changes.back(), std::make_pair (202, 100));
}

TEST (LibraryList, AddingSelectsTheNewRowOnlyWhenTheFilterShowsIt)
{
    PageList page;
    page.fill (4);

    page.list.setFilterCategory (5);
    page.list.refresh (VyrFile::showCategory);
    // The record is stored under the given name, padded to 16, and keeps category 3 from its
    // bytes. The filter shows only category 5, so the new row is not shown and nothing is
    // selected.
    page.list.addRecord ("Hidden", asBlock (program ("ignored", 3)));
    EXPECT_EQ (page.list.getRecordCount(), 5);
    EXPECT_EQ (page.list.getSelectedRecord(), -1);
    EXPECT_EQ (getLibraryRecordName (page.list.getLibraryBlock(), 4), "Hidden          ");

    page.list.refresh (VyrFile::showAll);
    page.reports.changes.clear();
    // With the same name and bytes, this record equals record 4. The list rebuilds, reporting
    // (202, 100), and then selects row 4, reporting (201, 4).
    page.list.addRecord ("Hidden", asBlock (program ("ignored", 3)));
    EXPECT_EQ (page.list.getRecordCount(), 5) << "an equal record is not added twice";
    EXPECT_EQ (page.list.getSelectedRecord(), 4) << "and the last row is selected";
    ASSERT_EQ (page.reports.changes.size(), 2u);
    EXPECT_EQ (page.reports.changes[0], std::make_pair (202, 100));
    EXPECT_EQ (page.reports.changes[1], std::make_pair (201, 4));
}

TEST (LibraryList, DeletingRemovesTheSelectedRecordAndRebuilds)
{
    PageList page;
    page.fill (5);
    page.list.setFilterCategory (2);
    page.list.refresh (VyrFile::showCategory);
    // fill (5) gives record i category i, so the only row in category 2 is record 2.
    page.list.select (0);
    EXPECT_EQ (page.list.getSelectedRecord(), 2);

    // Once record 2 is removed, Program 4 (record 3) moves down to index 2. The filter mode stays
    // and the selection is cleared.
    page.list.deleteSelected();
    EXPECT_EQ (page.list.getRecordCount(), 4);
    EXPECT_EQ (getLibraryRecordName (page.list.getLibraryBlock(), 2).trimEnd(), "Program 4");
    EXPECT_EQ (page.list.getFilterMode(), VyrFile::showCategory);
    EXPECT_EQ (page.list.getSelectedRecord(), -1);

    page.list.deleteSelected();
    EXPECT_EQ (page.list.getRecordCount(), 4) << "nothing selected, nothing deleted";
}

TEST (LibraryList, PressesSelectRowsAndReportThem)
{
    PageList page;
    page.fill (40);
    page.list.scrollTo (10);
    page.reports.changes.clear();

    // After scrolling to row 10, y 40 falls in the second visible row, so row 11 is selected. With
    // no filter, row and record numbers agree.
    page.list.pressAt (5, 40);
    EXPECT_EQ (page.list.getSelectedRow(), 11);
    EXPECT_EQ (page.list.getSelectedRecord(), 11);
    EXPECT_EQ (page.reports.changes, (std::vector<std::pair<int, int>> { { 201, 11 } }));
    page.list.doubleClick();
    EXPECT_EQ (page.reports.doubleClicks, 1);

    // 40 is one past the last of the 40 rows and -1 is no row, so neither sends a report.
    page.list.select (40);
    page.list.select (-1);
    EXPECT_EQ (page.reports.changes.size(), 1u) << "rows that are not there are ignored";

    // A press at (310, 500), on the scroll bar near the bottom of the list, starts auto-scrolling.
    // Each timer tick moves the top row down by one, and releasing the mouse stops it.
    page.list.pressAt (310, 500);
    EXPECT_TRUE (page.list.isAutoScrolling());
    const auto top = page.list.getScroller().getTopRow();
    page.list.timerCallback();
    EXPECT_EQ (page.list.getScroller().getTopRow(), top + 1);
    page.list.releaseMouse();
    EXPECT_FALSE (page.list.isAutoScrolling());
}

TEST (LibraryList, DefaultLibraryReadsWholeRecordsAndKeepsTheLibraryOtherwise)
{
    PageList page;
    const auto a = program ("Kept", 1), b = program ("New", 2);
    page.list.stageRecords (asBlock (a), 0);
    page.list.commitStaged (false);
    const auto dir = SettingsFolder::get();

    struct Case { const char* name; juce::MemoryBlock bytes; bool replaces; int records; };
    auto with812 = fileOf (blockOf ({ b }));
    // Padding the 426-byte file with zeros to 812 bytes still leaves (812 - 13) / 400 = 1 whole
    // record.
    with812.setSize (812, true);
    // The 412-byte file holds no whole record, so it keeps the library; each other file replaces
    // the library with the records it holds.
    const Case cases[] =
    {
        { "412.t4l", juce::MemoryBlock (412, true), false, 1 },
        { "426.t4l", fileOf (blockOf ({ b })),      true,  1 },
        { "812.t4l", with812,                       true,  1 },
        { "826.t4l", fileOf (blockOf ({ b, a })),   true,  2 },
    };

    for (const auto& c : cases)
    {
        const auto file = dir.getChildFile (c.name);
        file.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        // Each case starts from a library that holds only a.
        page.list.stageRecords (asBlock (a), 0);
        page.list.commitStaged (false);
        page.reports.changes.clear();

        EXPECT_EQ (page.list.loadLibraryFile (file), c.replaces) << c.name;
        EXPECT_EQ (page.list.getRecordCount(), c.records) << c.name;
        EXPECT_EQ (page.reports.changes, (std::vector<std::pair<int, int>> { { 202, 100 } })) << c.name << ": rebuilt in any case";
        file.deleteFile();
    }

    // A file that does not exist makes the load return false.
    EXPECT_FALSE (page.list.loadLibraryFile (dir.getChildFile ("missing.t4l")));
}

TEST (LibraryList, WritingAnEmptyLibraryOrAFailedWriteLeavesTheFile)
{
    PageList page;
    const auto file = SettingsFolder::get().getChildFile ("write-test.t4l");
    file.replaceWithText ("old content");

    // With no records there is nothing to write, and the file keeps its old text.
    EXPECT_EQ (page.list.writeLibraryFile (file), VyrFile::WriteResult::nothingToWrite);
    EXPECT_EQ (file.loadFileAsString(), "old content");

    page.fill (3);
    // Writes fail after 20 bytes, which makes the 1,226-byte file fail partway and leaves the old
    // text.
    SettingsFolder::failWritesAfter (20);
    EXPECT_EQ (page.list.writeLibraryFile (file), VyrFile::WriteResult::failed);
    SettingsFolder::failWritesAfter (-1);
    EXPECT_EQ (file.loadFileAsString(), "old content");

    EXPECT_EQ (page.list.writeLibraryFile (file), VyrFile::WriteResult::written);
    // 3 * 400 bytes of records plus the two 13-byte markers.
    EXPECT_EQ (file.getSize(), 3 * 400 + 26);

    VyrFile other;
    // A second list reading the written file gets the same library block back.
    EXPECT_TRUE (other.loadLibraryFile (file));
    EXPECT_EQ (other.getLibraryBlock(), page.list.getLibraryBlock());
    file.deleteFile();
}

TEST (LibraryList, TenThousandRecordsPaintOnlyTheVisibleRows)
{
    PageList page;
    page.fill (10000);
    EXPECT_EQ (page.list.getRecordCount(), 10000);

    page.list.setFilterCategory (3);
    page.list.refresh (VyrFile::showCategory);
    EXPECT_EQ (page.list.getRowCount(), 385);
    page.list.scrollTo (1000);
    // With 385 rows and 15 shown, the top row stops at 385 - 15 = 370.
    EXPECT_EQ (page.list.getScroller().getTopRow(), 370);

    juce::Image image (juce::Image::RGB, 334, 510, true);
    juce::Graphics g (image);
    page.list.paint (g);
    // Only the 15 rows in view are painted, out of the 385 filtered rows.
    EXPECT_EQ (page.list.getRowsPaintedLast(), 15);
}

TEST (LibraryList, Screenshot)
{
    PageList page;
    page.fill (30);
    // Five more records are appended, one of them with category 40, which no count covers.
    page.list.stageRecords (blockOf ({ program ("Glass Pad", 24), program ("Sync Sweep", 7, 1), program ("Deep Sub", 11, 2),
                                       program ("Bell Tower", 18, 3), program ("Odd Byte", 40, 4) }), 0);
    page.list.commitStaged (true);
    page.list.scrollTo (22);
    // Row 30 is the first appended record, Glass Pad.
    page.list.select (30);
    EXPECT_TRUE (Screenshots::save (page.list, "library_list"));

    // A list with a single record shows how it paints when the rows do not fill it.
    VyrFile shortList;
    shortList.setBounds (0, 0, 334, 510);
    shortList.setScrollBarX (302);
    shortList.stageRecords (blockOf ({ program ("Only One", 1) }), 0);
    shortList.commitStaged (false);
    EXPECT_TRUE (Screenshots::save (shortList, "library_list_short"));
}
