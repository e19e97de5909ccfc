// The synth link's events on the message thread, the shown part and the mode.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"
#include "ui/editor/FlashPanel.h"
#include "ui/sequencer/SeqPanel.h"

// triggerAsyncUpdate coalesces several calls into one handleAsyncUpdate on the message thread.
void MainComp::midiCntrStateChanged (MidiCntrState*)
{
    // Any thread, with the synth link's thru lock held: only ask for a drain.
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    // The member vector is cleared and refilled on each drain, and its events are handled in the
    // order drainEvents gives them.
    drained.clear();
    link.drainEvents (drained);

    for (const auto& e : drained)
        handleMidiStateEvent (e);

    // checkEnded runs once, after every drained event has been handled.
    transfers.checkEnded();
}

// keyboardFirst decides only whether the keyboard status is set before or after the app bar label;
// the MIDI setup page gets the text only while it is shown.
void MainComp::setStatusText (const juce::String& text, bool keyboardFirst)
{
    if (keyboardFirst)
        setup.setKeyboardStatus (text);

    statusText = text;
    appBar->getStatusLabel().setText (text);

    if (! keyboardFirst)
        setup.setKeyboardStatus (text);

    if (flags.midiSetupShown)
        setup.setPageStatus (text);
}

void MainComp::handleMidiStateEvent (MidiCntrEvent e)
{
    switch ((MidiCntrEventKind) e.kind())
    {
        case MidiCntrEventKind::controller:
            // Only controller 1 is shown, as the mod wheel; both bytes are masked to 7 bits, so a
            // b of 129 still counts as controller 1.
            if ((e.b() & 127) == 1)
                setup.showModWheel (e.c() & 127);
            break;

        case MidiCntrEventKind::pitchBend:
            // Only the c byte, masked to 7 bits, reaches the pitch wheel display.
            setup.showPitchWheel (e.c() & 127);
            break;

        case MidiCntrEventKind::parameterChanged:
            parameterChanged (e.b(), e.c());
            break;

        case MidiCntrEventKind::transferFinished:
            transfers.ended (e);
            break;

        case MidiCntrEventKind::dataChanged:
            refreshFromModel();
            break;

        case MidiCntrEventKind::globalsReceived:
            // Received globals set the online text with the keyboard status after the label; a
            // request sets the offline text with the keyboard first.
            setStatusText (MainCompRules::onlineText(), false);
            break;

        case MidiCntrEventKind::globalsRequested:
            setStatusText (MainCompRules::offlineText(), true);
            break;

        case MidiCntrEventKind::transferProgress:
            transfers.progress (e);
            break;

        case MidiCntrEventKind::programStored:
            // The flag passed is false for a program and true for a combo.
            bankPage.stored (false);
            break;

        case MidiCntrEventKind::comboStored:
            bankPage.stored (true);
            break;

        case MidiCntrEventKind::modeReported:
            // Only a change is acted on. The answer to a report is the request of
            // that mode; a synthesizer that echoed it would otherwise report again
            // for ever, and each report would select part 0 again.
            if (e.c() != numberOf (link.getMode()))
                setMode (e.c(), false);
            break;

        case MidiCntrEventKind::hostProgramSelected:
            hostBox.follow();
            break;

        default:
            break;
    }
}

// The parameter index is mapped through the link's layer base to the index the editor shows, and
// that index picks the panels. A shown index of 157, when it lies beyond the controls, is step 5
// of track 2: 157 - 120 = 37 = 2 x 16 + 5.
void MainComp::parameterChanged (int paramIndex, int value)
{
    const auto index = MainCompRules::shownIndex (paramIndex, link.getLayerBase());

    if (juce::isPositiveAndBelow (index, EditorPanel::numControls))
    {
        editorPanel->showControlValue (index, value);
        flashPanel->updateControl (index, value);

        // The sequencer's tempo, clock, trigger, switch and destinations.
        if (index >= 101)
            seqPanel->showControlValue (*editorPanel->controls[index], value);
    }
    else if (index >= 120 && index < 184)
    {
        // The 64 steps, 16 a track.
        seqPanel->getTrack ((index - 120) / 16).setStep ((index - 120) % 16, value);
    }

    // The LCD shows the category byte of one part; a change of it (the category
    // menu's choice arrives this way, after the menu has closed) shows there too.
    const auto shown = shownPart();

    // This test uses the raw parameter index, not the shown one, and runs whichever panel range
    // matched above.
    if (HostParam::ofParamIndex (paramIndex) == HostParam::inPart (shown.namePart, categoryControl))
        editorPanel->lcd.setCategory (value, MainCompRules::categoryName (value));
}

// When the layer base maps to no host parameter, the offset and the name part are both 0; the name
// part is nonzero only in multi mode.
MainComp::ShownPart MainComp::shownPart() const
{
    ShownPart shown;
    // The shown part's first parameter, as the host sees it: where the part begins
    // in the host program, and in multi mode the part that has its own name.
    const auto first = HostParam::fromHost (MainCompRules::offsetOfLayerBase (link.getLayerBase()));
    shown.offset = first ? first->index() : 0;
    shown.namePart = first && link.isMulti() ? first->part() : 0;

    auto& bank = link.getVirBank();
    shown.category = bank.getCurrentByte (HostParam::inPart (shown.namePart, categoryControl)->index());
    shown.categoryText = MainCompRules::categoryName (shown.category);
    shown.name = bank.getPartName (shown.namePart);

    // values is filled from consecutive current bytes starting at the part's offset, one byte per
    // element.
    for (size_t i = 0; i < shown.values.size(); ++i)
        shown.values[i] = bank.getCurrentByte (shown.offset + (int) i);

    return shown;
}

