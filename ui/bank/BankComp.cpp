/*
 * Draws a bank page over the editor. It has bank buttons, FILE, MIDI and PRESETS buttons, a "Use
 * Loaded Data" switch, a block of category buttons, an OK button, and a program grid and a combo
 * grid, of which only the one for the link's current mode is shown. Every child broadcasts to the
 * page. Category presses filter the shown grid on the spot, while bank, file, MIDI, presets and
 * switch presses are stored in bankCmdCode and passed on to the page's own listeners. updateLayout
 * swaps the grids after a mode change. showFilterButtons keeps the toggle states in step with the
 * shown grid's filter.
 */
#include "ui/bank/BankComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"
#include "ui/MainCompRules.h"
#include "widgets/Palette.h"

BankComp::BankComp (MidiCntrState& link)
    : midiCntrState (link)
{
    // The page is painted into a cached image, so it repaints only when repaint is called, as
    // updateLayout does.
    setBufferedToImage (true);

    const char* const bankNames[numBanks] = { "BANK A", "BANK B", "BANK C", "BANK D" };

    for (int b = 0; b < numBanks; ++b)
        bankButtons[(size_t) b] = std::make_unique<VyrBut> (bankNames[b], b, VyrBut::textStyle);

    fileButton = std::make_unique<VyrBut> ("FILE", 6, VyrBut::textStyle);
    midiButton = std::make_unique<VyrBut> ("MIDI", 6, VyrBut::textStyle);
    presetsButton = std::make_unique<VyrBut> ("PRESETS", 6, VyrBut::textStyle);
    okButton = std::make_unique<VyrBut> ("OK", 0, VyrBut::darkTextStyle);

    // Every button starts at 0,0 and hidden, because addChildComponent does not show it;
    // updateLayout later places the buttons and makes them visible.
    const auto addButton = [this] (VyrBut& button)
    {
        button.setup (0, 0, buttonWidth, buttonHeight, true);
        addChildComponent (button);
        button.addChangeListener (this);
    };

    for (auto& b : bankButtons)
        addButton (*b);

    addButton (*fileButton);
    addButton (*midiButton);
    addButton (*presetsButton);
    addButton (*okButton);

    useLoadedDataLed = std::make_unique<SwitchLED> ("Use Loaded Data", 10.0f);
    addAndMakeVisible (*useLoadedDataLed);
    useLoadedDataLed->addChangeListener (this);

    // Both grids are set up through the same loop by taking their members' addresses; the second
    // constructor argument is true only for the combo grid.
    for (auto* grid : { &programGrid, &comboGrid })
    {
        *grid = std::make_unique<VyrGrid> (link, grid == &comboGrid);
        auto& g = **grid;
        addChildComponent (g);
        g.addChangeListener (this);
        g.setColumnWidths ({ 50, 140, 100, 0 });
        // The grid's 26-pixel row height matches the 26 pixels per row that updateLayout uses to
        // count the rows that fit.
        g.rowHeight = 26;
        g.fontSize = 15;
        // The right-click test counts the label and name columns; past them is the category.
        g.columnCount = 2;
        g.setDefaultColours();
        g.scrollBarWidth = 32;
    }

    // Button 0 is labelled "-----" instead of category 0's name. Buttons from numCategories on are
    // created and placed but stay hidden, since nothing later shows them.
    for (int k = 0; k < numCategoryButtons; ++k)
    {
        auto* button = categoryButtons.add (std::make_unique<VyrBut> (k == 0 ? juce::String ("-----") : categoryName (k), 0,
                                                                      VyrBut::textStyle));
        button->setup (0, 0, buttonWidth, buttonHeight, true);
        addChildComponent (button);
        button->addChangeListener (this);
        button->setVisible (k < numCategories);
    }
}

// The destructor unregisters the page from every broadcaster the constructor registered it with.
BankComp::~BankComp()
{
    for (auto& b : bankButtons)
        b->removeChangeListener (this);

    for (auto* b : { fileButton.get(), midiButton.get(), presetsButton.get(), okButton.get() })
        b->removeChangeListener (this);

    for (auto* b : categoryButtons)
        b->removeChangeListener (this);

    useLoadedDataLed->removeChangeListener (this);
    programGrid->removeChangeListener (this);
    comboGrid->removeChangeListener (this);
}

bool BankComp::isComboMode() const noexcept
{
    return midiCntrState.getMode() == SynthMode::combo;
}

VyrGrid& BankComp::gridOfMode() noexcept
{
    return isComboMode() ? *comboGrid : *programGrid;
}

