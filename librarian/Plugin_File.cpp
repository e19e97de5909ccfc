/*
 * Lists the host bank's programs as rows, each row mapped through rowSlots to a host slot, and
 * turns presses into listener codes. Painting reads each row's name and category from the host
 * bank on every draw, and loadFromBank writes into that same bank under the model lock, so the
 * next paint shows the change. A press goes through the ScrolledList scroller first, and only a
 * press that lands on a row selects it.
 */
#include "librarian/Plugin_File.h"

#include "core/model/Bank_Program.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"

Plugin_File::Plugin_File (MidiCntrState& link)
    : midiCntrState (link)
{
    for (int k = 0; k < VirBank::numPrograms; ++k)
        rowSlots.push_back (k);

    scroller.rowHeight = 34;
    scroller.scrollBarX = 242;
    scroller.scrollBarWidth = 36;
    scroller.thumbHeight = 43;
    scroller.setRowCount (rowCount);
    setOpaque (true);
}

Plugin_File::~Plugin_File() = default;

int Plugin_File::slotOfRow (int row) const noexcept
{
    // A row outside rowSlots falls back to slot 0 instead of indexing past the vector.
    return juce::isPositiveAndBelow (row, (int) rowSlots.size()) ? rowSlots[(size_t) row] : 0;
}

int Plugin_File::rightClickCode (int x) const noexcept
{
    auto start = 0;

    for (int c = 0; c < juce::jmin (columnCount, (int) columnWidths.size()); ++c)
    {
        // Bounds are strict: with widths {50, 180}, x = 30 or 100 is in a column, but x = 0, 50 or
        // 230 is not, and a zero-width column never matches.
        if (x > start && x < start + columnWidths[(size_t) c])
            return PlugFileCode::rightClickColumn;

        start += columnWidths[(size_t) c];
    }

    return PlugFileCode::rightClickOutside;
}

void Plugin_File::tell (int code)
{
    listeners.call ([code] (PlugFileListener& l) { l.plugFileChanged (code, 0); });
}

void Plugin_File::showRowQuietly (int row)
{
    if (! juce::isPositiveAndBelow (row, rowCount))
        return;

    selectedRow = row;
    selectedSlot = slotOfRow (row);
    setTopRow (row);
    repaint();
}

void Plugin_File::loadFromBank (const Bank_Program& bank, int count)
{
    auto& host = midiCntrState.getVirBank();
    const auto n = juce::jlimit (0, VirBank::numPrograms, count);

    for (int k = 0; k < n; ++k)
    {
        const auto block = bank.getProgramBlock (k);

        // A block of the wrong size is skipped, and that host slot keeps what it held.
        if (block.getSize() != ProgramData::size)
            continue;

        // The lock is held for one program at a time, covering that slot's read, overwrite and
        // store.
        const juce::ScopedLock sl (midiCntrState.getModelLock());
        auto slot = host.getProgram (k);
        slot.copyFrom (block.getData(), 0, ProgramData::size);
        host.setProgram (k, slot.getData(), slot.getSize());
    }
}

void Plugin_File::pressAt (int x, int y, bool rightButton)
{
    if (startPress (x, y) != ListScroller::Press::row)
        return;

    const auto row = scroller.rowAt (y);
    // selectedRow follows the press even below the last row, but selectedSlot and the rowPressed
    // report change only for an existing row; a right-click is reported either way.
    selectedRow = row;
    repaint();

    if (juce::isPositiveAndBelow (row, rowCount))
    {
        selectedSlot = slotOfRow (row);
        tell (PlugFileCode::rowPressed);
    }

    if (rightButton)
        tell (rightClickCode (x));
}

void Plugin_File::doubleClick()
{
    listeners.call ([] (PlugFileListener& l) { l.plugFileDoubleClicked (0, 0); });
}

void Plugin_File::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    pressAt (e.x, e.y, e.mods.isPopupMenu());
}

void Plugin_File::paintListRow (juce::Graphics& g, juce::Rectangle<int> area, int row)
{
    // Read from the host bank at every paint, so the row always shows what the slot holds.
    auto& host = midiCntrState.getVirBank();
    const auto slot = slotOfRow (row);
    const auto record = host.getProgram (slot);
    // The byte is read as signed, so stored values 128..255 reach categoryLabel as negatives; a
    // record of 117 bytes or fewer gives -1.
    const auto category = record.getSize() > 117 ? (int) (int8_t) static_cast<const uint8_t*> (record.getData())[117] : -1;
    scroller.paintRow (g, area, row, host.getProgramName (slot), categoryLabel (category), row == selectedRow, look);
}
