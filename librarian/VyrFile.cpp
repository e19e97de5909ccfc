/*
 * Keeps the program library as one flat block of fixed-size records and shows it through a
 * ScrolledList. refresh maps visible rows to record indices in rowRecords, honouring the category
 * filter, and counts records per category. Adding, deleting, clearing, loading and committing end
 * in refresh, which clears the selection and tells listeners, while renaming and recategorising
 * only repaint. Loads go through stagingBlock first: stageRecords drops repeats within the load,
 * and commitStaged moves what is left into the library.
 */
#include "librarian/VyrFile.h"

#include "core/model/DSI_Program.h"
#include "core/tables/ProgramCategory.h"
#include "librarian/FileMan.h"

#include <cstring>
#include <unordered_map>

namespace
{
    // A 64-bit multiply-and-xor hash over every byte of the record. It only narrows the search,
    // because stageRecords still compares bytes whenever two hashes match.
    uint64_t recordHash (const uint8_t* record) noexcept
    {
        uint64_t h = 14695981039346656037ull;

        for (std::size_t i = 0; i < libraryRecordSize; ++i)
            h = (h ^ record[i]) * 1099511628211ull;

        return h;
    }
}

VyrFile::VyrFile()
{
    setOpaque (true);
}

VyrFile::~VyrFile() = default;

//==============================================================================
void VyrFile::setRecordName (int r, const juce::String& text)
{
    setLibraryRecordName (libraryBlock, r, text);
    repaint();
}

void VyrFile::setRecordCategory (int r, int category)
{
    if (! juce::isPositiveAndBelow (r, getRecordCount()))
        return;

    // Writes the category byte in place, clamped to 0..255, so 300 is stored as 255. Rows and
    // category counts stay as they were until the next refresh.
    static_cast<uint8_t*> (libraryBlock.getData())[(std::size_t) r * libraryRecordSize + ProgramData::categoryOffset]
        = (uint8_t) juce::jlimit (0, 255, category);
    repaint();
}

void VyrFile::addRecord (const juce::String& name, const juce::MemoryBlock& record)
{
    DSI_Program program;
    program.setData (record);
    program.setName (name);
    const auto bytes = program.getRecord();
    const int category = bytes.bytes[ProgramData::categoryOffset];

    // The record is compared after setName, name included, so the same sound under another name is
    // still added.
    if (! libraryContainsRecord (libraryBlock, bytes.data(), ProgramData::size))
        libraryBlock.append (bytes.data(), ProgramData::size);

    refresh (filterMode);

    // Records are appended at the end and rows keep record order, so when the filter lets the
    // category through, the new record is on the last row.
    if (filterMode == showAll || filterCategory == category)
        select (getRowCount() - 1);
}

void VyrFile::deleteSelected()
{
    const auto r = getSelectedRecord();

    if (r < 0)
        return;

    // Later records move down by one and their indices shift, which is why the rows are rebuilt
    // and the selection dropped.
    libraryBlock.removeSection ((std::size_t) r * libraryRecordSize, libraryRecordSize);
    refresh (filterMode);
}

void VyrFile::clearLibrary()
{
    libraryBlock.reset();
    refresh (showAll);
}

bool VyrFile::loadLibraryFile (const juce::File& file)
{
    FileMan reader;
    auto records = ProgramLibraryFile::wholeRecords (reader.readFile (file));
    // A file yielding no whole record leaves the library as it was, though the rows are still
    // rebuilt and the filter switches to show all.
    const auto replaced = ! records.isEmpty();

    if (replaced)
        libraryBlock = std::move (records);

    refresh (showAll);
    return replaced;
}

juce::MemoryBlock VyrFile::buildLibraryImage() const
{
    return ProgramLibraryFile::build (libraryBlock);
}

VyrFile::WriteResult VyrFile::writeLibraryFile (const juce::File& file) const
{
    const auto image = buildLibraryImage();

    if (image.isEmpty())
        return WriteResult::nothingToWrite;

    return FileMan::writeFile (file, image) ? WriteResult::written : WriteResult::failed;
}

