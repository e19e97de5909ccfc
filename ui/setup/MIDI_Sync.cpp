/*
 * Builds and runs the latency panel: two framed value labels, a caption and a delay slider, with
 * the headings painted directly. The owner calls loadValues to fill the fields and to choose which
 * controls show, and this sends no report. Moving the slider or choosing from the range menu then
 * edits rangeCode and the panel's own delay list and sends a change message for the owner to read.
 * The range label and its heading appear only when rangeSwitch is 1, and in that mode the delay
 * controls show only for the user range.
 */
#include "ui/setup/MIDI_Sync.h"
#include "widgets/Palette.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

MIDI_Sync::MIDI_Sync()
{
    rangeLabel.setup ({}, "Arial", 12.0f, Palette::Text::onDark, juce::Font::plain, juce::Justification::centred);
    rangeLabel.frameStyle = VyrLabel::filledAndOutlined;
    rangeLabel.fillColour = Palette::Setup::valueBox;
    rangeLabel.outlineColour = Palette::Setup::valueBoxEdge;
    rangeLabel.setOpaque (true);
    rangeLabel.setBounds (216, 30, 60, 14);
    // Added hidden, because loadValues shows it only when rangeSwitch is 1.
    addChildComponent (rangeLabel);
    rangeLabel.addChangeListener (this);

    rateLabel.setup ({}, "Arial", 12.0f, Palette::Text::onDark, juce::Font::plain, juce::Justification::centred);
    rateLabel.frameStyle = VyrLabel::filledAndOutlined;
    rateLabel.fillColour = Palette::Setup::valueBox;
    rateLabel.outlineColour = Palette::Setup::valueBoxEdge;
    rateLabel.setOpaque (true);
    rateLabel.setBounds (76, 30, 60, 14);
    addAndMakeVisible (rateLabel);
    // Its change messages reach changeListenerCallback, which acts only on the range label and the
    // slider, so they change nothing.
    rateLabel.addChangeListener (this);

    caption.setText ("Delay:", juce::dontSendNotification);
    caption.setFont (arial (12.0f));
    caption.setJustificationType (juce::Justification::centredLeft);
    caption.setEditable (false, false, false);
    caption.setColour (juce::Label::textColourId, Palette::Setup::latencyCaption);
    caption.setColour (juce::TextEditor::textColourId, Palette::Text::whileEditing);
    caption.setColour (juce::TextEditor::backgroundColourId, Palette::Text::editingBackground);
    caption.setBounds (26, 48, 150, 24);
    addAndMakeVisible (caption);

    slider.setBounds (76, 50, 200, 18);
    addAndMakeVisible (slider);
    slider.addChangeListener (this);

    setSize (400, 200);
}

MIDI_Sync::~MIDI_Sync()
{
    slider.removeChangeListener (this);
    rateLabel.removeChangeListener (this);
    rangeLabel.removeChangeListener (this);
}

//==============================================================================
juce::String MIDI_Sync::rangeName (int code)
{
    // Codes outside 400..403 give an empty string, and so does the menu's dismissal value 0.
    switch (code)
    {
        case latencyUser:   return "USER";
        case latencySmall:  return "SMALL";
        case latencyMedium: return "MEDIUM";
        case latencyLarge:  return "LARGE";
        default:            return {};
    }
}

juce::String MIDI_Sync::rateName (int index)
{
    // Index 0..5 names one of these rates, so 3 gives "96000 Hz"; any other index, 6 included,
    // gives an empty string.
    static const int rates[] = { 44100, 48000, 88200, 96000, 176400, 192000 };

    if (! juce::isPositiveAndBelow (index, (int) std::size (rates)))
        return {};

    return juce::String (rates[index]) + " Hz";
}

int MIDI_Sync::sliderValueFor (const std::vector<int>& list, int index)
{
    if (! juce::isPositiveAndBelow (index, (int) list.size()))
        return 0;

    // An entry of 1500 shows as 1000, and one of -20 shows as 0.
    return juce::jlimit (0, 1000, list[(size_t) index]);
}

