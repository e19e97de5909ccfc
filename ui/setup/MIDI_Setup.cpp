/*
 * Shows the MIDI setup page: two port boxes drawn by the page itself, three check boxes, labels
 * for status, lost output and advice, an OK button and the sync panel. refreshPortNames keeps each
 * device list together with its names, with the no-port entry at index 0, so a chosen index can
 * later be turned back into a device by inputDevice or outputDevice. A press inside a port box
 * opens a menu of those names, and the asynchronous result updates the selection. Every choice or
 * switch is passed to the owner as an event code and value through report and a change broadcast.
 */
#include "ui/setup/MIDI_Setup.h"
#include "widgets/Palette.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include "core/midi/MIDI_PORTS_Control.h"
#include "core/synthlink/MidiCntrState.h"

namespace
{
    // Index 0 is the no-port entry, so device lists are offset by one: index 1 gives devices[0],
    // while index 0 or an index past the end gives an empty device.
    juce::MidiDeviceInfo deviceAt (const juce::Array<juce::MidiDeviceInfo>& devices, int index)
    {
        return juce::isPositiveAndBelow (index - 1, devices.size()) ? devices.getReference (index - 1)
                                                                    : juce::MidiDeviceInfo();
    }
}

MIDI_Setup::MIDI_Setup (MidiCntrState& m)
    : midiCntrState (m)
{
    clockCheck.setup ("Clock ON/OFF", 220, 300, 14.0f);
    thruToDeviceCheck.setup ("THRU: Host -> MIDI Out Port", 100, 300, 13.0f);
    thruToHostCheck.setup ("THRU: MIDI In Port -> Host", 70, 300, 13.0f);

    // The boxes open showing the switches as they are.
    clockCheck.isChecked = midiCntrState.isClockOn();
    thruToDeviceCheck.isChecked = midiCntrState.isForwardingToDevice();
    thruToHostCheck.isChecked = midiCntrState.isThruToHost();

    for (auto* check : { &clockCheck, &thruToDeviceCheck, &thruToHostCheck })
    {
        addAndMakeVisible (check);
        check->addChangeListener (this);
    }

    statusLabel.setup ("------", "Arial", 13.0f, Palette::Text::onDark, juce::Font::plain, juce::Justification::centred);
    addAndMakeVisible (statusLabel);

    outputLossLabel.setup ({}, "Arial", 12.0f, Palette::Setup::warning, juce::Font::plain, juce::Justification::centredLeft);
    addAndMakeVisible (outputLossLabel);
    // Filled right away, so the page opens showing any loss already counted.
    refreshOutputLoss();

    adviceLabel.setText ("Tetra Global Settings should be set manually as follows:\n\n"
                         "MIDI Channel = ALL\nMIDI Param Send = NRPN\nMIDI Param Receive = NRPN\n"
                         "MIDI Controller Enable = ON\nMIDI SysEx Enable = ON\nMIDI OUT Select = OUT\n",
                         juce::dontSendNotification);
    adviceLabel.setFont (arial (14.0f));
    adviceLabel.setJustificationType (juce::Justification::centredLeft);
    adviceLabel.setEditable (false, false, false);
    adviceLabel.setColour (juce::Label::textColourId, Palette::Text::onDark);
    adviceLabel.setColour (juce::TextEditor::textColourId, Palette::Text::whileEditing);
    adviceLabel.setColour (juce::TextEditor::backgroundColourId, Palette::Text::editingBackground);
    addAndMakeVisible (adviceLabel);

    okButton.setup (690, 236, 74, 18, true);
    addAndMakeVisible (okButton);
    okButton.addChangeListener (this);

    // The sync panel is positioned only by layout.
    addAndMakeVisible (syncPanel);

    setSize (750, 250);
}

MIDI_Setup::~MIDI_Setup()
{
    okButton.removeChangeListener (this);

    for (auto* check : { &clockCheck, &thruToDeviceCheck, &thruToHostCheck })
        check->removeChangeListener (this);
}

