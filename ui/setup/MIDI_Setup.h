#pragma once

#include "widgets/PopupMenus.h"
#include "ui/setup/MIDI_Sync.h"
#include "widgets/Check_But.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrLabel.h"

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// What the setup page reports to its owner, in eventCode with eventValue.
namespace MidiSetupEvent
{
    constexpr int thruHostToDevice = 202;   // value 1 checked, 0 unchecked
    constexpr int ok               = 203;
    constexpr int clock            = 206;   // value 1 checked, 0 unchecked
    constexpr int thruDeviceToHost = 210;   // value 1 checked, 0 unchecked
    constexpr int inputChosen      = 300;   // value: index in inputNames
    constexpr int outputChosen     = 302;   // value: index in outputNames
}

// The MIDI setup page over the whole editor: the input and output port boxes, the
// Clock and THRU switches, the settings to make on the synthesizer itself, and the
// latency panel. Every choice is reported to the owner, which applies it to the
// synth link.
//
// A chosen port is reported by its index in the page's lists; the owner opens it
// with inputDevice / outputDevice of that index, which carry the device's
// identifier, so a device plugged in or out while the menu was open cannot turn
// the choice into another port:
//     midiCntrState.selectInputPort (page.inputDevice (page.eventValue));
class MIDI_Setup : public juce::Component,
                   public juce::ChangeListener,
                   public juce::ChangeBroadcaster
{
public:
    explicit MIDI_Setup (MidiCntrState& midiCntrState);
    ~MIDI_Setup() override;

    // "NONE" followed by the device names, in the platform's order.
    juce::StringArray inputNames { "NONE" }, outputNames { "NONE" };
    int selectedInput = 0, selectedOutput = 0;
    bool inputOpen = false, outputOpen = false;

    int eventCode = 0;
    int eventValue = 0;

    void refreshPortNames (const juce::Array<juce::MidiDeviceInfo>& inputs,
                           const juce::Array<juce::MidiDeviceInfo>& outputs);
    // The device behind an index of inputNames / outputNames; index 0 ("NONE") and
    // indexes outside the list give an empty device.
    juce::MidiDeviceInfo inputDevice (int index) const;
    juce::MidiDeviceInfo outputDevice (int index) const;

    void layout (int width, int height);

    // Which port box a press at (x, y) opens: 300 input, 302 output, 0 none.
    static int portBoxAt (float x, float y) noexcept;
    // One item per entry, id = index + 1; empty when there is no device besides "NONE".
    static PopupItemList portMenuItems (const juce::StringArray& names);
    // A menu result r for code 300 or 302: r >= 1 selects index r - 1 and reports it.
    void portMenuChosen (int code, int result);
    void showPortMenu (int code);

    // Pointer input at page coordinates; mouseDown calls it.
    void press (float x, float y);

    MIDI_Sync& getSyncPanel() noexcept          { return syncPanel; }
    Check_But& getClockCheck() noexcept         { return clockCheck; }
    Check_But& getThruToDeviceCheck() noexcept  { return thruToDeviceCheck; }
    Check_But& getThruToHostCheck() noexcept    { return thruToHostCheck; }
    VyrBut& getOkButton() noexcept              { return okButton; }

    VyrLabel statusLabel;
    // Empty, or how many messages for the synthesizer an overloaded output dropped
    // and how many were still waiting when an output closed: edits that never
    // reached it.
    VyrLabel outputLossLabel;
    void refreshOutputLoss();
    static juce::String outputLossText (uint64_t lost);

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    MidiCntrState& midiCntrState;
    juce::Array<juce::MidiDeviceInfo> inputDevices, outputDevices;

    Check_But clockCheck, thruToDeviceCheck, thruToHostCheck;
    VyrBut okButton { "OK", 1111, VyrBut::darkTextStyle };
    juce::Label adviceLabel { "glbLabel" };
    MIDI_Sync syncPanel;

    void report (int code, int value);
    void paintPortBox (juce::Graphics& g, int y, const juce::StringArray& names, int selected, bool open) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Setup)
};
