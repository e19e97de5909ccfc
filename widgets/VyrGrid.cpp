/*
 * Lists programs or combos taken from the link's banks, one row per entry, with each row's number
 * in rowPrograms and its bank in rowBanks. showPrograms and showCombos refill those arrays and
 * reset the selection and scroll state through startOver. scrollTo and setTopRow keep topRow,
 * scrollPosition and lastScrollRequest in step. Mouse input goes through pressAt, dragTo and
 * wheelAt, which select a row, scroll, or set eventCode and broadcast a change. Painting reads
 * columnWidths and the size cached by resized, so both need to be set before the grid shows rows.
 */
#include "widgets/VyrGrid.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "widgets/Palette.h"

#include <ZentrelResources.h>

VyrGrid::VyrGrid (MidiCntrState& l, bool combos)
    : isComboGrid (combos), link (l)
{
    // Both images come from the binary resources through the image cache. A failed load leaves
    // them invalid, which paintGlass checks.
    background = juce::ImageCache::getFromMemory (ZentrelResources::grid_background_png, ZentrelResources::grid_background_pngSize);
    thumb = juce::ImageCache::getFromMemory (ZentrelResources::grid_thumb_png, ZentrelResources::grid_thumb_pngSize);
}

VyrGrid::~VyrGrid() = default;

void VyrGrid::setColumnWidths (const juce::Array<int>& widths)
{
    columnWidths = widths;
    // rightClickCodeAt walks columnCount columns, while paintRows always reads the first three
    // widths.
    columnCount = widths.size();
    // New widths reset the selection and the scroll position but keep the rows.
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
    lastScrollRequest = noRequest;
}

void VyrGrid::setDefaultColours()
{
    // Until this runs the colours are transparent black, and paintRows and paintScrollBar skip
    // every fill whose ARGB is 0.
    rowFillColour = Palette::Grid::rowFill;
    selectedRowFillColour = Palette::Grid::selectedRowFill;
    labelColour = Palette::Grid::slot;
    nameColour = Palette::Grid::name;
    categoryColour = Palette::Grid::category;
    selectedLabelColour = Palette::Grid::selectedSlot;
    selectedNameColour = Palette::Grid::selectedName;
    selectedCategoryColour = Palette::Grid::selectedCategory;
}

void VyrGrid::startOver()
{
    selectedRow = -1;
    topRow = 0;
    scrollPosition = 0;
    // The list is new: a request for the position it had before must apply again.
    lastScrollRequest = noRequest;
    // clearQuick keeps the arrays' storage for the refill. rowCount is left for the caller to set
    // once the rows are in.
    rowPrograms.clearQuick();
    rowBanks.clearQuick();
}

void VyrGrid::showPrograms (int mode, int value)
{
    programFilterMode = mode;
    programFilterValue = value;
    startOver();

    if (mode == oneBank)
    {
        // One bank lists all 128 programs in order and reads no data from the link.
        for (int p = 0; p < 128; ++p)
        {
            rowPrograms.add (p);
            rowBanks.add (value);
        }
    }
    else if (mode == oneCategory)
    {
        // One category walks each program bank in turn and keeps every program whose category byte
        // equals value, in bank then program order. Matches at bank 0 program 3 and bank 2 program
        // 10 give rowPrograms {3, 10}, rowBanks {0, 2} and rowCount 2.
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        {
            auto& bank = link.getProgramBank (b);

            for (int p = 0; p < 128; ++p)
            {
                if (bank.getProgram (p).bytes[ProgramData::categoryOffset] == value)
                {
                    rowPrograms.add (p);
                    rowBanks.add (b);
                }
            }
        }
    }

    // Any other mode leaves the list empty.
    rowCount = rowPrograms.size();
    repaint();
}

void VyrGrid::showCombos (int mode, int value)
{
    comboFilterMode = mode;
    comboFilterValue = value;
    startOver();

    if (mode == 0)
    {
        // Mode 0 lists all 128 combos. value is stored as their bank, although combo rows never
        // read it.
        for (int c = 0; c < 128; ++c)
        {
            rowPrograms.add (c);
            rowBanks.add (value);
        }
    }
    else if (mode == oneCategory)
    {
        auto& bank = link.getComboBank();

        for (int c = 0; c < 128; ++c)
        {
            if (bank.getCombo (c).bytes[ProgramData::categoryOffset] == value)
            {
                rowPrograms.add (c);
                // Combos come from a single bank, so the bank recorded is 0.
                rowBanks.add (0);
            }
        }
    }

    rowCount = rowPrograms.size();
    repaint();
}

int VyrGrid::getVisibleRows() const noexcept
{
    // Only whole rows count: height 100 with rowHeight 26 gives 3. A zero row height gives 0
    // instead of dividing by zero.
    return rowHeight > 0 ? height / rowHeight : 0;
}

