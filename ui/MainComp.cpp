#include "ui/MainComp.h"

#include "core/plugin/QuorinAudioProcessor.h"
#include "core/tables/ProgramCategory.h"
#include "librarian/FileMan.h"
#include "ui/bank/BankComp.h"
#include "librarian/Lib_Manager_Win.h"
#include "ui/dialogs/UpdHostCont.h"
#include "ui/dialogs/WriteWIN.h"
#include "ui/editor/AboutPanel.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"
#include "ui/editor/FlashPanel.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/sequencer/SeqPanel.h"
#include "ui/setup/MIDI_Setup.h"
#include "widgets/ProgBar.h"

MainComp::MainComp (QuorinAudioProcessor& p)
    : processor (p), link (p.getMidiCntrState())
{
    // From now on program data that arrives with a program change is kept.
    link.setEditorCreated();

    createPanels();
    flags.started = true;


    link.addListener (this);
    // What was posted before the listener was in (the answer to the opening's global
    // request can be) waits in the queue: drain it too.
    triggerAsyncUpdate();
    layoutPanels();
}

MainComp::~MainComp()
{
    // The library page writes the default library as its window goes.
    libraryWindow.reset();

    // The synth link may post from any thread until the listener is gone; nothing it
    // could reach is destroyed before that.
    link.removeListener (this);
    cancelPendingUpdate();

    // A transfer this editor started ends with it: nobody would see it finish.
    if (transfers.getProgressBox() != nullptr)
        transfers.end();

    closedPages.deleteAll();

    if (aboutPanel != nullptr)
        aboutPanel->removeChangeListener (this);

    bankPage.destroy();
    setup.destroy();
    editorPanel.reset();
    seqPanel.reset();
    appBar.reset();
    aboutPanel.reset();
    showHostProgramWindow (false, 0);
    write.destroy();
    flashPanel.reset();
    closedPages.deleteAll();
}

void MainComp::createPanels()
{
    // A transfer left from an editor that closed does not survive this opening.
    link.endTransfer();
    link.setLayerBase (0);

    bankPage.create();

    editorPanel = std::make_unique<EditorPanel> (&link);
    addChildComponent (*editorPanel);
    editorPanel->addChangeListener (this);
    editorPanel->setVisible (true);
    createZoomAndSequencer();

    appBar = std::make_unique<AppBar>();
    addAndMakeVisible (*appBar);
    appBar->setBounds (0, 0, MainCompRules::designWidth, MainCompRules::appBarHeight);

    for (int i = 0; i < AppBar::numButtons; ++i)
        appBar->getButton (i).addChangeListener (this);

    appBar->getLibraryButton().addChangeListener (this);
    appBar->getChannelLabel().addChangeListener (this);
    appBar->getChannelLabel().setText ("Chan: " + juce::String (link.getBaseChannel()));
    appBar->getStatusLabel().setText (statusText);

    // A data entry from the synthesizer after this opening needs a number sent
    // after it too.
    link.forgetReceivedNrpnNumber();

    flags.pageVariant = programPage;

    // The page's LCD and buttons report to this component, not to the page.
    editorPanel->lcd.addChangeListener (this);
    editorPanel->assignButton.addChangeListener (this);
    editorPanel->sequencerButton.addChangeListener (this);

    for (auto* b : editorPanel->partButtons)
        b->addChangeListener (this);

    setup.createKeyboard();
    refreshFromModel();

    // A size change now (before construction has finished) neither lays out nor saves.
    setBounds (getX(), getY(), MainCompRules::designWidth, 676);

    if (! link.isFirstOpen())
        showAbout (true, firstOpenAboutMs);

    setupPartTabs (link.getMode(), false);
    link.setFirstOpen (true);

    // At every opening: check that the synthesizer is there, and tell it an editor
    // is listening.
    link.requestGlobals();
    link.sendFullNrpn (413, 2);
}

void MainComp::keepAppBarInFront()
{
    appBar->setAlwaysOnTop (false);
    appBar->setAlwaysOnTop (true);
}

//==============================================================================
void MainComp::resized()
{
    if (! flags.started)
        return;

    layoutPanels();
    saveLayout();
}

int MainComp::keyboardTop() const noexcept
{
    auto* keyboard = setup.getKeyboard();
    return keyboard != nullptr ? keyboard->getY() : getHeight();
}

