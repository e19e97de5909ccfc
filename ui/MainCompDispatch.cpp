// What the children's broadcasts and the buttons' commands do.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/editor/AboutPanel.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"

namespace
{
    void call (const std::function<void()>& f)
    {
        if (f)
            f();
    }
}

void MainComp::runCommand (int id)
{
    const auto mode = link.getMode();
    const auto programMode = mode == SynthMode::program;
    const auto comboMode = mode == SynthMode::combo;

    switch (id)
    {
        case numberOf (SynthMode::program):
        case numberOf (SynthMode::combo):
        case MainCompRules::multiToggle:
            setMode (id, true);
            break;

        case 71:
            if (programMode)     link.sendRequest (MidiCntrState::programEditRequest);
            else if (comboMode)  link.sendRequest (MidiCntrState::comboEditRequest);
            break;

        case 73:
            if (programMode)     call (hooks.programClipboardMenu);
            else if (comboMode)  call (hooks.comboClipboardMenu);
            break;

        case 75:
            if (programMode)     call (hooks.programFileMenu);
            else if (comboMode)  call (hooks.comboFileMenu);
            break;

        case 77:
            call (hooks.midiSetup);
            break;

        case programPage:
        case sequencerPage:
            flags.pageVariant = id;
            layoutPanels();
            break;

        case 99:
            if (! flags.writeWindowShown)
                showBankPage (! flags.bankPageShown);
            break;

        case EditorPanel::assignParamsId:
        case EditorPanel::pushItId:
            editorPanel->setAssignMode (id);
            break;

        case 200: case 201: case 202: case 203:
            selectPart (id - 200);
            break;

        case 701:
            call (hooks.sendMenu);
            break;

        case 729:
            if (! flags.writeWindowShown && hooks.hostProgramWindow)
                hooks.hostProgramWindow (true, link.getHostProgramIndex());
            break;

        case 969:
            if (hooks.writeWindow)
                hooks.writeWindow (! flags.writeWindowShown);
            break;

        default:
            break;
    }
}

void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == nullptr || hostBoxButton (source) || progressBoxButton (source))
        return;

    if (setupOrKeyboardBroadcast (source))
        return;

    if (writeWindowBroadcast (source))
        return;

    // The app bar: its buttons run their commands, the channel label opens the
    // channel menu, the three-bar button the library window.
    if (appBar->isButton (source))
    {
        runCommand (static_cast<VyrBut*> (source)->buttonId);
        return;
    }

    if (source == &appBar->getChannelLabel())
    {
        call (hooks.channelMenu);
        return;
    }

    if (source == &appBar->getLibraryButton())
    {
        call (hooks.libraryWindow);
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

    if (pageBroadcast (source))
        return;

    if (flags.aboutShown && aboutPanel != nullptr && source == aboutPanel.get())
    {
        if (! flags.writeWindowShown)
            showAbout (false, 0);

        return;
    }

    if (bankPageBroadcast (source))
        return;
}

void MainComp::lcdClicked (int region)
{
    const auto mode = link.getMode();

    if (region == 1)
    {
        if (mode == SynthMode::program)     call (hooks.programSelectMenu);
        else if (mode == SynthMode::combo)  call (hooks.comboSelectMenu);
    }
    else if (region == 3)
    {
        if (mode == SynthMode::program && hooks.programCategoryMenu)
            hooks.programCategoryMenu (87, 0, 0);
        else if (mode == SynthMode::combo && hooks.comboCategoryMenu)
            hooks.comboCategoryMenu (87, 0);

        const int category = link.getVirBank().getCurrentByte (117);
        editorPanel->lcd.setCategory (category, MainCompRules::categoryName (category));
    }
}
