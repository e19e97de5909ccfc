// MainComp's MIDI setup page and on-screen keyboard strip.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/midi/MIDI_PORTS_Control.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/setup/MIDI_Setup.h"

void MainComp::createSetupAndKeyboard()
{
    // The keyboard strip is created visible and always on top. The hooks route setup and status
    // requests back to this component.
    keyBrd = std::make_unique<KeyBrd> (link);
    addChildComponent (*keyBrd);
    keyBrd->addChangeListener (this);
    keyBrd->setAlwaysOnTop (true);
    keyBrd->setVisible (true);

    hooks.midiSetup = [this] { showMidiSetup(); };
    hooks.keyboardStatus = [this] (const juce::String& text)
    {
        // The status hooks can outlive the strip and the setup page, so each one checks that its
        // target still exists.
        if (keyBrd != nullptr)
            keyBrd->setStatusText (text);
    };
    hooks.midiSetupStatus = [this] (const juce::String& text)
    {
        if (midiSetupPage != nullptr)
            midiSetupPage->statusLabel.setText (text);
    };
}

void MainComp::deleteSetupAndKeyboard()
{
    // Listeners are removed before the objects are reset. The sync panel is a separate broadcaster
    // and needs its own removal.
    if (midiSetupPage != nullptr)
    {
        midiSetupPage->getSyncPanel().removeChangeListener (this);
        midiSetupPage->removeChangeListener (this);
    }

    midiSetupPage.reset();

    if (keyBrd != nullptr)
        keyBrd->removeChangeListener (this);

    keyBrd.reset();
}

void MainComp::layoutSetupAndKeyboard()
{
    // The strip places itself along the bottom for the scale; the pages end above it.
    keyBrd->setScale (link.getGuiScale());

    // The setup page is resized only while shown, because it exists only between showMidiSetup and
    // closeMidiSetup.
    if (flags.midiSetupShown && midiSetupPage != nullptr)
    {
        // The page keeps its position and takes the component's full size.
        midiSetupPage->setBounds (midiSetupPage->getX(), midiSetupPage->getY(), getWidth(), getHeight());
        midiSetupPage->layout (getWidth(), getHeight());
    }
}

bool MainComp::setupOrKeyboardBroadcast (juce::ChangeBroadcaster* source)
{
    // Setup page sources are tested only while the page is shown. Closing removes both of its
    // listeners.
    if (flags.midiSetupShown && midiSetupPage != nullptr)
    {
        if (source == midiSetupPage.get())
        {
            midiSetupEvent (midiSetupPage->eventCode, midiSetupPage->eventValue);
            return true;
        }

        if (source == &midiSetupPage->getSyncPanel())
        {
            auto& panel = midiSetupPage->getSyncPanel();
            // The panel's range code and a copy of its delay list go to the link as the latency
            // settings.
            link.setLatencySettings (panel.rangeCode, std::vector<int> (panel.delays));
            return true;
        }
    }

    if (keyBrd != nullptr && source == keyBrd.get())
    {
        // Back in front of the pages.
        keyBrd->setAlwaysOnTop (false);
        // A keyboard broadcast only restores the strip's place in front. Toggling always-on-top
        // off and on re-raises it above other always-on-top pages.
        keyBrd->setAlwaysOnTop (true);
        return true;
    }

    return false;
}

