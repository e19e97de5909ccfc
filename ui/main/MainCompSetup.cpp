/*
 * Builds the editor's on-screen keyboard strip and MIDI setup page inside the host, and turns the
 * page's reports into settings on the synth link. toggle opens or closes the page. While the page
 * is shown, its broadcasts reach changeListenerCallback, which passes the page's event code and
 * value to pageEvent and sends the latency panel's values straight to the link. The shown flag is
 * the editor's own bool, held by reference, so open and close keep the editor's view of the page
 * in step. Closing hands the page to closed instead of deleting it, as the close can come from the
 * page's own broadcast.
 */
#include "ui/main/MainCompSetup.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/midi/MIDI_PORTS_Control.h"
#include "ui/keyboard/KeyBrd.h"
#include "ui/setup/MIDI_Setup.h"
#include "widgets/ClosedComponents.h"

MainCompSetup::MainCompSetup (juce::Component& h, MidiCntrState& l, ClosedComponents& c, bool& s,
                              const juce::String& text, std::function<void()> before)
    : host (h), link (l), closed (c), shown (s), statusText (text), beforeOpen (std::move (before))
{
}

MainCompSetup::~MainCompSetup()
{
    // destroy takes this off every broadcaster before resetting the pointers, so neither component
    // is deleted while still holding this as a listener.
    destroy();
}

void MainCompSetup::createKeyboard()
{
    keyboard = std::make_unique<KeyBrd> (link);
    host.addChildComponent (*keyboard);
    keyboard->addChangeListener (this);
    keyboard->setAlwaysOnTop (true);
    keyboard->setVisible (true);
}

void MainCompSetup::setKeyboardStatus (const juce::String& text)
{
    // The strip gets the text only once it exists; the callback is told either way.
    if (keyboard != nullptr)
        keyboard->setStatusText (text);

    if (onKeyboardStatus)
        onKeyboardStatus (text);
}

void MainCompSetup::setPageStatus (const juce::String& text)
{
    if (page != nullptr)
        page->statusLabel.setText (text);

    if (onPageStatus)
        onPageStatus (text);
}

void MainCompSetup::showModWheel (int value)
{
    if (keyboard != nullptr)
        keyboard->getModWheel().setValue (value, false);

    if (onModWheel)
        onModWheel (value);
}

void MainCompSetup::showPitchWheel (int value)
{
    if (keyboard != nullptr)
        keyboard->getPitchWheel().setValue (value, false);

    if (onPitchWheel)
        onPitchWheel (value);
}

void MainCompSetup::destroy()
{
    // The listeners come off before the reset; unlike close, this deletes the page at once.
    if (page != nullptr)
    {
        page->getSyncPanel().removeChangeListener (this);
        page->removeChangeListener (this);
    }

    page.reset();

    if (keyboard != nullptr)
        keyboard->removeChangeListener (this);

    keyboard.reset();
}

void MainCompSetup::layout()
{
    // The strip places itself along the bottom for the scale; the pages end above it.
    keyboard->setScale (link.getGuiScale());

    if (shown && page != nullptr)
    {
        // Keeps the page where it is but sizes it to the whole host.
        page->setBounds (page->getX(), page->getY(), host.getWidth(), host.getHeight());
        page->layout (host.getWidth(), host.getHeight());
    }
}

void MainCompSetup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Once close has cleared shown, any later broadcast from a page that is waiting for deletion
    // falls through here.
    if (shown && page != nullptr)
    {
        if (source == page.get())
        {
            pageEvent (page->eventCode, page->eventValue);
            return;
        }

        if (source == &page->getSyncPanel())
        {
            auto& panel = page->getSyncPanel();
            // The panel's delays are copied into a new vector for the link.
            link.setLatencySettings (panel.rangeCode, std::vector<int> (panel.delays));
            return;
        }
    }

    if (keyboard != nullptr && source == keyboard.get())
    {
        // Back in front of the pages.
        keyboard->setAlwaysOnTop (false);
        // Setting the flag to the value it already has does nothing, so it is cleared first;
        // setting it again brings the strip to the front.
        keyboard->setAlwaysOnTop (true);
    }
}

void MainCompSetup::toggle()
{
    // A test's opener takes over both opening and closing.
    if (opener)
        opener();
    else if (shown)
        close();
    else
        open();
}

void MainCompSetup::open()
{
    if (beforeOpen)
        beforeOpen();

    shown = true;
    page = std::make_unique<MIDI_Setup> (link);
    host.addChildComponent (*page);
    page->addChangeListener (this);

    if (auto* ports = link.getPorts())
    {
        page->refreshPortNames (ports->getInputDevices(), ports->getOutputDevices());
        // The page's port lists are one ahead of the ports' indexes: port index 2 shows as entry
        // 3, and index -1 as entry 0.
        page->selectedInput = ports->getInputIndex() + 1;
        page->selectedOutput = ports->getOutputIndex() + 1;
        page->inputOpen = ports->isInputOpen();
        page->outputOpen = ports->isOutputOpen();
    }

    page->statusLabel.setText (statusText);
    page->setAlwaysOnTop (false);
    // The same clear-and-set brings the page in front of the strip, which is also always on top.
    page->setAlwaysOnTop (true);
    page->setBounds (0, 0, host.getWidth(), host.getHeight());
    page->layout (host.getWidth(), host.getHeight());

    auto& panel = page->getSyncPanel();
    panel.loadValues (link.getBufferRangeSwitch(), link.getLatencyMode(), link.getSampleRateIndex(), link.getDelayList());
    panel.addChangeListener (this);

    page->setVisible (true);
    link.requestGlobals();
}

void MainCompSetup::close()
{
    // A second close, or a close with no page, returns at once.
    if (! shown || page == nullptr)
        return;

    shown = false;
    link.loadPortsFile (MidiCntrState::writePortsFileMode);

    page->getSyncPanel().removeChangeListener (this);
    page->removeChangeListener (this);

    // This may run inside the page's own broadcast ("OK"): it is hidden now and deleted
    // from a later message (or with the editor, whichever comes first).
    closed.close (page);
}

void MainCompSetup::pageEvent (int code, int value)
{
    if (page == nullptr)
        return;

    // Only 1 counts as on; 0 or any other value turns the setting off.
    const bool flag = value == 1;
    auto& shownPage = *page;

    switch (code)
    {
        case MidiSetupEvent::thruHostToDevice:
            link.setForwardingToDevice (flag);
            // Each switch sets the link's own state and writes 1 or 0 into its setting bytes.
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
            link.selectInputPort (shownPage.inputDevice (value));
            shownPage.selectedInput = value;
            shownPage.inputOpen = link.isInputOpen();
            shownPage.repaint (40, 20, 750, 250);
            break;

        case MidiSetupEvent::outputChosen:
            link.selectOutputPort (shownPage.outputDevice (value));
            shownPage.selectedOutput = value;
            shownPage.outputOpen = link.isOutputOpen();
            shownPage.refreshOutputLoss();
            shownPage.repaint (40, 20, 750, 250);
            break;

        case MidiSetupEvent::ok:
            // "OK" requests and saves before closing, then returns so the shared tail below does
            // not run again.
            link.requestGlobals();
            link.loadSaveSettings (MidiCntrState::saveSettings);
            close();
            return;

        default:
            // Unknown codes change nothing and save nothing.
            return;
    }

    // Every change re-checks that the synthesizer is there and is saved at once.
    link.requestGlobals();
    link.loadSaveSettings (MidiCntrState::saveSettings);
}