void VyrGrid::scrollTo (int position)
{
    // setTopRow overwrites lastScrollRequest with the resulting top row, so this test compares
    // against where the list actually stopped.
    if (position == lastScrollRequest)
        return;

    lastScrollRequest = position;
    // The highest top row still leaves the view full of rows: 128 rows with 10 visible allow
    // 0..118, so scrollTo(200) lands on 118. A list shorter than the view pins the position to 0.
    scrollPosition = juce::jlimit (0, juce::jmax (0, rowCount - getVisibleRows()), position);
    setTopRow (scrollPosition);
    repaint();
}

void VyrGrid::showRow (int row)
{
    // The bound is the smallest of rowCount and the two array sizes, so a rowCount larger than the
    // arrays cannot select a row they lack.
    if (! juce::isPositiveAndBelow (row, juce::jmin (rowCount, rowPrograms.size(), rowBanks.size())))
    {
        selectedRow = -1;
        scrollTo (0);
        repaint();
        return;
    }

    selectedRow = row;
    selectedProgram = rowPrograms[row];
    selectedBank = rowBanks[row];
    // The selected row becomes the top row unless it is near the end, where the list stops at its
    // last full page.
    scrollTo (row);
    repaint();
}

void VyrGrid::setTopRow (int row)
{
    // Negative rows are ignored, so dragging above the first row moves nothing.
    if (row < 0)
        return;

    // With 128 rows, 10 visible and row 125, the first cap keeps 125 and the second gives 118.
    // With no rows both caps go negative and jmax turns the result into 0.
    row = juce::jmin (row, rowCount - 1);
    row = juce::jmin (row, rowCount - getVisibleRows());
    topRow = juce::jmax (0, row);

    // The scroll bar and the next wheel step go on from here, not from where the
    // last scroll left them.
    scrollPosition = topRow;
    lastScrollRequest = topRow;
}

//==============================================================================
int VyrGrid::rightClickCodeAt (const juce::Array<int>& widths, int count, float x)
{
    // start is the left edge of column c, and passed counts the columns x lay outside of before
    // the loop stopped.
    int start = 0, passed = 0;

    for (int c = 0; c < count; ++c)
    {
        const int w = widths[c];   // 0 past the array's end

        // Edges are exclusive, so an x exactly on a boundary matches neither neighbouring column.
        if ((float) start < x && x < (float) (start + w))
            break;

        start += w;
        ++passed;
    }

    // Only a stop after two passed columns gives 88. With widths {60, 200, 120} and 3 columns, x =
    // 300 lies in the third column and gives 88, x = 30 gives 90, and x past all three gives
    // passed 3 and so 90.
    return passed == 2 ? rightClickOnCategory : rightClickElsewhere;
}

void VyrGrid::pressAt (float x, float y, bool rightButton)
{
    // Every press starts with neither drag mode, so a press on an edge of the list drags nothing.
    listDragging = thumbDragging = false;

    if (isShowing())
        grabKeyboardFocus();

    const auto listRight = (float) (width - scrollBarWidth);

    // The list spans strictly between 0 and the scroll bar's left edge, so a press exactly on
    // either edge selects nothing.
    if (x > 0.0f && x < listRight)
    {
        listDragging = true;
        // This is the row under the press: topRow 10, rowHeight 26 and y 60 give 10 + 2 = 12,
        // limited to the last row.
        const int row = juce::jlimit (0, rowCount - 1, topRow + (rowHeight > 0 ? (int) y / rowHeight : 0));

        // With rowCount 0 the limit range above is empty, so this check is what keeps an empty
        // list from selecting anything.
        if (row >= 0 && row < rowCount && row < rowPrograms.size() && row < rowBanks.size())
        {
            selectedRow = row;
            selectedProgram = rowPrograms[row];
            selectedBank = rowBanks[row];
            // The selection is reported with code 91, and the row's program and bank are placed in
            // the public fields.
            eventCode = rowSelected;
            repaint();
            sendChangeMessage();
        }

        if (rightButton)
        {
            // A right press has already reported 91. Both messages coalesce, so the owner may see
            // only the right-click code, with the new selection already in place.
            eventCode = rightClickCodeAt (columnWidths, columnCount, x);
            sendChangeMessage();
        }
    }
    else if (x > listRight)
    {
        // A press to the right of the list starts a thumb drag. Where it lands on the bar does not
        // matter; only later drags move the list.
        thumbDragging = true;
    }
}

