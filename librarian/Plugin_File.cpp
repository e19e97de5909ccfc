#include "librarian/Plugin_File.h"

#include "core/model/Bank_Program.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "core/tables/ProgramCategory.h"

Plugin_File::Plugin_File (QuorinAudioProcessor& p)
    : processor (p)
{
    for (int k = 0; k < VirBank::numPrograms; ++k)
        rowSlots.push_back (k);

    scroller.rowHeight = 34;
    scroller.scrollBarX = 242;
    scroller.scrollBarWidth = 36;
    scroller.thumbHeight = 43;
    scroller.setRowCount (rowCount);
    thumb = ListScroller::loadThumbImage();
    setOpaque (true);
}

Plugin_File::~Plugin_File()
{
    stopTimer();
}

int Plugin_File::slotOfRow (int row) const noexcept
{
    return juce::isPositiveAndBelow (row, (int) rowSlots.size()) ? rowSlots[(size_t) row] : 0;
}

int Plugin_File::rightClickCode (int x) const noexcept
{
    auto start = 0;

    for (int c = 0; c < juce::jmin (columnCount, (int) columnWidths.size()); ++c)
    {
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

void Plugin_File::scrollTo (int position)
{
    if (scroller.scrollTo (position))
        repaint();
}

void Plugin_File::setTopRow (int row)
{
    scroller.setTopRow (row);
}

void Plugin_File::loadFromBank (const Bank_Program& bank, int count)
{
    auto& link = processor.getMidiCntrState();
    auto& host = link.getVirBank();
    const auto n = juce::jlimit (0, VirBank::numPrograms, count);

    for (int k = 0; k < n; ++k)
    {
        const auto block = bank.getProgramBlock (k);

        if (block.getSize() != ProgramData::size)
            continue;

        const juce::ScopedLock sl (link.getModelLock());
        auto slot = host.getProgram (k);
        slot.copyFrom (block.getData(), 0, ProgramData::size);
        host.setProgram (k, slot.getData(), slot.getSize());
    }
}

void Plugin_File::pressAt (int x, int y, bool rightButton)
{
    stopTimer();

    switch (scroller.press (x, y))
    {
        case ListScroller::Press::row:
        {
            const auto row = scroller.rowAt (y);
            selectedRow = row;

            if (juce::isPositiveAndBelow (row, rowCount))
            {
                selectedSlot = slotOfRow (row);
                repaint();
                tell (PlugFileCode::rowPressed);
            }

            repaint();

            if (rightButton)
                tell (rightClickCode (x));

            break;
        }

        case ListScroller::Press::trackAbove:
        case ListScroller::Press::trackBelow:
            repaint();
            startTimer (ListScroller::autoScrollIntervalMs);
            break;

        case ListScroller::Press::thumb:
        case ListScroller::Press::none:
            break;
    }
}

void Plugin_File::dragAt (int y)
{
    if (scroller.drag (y))
        repaint();
}

void Plugin_File::releaseAt()
{
    stopTimer();
    scroller.release();
}

void Plugin_File::wheelBy (float deltaY)
{
    if (scroller.wheel (deltaY))
        repaint();
}

void Plugin_File::doubleClickAt()
{
    listeners.call ([] (PlugFileListener& l) { l.plugFileDoubleClicked (0, 0); });
}

void Plugin_File::timerCallback()
{
    if (scroller.autoScrollStep())
        repaint();
}

void Plugin_File::mouseDown (const juce::MouseEvent& e)
{
    grabKeyboardFocus();
    pressAt (e.x, e.y, e.mods.isPopupMenu());
}

void Plugin_File::resized()
{
    scroller.setSize (getWidth(), getHeight());
}

void Plugin_File::paint (juce::Graphics& g)
{
    g.fillAll (look.background);

    auto& link = processor.getMidiCntrState();
    auto& host = link.getVirBank();
    const auto rowWidth = scroller.scrollBarX - 4;
    const auto rows = scroller.visibleRange();

    for (int row = rows.getStart(); row < rows.getEnd(); ++row)
    {
        const auto slot = slotOfRow (row);
        const auto record = host.getProgram (slot);
        const auto category = record.getSize() > 117 ? (int) (int8_t) static_cast<const uint8_t*> (record.getData())[117] : -1;
        const juce::Rectangle<int> area (0, (row - rows.getStart()) * scroller.rowHeight, rowWidth, scroller.rowHeight);

        scroller.paintRow (g, area, row, host.getProgramName (slot), categoryLabel (category), row == selectedRow, look);
    }

    if (scroller.hasScrollBar())
        scroller.paintScrollBar (g, thumb);
}