//==============================================================================
void MIDI_Setup::refreshPortNames (const juce::Array<juce::MidiDeviceInfo>& inputs,
                                   const juce::Array<juce::MidiDeviceInfo>& outputs)
{
    // The device arrays are kept alongside the names, so an index always maps to the device it was
    // listed for.
    inputDevices = inputs;
    outputDevices = outputs;

    // Both name lists are rebuilt with the no-port name first, which keeps device i at index i +
    // 1.
    inputNames = { MidiCntrState::noPortName };
    outputNames = { MidiCntrState::noPortName };

    for (const auto& d : inputs)
        inputNames.add (d.name);

    for (const auto& d : outputs)
        outputNames.add (d.name);

    repaint();
}

juce::String MIDI_Setup::outputLossText (uint64_t lost)
{
    // Zero gives an empty text, so the label shows nothing until a message has been lost.
    return lost == 0 ? juce::String() : "Not sent to the Tetra (output overloaded): " + juce::String ((juce::int64) lost);
}

void MIDI_Setup::refreshOutputLoss()
{
    const auto* ports = midiCntrState.getPorts();
    // Dropped and unsent-at-close counts are added together; with no ports object the total is 0
    // and the label is empty.
    outputLossLabel.setText (outputLossText (ports != nullptr ? ports->getDroppedOutputCount() + ports->getUnsentAtCloseCount() : 0));
}

juce::MidiDeviceInfo MIDI_Setup::inputDevice (int index) const   { return deviceAt (inputDevices, index); }
juce::MidiDeviceInfo MIDI_Setup::outputDevice (int index) const  { return deviceAt (outputDevices, index); }

void MIDI_Setup::layout (int width, int height)
{
    adviceLabel.setBounds (50, 310, 730, 160);
    okButton.setBounds (690, 236, 74, 18);
    statusLabel.setBounds (40, 30, 400, 14);
    outputLossLabel.setBounds (62, 140, 300, 14);
    clockCheck.setBounds (60, 220, 300, 18);
    thruToDeviceCheck.setBounds (390, 100, 300, 18);
    thruToHostCheck.setBounds (390, 70, 300, 18);
    syncPanel.setBounds (373, 184, 300, 80);

    // After placing the children, the page takes the given size at the origin and makes itself
    // visible.
    setBounds (0, 0, width, height);
    setVisible (true);
}

//==============================================================================
int MIDI_Setup::portBoxAt (float x, float y) noexcept
{
    // The hit areas lie inside the painted boxes (x 60 to 350, y 60 and 110, height 24). For
    // example, (100, 70) hits the input box, and (100, 90) falls between the two boxes and gives
    // 0.
    if (x < 61.0f || x >= 350.0f)
        return 0;

    if (y >= 61.0f && y < 84.0f)
        return MidiSetupEvent::inputChosen;

    if (y >= 111.0f && y < 134.0f)
        return MidiSetupEvent::outputChosen;

    return 0;
}

PopupItemList MIDI_Setup::portMenuItems (const juce::StringArray& names)
{
    PopupItemList items;

    // With only the no-port entry there is nothing to choose, so no menu is shown.
    if (names.size() < 2)
        return items;

    // Ids start at 1 so that 0 can stay free for a dismissed menu.
    for (int i = 0; i < names.size(); ++i)
        items.add (names[i], i + 1);

    return items;
}

void MIDI_Setup::portMenuChosen (int code, int result)
{
    if (result < 1)
        return;

    // The result is checked against the current lists, which may have been refreshed while the
    // menu was open.
    if (code == MidiSetupEvent::inputChosen && result <= inputNames.size())
        selectedInput = result - 1;
    else if (code == MidiSetupEvent::outputChosen && result <= outputNames.size())
        selectedOutput = result - 1;
    else
        return;

    report (code, result - 1);
}