void VyrGrid::dragTo (float, float y)
{
    if (thumbDragging)
    {
        const int visible = getVisibleRows();
        // The track is the height of the visible rows less the thumb. If the thumb is at least as
        // tall as those rows there is no track, and dragging does nothing.
        const int track = visible * rowHeight - thumbHeight;

        if (track <= 0)
            return;

        // This gives rows of scroll per pixel of track. 10 visible rows of 26 with a 31-pixel
        // thumb give a 229-pixel track, and 128 rows give 118 / 229, about 0.515. A y of 150 then
        // gives p = 119 and scrollTo(61).
        scrollRatio = (double) (rowCount - visible) / (double) track;
        auto p = juce::jmax (0.0f, y - (float) thumbHeight);

        // Past the end of the track, p is held one pixel beyond it, where the truncated product
        // still reaches the last top row, 118 in the example above.
        if (p > (float) track)
            p = (float) (track + 1);

        scrollTo ((int) (p * scrollRatio));
    }
    else if (listDragging)
    {
        // Dragging the selection past the bottom or top edge moves the view one row per drag
        // event; inside the list nothing happens.
        if (y > (float) height)
            setTopRow (topRow + 1);
        else if (y < 0.0f)
            setTopRow (topRow - 1);
        else
            return;

        // The selection dragged past an edge: show the rows that came into view.
        repaint();
    }
}

void VyrGrid::wheelAt (float y, float deltaY)
{
    // Wheel events above the grid's top are ignored, as are zero deltas.
    if (y < 0.0f || deltaY == 0.0f)
        return;

    // Steps from scrollPosition, which setTopRow keeps equal to the top row, so a wheel step
    // continues from where a thumb or list drag left the list.
    scrollTo (scrollPosition + (deltaY < 0.0f ? 1 : -1));
}

void VyrGrid::mouseDown (const juce::MouseEvent& e)
{
    // isPopupMenu counts the right button, and on macOS a control-click, as a right-click.
    pressAt (e.position.x, e.position.y, e.mods.isPopupMenu());
}

void VyrGrid::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.position.x, e.position.y);
}

void VyrGrid::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    wheelAt (e.position.y, wheel.deltaY);
}

void VyrGrid::resized()
{
    // The size is cached for painting and the mouse tests. Both stay 0 until the first resize, so
    // no rows are visible before then.
    width = getWidth();
    height = getHeight();
}

//==============================================================================
int VyrGrid::categoryOf (int row) const
{
    // Combos read their category from the single combo bank, and programs read it from the row's
    // bank.
    const auto program = rowPrograms[row];

    if (isComboGrid)
        return link.getComboBank().getCombo (program).bytes[ProgramData::categoryOffset];

    return link.getProgramBank (rowBanks[row]).getProgram (program).bytes[ProgramData::categoryOffset];
}

juce::StringArray VyrGrid::getRowTexts (int row) const
{
    // An out-of-range row gives three empty strings instead of reading the arrays.
    if (! juce::isPositiveAndBelow (row, juce::jmin (rowPrograms.size(), rowBanks.size())))
        return { {}, {}, {} };

    const auto program = rowPrograms[row];
    // Numbers are shown one-based with three digits: program 9 gives 010.
    const auto number = juce::String (program + 1).paddedLeft ('0', 3);

    if (isComboGrid)
        return { number, link.getComboBank().getName (program), categoryName (categoryOf (row)) };

    const auto bank = rowBanks[row];
    // Banks are lettered A to D with clamping: bank 2, program 9 gives C:010.
    const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, 3, bank)));
    return { letter + ":" + number, link.getProgramBank (bank).getName (program), categoryName (categoryOf (row)) };
}

void VyrGrid::paint (juce::Graphics& g)
{
    // The glass stops 15 pixels short of the scroll bar.
    const auto listArea = juce::Rectangle<int> (0, 0, width - scrollBarWidth - 15, height);

    // The glass under the rows and again over them.
    paintGlass (g, listArea);
    paintRows (g);
    paintScrollBar (g);
    paintGlass (g, listArea);
}

void VyrGrid::paintGlass (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (area.isEmpty() || ! background.isValid())
        return;

    // Stretching the pane at every repaint costs most of the grid's painting, so it
    // is stretched once per size and pixel scale, at a quarter of its opacity, and
    // then only copied.
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // The cached pane is rebuilt only when the area or the physical pixel scale changes.
    if (! glass.isValid() || glassArea != area || glassPixelScale != pixelScale)
    {
        // The pane is sized in physical pixels, so a 300 × 200 area at scale 2 gives a 600 × 400
        // image that is drawn back without upscaling. Each side is at least 1 pixel.
        glass = juce::Image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) area.getWidth() * pixelScale)),
                             juce::jmax (1, juce::roundToInt ((float) area.getHeight() * pixelScale)), true);
        juce::Graphics pane (glass);
        pane.setOpacity (0.25f);
        pane.drawImage (background, glass.getBounds().toFloat());
        glassArea = area;
        glassPixelScale = pixelScale;
    }

    // paintScrollBar leaves the context at 0.8 opacity; resetting it here draws the second glass
    // pass at full opacity.
    g.setOpacity (1.0f);
    g.drawImage (glass, area.toFloat());
}