PopupItemList MIDI_Sync::rangeMenuItems()
{
    PopupItemList items;

    // Each item's id is the range code itself, so the menu's result can go straight to
    // rangeChosen.
    for (int code = latencyUser; code <= latencyLarge; ++code)
        items.add (rangeName (code), code);

    return items;
}

//==============================================================================
void MIDI_Sync::loadValues (int newSwitch, int newCode, int newRateIndex, const std::vector<int>& newDelays)
{
    rangeSwitch = newSwitch;
    rangeCode = newCode;
    rateIndex = newRateIndex;
    delays = newDelays;

    // The rate label is set from the given index before range mode replaces rateIndex below, so it
    // still names the given rate.
    rateLabel.setText (rateName (rateIndex));

    if (rangeSwitch == 1)
    {
        // In range mode the slider reads and writes entry 6 of the delay list, one past the six
        // rates rateName knows.
        rateIndex = 6;
        rangeLabel.setText (rangeName (rangeCode));
        rangeLabel.setVisible (true);
        // The delay controls show only when the stored range is the user one.
        showDelayControls (rangeCode == latencyUser);
    }
    else
    {
        rangeLabel.setVisible (false);
        showDelayControls (true);
    }

    // Shown without a report: opening the page changes no setting.
    slider.sliderValue = (float) sliderValueFor (delays, rateIndex);
    slider.repaint();
    repaint();
}

void MIDI_Sync::showDelayControls (bool show)
{
    slider.setVisible (show);
    caption.setVisible (show);
}

void MIDI_Sync::sliderMoved (float value)
{
    if (juce::isPositiveAndBelow (rateIndex, (int) delays.size()))
        delays[(size_t) rateIndex] = (int) value;

    // In range mode any slider move turns the range into the user one.
    if (rangeSwitch == 1)
        rangeCode = latencyUser;

    // Sent even when the list had no entry for the index, so the owner still reads the current
    // values.
    sendChangeMessage();
}

void MIDI_Sync::rangeChosen (int code)
{
    // Rejects 0 from a dismissed menu and any code outside 400..403.
    if (code < latencyUser || code > latencyLarge)
        return;

    if (code == latencyUser)
    {
        showDelayControls (true);

        // Choosing the user range starts the current rate's delay from 0.
        if (juce::isPositiveAndBelow (rateIndex, (int) delays.size()))
            delays[(size_t) rateIndex] = 0;
    }
    else
    {
        showDelayControls (false);
    }

    rangeLabel.setText (rangeName (code));
    rangeCode = code;
    sendChangeMessage();
}

void MIDI_Sync::showRangeMenu()
{
    // The popup may answer after this panel is deleted; the SafePointer then reads null and the
    // choice is dropped.
    juce::Component::SafePointer<MIDI_Sync> safe (this);

    showPopup (rangeMenuItems(), nullptr, [safe] (int chosen)
    {
        if (safe != nullptr)
            safe->rangeChosen (chosen);
    });
}

void MIDI_Sync::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // A change message from the range label opens the menu and one from the slider reports its
    // value; messages from the rate label do nothing.
    if (source == &rangeLabel)
        showRangeMenu();
    else if (source == &slider)
        sliderMoved (slider.sliderValue);
}

void MIDI_Sync::paint (juce::Graphics& g)
{
    g.setColour (Palette::Setup::latencyCaption);
    g.setFont (arial (12.0f));
    WholeText::drawLine (g, "Latency settings:", 20.0f, 14.0f, *this);
    WholeText::drawLine (g, "S.Rate: ", 30.0f, 41.0f, *this);

    // Drawn only in range mode, beside the range label that loadValues shows in the same case.
    if (rangeSwitch == 1)
        WholeText::drawLine (g, "Buffer Range: ", 145.0f, 41.0f, *this);
}