void MIDI_Setup::showPortMenu (int code)
{
    if (code != MidiSetupEvent::inputChosen && code != MidiSetupEvent::outputChosen)
        return;

    const auto items = portMenuItems (code == MidiSetupEvent::inputChosen ? inputNames : outputNames);

    if (items.size() == 0)
        return;

    juce::Component::SafePointer<MIDI_Setup> safe (this);

    // The menu is asynchronous, so a result that arrives after the page is deleted is ignored.
    showPopup (items, nullptr, [safe, code] (int chosen)
    {
        if (safe != nullptr)
            safe->portMenuChosen (code, chosen);
    });
}

void MIDI_Setup::press (float x, float y)
{
    if (const auto code = portBoxAt (x, y))
        showPortMenu (code);
}

void MIDI_Setup::mouseDown (const juce::MouseEvent& e)
{
    press (e.position.x, e.position.y);
}

void MIDI_Setup::report (int code, int value)
{
    eventCode = code;
    eventValue = value;
    sendChangeMessage();
}

void MIDI_Setup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &okButton)
        report (MidiSetupEvent::ok, eventValue);
    else if (source == &clockCheck)
        report (MidiSetupEvent::clock, clockCheck.isChecked ? 1 : 0);
    else if (source == &thruToDeviceCheck)
        report (MidiSetupEvent::thruHostToDevice, thruToDeviceCheck.isChecked ? 1 : 0);
    else if (source == &thruToHostCheck)
        report (MidiSetupEvent::thruDeviceToHost, thruToHostCheck.isChecked ? 1 : 0);
}

//==============================================================================
void MIDI_Setup::paintPortBox (juce::Graphics& g, int y, const juce::StringArray& names, int selected, bool open) const
{
    g.setColour (Palette::Setup::portBox);
    g.fillRect (60, y, 290, 24);
    g.setColour (Palette::Setup::portBoxEdge);
    g.drawRect (60, y, 290, 24, 1);

    g.setColour (Palette::Text::onDark);
    g.setFont (arial (14.0f));
    // A selection outside the list draws an empty box.
    WholeText::drawLine (g, juce::isPositiveAndBelow (selected, names.size()) ? names[selected] : juce::String(), 64.0f,
                         (float) (y + 16), *this);

    const juce::Rectangle<float> lamp (330.0f, (float) y + 8.0f, 10.0f, 8.0f);

    if (open)
    {
        g.setColour (Palette::Setup::lampLit);
        g.fillRect (lamp);
        g.setColour (Palette::Setup::lampLitRim);
        g.drawRoundedRectangle (lamp, 2.0f, 1.0f);
    }
    else
    {
        g.setColour (Palette::Setup::lampUnlit);
        g.fillRect (lamp);
        g.setColour (Palette::Setup::lampUnlitRim);
        g.drawRect (lamp, 1.0f);
    }
}

void MIDI_Setup::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Veil::underMidiSetup);

    const auto panel = [&g] (juce::Rectangle<float> r)
    {
        g.setColour (Palette::Setup::panel);
        g.fillRoundedRectangle (r, 10.0f);
        g.setColour (Palette::Setup::panelOutline);
        g.drawRoundedRectangle (r, 10.0f, 3.0f);
    };

    panel ({ 40.0f, 20.0f, 749.0f, 250.0f });

    // The advice panel is drawn only while its label is visible.
    if (adviceLabel.isVisible())
        panel ({ 40.0f, 310.0f, 749.0f, 160.0f });

    // The check boxes' labels are painted by the page, on top of the panel.
    for (auto* check : { &clockCheck, &thruToDeviceCheck, &thruToHostCheck })
        if (check->isVisible())
            check->paintLabel (g);

    paintPortBox (g, 60, inputNames, selectedInput, inputOpen);
    paintPortBox (g, 110, outputNames, selectedOutput, outputOpen);
}