//==============================================================================
void BankComp::updateLayout (int, int, int width, int height)
{
    const auto scale = midiCntrState.getGuiScale();
    // The GUI scale moves only the frame's origin; everything else on the page uses fixed pixel
    // sizes.
    const int x0 = (int) (scale * 13.0f);
    const int y0 = (int) (scale * 174.0f);
    // At scale 1.0, width 800 and height 600 this gives a frame of {13, 174, 774, 420}.
    frame = { x0, y0, width - 2 * x0, height - y0 - 6 };

    const int top = y0 + 40;
    const int left = (width - 550) / 2;
    // With height 600, top is 214, so (600 - 214 - 20) / 26 gives 14 rows and a grid height of
    // 364. The jmax keeps a very short page from getting a negative height.
    const int rows = (height - top - 20) / 26;
    const int gridHeight = juce::jmax (0, rows) * 26;
    const bool combos = isComboMode();

    for (int b = 0; b < numBanks; ++b)
    {
        auto& button = *bankButtons[(size_t) b];
        button.setup (left - 100, top + 36 * b, buttonWidth, buttonHeight, true);
        // The bank buttons are shown only in program mode.
        button.setVisible (! combos);
    }

    int x = left;

    for (auto* button : { fileButton.get(), midiButton.get(), presetsButton.get() })
    {
        button->setup (x, top - 30, buttonWidth, buttonHeight, true);
        button->setVisible (true);
        x += 78;
    }

    useLoadedDataLed->setTopLeftPosition (left + 244, top - 24);

    // The grid that does not match the current mode is hidden, so the two grids never show at the
    // same time.
    auto& shown = combos ? *comboGrid : *programGrid;
    auto& hidden = combos ? *programGrid : *comboGrid;
    hidden.setVisible (false);
    shown.setBounds (left, top, gridWidth, gridHeight);
    shown.setVisible (true);

    for (int k = 0; k < numCategoryButtons; ++k)
        categoryButtons[k]->setup (left + 380 + 78 * (k % categoryColumns), top + 36 * (k / categoryColumns),
                                   buttonWidth, buttonHeight, true);

    // The OK button lines up with category button 3's x, so at least four category buttons must
    // exist. Its top is 18 pixels above the grid's bottom edge.
    okButton->setup (categoryButtons[3]->getX(), top + gridHeight - 18, buttonWidth, buttonHeight, true);
    okButton->setVisible (true);

    showFilterButtons();
    // The x and y arguments are ignored: the page always sits 23 pixels down, at the width and
    // height it was given.
    setBounds (0, 23, width, height);
    repaint();
}

void BankComp::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Veil::underBox);

    const auto area = frame.toFloat();
    g.setColour (Palette::Dialog::bankPageFill);
    g.fillRoundedRectangle (area, 10.0f);
    g.setColour (Palette::Section::outline);
    g.drawRoundedRectangle (area, 10.0f, 2.0f);
}

//==============================================================================
void BankComp::showBank (int bank)
{
    // An out-of-range bank is clamped to the nearest valid one, so -1 shows bank 0.
    programGrid->showPrograms (VyrGrid::oneBank, juce::jlimit (0, numBanks - 1, bank));
    showFilterButtons();
}

void BankComp::showAllCombos()
{
    comboGrid->showCombos (0, 0);
    showFilterButtons();
}

void BankComp::selectRow (int row)
{
    gridOfMode().showRow (row);
}

void BankComp::refill (VyrGrid& grid)
{
    // The selection and scroll position are saved before the grid rebuilds its rows. The selection
    // comes back only if its row index still exists, and the selected program and bank are then
    // taken from whatever row now sits there.
    const auto selected = grid.selectedRow;
    const auto top = grid.scrollPosition;

    if (grid.isComboGrid)
        grid.showCombos (grid.comboFilterMode, grid.comboFilterValue);
    else
        grid.showPrograms (grid.programFilterMode, grid.programFilterValue);

    if (juce::isPositiveAndBelow (selected, grid.rowCount))
    {
        grid.selectedRow = selected;
        grid.selectedProgram = grid.rowPrograms[selected];
        grid.selectedBank = grid.rowBanks[selected];
    }

    grid.scrollTo (top);
}

void BankComp::showFilterButtons()
{
    const auto& grid = gridOfMode();
    const bool combos = isComboMode();
    const int mode = combos ? grid.comboFilterMode : grid.programFilterMode;
    const int value = combos ? grid.comboFilterValue : grid.programFilterValue;
    const bool byCategory = mode == VyrGrid::oneCategory;

    for (int b = 0; b < numBanks; ++b)
        bankButtons[(size_t) b]->setToggleState (! combos && ! byCategory && value == b);

    for (int k = 0; k < numCategoryButtons; ++k)
        categoryButtons[k]->setToggleState (byCategory && value == k);
}

//==============================================================================
int BankComp::bankButtonIndex (juce::ChangeBroadcaster* source) const noexcept
{
    for (int b = 0; b < numBanks; ++b)
        if (source == bankButtons[(size_t) b].get())
            return b;

    return -1;
}

int BankComp::categoryButtonIndex (juce::ChangeBroadcaster* source) const noexcept
{
    for (int k = 0; k < numCategoryButtons; ++k)
        if (source == categoryButtons[k])
            return k;

    return -1;
}

void BankComp::broadcast (int code)
{
    // The code is stored before the message goes out, because listeners read bankCmdCode in their
    // callback. JUCE change messages are sent asynchronously and merged, so if two broadcasts come
    // before the callback, the listener sees only the last code.
    bankCmdCode = code;
    sendChangeMessage();
}

void BankComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    const auto mode = midiCntrState.getMode();

    // Category buttons are checked first, and their presses never reach the page's listeners.
    if (const auto k = categoryButtonIndex (source); k >= 0)
    {
        // Filtering is the page's own business: the grid changes at once, the owner hears nothing.
        if (mode == SynthMode::program)
            programGrid->showPrograms (VyrGrid::oneCategory, k);
        else if (mode == SynthMode::combo)
            comboGrid->showCombos (VyrGrid::oneCategory, k);

        showFilterButtons();
        return;
    }

    if (const auto b = bankButtonIndex (source); b >= 0)
    {
        // Bank presses are ignored outside program mode; in combo mode the buttons are hidden
        // anyway.
        if (mode != SynthMode::program)
            return;

        // Only the filter fields are set here and the grid is not refilled; the listener hears
        // bankChosen and decides what to do.
        programGrid->programFilterMode = VyrGrid::oneBank;
        programGrid->programFilterValue = b;
        showFilterButtons();
        broadcast (bankChosen);
        return;
    }

    if (source == fileButton.get())              broadcast (filePressed);
    else if (source == midiButton.get())         broadcast (midiPressed);
    else if (source == presetsButton.get())      broadcast (presetsPressed);
    else if (source == useLoadedDataLed.get())   broadcast (useLoadedDataToggled);
}
