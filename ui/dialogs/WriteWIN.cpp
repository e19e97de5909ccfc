/*
 * Runs the write window. The constructor makes four hidden bank buttons, the two grids, the LCD
 * and the WRITE and CANCEL buttons, and layout places them and shows the ones for the synth link's
 * mode. Bank buttons, grids and the rename box's buttons all report to changeListenerCallback. A
 * bank button sets the program grid's filter and rebroadcasts with bankChosen in eventCode, a grid
 * selection is copied to the LCD, and the rename buttons end the rename. showRename, renameOk and
 * closeRename keep at most one rename box open and carry its text into itemName and the LCD.
 */
#include "ui/dialogs/WriteWIN.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"

WriteWIN::WriteWIN (MidiCntrState& l)
    : programGrid (l, false), comboGrid (l, true), link (l)
{
    setBufferedToImage (true);

    for (int b = 0; b < 4; ++b)
    {
        // Captions run "BANK A" to "BANK D"; button ids are 0..3.
        auto* button = bankButtons.add (std::make_unique<VyrBut> ("BANK " + juce::String::charToString ((juce::juce_wchar) ('A' + b)),
                                                                  b, VyrBut::textStyle));
        // Added hidden: layout shows them, and only in program mode.
        addChildComponent (*button);
        button->addChangeListener (this);
    }

    // The main component listens to these two, not the window.
    addChildComponent (cancelButton);
    addChildComponent (writeButton);
    addChildComponent (lcd);

    for (auto* grid : { &programGrid, &comboGrid })
    {
        // Column widths in pixels; the fourth column is zero width.
        grid->setColumnWidths ({ 50, 140, 100, 0 });
        // Two counted columns: a right-click past them is on the category column.
        grid->columnCount = 2;
        grid->rowHeight = 26;
        grid->fontSize = 15;
        grid->setDefaultColours();
        grid->scrollBarWidth = 32;
        // Hidden here; layout shows the grid of the current mode.
        addChildComponent (*grid);
        grid->addChangeListener (this);
    }

    // Never an empty list, whatever the owner fills in later.
    programGrid.showPrograms (VyrGrid::oneBank, 0);
    comboGrid.showCombos (0, 0);
}

WriteWIN::~WriteWIN()
{
    // Every listener the constructor added is removed before the members holding these
    // broadcasters are destroyed.
    for (auto* button : bankButtons)
        button->removeChangeListener (this);

    programGrid.removeChangeListener (this);
    comboGrid.removeChangeListener (this);
}

bool WriteWIN::isComboMode() const noexcept
{
    return link.getMode() == SynthMode::combo;
}

VyrGrid& WriteWIN::gridOfMode() noexcept
{
    return isComboMode() ? comboGrid : programGrid;
}

void WriteWIN::layout (int, int, int width, int height)
{
    const auto scale = link.getGuiScale();
    // The frame inset follows the GUI scale, truncated: at scale 1.5 it is 19 pixels on each side.
    const auto x0 = (int) (scale * 13.0f);
    frame = { x0, 2, width - 2 * x0, height - 8 };
    // left is the x of the 350-wide grid, centred in the window. Bank buttons sit 100 to its left,
    // and the LCD and both grids start at it.
    const auto left = (width - 350) / 2;

    for (int b = 0; b < bankButtons.size(); ++b)
        bankButtons[b]->setup (left - 100, 93 + 36 * b, 70, 18, true);

    lcd.setBounds (left, frame.getY() + 8, 188, 41);
    lcd.lcdScale = 1.0f;
    lcd.repaint();
    lcd.setVisible (true);

    // The grid is cut to whole 26-pixel rows. Height 600 gives (600 - 109) / 26 = 18 rows, so the
    // grid is 468 high. A height below 109 gives 0 rows.
    const auto rows = (height - 109) / 26;
    const auto gridHeight = juce::jmax (0, rows) * 26;
    programGrid.setBounds (left, 87, 350, gridHeight);
    comboGrid.setBounds (left, 87, 350, gridHeight);

    // WRITE's bottom lines up with the grid's bottom, and CANCEL sits 36 above it.
    cancelButton.setup (left + 380, 87 + gridHeight - 54, 70, 18, true);
    writeButton.setup (left + 380, 87 + gridHeight - 18, 70, 18, true);
    cancelButton.setVisible (true);
    writeButton.setVisible (true);

    // Banks belong to programs; combos have one bank.
    const auto combo = isComboMode();

    for (auto* button : bankButtons)
        button->setVisible (! combo);

    programGrid.setVisible (! combo);
    comboGrid.setVisible (combo);

    setBounds (0, 23, width, height);
}

