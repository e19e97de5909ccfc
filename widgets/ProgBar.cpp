/*
 * Builds and drives a progress box that covers its parent: a veil over the whole area, a rounded
 * panel, a bar made of two text buttons (a fixed track and a fill that grows with the value), a
 * label and a cancel button. The owner calls setProgress as a transfer advances and showMessage
 * when it stops, and listens to the button, whose id stays cancelId even after its caption becomes
 * OK.
 */
#include "widgets/ProgBar.h"
#include "widgets/Palette.h"

ProgBar::ProgBar (int parentWidth, int parentHeight)
{
    setBounds (0, 0, parentWidth, parentHeight);
    // Centres a 400 by 40 block: for an 800 by 600 parent bx is 200 and by is 280, and the label
    // and button row sits 40 below the bar.
    const int bx = (parentWidth - 400) / 2;
    const int by = (parentHeight - 40) / 2;

    track.setBounds (bx, by, 384, 24);
    track.setColour (juce::TextButton::buttonColourId, Palette::Progress::track);
    track.setColour (juce::TextButton::buttonOnColourId, Palette::Progress::trackPressed);
    addAndMakeVisible (track);

    // Starts empty; setProgress widens it by 3 pixels per step, so 127 reaches 381 of the track's
    // 384.
    fill.setBounds (bx, by, 0, 24);
    fill.setConnectedEdges (juce::Button::ConnectedOnRight);
    fill.setColour (juce::TextButton::buttonColourId, Palette::Progress::bar);
    fill.setColour (juce::TextButton::buttonOnColourId, Palette::Progress::barPressed);
    addAndMakeVisible (fill);

    label.setText ("-", juce::dontSendNotification);
    label.setFont (juce::Font ("Arial", 18.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, Palette::Dialog::valueText);
    label.setColour (juce::Label::textWhenEditingColourId, Palette::Text::whileEditing);
    label.setColour (juce::Label::backgroundWhenEditingColourId, Palette::Text::editingBackground);
    label.setBounds (bx, by + 40, 88, 24);
    addAndMakeVisible (label);

    cancel.setup (bx + 319, by + 40, 60, 24, true);
    addAndMakeVisible (cancel);
}

ProgBar::~ProgBar() = default;

void ProgBar::setProgress (int newValue, const juce::String& newText)
{
    // A value of 200 is clamped to 127 and gives 381 pixels; a negative value gives an empty fill.
    value = juce::jlimit (0, maxValue, newValue);
    text = newText;
    label.setText (text, juce::dontSendNotification);
    fill.setSize (value * 3, 24);
}

void ProgBar::showMessage (const juce::String& message)
{
    showingMessage = true;
    text = message;
    label.setFont (juce::Font ("Arial", 15.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centredLeft);
    // With the layout above the label becomes 311 wide (319 - 8), ending 8 pixels short of the
    // button.
    label.setBounds (track.getX(), track.getY() + 40, cancel.getX() - track.getX() - 8, 24);
    label.setText (message, juce::dontSendNotification);
    cancel.buttonText = "OK";
    cancel.repaint();
    repaint();
}

void ProgBar::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Veil::underBox);

    // A panel under the bar, its label and button, so the editor's own labels do not
    // show through between them.
    const auto panel = juce::Rectangle<int> (track.getX() - 14, track.getY() - 14, 412, 92).toFloat();
    g.setColour (Palette::Progress::panel);
    g.fillRoundedRectangle (panel, 8.0f);
    g.setColour (Palette::Progress::panelOutline);
    g.drawRoundedRectangle (panel.reduced (0.5f), 8.0f, 1.0f);

    g.setColour (Palette::Progress::well);
    const auto bar = juce::Rectangle<int> (track.getX(), track.getY(), 384, 24).toFloat();
    g.fillRoundedRectangle (bar, 10.0f);
    // The wells are painted under the child components, so the track button and the label sit on
    // top of them.
    g.fillRoundedRectangle (label.getBounds().toFloat(), 5.0f);
}
