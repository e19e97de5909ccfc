// MainComp's zoomed section view and its sequencer page variant.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/editor/EditorPanel.h"
#include "ui/editor/FlashPanel.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/sequencer/SeqPanel.h"

void MainComp::createZoomAndSequencer()
{
    // The sequencer page and the zoomed section view are created hidden, with this component
    // listening to both, so their broadcasts reach pageBroadcast.
    seqPanel = std::make_unique<SeqPanel> (link);
    addChildComponent (*seqPanel);
    seqPanel->addChangeListener (this);
    // The page's "PROGRAM" button carries the program page's command; the page
    // itself does not listen to it.
    seqPanel->getProgramButton().addChangeListener (this);

    flashPanel = std::make_unique<FlashPanel> (&link);
    addChildComponent (*flashPanel);
    flashPanel->addChangeListener (this);
}

//==============================================================================
void MainComp::showFlashPanel (int panelEvent)
{
    // Editor page events for the zoomed view are numbered from 100, one per section: event 103
    // opens section 3, and a result outside 0..numSections-1 is ignored.
    const auto section = panelEvent - 100;

    if (! juce::isPositiveAndBelow (section, EditorPanel::numSections))
        return;

    flashPanel->setGuiScale (link.getGuiScale());
    flashPanel->showSection (section, getWidth());

    // The view shows what the page shows, whatever it showed at its last opening.
    for (auto* c : editorPanel->controls)
    {
        if (c->section != section)
            continue;

        // -1 marks the view's control as showing nothing before the page's current value is pushed
        // into it.
        flashPanel->controls[c->paramIndex]->shownValue = -1;
        flashPanel->updateControl (c->paramIndex, c->shownValue);
    }

    layoutFlashPanel();
    // Turning always-on-top off and on again brings the view back in front of the other
    // always-on-top children, such as the keyboard strip.
    flashPanel->setAlwaysOnTop (false);
    flashPanel->setAlwaysOnTop (true);
    flashPanel->setVisible (true);
    flashPanel->resumeRepaints();
}

void MainComp::layoutFlashPanel()
{
    // The view spans the design width at the current scale, from under the app bar down to the top
    // of the keyboard strip.
    flashPanel->setBounds (0, MainCompRules::appBarHeight,
                           (int) (link.getGuiScale() * (float) MainCompRules::designWidth),
                           keyboardTop() - MainCompRules::appBarHeight);
}

void MainComp::closeFlashPanel()
{
    flashPanel->setVisible (false);
    // This reverses showFlashPanel: the view stops repainting and the editor page repaints again.
    flashPanel->suspendRepaints();
    editorPanel->resumeRepaints();
}

//==============================================================================
void MainComp::layoutSequencerVariant (float scale, int pageHeight)
{
    const auto width = getWidth();
    // The editor page first gets the full width and page height. It is then moved into the
    // miniature box below.
    editorPanel->setBounds (0, MainCompRules::appBarHeight, width, pageHeight);

    seqPanel->setTopLeftPosition (0, MainCompRules::appBarHeight);

    // The layout depends on whether one track is enlarged (trackView) or all four are listed.
    if (seqPanel->trackView)
        seqPanel->layoutTrackView (scale);
    else
        seqPanel->layoutTrackList (scale);

    seqPanel->repaint();
    seqPanel->setVisible (true);

    // The program page shows beside the four tracks as a miniature, 456 of 1148 design
    // pixels wide. An enlarged track takes its place: there it stays out of sight.
    editorPanel->setBounds ((int) (680.0f * scale), (int) (200.0f * scale) + MainCompRules::appBarHeight,
                            (int) (456.0f * scale), (int) (264.0f * scale));

    if (! seqPanel->trackView)
    {
        // 0.39721254 is 456/1148, so the page's full design width fits the 456-pixel box at any
        // scale.
        editorPanel->setScale (scale * 0.39721254f);
        editorPanel->setAlwaysOnTop (true);
        editorPanel->setVisible (true);
    }
}

void MainComp::seqPanelEvent (int code, int value)
{
    if (code == SeqPanelEvent::backToAllTracks)
    {
        layoutPanels();
        editorPanel->setVisible (true);
    }
    else if (code == SeqPanelEvent::trackSelected)
    {
        // Moving the page to x = -2000 as well as hiding it keeps it out of the enlarged track's
        // area.
        editorPanel->setTopLeftPosition (-2000, MainCompRules::appBarHeight);
        editorPanel->setVisible (false);
        // The value is clamped to a valid track index, 0..numTracks-1.
        seqPanel->showTrackView (juce::jlimit (0, SeqPanel::numTracks - 1, value));
    }
}

void MainComp::leaveSequencerPage()
{
    if (flags.pageVariant == programPage)
        return;

    // An enlarged track is closed first, so the track list and the visible editor page are back
    // before the variant switches.
    if (seqPanel->trackView)
    {
        seqPanel->showAllTracks();
        layoutPanels();
        editorPanel->setVisible (true);
    }

    flags.pageVariant = programPage;
    layoutPanels();
}

//==============================================================================
bool MainComp::pageBroadcast (juce::ChangeBroadcaster* source)
{
    if (source == &seqPanel->getProgramButton())
    {
        runCommand (seqPanel->getProgramButton().buttonId);
        return true;
    }

    if (source == seqPanel.get())
    {
        seqPanelEvent (seqPanel->eventCode, seqPanel->eventValue);
        return true;
    }

    if (source == editorPanel.get())
    {
        // A broadcast from the editor page is taken as a zoom request. showFlashPanel ignores
        // events outside the section range.
        showFlashPanel (editorPanel->panelEvent);
        return true;
    }

    if (source == flashPanel.get())
    {
        // Any broadcast from the zoomed view closes it.
        closeFlashPanel();
        return true;
    }

    return false;
}