void VyrGrid::paintRows (juce::Graphics& g)
{
    // juce::Array's operator[] returns 0 past the end, so with fewer than three widths the later
    // columns are drawn at the left.
    const int c0 = columnWidths[0], c1 = columnWidths[1], c2 = columnWidths[2];
    // Names start 4 pixels after the label column. The rule and fills span only the three columns.
    const int x1 = c0 + 4, x2 = x1 + c1, rowWidth = x2 + c2;
    const auto plain = juce::Font ("Arial", (float) fontSize, juce::Font::plain);
    // Never more rows than fit in the view or than the list holds.
    const int shown = juce::jmin (rowCount, getVisibleRows());

    for (int i = 0; i < shown; ++i)
    {
        const int r = topRow + i;

        // rowCount is also the owners' to write: never read past the rows we have.
        if (r < 0 || r >= rowPrograms.size() || r >= rowBanks.size())
            break;

        const int y = i * rowHeight;
        const auto texts = getRowTexts (r);

        g.setColour (Palette::Grid::rowRule);
        g.fillRect (0, y, rowWidth, 1);

        const bool selected = r == selectedRow;

        if (selected)
        {
            g.setFont (plain.boldened());

            // A fully transparent colour skips the fill. Selected rows fill 3 pixels beyond the
            // row height, and unselected rows stop 1 pixel short of it.
            if (selectedRowFillColour.getARGB() != 0)
            {
                g.setColour (selectedRowFillColour);
                g.fillRect (0, y, rowWidth, rowHeight + 3);
            }
        }
        else
        {
            g.setFont (plain);

            if (rowFillColour.getARGB() != 0)
            {
                g.setColour (rowFillColour);
                g.fillRect (0, y, rowWidth, rowHeight - 1);
            }
        }

        // The baseline sits fontSize + 4 below the row top: with rowHeight 26 and fontSize 15, the
        // third row (i = 2) has its baseline at 52 + 19 = 71.
        const int baseline = y + fontSize + 4;
        g.setColour (selected ? selectedLabelColour : labelColour);
        g.drawSingleLineText (texts[0], 7, baseline);
        g.setColour (selected ? selectedNameColour : nameColour);
        g.drawSingleLineText (texts[1], x1 + 2, baseline);
        g.setColour (selected ? selectedCategoryColour : categoryColour);
        g.drawSingleLineText (texts[2], x2 + 2, baseline);
    }

    // Leaves the context's font plain after a bold selected row.
    g.setFont (plain);
}

void VyrGrid::paintScrollBar (juce::Graphics& g)
{
    const int visible = getVisibleRows();
    const int x0 = width - scrollBarWidth;
    const auto area = juce::Rectangle<int> (x0, 0, scrollBarWidth - 2, visible * rowHeight);
    // Travel here is the full height less the thumb; the ratio converts scrollPosition back into a
    // thumb position.
    const int travel = height - thumbHeight;
    scrollRatio = travel > 0 ? (double) (rowCount - visible) / (double) travel : 0.0;

    if (rowFillColour.getARGB() != 0)
    {
        g.setColour (rowFillColour);
        g.fillRect (area);
    }

    // When every row fits, only the background fill is drawn, with no track or thumb.
    if (rowCount * rowHeight <= visible * rowHeight)
        return;

    g.setColour (Palette::Grid::scrollTrack);
    g.fillRoundedRectangle (area.toFloat(), 2.0f);
    g.setColour (Palette::Grid::scrollTrackEdge);
    g.drawRoundedRectangle (area.toFloat(), 2.0f, 1.0f);

    // With height 260 and a 31-pixel thumb, travel is 229. 128 rows with 10 visible give a ratio
    // of about 0.515, so scrollPosition 59 puts the thumb at y 114.
    const int thumbY = scrollRatio > 0.0 ? (int) (scrollPosition / scrollRatio) : 0;
    // The thumb widens with the bar in proportion to 18 pixels, so a bar 18 pixels wide draws it
    // at its own width.
    const float stretch = (float) scrollBarWidth / 18.0f;
    g.setOpacity (0.8f);
    // The thumb's 18-pixel source is clipped to the image's 14 and scaled with the bar.
    g.drawImage (thumb, { (float) (x0 + scrollBarWidth / 18), (float) thumbY,
                          (float) thumb.getWidth() * stretch, (float) thumbHeight });
}
