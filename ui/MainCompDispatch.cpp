// What the children's broadcasts and the buttons' commands do.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/editor/AboutPanel.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"

// Part ids fall through to the default case: the id firstPart + 2, for example, selects part 2.
void MainComp::runCommand (int id)
{
    const auto mode = link.getMode();
    const auto programMode = mode == SynthMode::program;
    const auto comboMode = mode == SynthMode::combo;

    switch (id)
    {
        case MainCmdId::program:
        case MainCmdId::combo:
        case MainCmdId::multi:
            // A command from the editor sends the mode change to the synthesizer; a mode reported
            // by the synthesizer reaches setMode without it.
            setMode (id, true);
            break;

        case MainCmdId::receive:
            // In any mode but program and combo, receive asks for nothing.
            if (programMode)     link.sendRequest (MidiCntrState::programEditRequest);
            else if (comboMode)  link.sendRequest (MidiCntrState::comboEditRequest);
            break;

        case MainCmdId::clipboardMenu:
            if (programMode)     showProgramClipboardMenu();
            else if (comboMode)  showComboClipboardMenu();
            break;

        case MainCmdId::fileMenu:
            if (programMode)     showProgramFileMenu();
            else if (comboMode)  showComboFileMenu();
            break;

        case MainCmdId::midiSetup:
            showMidiSetup();
            break;

        case MainCmdId::programPage:
        case MainCmdId::sequencerPage:
            // The command id itself becomes the page variant, and the panels are laid out again.
            flags.pageVariant = id;
            layoutPanels();
            break;

        case MainCmdId::banks:
            // While the write window is up, the bank toggle is ignored.
            if (! flags.writeWindowShown)
                showBankPage (! flags.bankPageShown);
            break;

        case MainCmdId::assignParams:
        case MainCmdId::pushIt:
            editorPanel->setAssignMode (id);
            break;

        case MainCmdId::sendMenu:
            showSendMenu();
            break;

        case MainCmdId::hostProgram:
            if (! flags.writeWindowShown)
                hostBox.request (true, link.getHostProgramIndex());
            break;

        case MainCmdId::write:
            write.request (! flags.writeWindowShown);
            break;

        default:
            if (MainCmdId::isPart (id))
                selectPart (id - MainCmdId::firstPart);
            break;
    }
}

// The tests run in a fixed order and the first match returns; a source that none of them claims is
// ignored.
void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr)
        return;

    // The app bar: its buttons run their commands, the channel label opens the
    // channel menu, the three-bar button the library window.
    if (appBar->isButton (source))
    {
        // The cast relies on isButton having matched one of the app bar's buttons.
        runCommand (static_cast<VyrBut*> (source)->buttonId);
        return;
    }

    if (source == &appBar->getChannelLabel())
    {
        showChannelMenu();
        return;
    }

    if (source == &appBar->getLibraryButton())
    {
        // A set libraryOpener takes the place of the built-in library window.
        if (libraryOpener)
            libraryOpener();
        else
            showLibraryWindow();
        return;
    }

    // The program page's buttons, its LCD, and the page itself (a section asks for
    // the zoomed view).
    const auto isPageButton = [this, source]
    {
        if (source == &editorPanel->assignButton || source == &editorPanel->sequencerButton)
            return true;

        for (auto* b : editorPanel->partButtons)
            if (source == b)
                return true;

        return false;
    };

    if (isPageButton())
    {
        runCommand (static_cast<VyrBut*> (source)->buttonId);
        return;
    }

    if (source == &editorPanel->lcd)
    {
        lcdClicked (editorPanel->lcd.lcdRegion);
        return;
    }

    // pageBroadcast returns true for a source it has handled, which ends the search before the
    // about panel is tested.
    if (pageBroadcast (source))
        return;

    if (flags.aboutShown && aboutPanel != nullptr && source == aboutPanel.get())
    {
        // The about panel closes on its broadcast unless the write window is up.
        if (! flags.writeWindowShown)
            showAbout (false, 0);

        return;
    }
}

// Region 1 opens the select menu and region 3 the category menu for the current sound; other
// regions do nothing.
void MainComp::lcdClicked (int region)
{
    const auto mode = link.getMode();

    if (region == 1)
    {
        if (mode == SynthMode::program)     showProgramSelectMenu();
        else if (mode == SynthMode::combo)  showComboSelectMenu();
    }
    else if (region == 3)
    {
        if (mode == SynthMode::program)
            showProgramCategoryMenu (MainMenus::Context::currentSound, 0, 0);
        else if (mode == SynthMode::combo)
            showComboCategoryMenu (MainMenus::Context::currentSound, 0);

        // The menu's choice arrives only after it closes, so this shows byte 117 as it stands now,
        // the same byte the menus change as categoryParameter.
        const int category = link.getVirBank().getCurrentByte (117);
        editorPanel->lcd.setCategory (category, MainCompRules::categoryName (category));
    }
}
