#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <limits>

class MidiCntrState;

// The scrollable list of programs (one bank, or one category across banks A to D)
// or combos of the synth link's banks. A click on a row selects it and reports 91
// with the row's program and bank; a right-click also reports 90, or 88 past the
// counted columns (the category column), which the owner turns into a menu.
class VyrGrid : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int rowSelected = 91;
    static constexpr int rightClickOnCategory = 88;
    static constexpr int rightClickElsewhere = 90;

    static constexpr int oneBank = 0;       // program filter: value = bank 0..3
    static constexpr int oneCategory = 1;   // value = category; all combos (mode 0) or one category (1)

    VyrGrid (MidiCntrState& link, bool isComboGrid);
    ~VyrGrid() override;

    void setColumnWidths (const juce::Array<int>& widths);
    void setDefaultColours();

    // Refill the rows; the selection, the top row and the scroll position start over.
    void showPrograms (int mode, int value);
    void showCombos (int mode, int value);

    // Scrolls so that position is the top row, limited to the list; a repeat of the
    // last request does nothing.
    void scrollTo (int position);
    // Moves the top row without repainting or moving the scroll bar (negative: ignored).
    void setTopRow (int row);

    int getVisibleRows() const noexcept;

    // Selects the row without reporting it and scrolls it to the top, as far as the
    // list's length allows (an owner showing what is current). Out of range: no
    // selection, the top of the list.
    void showRow (int row);

    // Mouse entry points, in the grid's own pixels.
    void pressAt (float x, float y, bool rightButton);
    void dragTo (float x, float y);
    // One row per wheel event: down for a negative delta, up for a positive one.
    void wheelAt (float y, float deltaY);

    // The right-click code at x: 88 when x lies in no column before columnCount
    // (past the counted columns), 90 inside one of them.
    static int rightClickCodeAt (const juce::Array<int>& widths, int columnCount, float x);

    // The row's three texts: label (A:001, or 001 for a combo), name and category.
    juce::StringArray getRowTexts (int row) const;

    const bool isComboGrid;

    juce::Array<int> rowPrograms, rowBanks;
    int rowCount = 0;
    juce::Array<int> columnWidths;
    int columnCount = 0;
    // Both owners use these; they are the defaults too, so a grid works before it is told.
    int rowHeight = 26;
    int fontSize = 15;
    int scrollBarWidth = 18;
    int thumbHeight = 31;

    int selectedRow = -1;
    int selectedProgram = 0, selectedBank = 0;
    int eventCode = 0;

    int programFilterMode = 0, programFilterValue = 0;
    int comboFilterMode = 0, comboFilterValue = 0;

    int topRow = 0;
    int scrollPosition = 0;

    bool listDragging = false, thumbDragging = false;

    juce::Colour rowFillColour, selectedRowFillColour, labelColour, nameColour, categoryColour,
                 selectedLabelColour, selectedNameColour, selectedCategoryColour;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    MidiCntrState& link;
    juce::Image background, thumb;
    // The glass pane as last painted: stretched to glassArea at glassPixelScale.
    juce::Image glass;
    juce::Rectangle<int> glassArea;
    float glassPixelScale = 0.0f;
    int width = 0, height = 0;
    // No request yet: the next scrollTo always applies.
    static constexpr int noRequest = std::numeric_limits<int>::min();
    int lastScrollRequest = noRequest;
    // Rows past the top that the list's full length leaves over, per pixel of travel.
    double scrollRatio = 0.0;

    void startOver();
    void paintGlass (juce::Graphics&, juce::Rectangle<int> area);
    void paintRows (juce::Graphics&);
    void paintScrollBar (juce::Graphics&);
    int categoryOf (int row) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrGrid)
};