// One shownPart snapshot feeds the LCD and all three panels, so they show the same bytes; the
// LCD's bank and program come from the current part.
void MainComp::refreshFromModel()
{
    const auto shown = shownPart();
    const auto part = link.getCurrentPart();

    editorPanel->lcd.setProgram (false, link.getBankOfPart (part), link.getProgramOfPart (part),
                                 shown.category, shown.name, shown.categoryText);
    flashPanel->reloadShownControls (shown.values.data(), (int) shown.values.size());
    editorPanel->loadProgram (shown.values.data(), (int) shown.values.size());
    seqPanel->loadPart (shown.values.data(), shown.values.size());
}

void MainComp::selectPart (int part)
{
    // The part is stored first, even in a mode where nothing else below runs.
    link.setCurrentPart (part);

    const auto mode = link.getMode();
    const auto multi = link.isMulti();

    if (mode == SynthMode::program || mode == SynthMode::combo)
    {
        const auto base = MainCompRules::layerBaseOfPart (part, mode, multi);

        // A negative base leaves the layer base and the part label as they were, yet the panels
        // are still refreshed.
        if (base >= 0)
        {
            link.setLayerBase (base);
            partLabelText = MainCompRules::partLabel (base, mode, multi, link.getBaseChannel());
            editorPanel->partLabel.setText (partLabelText);

            // The split strip shades the side of the layer on show.
            if (mode == SynthMode::program && ! multi)
            {
                editorPanel->zoneStrip.zoneSide = part;
                editorPanel->zoneStrip.repaint();
            }
        }

        refreshFromModel();
    }
}

// Sets the link's mode and points the layer base at the first part or layer, then computes the
// tabs with the previous tabs passed in. With sendNrpn, NRPN 413 carries 1 for combo or 0 for
// program, and sendModeNrpn then sends the multi state. Toggles, tabs and part 0 follow in every
// mode, even one that neither branch handles.
void MainComp::setupPartTabs (SynthMode mode, bool sendNrpn)
{
    const auto multi = link.isMulti();

    if (mode == SynthMode::combo)
    {
        link.setMode (SynthMode::combo);
        link.setLayerBase (ParamLayout::baseOfPart (0));
        tabs = MainCompRules::partTabs (mode, multi, link.getBaseChannel(), tabs);

        if (sendNrpn)
        {
            link.sendFullNrpn (413, 1);
            sendModeNrpn (MainCompRules::multiToggle);
        }
    }
    else if (mode == SynthMode::program)
    {
        link.setMode (SynthMode::program);
        link.setLayerBase (ParamLayout::baseOfLayer (0));
        tabs = MainCompRules::partTabs (mode, multi, link.getBaseChannel(), tabs);

        if (sendNrpn)
        {
            link.sendFullNrpn (413, 0);
            sendModeNrpn (MainCompRules::multiToggle);
        }
    }

    showModeToggles();
    showPartTabs();
    selectPart (0);
}

void MainComp::showPartTabs()
{
    for (int k = 0; k < 4; ++k)
    {
        auto& b = *editorPanel->partButtons[k];

        if (b.buttonText != tabs.texts[(size_t) k])
        {
            b.buttonText = tabs.texts[(size_t) k];
            b.repaint();
        }
    }

    // Buttons 2 and 3 appear only when voices are shown, and controls 99 and 100 are hidden then.
    editorPanel->partButtons[2]->setVisible (tabs.voicesShown);
    editorPanel->partButtons[3]->setVisible (tabs.voicesShown);

    // The split strip and the split and stack controls belong to a single program.
    editorPanel->zoneStrip.setVisible (! tabs.voicesShown);
    editorPanel->controls[99]->setVisible (! tabs.voicesShown);
    editorPanel->controls[100]->setVisible (! tabs.voicesShown);
}

void MainComp::showModeToggles()
{
    const auto mode = link.getMode();

    if (auto* b = appBar->findButton (numberOf (SynthMode::program)))
        b->setToggleState (mode == SynthMode::program);

    if (auto* b = appBar->findButton (numberOf (SynthMode::combo)))
        b->setToggleState (mode == SynthMode::combo);

    if (auto* b = appBar->findButton (MainCompRules::multiToggle))
        b->setToggleState (link.isMulti());
}

// An open bank page closes before any mode change unless the write window is up. Program and combo
// set up their tabs and then send their request; the multi toggle flips the flag and sends its
// request before rebuilding the tabs for the current mode. Any other number changes nothing.
void MainComp::setMode (int mode, bool sendNrpn)
{
    if (flags.bankPageShown && ! flags.writeWindowShown)
        showBankPage (false);

    switch (mode)
    {
        case numberOf (SynthMode::program):
            setupPartTabs (SynthMode::program, sendNrpn);
            link.sendRequest (MidiCntrState::programModeRequest);
            break;

        case numberOf (SynthMode::combo):
            setupPartTabs (SynthMode::combo, sendNrpn);
            link.sendRequest (MidiCntrState::comboModeRequest);
            break;

        case MainCompRules::multiToggle:
            link.setMulti (! link.isMulti());
            link.sendRequest (MidiCntrState::multiModeNrpn);
            setupPartTabs (link.getMode(), sendNrpn);
            break;

        default:
            break;
    }
}

// Program sends 0 and combo 1 on NRPN 413; the multi toggle sends the link's current multi state,
// 1 or 0, on NRPN 407.
void MainComp::sendModeNrpn (int mode)
{
    switch (mode)
    {
        case numberOf (SynthMode::program):  link.sendFullNrpn (413, 0); break;
        case numberOf (SynthMode::combo):    link.sendFullNrpn (413, 1); break;
        case MainCompRules::multiToggle:  link.sendFullNrpn (407, link.isMulti() ? 1 : 0); break;
        default: break;
    }
}
