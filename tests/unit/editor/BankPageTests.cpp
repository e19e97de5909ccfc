/*
 * Tests the bank page first on its own and then inside the main editor. On its own, the checks
 * cover its layout at several scales and modes, the codes its buttons leave for the owner,
 * category filtering of the program and combo grids, and refilling that keeps the selection.
 * Inside the editor, a rig records the program changes and bank selects sent to a fake device. It
 * checks how the page opens and closes, which menus its buttons reach, what grid clicks send, and
 * how stored records show. Helpers give every sound category 0 except a few placed ones, and
 * deliver broadcasts on the spot so each reaction can be checked on the next line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "core/plugin/QuorinAudioProcessor.h"
#include "core/synthlink/MidiCntrState.h"
#include "ui/bank/BankComp.h"
#include "support/BroadcastProbe.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/editor/EditorPanel.h"
#include "ui/sequencer/SeqPanel.h"

namespace
{
    using Rect = juce::Rectangle<int>;

    void setProgramCategory (MidiCntrState& link, int bank, int program, int category)
    {
        // Reads the slot's record, sets its category byte and writes it back through setProgram,
        // so the bank sees the change through its own setter.
        auto record = link.getProgramBank (bank).getProgram (program);
        record.bytes[ProgramData::categoryOffset] = (uint8_t) category;
        link.getProgramBank (bank).setProgram (program, record);
    }

    void setComboCategory (MidiCntrState& link, int combo, int category)
    {
        auto record = link.getComboBank().getCombo (combo);
        record.bytes[ProgramData::categoryOffset] = (uint8_t) category;
        link.getComboBank().setCombo (combo, record);
    }

    // Every program and combo in category 0, but for a few placed on purpose.
    void placeCategories (MidiCntrState& link)
    {
        // Clears all 512 programs and 128 combos first, so the factory categories cannot add rows
        // to the filter counts. Category 3 then holds three programs, category 25 one, and combo
        // category 5 holds combos 2 and 100; later expectations such as 508 and 126 rows follow
        // from this.
        for (int b = 0; b < 4; ++b)
            for (int p = 0; p < 128; ++p)
                setProgramCategory (link, b, p, 0);

        for (int c = 0; c < 128; ++c)
            setComboCategory (link, c, 0);

        setProgramCategory (link, 0, 0, 3);
        setProgramCategory (link, 0, 5, 3);
        setProgramCategory (link, 2, 127, 3);
        setProgramCategory (link, 3, 64, 25);
        setComboCategory (link, 2, 5);
        setComboCategory (link, 100, 5);
    }

    std::vector<std::pair<int, int>> rowsOf (const VyrGrid& grid)
    {
        // Pairs bank and program for each of the grid's rowCount rows, so a test can compare the
        // whole filtered list in order.
        std::vector<std::pair<int, int>> rows;

        for (int r = 0; r < grid.rowCount; ++r)
            rows.emplace_back (grid.rowBanks[r], grid.rowPrograms[r]);

        return rows;
    }

    // A button's broadcast, delivered to its listeners (the page) as the message loop would.
    void press (juce::ChangeBroadcaster& button)
    {
        // sendChangeMessage only queues the message; dispatchPendingMessages delivers it now on
        // this thread. Without it, the listener's reaction would come after the check.
        button.sendChangeMessage();
        button.dispatchPendingMessages();
    }

    // The "Use Loaded Data" switch pressed, and its page's broadcast delivered.
    void toggleLoadedData (BankComp& page)
    {
        // The switch's own broadcast is delivered first so the page reacts to it and queues its
        // own broadcast. The page's message is delivered after that.
        page.useLoadedDataLed->pressAt (5.0f);
        page.useLoadedDataLed->dispatchPendingMessages();
        page.dispatchPendingMessages();
    }

    std::vector<int> litBanks (const BankComp& page)
    {
        // Lists the bank buttons whose toggle is on, used to check that exactly one bank is lit,
        // or none while a category is shown.
        std::vector<int> lit;

        for (int b = 0; b < 4; ++b)
            if (page.bankButtons[(size_t) b]->toggleState)
                lit.push_back (b);

        return lit;
    }

    std::vector<int> litCategories (const BankComp& page)
    {
        std::vector<int> lit;

        for (int k = 0; k < page.categoryButtons.size(); ++k)
            if (page.categoryButtons[k]->toggleState)
                lit.push_back (k);

        return lit;
    }
}

//==============================================================================
TEST (BankComp, LaysOutItsPanelButtonsAndGridForTheScaleAndMode)
{
    struct Case
    {
        // For each scale and mode: the expected frame, grid and button rectangles, the x of the
        // first category column and the position of the "Use Loaded Data" switch.
        float scale; int width, height, mode;
        Rect frame, grid, ok, file, presets;
        int firstCategoryX, switchX, switchY;
    };

    // Mode 48 shows programs and 49 shows combos. At scale 1 both give the same layout. At scale 2
    // the frame margins double (13 to 26, 174 to 348), while the grid stays 350 wide and grows
    // from 390 to 858 high.
    const Case cases[] = {
        { 1.0f, 1148, 628, 48, { 13, 174, 1122, 448 }, { 299, 214, 350, 390 }, { 913, 586, 70, 18 },
          { 299, 184, 70, 18 }, { 455, 184, 70, 18 }, 679, 543, 190 },
        { 1.0f, 1148, 628, 49, { 13, 174, 1122, 448 }, { 299, 214, 350, 390 }, { 913, 586, 70, 18 },
          { 299, 184, 70, 18 }, { 455, 184, 70, 18 }, 679, 543, 190 },
        // Twice the width: the frame's margins scale, the buttons keep their size and
        // the grid takes as many rows as fit.
        { 2.0f, 2296, 1280, 48, { 26, 348, 2244, 926 }, { 873, 388, 350, 858 }, { 1487, 1228, 70, 18 },
          { 873, 358, 70, 18 }, { 1029, 358, 70, 18 }, 1253, 1117, 364 },
        { 0.5f, 574, 314, 48, { 6, 87, 562, 221 }, { 12, 127, 350, 156 }, { 626, 265, 70, 18 },
          { 12, 97, 70, 18 }, { 168, 97, 70, 18 }, 392, 256, 103 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.scale) + " " + juce::String (c.mode));
        MidiCntrState link;
        link.setGuiScale (c.scale);
        link.setMode (SynthMode (c.mode));
        BankComp page (link);
        // Whatever the first two arguments are, the page is placed at (0, 23) with the given width
        // and height.
        page.updateLayout (77, 99, c.width, c.height);

        const bool combos = c.mode == 49;
        EXPECT_EQ (page.getBounds(), Rect (0, 23, c.width, c.height));
        EXPECT_EQ (page.frame, c.frame);
        auto& shown = combos ? *page.comboGrid : *page.programGrid;
        auto& hidden = combos ? *page.programGrid : *page.comboGrid;
        EXPECT_EQ (shown.getBounds(), c.grid);
        EXPECT_TRUE (shown.isVisible());
        EXPECT_FALSE (hidden.isVisible());
        EXPECT_EQ (page.okButton->getBounds(), c.ok);
        EXPECT_EQ (page.fileButton->getBounds(), c.file);
        // The MIDI button sits 78 pixels right of the file button, a 70-pixel button plus an
        // 8-pixel gap; at scale 1 that is x 377.
        EXPECT_EQ (page.midiButton->getBounds(), c.file.translated (78, 0));
        EXPECT_EQ (page.presetsButton->getBounds(), c.presets);
        EXPECT_EQ (page.useLoadedDataLed->getPosition(), juce::Point<int> (c.switchX, c.switchY));

        for (int b = 0; b < 4; ++b)
        {
            // Bank buttons form a column 100 pixels left of the grid, 36 pixels apart; at scale 1
            // bank B is at (199, 250). They are hidden in combo mode.
            EXPECT_EQ (page.bankButtons[(size_t) b]->getBounds(), Rect (c.grid.getX() - 100, c.grid.getY() + 36 * b, 70, 18));
            EXPECT_EQ (page.bankButtons[(size_t) b]->isVisible(), ! combos);
        }

        // Four columns of seven rows; the two buttons past the categories stay hidden.
        for (int k = 0; k < 28; ++k)
        {
            // Button k is in column k % 4 and row k / 4. At scale 1, k = 25 lands at (679 + 78,
            // 214 + 6 * 36), which is (757, 430).
            EXPECT_EQ (page.categoryButtons[k]->getBounds(),
                       Rect (c.firstCategoryX + 78 * (k % 4), c.grid.getY() + 36 * (k / 4), 70, 18)) << k;
            EXPECT_EQ (page.categoryButtons[k]->isVisible(), k < 26) << k;
        }
    }
}

TEST (BankComp, CategoryButtonsCarryTheCategoryNames)
{
    MidiCntrState link;
    BankComp page (link);
    // There are 28 buttons for 26 categories; the last two have no text and stay hidden in the
    // layout test.
    ASSERT_EQ (page.categoryButtons.size(), 28);
    EXPECT_EQ (page.categoryButtons[0]->buttonText, "-----");
    EXPECT_EQ (page.categoryButtons[1]->buttonText, "Keys");
    EXPECT_EQ (page.categoryButtons[24]->buttonText, "Pads");
    EXPECT_EQ (page.categoryButtons[25]->buttonText, "Arpeggiator");
    EXPECT_EQ (page.categoryButtons[26]->buttonText, "");
    EXPECT_EQ (page.categoryButtons[27]->buttonText, "");

    for (auto* b : page.categoryButtons)
        EXPECT_EQ (b->buttonStyle, VyrBut::textStyle);

    EXPECT_EQ (page.okButton->buttonStyle, VyrBut::darkTextStyle);
    EXPECT_EQ (page.programGrid->scrollBarWidth, 32);
    EXPECT_EQ (page.comboGrid->columnCount, 2);
    EXPECT_TRUE (page.comboGrid->isComboGrid);
    EXPECT_FALSE (page.programGrid->isComboGrid);
}

TEST (BankComp, ButtonsLeaveTheirCodesAndCategoriesFilterQuietly)
{
    MidiCntrState link;
    placeCategories (link);
    link.setGuiScale (1.0f);
    BankComp page (link);
    page.updateLayout (0, 0, 1148, 628);
    BroadcastProbe probe (page);

    // source, mode -> code the owner sees (0: no broadcast)
    struct Case { juce::ChangeBroadcaster* source; int mode, code; };
    // Bank buttons leave 200 only in program mode. File (890), MIDI (891), presets (201) and the
    // switch (206) leave their codes in both modes. OK, the grid and the category buttons leave
    // nothing.
    const Case cases[] = {
        { page.bankButtons[2].get(), 48, 200 }, { page.bankButtons[0].get(), 48, 200 },
        { page.bankButtons[1].get(), 49, 0 },
        { page.fileButton.get(), 48, 890 },     { page.fileButton.get(), 49, 890 },
        { page.midiButton.get(), 48, 891 },     { page.midiButton.get(), 49, 891 },
        { page.presetsButton.get(), 48, 201 },  { page.presetsButton.get(), 49, 201 },
        { page.useLoadedDataLed.get(), 48, 206 }, { page.useLoadedDataLed.get(), 49, 206 },
        { page.okButton.get(), 48, 0 },         { page.programGrid.get(), 48, 0 },
        { page.categoryButtons[3], 48, 0 },     { page.categoryButtons[5], 49, 0 },
    };

    for (const auto& c : cases)
    {
        link.setMode (SynthMode (c.mode));
        // Reset before each press, so a code left by the previous case cannot make this case pass.
        page.bankCmdCode = 0;
        press (*c.source);
        EXPECT_EQ (probe.flush(), c.code != 0 ? 1 : 0);
        EXPECT_EQ (page.bankCmdCode, c.code);
    }

    // A bank button has set the program grid to its bank already, and lights.
    link.setMode (SynthMode::program);
    // In program mode a bank button sets the grid to bank mode 0 with that bank before the owner
    // hears of it. It lights only its own bank and clears any lit category.
    press (*page.bankButtons[1]);
    probe.flush();
    EXPECT_EQ (page.programGrid->programFilterMode, 0);
    EXPECT_EQ (page.programGrid->programFilterValue, 1);
    EXPECT_EQ (litBanks (page), std::vector<int> { 1 });
    EXPECT_TRUE (litCategories (page).empty());
}

TEST (BankComp, ACategoryButtonFiltersTheGridOfTheModeAcrossBanks)
{
    MidiCntrState link;
    placeCategories (link);
    BankComp page (link);
    page.updateLayout (0, 0, 1148, 628);
    BroadcastProbe probe (page);

    using Rows = std::vector<std::pair<int, int>>;
    link.setMode (SynthMode::program);
    // Category 3 lists its rows across all four banks in bank then slot order, as placed above;
    // the category lights and no bank does.
    press (*page.categoryButtons[3]);
    EXPECT_EQ (rowsOf (*page.programGrid), (Rows { { 0, 0 }, { 0, 5 }, { 2, 127 } }));
    EXPECT_EQ (litCategories (page), std::vector<int> { 3 });
    EXPECT_TRUE (litBanks (page).empty());

    press (*page.categoryButtons[25]);
    EXPECT_EQ (rowsOf (*page.programGrid), (Rows { { 3, 64 } }));

    // "-----" is category 0: all the rest, of all four banks.
    press (*page.categoryButtons[0]);
    // Category 0 holds all 512 programs except the four placed elsewhere (three in 3, one in 25),
    // which leaves 508 rows. Filter mode 1 is the category view.
    EXPECT_EQ (page.programGrid->rowCount, 4 * 128 - 4);
    EXPECT_EQ (page.programGrid->programFilterMode, 1);

    press (*page.categoryButtons[7]);
    // No sound was put in category 7, so the grid is empty.
    EXPECT_EQ (page.programGrid->rowCount, 0);

    // Combo mode filters the combo bank and leaves the program grid alone.
    link.setMode (SynthMode::combo);
    // Laid out again so the combo grid is the one shown before the press.
    page.updateLayout (0, 0, 1148, 628);
    press (*page.categoryButtons[5]);
    EXPECT_EQ (rowsOf (*page.comboGrid), (Rows { { 0, 2 }, { 0, 100 } }));
    // The program grid keeps its empty category 7 view, so a category press in combo mode does not
    // touch it.
    EXPECT_EQ (page.programGrid->rowCount, 0);
    EXPECT_EQ (litCategories (page), std::vector<int> { 5 });
    EXPECT_TRUE (litBanks (page).empty());
    press (*page.categoryButtons[0]);
    // 128 combos minus combos 2 and 100 leaves 126 rows.
    EXPECT_EQ (page.comboGrid->rowCount, 126);

    // Filtering is the page's own: the owner heard none of it.
    EXPECT_EQ (probe.flush(), 0);
}

TEST (BankComp, RefillKeepsTheSelectionAndScrollWhileTheBankChangesUnderIt)
{
    MidiCntrState link;
    link.setGuiScale (1.0f);
    BankComp page (link);
    page.updateLayout (0, 0, 1148, 628);
    page.showBank (1);
    // Selecting row 40 also scrolls it to the top row.
    page.selectRow (40);
    EXPECT_EQ (page.programGrid->topRow, 40);

    // Changes the first name byte (offset 184) of the slot under the selection. Refill must then
    // rebuild the texts without moving the selection or the scroll.
    auto record = link.getProgramBank (1).getProgram (40);
    record.bytes[184] = 'Z';
    link.getProgramBank (1).setProgram (40, record);
    page.refill (*page.programGrid);

    EXPECT_EQ (page.programGrid->selectedRow, 40);
    EXPECT_EQ (page.programGrid->topRow, 40);
    EXPECT_EQ (page.programGrid->scrollPosition, 40);
    // Column 1 of a row's texts holds the name, which now starts with the new letter.
    EXPECT_TRUE (page.programGrid->getRowTexts (40)[1].startsWith ("Z"));
}

TEST (VyrBut, ATextButtonStandingForTheCurrentChoiceIsLit)
{
    VyrBut button ("BANK B", 1, VyrBut::textStyle);
    button.setup (0, 0, 70, 18, true);
    // The lit state shows as the body colour of the inner text button, so the check reads that
    // colour.
    const auto body = [&] { return button.getChildButton()->findColour (juce::TextButton::buttonColourId); };

    button.setToggleState (true);
    EXPECT_TRUE (button.toggleState);
    EXPECT_EQ (body(), juce::Colour (VyrBut::litColour));

    // A new layout keeps it lit.
    button.setup (10, 10, 70, 18, true);
    // Calling setup again for a new layout keeps the lit colour; it does not go back to the unlit
    // one.
    EXPECT_EQ (body(), juce::Colour (VyrBut::litColour));

    button.setToggleState (false);
    EXPECT_EQ (body(), juce::Colour (VyrBut::unlitColour));
}

//==============================================================================
namespace
{
    // An editor whose output is a fake device, so what leaves can be checked; no
    // synthesizer answers. Every sound is in category 0 but a few placed on purpose,
    // unless the test keeps the factory banks' own.
    struct BankPageRig : EditorRig
    {
        explicit BankPageRig (bool withPlacedCategories = true)
        {
            // Categories are placed before the recording is cleared, so sent() starts empty
            // whatever setup sent.
            if (withPlacedCategories)
                placeCategories (link());

            out->clearRecorded();
        }

        // The page is reached through the editor's bank, so the tests act on the same instance the
        // editor uses.
        BankComp& page()        { return *main->getBank().getPage(); }

        // Program changes and bank selects that left, as "cc 0 1", "pc 40".
        std::vector<juce::String> sent() const
        {
            std::vector<juce::String> texts;

            // Anything that is neither a controller nor a program change becomes "other", so an
            // unexpected message makes the list comparisons fail. Controller 32 is the MIDI bank
            // select (LSB).
            for (const auto& m : out->getSent())
            {
                if (m.isController())
                    texts.push_back ("cc " + juce::String (m.getControllerNumber()) + " " + juce::String (m.getControllerValue()));
                else if (m.isProgramChange())
                    texts.push_back ("pc " + juce::String (m.getProgramChangeNumber()));
                else
                    texts.push_back ("other");
            }

            return texts;
        }
    };
}

TEST (MainCompBankPage, OpensOnTheCurrentBankAndProgramAndChangesNothing)
{
    BankPageRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::program);
    link.setCurrentPart (0);
    link.setBankOfPart (0, 2);
    link.setProgramOfPart (0, 40);
    const auto currentBefore = link.getVirBank().getCurrent();
    BroadcastProbe probe (rig.page());

    // Command 99 toggles the bank page: it opens here and a second run closes it.
    rig.main->runCommand (99);

    EXPECT_TRUE (rig.main->pageFlags().bankPageShown);
    EXPECT_TRUE (rig.page().isVisible());
    // The page fills from y 23 down to one pixel above the keyboard, and the editor panel above it
    // shrinks to 170 pixels high.
    EXPECT_EQ (rig.page().getBounds(), Rect (0, 23, 1148, rig.main->keyboardTop() - 24));
    EXPECT_EQ (rig.main->getEditorPanel().getBounds(), Rect (0, 23, 1148, 170));

    auto& grid = *rig.page().programGrid;
    EXPECT_TRUE (grid.isVisible());
    EXPECT_EQ (grid.programFilterMode, 0);
    EXPECT_EQ (grid.programFilterValue, 2);
    EXPECT_EQ (grid.selectedRow, 40);
    EXPECT_EQ (grid.topRow, 40);
    EXPECT_EQ (grid.scrollPosition, 40);
    EXPECT_EQ (litBanks (rig.page()), std::vector<int> { 2 });

    // Nothing was broadcast, selected or sent: the current program is as it was.
    for (auto& b : rig.page().bankButtons)
        b->dispatchPendingMessages();

    EXPECT_EQ (probe.flush(), 0);
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (link.getVirBank().getCurrent(), currentBefore);
    EXPECT_EQ (link.getBankOfPart (0), 2);
    EXPECT_EQ (link.getProgramOfPart (0), 40);

    // A late program near the end scrolls only as far as the list goes.
    rig.main->runCommand (99);
    link.setProgramOfPart (0, 125);
    rig.main->runCommand (99);
    EXPECT_EQ (grid.selectedRow, 125);
    // The grid does not scroll past its end: if 15 rows are visible, the top row is 113 and row
    // 127 is the last one shown.
    EXPECT_EQ (grid.topRow, 128 - grid.getVisibleRows());

    // The page's "OK" closes it, as BANKS does; so does a change of mode.
    press (*rig.page().okButton);
    EXPECT_FALSE (rig.main->pageFlags().bankPageShown);
    rig.main->runCommand (99);
    ASSERT_TRUE (rig.main->pageFlags().bankPageShown);
    // A change to combo mode closes the page; the return to program mode is recorded and cleared,
    // so the last check covers only the two toggles.
    rig.main->setMode (49, false);
    EXPECT_FALSE (rig.main->pageFlags().bankPageShown);
    rig.main->setMode (48, false);
    rig.out->clearRecorded();

    // Closing gives the program page its height back.
    rig.main->runCommand (99);
    rig.main->runCommand (99);
    EXPECT_FALSE (rig.main->pageFlags().bankPageShown);
    EXPECT_FALSE (rig.page().isVisible());
    // Closed, the editor panel again reaches down to the keyboard instead of 170 pixels.
    EXPECT_EQ (rig.main->getEditorPanel().getHeight(), rig.main->keyboardTop() - 23);
    EXPECT_TRUE (rig.sent().empty());
}

TEST (MainCompBankPage, InComboModeShowsAllCombosWithTheCurrentOne)
{
    BankPageRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::combo);
    link.setCurrentCombo (17);
    link.setUseLoadedData (true);
    const auto currentBefore = link.getVirBank().getCurrent();

    // Combo mode shows one list of all 128 combos. The current combo is selected and at the top,
    // the bank buttons are hidden and the switch shows the loaded-data setting.
    rig.main->showBankPage (true);

    auto& grid = *rig.page().comboGrid;
    EXPECT_TRUE (grid.isVisible());
    EXPECT_FALSE (rig.page().programGrid->isVisible());
    EXPECT_EQ (grid.rowCount, 128);
    EXPECT_EQ (grid.selectedRow, 17);
    EXPECT_EQ (grid.topRow, 17);
    EXPECT_TRUE (litBanks (rig.page()).empty());
    EXPECT_TRUE (rig.page().useLoadedDataLed->isOn);
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (link.getVirBank().getCurrent(), currentBefore);

    for (auto& b : rig.page().bankButtons)
        EXPECT_FALSE (b->isVisible());
}

TEST (MainCompBankPage, OpeningFromTheSequencerPageReturnsToTheProgramPage)
{
    BankPageRig rig;
    auto& sequencer = rig.main->getSeqPanel();
    // Command 98 opens the sequencer page, and selecting track 2 opens its track view.
    rig.main->runCommand (98);
    rig.main->seqPanelEvent (SeqPanelEvent::trackSelected, 2);
    ASSERT_TRUE (sequencer.trackView);

    rig.main->showBankPage (true);
    // Opening the bank page switches back to the program page (variant 97) and closes the track
    // view, so the panel above the page is the editor panel.
    EXPECT_EQ (rig.main->pageFlags().pageVariant, 97);
    EXPECT_FALSE (sequencer.trackView);
    EXPECT_FALSE (sequencer.isVisible());
    EXPECT_TRUE (rig.main->getEditorPanel().isVisible());
    EXPECT_EQ (rig.main->getEditorPanel().getBounds(), Rect (0, 23, 1148, 170));
    EXPECT_TRUE (rig.page().isVisible());
}

TEST (MainCompBankPage, ItsButtonsReachTheMenusOfTheMode)
{
    BankPageRig rig;
    std::vector<juce::String> seen;
    // Replaces opening a real menu with a recorder that turns each request into text, so the test
    // can compare which menu was asked for.
    rig.main->getMenus().opener = [&] (const MainCompMenus::Request& r)
    {
        using M = MainCompMenus::Menu;

        if (r.menu == M::programBank)           seen.push_back ("program bank");
        else if (r.menu == M::comboBank)        seen.push_back ("combo bank");
        else if (r.menu == M::programFactory)   seen.push_back ("program factory");
        else if (r.menu == M::comboFactory)     seen.push_back ("combo factory");
        else if (r.menu == M::transfer)         seen.push_back ("transfer");
        else if (r.menu == M::programCategory)
            seen.push_back ("program category " + juce::String (r.context) + " " + juce::String (r.bank) + " " + juce::String (r.slot));
        else if (r.menu == M::comboCategory)
            seen.push_back ("combo category " + juce::String (r.context) + " " + juce::String (r.slot));
    };

    auto& page = rig.page();
    struct Case { int mode; juce::ChangeBroadcaster* source; const char* expected; };
    // File and presets buttons open the bank or factory menu of the mode; MIDI opens the transfer
    // menu in both modes. A category button only filters and opens nothing.
    const Case cases[] = {
        { 48, page.fileButton.get(), "program bank" },       { 49, page.fileButton.get(), "combo bank" },
        { 48, page.presetsButton.get(), "program factory" }, { 49, page.presetsButton.get(), "combo factory" },
        { 48, page.midiButton.get(), "transfer" },           { 49, page.midiButton.get(), "transfer" },
        { 48, page.categoryButtons[4], "" },                 { 49, page.categoryButtons[4], "" },
    };

    for (const auto& c : cases)
    {
        rig.link().setMode (SynthMode (c.mode));
        rig.main->showBankPage (true);
        seen.clear();
        press (*c.source);
        page.dispatchPendingMessages();
        const auto expected = juce::String (c.expected);
        ASSERT_EQ (seen.size(), expected.isEmpty() ? 0u : 1u) << c.expected;
        if (! seen.empty())
            EXPECT_EQ (seen.front(), expected);
    }

    // A bank choice that finds the grid on a category (a category press came first
    // in the same burst) asks which category, in either mode.
    rig.link().setMode (SynthMode::program);
    seen.clear();
    // Puts the grid in category view (mode 1, category 4) without a press. Event 200 then asks for
    // the category menu with context 86 and slot 0, in place of choosing a bank.
    page.programGrid->showPrograms (1, 4);
    rig.main->bankPageEvent (200);
    rig.link().setMode (SynthMode::combo);
    page.comboGrid->showCombos (1, 4);
    rig.main->bankPageEvent (200);
    EXPECT_EQ (seen, (std::vector<juce::String> { "program category 86 0 0", "combo category 86 0" }));

    // While the page is closed its broadcasts are not acted on.
    rig.main->showBankPage (false);
    // Closed pages ignore their broadcasts, so neither a menu nor a message follows.
    seen.clear();
    press (*page.midiButton);
    page.dispatchPendingMessages();
    EXPECT_TRUE (seen.empty());
    EXPECT_TRUE (rig.sent().empty());
}

TEST (MainCompBankPage, ABankButtonSelectsThatBankWithThePartsProgram)
{
    BankPageRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::program);
    link.setProgramOfPart (0, 9);
    rig.main->showBankPage (true);
    rig.out->clearRecorded();

    // Part 0 moves to bank C and keeps program 9. The device gets bank select 2, then program
    // change 9, and the grid shows bank C with row 9 selected.
    press (*rig.page().bankButtons[2]);
    rig.page().dispatchPendingMessages();

    EXPECT_EQ (link.getBankOfPart (0), 2);
    EXPECT_EQ (link.getProgramOfPart (0), 9);
    EXPECT_EQ (rig.sent(), (std::vector<juce::String> { "cc 32 2", "pc 9" }));
    EXPECT_EQ (rig.page().programGrid->programFilterValue, 2);
    EXPECT_EQ (rig.page().programGrid->selectedRow, 9);
    EXPECT_EQ (litBanks (rig.page()), std::vector<int> { 2 });

    // The current program is now that slot's record.
    const auto slot = link.getProgramBank (2).getProgram (9);
    // The current record then holds the first ProgramData::size bytes of bank C slot 9.
    const auto current = link.getVirBank().getCurrentAsProgram();
    EXPECT_EQ (juce::MemoryBlock (slot.data(), ProgramData::size), current);
}

TEST (MainCompBankPage, GridRowsSelectPlayLoadedDataOrOpenTheirMenus)
{
    BankPageRig rig;
    auto& link = rig.link();
    std::vector<juce::String> seen;
    rig.main->getMenus().opener = [&] (const MainCompMenus::Request& r)
    {
        using M = MainCompMenus::Menu;

        if (r.menu == M::programEdit)
            seen.push_back ("program edit " + juce::String (r.bank) + " " + juce::String (r.slot));
        else if (r.menu == M::comboEdit)
            seen.push_back ("combo edit " + juce::String (r.slot));
        else if (r.menu == M::programCategory)
            seen.push_back ("program category " + juce::String (r.context) + " " + juce::String (r.bank) + " " + juce::String (r.slot));
        else if (r.menu == M::comboCategory)
            seen.push_back ("combo category " + juce::String (r.context) + " " + juce::String (r.slot));
    };

    link.setMode (SynthMode::program);
    link.setBankOfPart (0, 1);
    link.setProgramOfPart (0, 0);
    rig.main->showBankPage (true);
    auto& grid = *rig.page().programGrid;
    // Rows are 26 pixels tall, counted from the top row; adding 10 lands inside the row, so row 3
    // with top row 0 is at y 88.
    const auto rowY = [&grid] (int row) { return (float) ((row - grid.topRow) * 26 + 10); };
    const auto click = [&] (VyrGrid& g, float x, float y, bool right)
    {
        g.pressAt (x, y, right);
        g.dispatchPendingMessages();
    };

    // A left click plays the slot on the synthesizer.
    rig.out->clearRecorded();
    // A left click on row 3 plays it: part 0's bank (1) is sent, then program 3.
    click (grid, 100.0f, rowY (3), false);
    EXPECT_EQ (link.getProgramOfPart (0), 3);
    EXPECT_EQ (rig.sent(), (std::vector<juce::String> { "cc 32 1", "pc 3" }));

    // With "Use Loaded Data" (toggled through the page's switch) it becomes the current
    // program here and nothing is sent.
    toggleLoadedData (rig.page());
    ASSERT_TRUE (link.isUseLoadedData());
    rig.out->clearRecorded();
    // With loaded data, row 6's program block becomes the current record. Nothing is sent, and
    // part 0 stays on program 3.
    click (grid, 100.0f, rowY (6), false);
    EXPECT_TRUE (rig.sent().empty());
    EXPECT_EQ (link.getProgramOfPart (0), 3);
    EXPECT_EQ (link.getVirBank().getCurrentAsProgram(), link.getProgramBank (1).getProgramBlock (6));

    // Right-clicks: the category column asks for that slot's category, elsewhere its edit menu.
    click (grid, 250.0f, rowY (7), true);
    click (grid, 100.0f, rowY (8), true);

    link.setMode (SynthMode::combo);
    link.setCurrentCombo (0);
    rig.main->showBankPage (true);
    auto& combos = *rig.page().comboGrid;
    // With the top row at 0, y 36, 62, 88 and 114 fall in rows 1 to 4, which are combos 1 to 4.
    click (combos, 250.0f, 36.0f, true);
    click (combos, 20.0f, 62.0f, true);

    EXPECT_EQ (seen, (std::vector<juce::String> { "program category 88 1 7", "program edit 1 8",
                                                  "combo category 88 1", "combo edit 2" }));

    // And a combo row with loaded data is the current program, unsent.
    rig.out->clearRecorded();
    click (combos, 20.0f, 88.0f, false);
    EXPECT_TRUE (rig.sent().empty());
    const auto combo = link.getComboBank().getCombo (3);
    const auto current = link.getVirBank().getCurrent();

    // Each 200-byte part of the current record equals the first 200 bytes of the matching 256-byte
    // part of combo 3.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (std::memcmp (static_cast<const uint8_t*> (current.getData()) + 200 * k, combo.data() + 256 * k, 200), 0) << k;

    // Switched off again, a combo row selects it on the synthesizer.
    toggleLoadedData (rig.page());
    EXPECT_FALSE (link.isUseLoadedData());
    // With the switch off, combo 4 becomes current and bank select 0 then program change 4 are
    // sent.
    click (combos, 20.0f, 114.0f, false);
    EXPECT_EQ (link.getCurrentCombo(), 4);
    EXPECT_EQ (rig.sent(), (std::vector<juce::String> { "cc 32 0", "pc 4" }));
}

TEST (MainCompBankPage, Screenshots)
{
    // The factory banks, with their own categories.
    BankPageRig rig (false);
    auto& link = rig.link();
    link.setMode (SynthMode::program);
    link.setBankOfPart (0, 1);
    link.setProgramOfPart (0, 12);
    rig.main->showBankPage (true);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto suffix = scale == 1.0f ? juce::String() : juce::String ("_scale2");
        EXPECT_TRUE (Screenshots::save (*rig.main, "bank_page_program" + suffix, scale));
    }

    press (*rig.page().categoryButtons[3]);
    EXPECT_TRUE (Screenshots::save (*rig.main, "bank_page_program_category"));

    rig.main->setMode (49, false);
    link.setCurrentCombo (3);
    rig.main->showBankPage (true);

    for (const float scale : { 1.0f, 2.0f })
    {
        const auto suffix = scale == 1.0f ? juce::String() : juce::String ("_scale2");
        EXPECT_TRUE (Screenshots::save (*rig.main, "bank_page_combo" + suffix, scale));
    }

    // The editor twice as wide: the panel grows, the grid takes more rows.
    rig.main->setSize (2296, 1352);
    EXPECT_TRUE (Screenshots::save (*rig.main, "bank_page_combo_wide"));
}

TEST (MainCompBankPage, ACategoryChosenFromTheMenuLightsItsButton)
{
    BankPageRig rig;
    rig.link().setMode (SynthMode::program);
    rig.main->showBankPage (true);
    // Bank A is lit on opening, because part 0 starts in bank 0.
    ASSERT_EQ (litBanks (rig.page()), std::vector<int> { 0 });

    // The chosen item is one past the category number, so 1 + 3 picks category 3: its three
    // programs show, it lights and the bank light goes out.
    rig.main->getMenus().categoryMenu (false, 86, 0, 0).choose (1 + 3);
    EXPECT_EQ (rig.page().programGrid->rowCount, 3);
    EXPECT_EQ (litCategories (rig.page()), std::vector<int> { 3 });
    EXPECT_TRUE (litBanks (rig.page()).empty());

    rig.main->setMode (49, false);
    rig.main->showBankPage (true);
    rig.main->getMenus().categoryMenu (true, 86, 0, 0).choose (1 + 5);
    // Item 1 + 5 picks combo category 5, which holds combos 2 and 100.
    EXPECT_EQ (rig.page().comboGrid->rowCount, 2);
    EXPECT_EQ (litCategories (rig.page()), std::vector<int> { 5 });
}

// What is stored into a bank (a receive, a paste, a load) shows in the shown page's
// grid at once, in a category view too; a hidden page is not refilled, as opening
// it fills it anew.
TEST (MainCompBank, AStoredProgramOrComboShowsInTheShownGridAtOnce)
{
    BankPageRig rig;
    auto& link = rig.link();
    std::vector<bool> told;
    // Called once each time a store refills the shown grid, with true for the combo grid.
    rig.main->getBank().onStored = [&] (bool combo) { told.push_back (combo); };

    // Slot 40 (of bank B) stored with the category the grid shows: 3 for programs, 5 for combos.
    const auto storeIntoTheView = [&] (bool combo)
    {
        // Category 5 (combos) or 3 (programs) is the one the grid shows below. Slot 40 was in
        // category 0 before, so the view gains a row.
        if (combo)
        {
            auto record = link.getComboBank().getCombo (40);
            record.bytes[ProgramData::categoryOffset] = 5;
            link.storeComboInBank (40, record);
        }
        else
        {
            auto record = link.getProgramBank (1).getProgram (40);
            record.bytes[ProgramData::categoryOffset] = 3;
            link.storeProgramInBank (1, 40, record);
        }

        // Runs the editor's pending update now instead of waiting for the message loop, so the
        // refill happens before rows are read.
        rig.main->handleUpdateNowIfNeeded();
    };

    for (const bool combo : { false, true })
    {
        told.clear();
        link.setMode (combo ? SynthMode::combo : SynthMode::program);
        rig.main->showBankPage (true);
        auto& grid = combo ? *rig.page().comboGrid : *rig.page().programGrid;

        // oneCategory shows a single category of the mode's bank, the view a stored record must
        // appear in.
        if (combo)
            grid.showCombos (VyrGrid::oneCategory, 5);
        else
            grid.showPrograms (VyrGrid::oneCategory, 3);

        const auto before = rowsOf (grid);
        storeIntoTheView (combo);
        const auto after = rowsOf (grid);
        EXPECT_EQ (after.size(), before.size() + 1) << combo;
        // The new row is slot 40; for programs it must come from bank B (1), the bank the record
        // was stored into.
        const auto slot40 = std::find_if (after.begin(), after.end(), [] (auto row) { return row.second == 40; });
        ASSERT_NE (slot40, after.end()) << combo;
        if (! combo)
            EXPECT_EQ (slot40->first, 1);

        rig.main->showBankPage (false);
        // Stored again while the page is hidden: the grid is not refilled and onStored is not
        // called.
        storeIntoTheView (combo);

        // Refilled once: while it was shown.
        ASSERT_EQ (told.size(), 1u) << combo;
        EXPECT_EQ (told.front(), combo);
    }
}