void WriteWIN::paint (juce::Graphics& g)
{
    // Two translucent layers darken the editor underneath.
    g.fillAll (Palette::Veil::underOverlay);
    g.fillAll (Palette::Veil::writeTint);

    const auto panel = frame.toFloat();
    g.setColour (Palette::Dialog::writeWindowFill);
    g.fillRoundedRectangle (panel, 10.0f);
    g.setColour (Palette::Section::outline);
    g.drawRoundedRectangle (panel, 10.0f, 2.0f);

    g.setColour (Palette::Dialog::writeCaption);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::bold));
    WholeText::draw (g, "Destination:", juce::Rectangle<int> { frame.getX() + 105, frame.getY() + 15, 100, 20 }, juce::Justification::topLeft, *this,
                     WholeText::Overflow::ellipsis);
}

void WriteWIN::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Bank buttons count only in program mode. In combo mode their broadcast falls through to the
    // checks below, and none of those matches them.
    if (! isComboMode())
    {
        for (int b = 0; b < bankButtons.size(); ++b)
        {
            if (source == bankButtons[b])
            {
                // The owner refills the grid with this bank.
                programGrid.programFilterMode = VyrGrid::oneBank;
                programGrid.programFilterValue = b;
                eventCode = bankChosen;
                sendChangeMessage();
                return;
            }
        }
    }

    // Whatever the grid reports, the LCD shows the slot it has selected.
    if (source == &programGrid)
    {
        // The LCD takes the grid's selected bank and program.
        lcd.setSlot (false, programGrid.selectedBank, programGrid.selectedProgram);
        return;
    }

    if (source == &comboGrid)
    {
        // Combos have a single bank, so the LCD is given bank 0.
        lcd.setSlot (true, 0, comboGrid.selectedProgram);
        return;
    }

    // The rename buttons are checked only while a box exists; after closeRename the pointer no
    // longer matches them.
    if (renameBox != nullptr)
    {
        if (source == &renameBox->getOkButton())
            renameOk();
        else if (source == &renameBox->getCancelButton())
            renameCancelled();
    }
}

void WriteWIN::showRename (const juce::String& name)
{
    // Any open box is closed first, so only one box exists and an old box's buttons stop reporting
    // here.
    closeRename();

    // itemName starts as the first 16 characters of name; the box is given that text with
    // surrounding spaces trimmed.
    itemName = name.substring (0, nameLength);
    renameBox = std::make_unique<RenameCnt> (lcd.getX(), lcd.getY() + 10, itemName.trim());
    addAndMakeVisible (*renameBox);
    renameBox->getOkButton().addChangeListener (this);
    renameBox->getCancelButton().addChangeListener (this);
    // Return in the editor is as good as "OK"; it closes the box from a later message.
    renameBox->getEditor().onReturnKey = [safeThis = juce::Component::SafePointer<WriteWIN> (this)]
    {
        juce::MessageManager::callAsync ([safeThis]
        {
            // The check runs when the later message is handled. If the window is gone, or the box
            // was closed in the meantime, which clears renameShown, nothing happens.
            if (safeThis != nullptr && safeThis->renameShown)
                safeThis->renameOk();
        });
    };
    renameShown = true;

    // Focus is taken only when the box is actually on screen.
    if (renameBox->isShowing())
        renameBox->getEditor().grabKeyboardFocus();
}

void WriteWIN::renameOk()
{
    // Guards against a call that arrives after the box is already closed.
    if (renameBox == nullptr)
        return;

    setItemName (renameBox->getEditor().getText());
    closeRename();
}

void WriteWIN::renameCancelled()
{
    closeRename();
}

void WriteWIN::setItemName (const juce::String& text)
{
    // itemName is always exactly 16 characters: "Lead" becomes "Lead" followed by 12 spaces, and a
    // 20-character text keeps its first 16.
    itemName = text.substring (0, nameLength).paddedRight (' ', nameLength);
    lcd.programName = text;
    lcd.repaint();
}

void WriteWIN::closeRename()
{
    // Cleared even when there is no box, so a Return message still waiting in the queue does
    // nothing.
    renameShown = false;

    if (renameBox == nullptr)
        return;

    renameBox->getOkButton().removeChangeListener (this);
    renameBox->getCancelButton().removeChangeListener (this);
    // Clearing the Return handler stops a closing box's editor from posting another rename.
    renameBox->getEditor().onReturnKey = nullptr;

    // The box may be closing from its own button's broadcast.
    closedRenameBoxes.close (renameBox);
}