void MainComp::layoutPanels()
{
    const auto width = getWidth();
    link.setGuiScale (MainCompRules::scaleForWidth (width));

    // The bar does not scale: full width, 23 pixels high, its children where they were.
    appBar->setBounds (appBar->getX(), appBar->getY(), width, MainCompRules::appBarHeight);

    const auto scale = link.getGuiScale();
    setup.layout();
    const auto pageHeight = keyboardTop() - MainCompRules::appBarHeight;

    write.layout (width, pageHeight);

    // An open host-program box keeps covering the whole editor.
    hostBox.layout (width, getHeight());

    if (flags.bankPageShown)
    {
        // The top of the program page stays in view above the bank page.
        editorPanel->setBounds (0, MainCompRules::appBarHeight, width, (int) (scale * 170.0f));
        editorPanel->setScale (scale);
        bankPage.layout (width, keyboardTop() - 24);
    }
    else if (flags.pageVariant == programPage)
    {
        seqPanel->setVisible (false);

        // Back from the sequencer, where the page was a miniature on top of it: the
        // base page again, under every overlay and box.
        if (editorPanel->isAlwaysOnTop())
        {
            editorPanel->setAlwaysOnTop (false);
            editorPanel->toBack();
        }

        editorPanel->setBounds (0, MainCompRules::appBarHeight, width, pageHeight);
        editorPanel->setScale (scale);

        if (! editorPanel->isVisible())
            editorPanel->setVisible (true);
    }

    if (flags.pageVariant == sequencerPage)
        layoutSequencerVariant (scale, pageHeight);

    // An open zoomed view keeps covering the editor, its box centred again.
    if (flashPanel->isVisible())
    {
        flashPanel->setGuiScale (scale);
        flashPanel->showSection (flashPanel->shownSection, width);
        layoutFlashPanel();
        flashPanel->setVisible (true);
    }

    // The overlay covers the editor at every size.
    if (aboutPanel != nullptr)
        aboutPanel->setBounds (getLocalBounds());
}

void MainComp::saveLayout()
{
    link.putSettingInt (12, getX());
    link.putSettingInt (14, getY());
    link.putSettingInt (20, getWidth());
    link.putSettingInt (24, getHeight());
    const auto& keyboard = *setup.getKeyboard();
    link.putSettingInt (44, keyboard.getX());
    link.putSettingInt (48, keyboard.getY());
    link.putSettingInt (52, keyboard.getWidth());
    link.putSettingInt (56, keyboard.getHeight());
    link.putSettingInt (60, (int) (link.getSavedScale() * 1000.0f));
    link.putSettingInt (36, editorPanel->getWidth());
    link.putSettingInt (40, editorPanel->getHeight());
}

//==============================================================================
void MainComp::showAbout (bool show, int autoCloseMs)
{
    flags.aboutShown = show;

    if (show)
    {
        if (aboutPanel != nullptr)
            return;

        aboutPanel = std::make_unique<AboutPanel> (versionText(), autoCloseMs);
        addChildComponent (*aboutPanel);
        aboutPanel->setBounds (getLocalBounds());
        aboutPanel->setAlwaysOnTop (true);
        aboutPanel->addChangeListener (this);
        // Modal, so the rest of the editor takes no mouse input while it shows.
        aboutPanel->enterModalState (true);
        aboutPanel->setVisible (true);
        return;
    }

    if (aboutPanel == nullptr)
        return;

    if (aboutPanel->isAutoClosing())
        aboutPanel->stopAutoClose();

    aboutPanel->removeChangeListener (this);

    // This may run inside the overlay's own broadcast: it is hidden now and deleted
    // from a later message (or with this component, whichever comes first).
    closedPages.close (aboutPanel);
}

//==============================================================================
juce::String MainComp::categoryName (int index)
{
    return ::categoryName (index);
}

void MainComp::showTransferMenu (juce::Component* target)
{
    menus.showTransfer (target);
}

void MainComp::showChannelParts (int channel)
{
    // In multi mode the parts play on the channels from the base channel up, and the
    // part buttons and the big part label name them.
    if (link.isMulti())
    {
        tabs = MainCompRules::partTabs (link.getMode(), true, channel, tabs);
        showPartTabs();

        partLabelText = MainCompRules::partLabel (link.getLayerBase(), link.getMode(), true, channel);
        editorPanel->partLabel.setText (partLabelText);
    }
}
