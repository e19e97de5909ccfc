/*
 * Owns the bank page that sits over the program page and turns what its buttons and grids
 * broadcast into selections on MidiCntrState or menus from MainCompMenus. create builds the page
 * hidden inside the editor and registers for four broadcasters: the page itself, its two grids and
 * its OK button. changeListenerCallback sends each broadcast to pageEvent, programGridEvent or
 * comboGridEvent. shown is a reference to the editor's own flag. show writes it, and every handler
 * and shownGrid do nothing while it is false. show, layout and listen dereference page without a
 * check, so create must run before them, and destroy unregisters before it deletes the page.
 */
#include "ui/main/MainCompBank.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/MainComp.h"
#include "ui/MainMenus.h"
#include "ui/bank/BankComp.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/main/MainCompMenus.h"
#include "ui/main/MainCompSetup.h"

MainCompBank::MainCompBank (MainComp& e, MidiCntrState& l, MainCompSetup& st, MainCompMenus& m, bool& s)
    : editor (e), link (l), setup (st), menus (m), shown (s)
{
}

MainCompBank::~MainCompBank()
{
    // destroy does nothing when create never ran or destroy already ran, so the destructor may
    // always call it.
    destroy();
}

void MainCompBank::create()
{
    page = std::make_unique<BankComp> (link);
    // addChildComponent adds the page invisible; it only appears once show (true) calls
    // setVisible.
    editor.addChildComponent (*page);
    // From here every broadcast of the page, its grids or its OK button reaches
    // changeListenerCallback.
    listen (true);
}

void MainCompBank::destroy()
{
    // This guard makes a second destroy a no-op. listen (false) dereferences page, so it must run
    // before reset, or the broadcasters would keep a pointer to a deleted listener.
    if (page == nullptr)
        return;

    listen (false);
    page.reset();
}

void MainCompBank::listen (bool on)
{
    // All four broadcasters are the page or members of it, so page must exist whenever listen
    // runs.
    juce::ChangeBroadcaster* sources[] = { page.get(), page->programGrid.get(), page->comboGrid.get(), page->okButton.get() };

    for (auto* source : sources)
    {
        if (on)
            source->addChangeListener (this);
        else
            source->removeChangeListener (this);
    }
}

VyrGrid* MainCompBank::shownGrid (bool combo) const
{
    // Null while the page is hidden lets MainCompMenus leave an invisible grid untouched.
    if (! shown || page == nullptr)
        return nullptr;

    return combo ? page->comboGrid.get() : page->programGrid.get();
}

void MainCompBank::stored (bool combo)
{
    if (! shown || page == nullptr)
        return;

    // Only the grid of the kind that was stored is refilled, and onStored hears about it only
    // after that refill.
    page->refill (combo ? *page->comboGrid : *page->programGrid);

    if (onStored)
        onStored (combo);
}

void MainCompBank::layout (int width, int height)
{
    // The page always fills the whole area from the top-left corner.
    page->updateLayout (0, 0, width, height);
    // Clearing the flag first turns the next call into a real change, so the page is placed again
    // among its always-on-top siblings.
    page->setAlwaysOnTop (false);
    page->setAlwaysOnTop (true);
}

void MainCompBank::show (bool show)
{
    // The keyboard strip takes the current GUI scale on every open and close; setup must already
    // have a keyboard.
    setup.getKeyboard()->setScale (link.getGuiScale());

    // The bank page lies over the program page, never over the sequencer's.
    editor.leaveSequencerPage();

    // This writes the editor's flag through the reference, so the early returns in the handlers
    // and in shownGrid follow the new state from here on.
    shown = show;

    if (show)
    {
        // The LED is read again from the link on each opening, because the setting can change
        // while the page is hidden.
        page->useLoadedDataLed->isOn = link.isUseLoadedData();
        page->useLoadedDataLed->repaint();

        // What is current shows, lit; nothing is selected on the synthesizer and
        // nothing is broadcast.
        if (link.getMode() == SynthMode::combo)
            page->showAllCombos();
        else
            page->showBank (link.getBankOfPart (link.getCurrentPart()));
    }
    else
    {
        // A closed page is shrunk to a 10 by 10 box just below the app bar.
        page->setBounds (0, MainCompRules::appBarHeight, 10, 10);
    }

    page->setVisible (show);
    // The editor lays out its panels only after the visibility has changed, so the layout sees the
    // page's new state.
    editor.layoutPanels();

    // Once the grid has its height, so that the current row can come to the top.
    if (show)
        page->selectRow (link.getMode() == SynthMode::combo ? link.getCurrentCombo()
                                                                         : link.getProgramOfPart (link.getCurrentPart()));
}

