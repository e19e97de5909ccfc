// The bank page: opening and closing it over the program editor, its layout, and what
// its buttons and grids ask for.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/bank/BankComp.h"
#include "ui/editor/EditorPanel.h"
#include "ui/keyboard/KeyBrd.h"

// Builds the page hidden, since addChildComponent leaves it invisible until showBankPage makes it
// visible. The page, both grids and the OK button each broadcast to this component, and
// bankPageBroadcast tells the four apart by pointer; deleteBankPage removes the same four
// listeners.
void MainComp::createBankPage()
{
    bankPage = std::make_unique<BankComp> (link);
    addChildComponent (*bankPage);
    bankPage->addChangeListener (this);
    bankPage->programGrid->addChangeListener (this);
    bankPage->comboGrid->addChangeListener (this);
    bankPage->okButton->addChangeListener (this);

    // A program or combo stored into a bank (a receive, a paste, a load) shows at once.
    hooks.bankProgramStored = [this] { bankPage->refill (*bankPage->programGrid); };
    hooks.bankComboStored = [this] { bankPage->refill (*bankPage->comboGrid); };
}

// Does nothing when no page exists, so it may run before createBankPage or run twice.
void MainComp::deleteBankPage()
{
    if (bankPage == nullptr)
        return;

    bankPage->removeChangeListener (this);
    bankPage->programGrid->removeChangeListener (this);
    bankPage->comboGrid->removeChangeListener (this);
    bankPage->okButton->removeChangeListener (this);
    // With the page gone, bankPageBroadcast returns false at its null check for any source.
    bankPage.reset();
}

// Shrinks the program editor to a strip below the app bar, with its height scaled: at a scale of
// 1.5 it is 255 pixels tall.
void MainComp::layoutBankPage (int width, float scale)
{
    // The top of the program page stays in view above the bank panel.
    editorPanel->setBounds (0, MainCompRules::appBarHeight, width, (int) (scale * 170.0f));
    editorPanel->setScale (scale);
    // The page spans the full width, from the top down to 24 pixels above the keyboard.
    bankPage->updateLayout (0, 0, width, keyboardTop() - 24);
    // Clearing the flag first makes the next call a real change, so the page is raised in front of
    // its siblings again on each layout.
    bankPage->setAlwaysOnTop (false);
    bankPage->setAlwaysOnTop (true);
}

// Opening and closing both rescale the keyboard, leave the sequencer page and record the flag
// first. Opening then fills the grid, becomes visible and is laid out, and only after that selects
// the current row.
void MainComp::showBankPage (bool show)
{
    getKeyBrd().setScale (link.getGuiScale());

    // The bank page lies over the program page, never over the sequencer's.
    leaveSequencerPage();

    flags.bankPageShown = show;

    if (show)
    {
        // The LED copies the link's use-loaded-data setting each time the page opens; the field is
        // set directly, so the repaint follows it.
        bankPage->useLoadedDataLed->isOn = link.isUseLoadedData();
        bankPage->useLoadedDataLed->repaint();

        // What is current shows, lit; nothing is selected on the synthesizer and
        // nothing is broadcast.
        if (link.getMode() == MainCompRules::comboMode)
            bankPage->showAllCombos();
        else
            bankPage->showBank (link.getBankOfPart (link.getCurrentPart()));
    }
    else
    {
        bankPage->setBounds (0, MainCompRules::appBarHeight, 10, 10);
    }

    bankPage->setVisible (show);
    layoutPanels();

    // Once the grid has its height, so that the current row can come to the top.
    if (show)
        bankPage->selectRow (link.getMode() == MainCompRules::comboMode ? link.getCurrentCombo()
                                                                         : link.getProgramOfPart (link.getCurrentPart()));
}

// Returns true only when the source is one of the page's four broadcasters; false lets
// changeListenerCallback go on to its next test. While the page is hidden or gone, no source is
// claimed.
bool MainComp::bankPageBroadcast (juce::ChangeBroadcaster* source)
{
    if (! flags.bankPageShown || bankPage == nullptr)
        return false;

    if (source == bankPage->programGrid.get())
        programGridEvent (*bankPage->programGrid);
    else if (source == bankPage->comboGrid.get())
        comboGridEvent (*bankPage->comboGrid);
    else if (source == bankPage->okButton.get())
        runCommand (MainCmdId::banks);
    else if (source == bankPage.get())
        bankPageEvent (bankPage->bankCmdCode);
    else
        return false;

    return true;
}

