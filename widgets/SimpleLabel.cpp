/*
 * Paints a fixed-colour label from the public fields its owner sets, shortening text that does not
 * fit with an ellipsis.
 */
#include "widgets/SimpleLabel.h"
#include "widgets/WholeText.h"

SimpleLabel::SimpleLabel (float height, juce::Colour background, int style, juce::Justification just)
    : backgroundColour (background), fontHeight (height), fontStyle (style), justification (just)
{
    // A default size only; the owner sets the real bounds.
    setSize (100, 20);
}

SimpleLabel::~SimpleLabel() = default;

void SimpleLabel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // An empty text leaves just the background.
    if (text.isEmpty())
        return;

    // The text keeps to the top 20 pixels whatever the label's height.
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, fontStyle));
    WholeText::draw (g, text, juce::Rectangle<int> { 0, 0, getWidth(), 20 }, justification, *this, WholeText::Overflow::ellipsis);
}