// Broadcasts that arrive while the page is hidden are dropped.
void MainCompBank::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (! shown || page == nullptr)
        return;

    // The OK button goes through the editor's banks command rather than calling show directly.
    if (source == page->programGrid.get())
        programGridEvent (*page->programGrid);
    else if (source == page->comboGrid.get())
        comboGridEvent (*page->comboGrid);
    else if (source == page->okButton.get())
        editor.runCommand (MainCmdId::banks);
    else if (source == page.get())
        pageEvent (page->bankCmdCode);
}

void MainCompBank::pageEvent (int code)
{
    // The mode is read once, so every case of the switch works with the same mode.
    const auto mode = link.getMode();
    const bool programMode = mode == SynthMode::program;
    const bool comboMode = mode == SynthMode::combo;

    switch (code)
    {
        case BankComp::bankChosen:
            if (programMode)
            {
                auto& grid = *page->programGrid;

                // With one bank on show, the part keeps its program number in the chosen bank. For
                // example, a part on program 5 with bank 2 chosen selects bank 2, program 5, then
                // shows bank 2 with row 5 selected. Any other filter opens the category menu
                // instead.
                if (grid.programFilterMode == VyrGrid::oneBank)
                {
                    const auto part = link.getCurrentPart();
                    const auto program = link.getProgramOfPart (part);
                    link.selectProgram (grid.programFilterValue, program, true);
                    page->showBank (grid.programFilterValue);
                    page->selectRow (program);
                }
                else
                {
                    menus.showProgramCategory (MainMenus::Context::bankPageFilter, 0, 0);
                }
            }
            else if (comboMode)
            {
                auto& grid = *page->comboGrid;

                // Combo filter mode 0 refills the grid; any other mode opens the combo category
                // menu.
                if (grid.comboFilterMode == 0)
                    page->refill (grid);
                else
                    menus.showComboCategory (MainMenus::Context::bankPageFilter, 0);
            }
            break;

        case BankComp::presetsPressed:
            if (programMode)     menus.showProgramFactory();
            else if (comboMode)  menus.showComboFactory();
            break;

        case BankComp::useLoadedDataToggled:
            // This only flips the link's setting; the LED is set again from the link the next time
            // show opens the page.
            link.setUseLoadedData (! link.isUseLoadedData());
            break;

        case BankComp::filePressed:
            if (programMode)     menus.showProgramBank();
            else if (comboMode)  menus.showComboBank();
            break;

        case BankComp::midiPressed:
            // The midi button is the anchor for the transfer menu.
            menus.showTransfer (page != nullptr ? page->midiButton.get() : nullptr);
            break;

        default:
            break;
    }
}

void MainCompBank::programGridEvent (VyrGrid& grid)
{
    // The bank and slot are read before the switch, so every case uses the grid's selection as it
    // stood at this broadcast.
    const auto bank = grid.selectedBank;
    const auto program = grid.selectedProgram;

    switch (grid.eventCode)
    {
        case VyrGrid::rightClickOnCategory:
            menus.showProgramCategory (MainMenus::Context::bankSlot, bank, program);
            break;

        case VyrGrid::rightClickElsewhere:
            menus.showProgramEdit (bank, program);
            break;

        case VyrGrid::rowSelected:
            // A bank outside 0 to numProgramBanks - 1 selects nothing.
            if (! juce::isPositiveAndBelow (bank, MidiCntrState::numProgramBanks))
                break;

            // With loaded data the slot becomes the current program here only: the
            // synthesizer is told nothing.
            if (link.isUseLoadedData())
                link.storeProgramAsCurrent (link.getProgramBank (bank).getProgram (program));
            else
                link.selectProgram (bank, program, true);
            break;

        default:
            break;
    }
}

void MainCompBank::comboGridEvent (VyrGrid& grid)
{
    // In the combo grid, selectedProgram holds the combo slot. selectProgram still receives the
    // grid's selectedBank.
    const auto combo = grid.selectedProgram;

    switch (grid.eventCode)
    {
        case VyrGrid::rightClickOnCategory:
            menus.showComboCategory (MainMenus::Context::bankSlot, combo);
            break;

        case VyrGrid::rightClickElsewhere:
            menus.showComboEdit (combo);
            break;

        case VyrGrid::rowSelected:
            if (link.isUseLoadedData())
                link.storeComboAsCurrent (link.getComboBank().getCombo (combo));
            else
                link.selectProgram (grid.selectedBank, combo, true);
            break;

        default:
            break;
    }
}