//==============================================================================
void VyrFile::stageRecords (const juce::MemoryBlock& source, std::size_t offset)
{
    // Earlier staging is dropped first, so a load with no whole record leaves nothing staged.
    stagingBlock.reset();

    const auto records = ProgramLibraryFile::wholeRecords (source, offset);
    const auto count = libraryRecordCount (records);
    const auto* data = static_cast<const uint8_t*> (records.getData());

    // A file of thousands of records is checked against itself by hash first.
    std::unordered_multimap<uint64_t, int> staged;
    staged.reserve ((std::size_t) count);
    // Sized for the case where every record is unique, then shrunk to the kept count at the end.
    stagingBlock.setSize (records.getSize());
    auto* dest = static_cast<uint8_t*> (stagingBlock.getData());
    int stagedCount = 0;

    for (int k = 0; k < count; ++k)
    {
        const auto* record = data + (std::size_t) k * libraryRecordSize;
        const auto hash = recordHash (record);
        // Only kept records with the same hash are compared byte by byte. With records A, B, A, A
        // is kept at 0 and B at 1; the third record finds A's hash, matches it and is skipped,
        // leaving 2 staged.
        const auto [first, last] = staged.equal_range (hash);
        bool duplicate = false;

        for (auto it = first; it != last && ! duplicate; ++it)
            duplicate = std::memcmp (dest + (std::size_t) it->second * libraryRecordSize, record, libraryRecordSize) == 0;

        if (duplicate)
            continue;

        // Kept records are packed in arrival order, so dest is also the store that the duplicate
        // test reads from.
        std::memcpy (dest + (std::size_t) stagedCount * libraryRecordSize, record, libraryRecordSize);
        staged.emplace (hash, stagedCount++);
    }

    stagingBlock.setSize ((std::size_t) stagedCount * libraryRecordSize);
}

void VyrFile::stageFromBank (const Bank_Program& bank, int count)
{
    // The count is clamped to the bank, so -5 stages nothing and 500 stages numSlots programs.
    const auto n = juce::jlimit (0, Bank_Program::numSlots, count);
    juce::MemoryBlock block ((std::size_t) n * libraryRecordSize);

    for (int k = 0; k < n; ++k)
        block.copyFrom (bank.getProgram (k).data(), k * (int) libraryRecordSize, libraryRecordSize);

    stageRecords (block, 0);
}

void VyrFile::commitStaged (bool append)
{
    // An empty staging block leaves the library, its rows and its filter exactly as they were.
    const auto staged = getStagedCount();

    if (staged == 0)
        return;

    // Staging is not cleared here, so the same records can be committed again.
    if (! append)
        libraryBlock.reset();

    libraryBlock.append (stagingBlock.getData(), (std::size_t) staged * libraryRecordSize);
    refresh (showAll);
}

//==============================================================================
void VyrFile::refresh (int mode)
{
    // Every rebuild starts from the top with nothing selected, since old row and record indices
    // may no longer match.
    scroller.reset();
    selectedRecord = -1;
    selectedRow = -1;
    filterMode = mode;

    const auto count = getRecordCount();
    const auto* data = static_cast<const uint8_t*> (libraryBlock.getData());
    rowRecords.clearQuick();
    categoryCounts.fill (0);

    for (int i = 0; i < count; ++i)
    {
        const int category = data[(std::size_t) i * libraryRecordSize + ProgramData::categoryOffset];

        // Any mode other than showCategory gives every record a row.
        if (mode != showCategory || category == filterCategory)
            rowRecords.add (i);

        // Counts cover the whole library whatever the filter. Category bytes of 30 or more are not
        // counted.
        if (category < numCountedCategories)
            ++categoryCounts[(std::size_t) category];
    }

    scroller.setRowCount (rowRecords.size());
    repaint();

    listeners.call ([] (VyrFileListener& l) { l.vyrFileChanged (rebuildCode, 100); });
}

void VyrFile::select (int row)
{
    if (! juce::isPositiveAndBelow (row, getRowCount()))
        return;

    selectedRow = row;
    // Rows become record indices here, so listeners get the record: row 2 of a filtered list may
    // be record 17.
    selectedRecord = rowRecords[row];
    repaint();

    const auto record = selectedRecord;
    listeners.call ([record] (VyrFileListener& l) { l.vyrFileChanged (selectionCode, record); });
}

int VyrFile::getSelectedRecord() const noexcept
{
    // Also returns -1 when there are no rows, even if selectedRecord still holds a value.
    return getRowCount() >= 1 && juce::isPositiveAndBelow (selectedRecord, getRecordCount()) ? selectedRecord : -1;
}

//==============================================================================
void VyrFile::pressAt (int x, int y)
{
    if (isShowing())
        grabKeyboardFocus();

    if (startPress (x, y) == ListScroller::Press::row)
        select (scroller.rowAt (y));
}

void VyrFile::doubleClick()
{
    listeners.call ([] (VyrFileListener& l) { l.vyrFileDoubleClicked (0, 0); });
}

//==============================================================================
void VyrFile::paintListRow (juce::Graphics& g, juce::Rectangle<int> area, int row)
{
    // Each row paints its own record's name and category label, and is highlighted when it is the
    // selected row.
    const auto record = rowRecords[row];
    const auto* data = static_cast<const uint8_t*> (libraryBlock.getData());
    const int category = data[(std::size_t) record * libraryRecordSize + ProgramData::categoryOffset];
    scroller.paintRow (g, area, row, getLibraryRecordName (libraryBlock, record), categoryLabel (category),
                       row == selectedRow, look);
}