void MainComp::showMidiSetup()
{
    // A call while the page shows closes it instead, so the same hook toggles the page.
    if (flags.midiSetupShown)
    {
        closeMidiSetup();
        return;
    }

    // The first opening's overlay would show through the page.
    showAbout (false, 0);

    flags.midiSetupShown = true;
    // A new page is built at each opening and filled from the current ports before it shows.
    midiSetupPage = std::make_unique<MIDI_Setup> (link);
    addChildComponent (*midiSetupPage);
    midiSetupPage->addChangeListener (this);

    if (auto* ports = link.getPorts())
    {
        midiSetupPage->refreshPortNames (ports->getInputDevices(), ports->getOutputDevices());
        // Selections count one higher than the port indices: port index 0 is selection 1, and
        // index -1 becomes 0.
        midiSetupPage->selectedInput = ports->getInputIndex() + 1;
        midiSetupPage->selectedOutput = ports->getOutputIndex() + 1;
        midiSetupPage->inputOpen = ports->isInputOpen();
        midiSetupPage->outputOpen = ports->isOutputOpen();
    }

    midiSetupPage->statusLabel.setText (statusText);
    midiSetupPage->setAlwaysOnTop (false);
    midiSetupPage->setAlwaysOnTop (true);
    midiSetupPage->setBounds (0, 0, getWidth(), getHeight());
    midiSetupPage->layout (getWidth(), getHeight());

    auto& panel = midiSetupPage->getSyncPanel();
    // The sync panel is loaded with the link's current buffer range, latency mode, sample rate and
    // delays before this component starts listening to it.
    panel.loadValues (link.getBufferRangeSwitch(), link.getLatencyMode(), link.getSampleRateIndex(), link.getDelayList());
    panel.addChangeListener (this);

    midiSetupPage->setVisible (true);
    link.requestGlobals();
}

void MainComp::closeMidiSetup()
{
    // A second close, or a close with no page, does nothing.
    if (! flags.midiSetupShown || midiSetupPage == nullptr)
        return;

    flags.midiSetupShown = false;
    link.loadPortsFile (1);

    midiSetupPage->getSyncPanel().removeChangeListener (this);
    midiSetupPage->removeChangeListener (this);

    // This may run inside the page's own broadcast ("OK"): it is hidden now and deleted
    // from a later message (or with this component, whichever comes first).
    closedPages.close (midiSetupPage);
}

void MainComp::midiSetupEvent (int code, int value)
{
    if (midiSetupPage == nullptr)
        return;

    // Only value 1 turns a switch on; any other value turns it off.
    const bool flag = value == 1;
    auto& page = *midiSetupPage;

    switch (code)
    {
        case MidiSetupEvent::thruHostToDevice:
            link.setForwardingToDevice (flag);
            // Each switch changes the link's live state and also writes the matching setting byte,
            // so the saved settings follow it.
            link.setSettingByte (4, flag ? 1 : 0);
            break;

        case MidiSetupEvent::clock:
            link.setClockOn (flag);
            link.setSettingByte (7, flag ? 1 : 0);
            break;

        case MidiSetupEvent::thruDeviceToHost:
            link.setThruToHost (flag);
            link.setSettingByte (10, flag ? 1 : 0);
            break;

        case MidiSetupEvent::inputChosen:
            // By the device the list showed, so a device plugged in or out since
            // cannot turn the choice into another port.
            link.selectInputPort (page.inputDevice (value));
            page.selectedInput = value;
            // The open state is read back from the ports rather than assumed, and it is false when
            // there are no ports.
            page.inputOpen = link.getPorts() != nullptr && link.getPorts()->isInputOpen();
            page.repaint (40, 20, 750, 250);
            break;

        case MidiSetupEvent::outputChosen:
            link.selectOutputPort (page.outputDevice (value));
            page.selectedOutput = value;
            page.outputOpen = link.getPorts() != nullptr && link.getPorts()->isOutputOpen();
            // Only an output change refreshes the page's output loss display.
            page.refreshOutputLoss();
            page.repaint (40, 20, 750, 250);
            break;

        case MidiSetupEvent::ok:
            link.requestGlobals();
            link.loadSaveSettings (MidiCntrState::saveSettings);
            closeMidiSetup();
            // This returns instead of breaking, so the request and save below do not run a second
            // time after the page has been handed to closedPages.
            return;

        default:
            // Unknown codes change nothing and save nothing.
            return;
    }

    // Every change re-checks that the synthesizer is there and is saved at once.
    link.requestGlobals();
    link.loadSaveSettings (MidiCntrState::saveSettings);
}
