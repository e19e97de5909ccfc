#pragma once

#include "core/model/Bank_Program.h"
#include "librarian/LibraryListeners.h"
#include "librarian/ScrolledList.h"
#include "librarian/ProgramLibrary.h"

#include <array>

// The program library and its list: owns the library's records, shows them all or
// those of one category, keeps a selection and scrolls. A load first stages its
// records here; the page then appends them to the library or replaces the library
// with them. Tells its VyrFileListeners after a selection (201, record), after every
// rebuild of its rows (202, 100) and on a double-click. Message thread only.
class VyrFile : public ScrolledList
{
public:
    static constexpr int numCountedCategories = 30;
    static constexpr int selectionCode = 201;
    static constexpr int rebuildCode = 202;

    static constexpr int showAll = 0;
    static constexpr int showCategory = 1;

    VyrFile();
    ~VyrFile() override;

    void addListener (VyrFileListener* listener)    { listeners.add (listener); }

    //==============================================================================
    // The library.
    const juce::MemoryBlock& getLibraryBlock() const noexcept   { return libraryBlock; }
    int getRecordCount() const noexcept                         { return libraryRecordCount (libraryBlock); }

    // Record r's name (cut or padded to 16) and category byte; the rows are not rebuilt.
    void setRecordName (int r, const juce::String& text);
    void setRecordCategory (int r, int category);

    // Adds the record under the name unless an equal record is there already, rebuilds
    // the rows and selects the last one when the filter shows the record's category.
    void addRecord (const juce::String& name, const juce::MemoryBlock& record);

    // Removes the selected record and rebuilds the rows.
    void deleteSelected();

    // Empties the library and rebuilds the rows, showing all.
    void clearLibrary();

    // The records of a library file replace the library when the file holds at least
    // one whole record after its opening marker; the rows are rebuilt in any case.
    // True when the library was replaced.
    bool loadLibraryFile (const juce::File& file);

    // The library file's bytes; empty when there is no record.
    juce::MemoryBlock buildLibraryImage() const;

    enum class WriteResult { written, nothingToWrite, failed };

    // Replaces the file whole with the library; with no record nothing is written and
    // an existing file keeps its content. A failed write leaves the old file.
    WriteResult writeLibraryFile (const juce::File& file) const;

    //==============================================================================
    // Staging: the records of the last load, waiting for a commit.
    const juce::MemoryBlock& getStagingBlock() const noexcept   { return stagingBlock; }
    int getStagedCount() const noexcept                         { return libraryRecordCount (stagingBlock); }
    void clearStaging()                                         { stagingBlock.reset(); }

    // Every whole record after `offset` bytes of the source, each once.
    void stageRecords (const juce::MemoryBlock& source, std::size_t offset);
    // The first `count` programs of the bank (at most 128).
    void stageFromBank (const Bank_Program& bank, int count);

    // Appends a copy of the staged records, or replaces the library with them; then
    // the rows are rebuilt showing all. Nothing happens without a whole staged record.
    void commitStaged (bool append);

    //==============================================================================
    // Rows.
    void refresh (int mode);
    void select (int row);

    void setFilterCategory (int category) noexcept              { filterCategory = category; }
    int getFilterCategory() const noexcept                      { return filterCategory; }
    int getFilterMode() const noexcept                          { return filterMode; }

    int getRowCount() const noexcept                            { return rowRecords.size(); }
    int getRowRecord (int row) const noexcept                   { return rowRecords[row]; }
    int getSelectedRow() const noexcept                         { return selectedRow; }
    // The selected record, or -1 when nothing is selected.
    int getSelectedRecord() const noexcept;

    const std::array<int, numCountedCategories>& getCategoryCounts() const noexcept { return categoryCounts; }

    //==============================================================================
    // Scrolling and input (the rest is the list's); the mouse overrides call these.
    void setScrollBarX (int x)                                  { scroller.scrollBarX = x; repaint(); }
    void pressAt (int x, int y);
    void doubleClick() override;
    void mouseDown (const juce::MouseEvent& e) override         { pressAt (e.x, e.y); }

private:
    LibListenerArray<VyrFileListener> listeners;

    juce::MemoryBlock libraryBlock, stagingBlock;

    int filterMode = showAll;
    int filterCategory = 0;
    std::array<int, numCountedCategories> categoryCounts {};
    juce::Array<int> rowRecords;
    int selectedRow = -1;
    int selectedRecord = -1;

    void paintListRow (juce::Graphics& g, juce::Rectangle<int> area, int row) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrFile)
};