// The bank choice and the presets and file buttons act only in program or combo mode, while the
// loaded-data toggle and the MIDI button act in any mode.
void MainComp::bankPageEvent (int code)
{
    const auto mode = link.getMode();
    const bool programMode = mode == MainCompRules::programMode;
    const bool comboMode = mode == MainCompRules::comboMode;

    switch (code)
    {
        case BankComp::bankChosen:
            if (programMode)
            {
                auto& grid = *bankPage->programGrid;

                // In a one-bank view the current part's program number is kept: a part on program
                // 12 with bank 2 chosen selects bank 2, program 12, then shows bank 2 and selects
                // row 12. Any other view opens the program category menu with context 86 instead.
                if (grid.programFilterMode == VyrGrid::oneBank)
                {
                    const auto part = link.getCurrentPart();
                    const auto program = link.getProgramOfPart (part);
                    link.selectProgram (grid.programFilterValue, program, true);
                    bankPage->showBank (grid.programFilterValue);
                    bankPage->selectRow (program);
                }
                else
                {
                    Hooks::call (hooks.programCategoryMenu, 86, 0, 0);
                }
            }
            else if (comboMode)
            {
                auto& grid = *bankPage->comboGrid;

                // Filter mode 0 refills the combo grid; any other mode opens the combo category
                // menu.
                if (grid.comboFilterMode == 0)
                    bankPage->refill (grid);
                else
                    Hooks::call (hooks.comboCategoryMenu, 86, 0);
            }
            break;

        case BankComp::presetsPressed:
            if (programMode)     Hooks::call (hooks.programFactoryMenu);
            else if (comboMode)  Hooks::call (hooks.comboFactoryMenu);
            break;

        case BankComp::useLoadedDataToggled:
            link.setUseLoadedData (! link.isUseLoadedData());
            break;

        case BankComp::filePressed:
            if (programMode)     Hooks::call (hooks.programBankMenu);
            else if (comboMode)  Hooks::call (hooks.comboBankMenu);
            break;

        case BankComp::midiPressed:
            Hooks::call (hooks.transferMenu);
            break;

        default:
            break;
    }
}

void MainComp::programGridEvent (VyrGrid& grid)
{
    const auto bank = grid.selectedBank;
    const auto program = grid.selectedProgram;

    switch (grid.eventCode)
    {
        case VyrGrid::rightClickOnCategory:
            // A right-click on the category column passes context 88 together with the row's bank
            // and slot.
            Hooks::call (hooks.programCategoryMenu, 88, bank, program);
            break;

        case VyrGrid::rightClickElsewhere:
            Hooks::call (hooks.programEditMenu, bank, program);
            break;

        case VyrGrid::rowSelected:
            // A bank outside 0 to numProgramBanks - 1 selects nothing.
            if (! juce::isPositiveAndBelow (bank, MidiCntrState::numProgramBanks))
                break;

            // With loaded data the slot becomes the current program here only: the
            // synthesizer is told nothing.
            if (link.isUseLoadedData())
                link.storeProgram (false, bank, program, link.getProgramBank (bank).getProgram (program));
            else
                link.selectProgram (bank, program, true);
            break;

        default:
            break;
    }
}

void MainComp::comboGridEvent (VyrGrid& grid)
{
    const auto combo = grid.selectedProgram;

    switch (grid.eventCode)
    {
        case VyrGrid::rightClickOnCategory:
            Hooks::call (hooks.comboCategoryMenu, 88, combo);
            break;

        case VyrGrid::rightClickElsewhere:
            Hooks::call (hooks.comboEditMenu, combo);
            break;

        case VyrGrid::rowSelected:
            if (link.isUseLoadedData())
                link.storeCombo (false, combo, link.getComboBank().getCombo (combo));
            else
                link.selectProgram (grid.selectedBank, combo, true);
            break;

        default:
            break;
    }
}
