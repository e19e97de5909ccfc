/*
 * Draws one line of text, with an optional fill and one-pixel outline chosen by frameStyle, and
 * broadcasts a change message when pressed. setup only stores the text and font settings and does
 * not repaint, while setText repaints at once. paint hands the text to WholeText, so it is kept
 * inside the label's own bounds.
 */
#include "widgets/VyrLabel.h"
#include "widgets/WholeText.h"

VyrLabel::VyrLabel() = default;
VyrLabel::~VyrLabel() = default;

void VyrLabel::setup (const juce::String& newText, const juce::String& newFontName, float newFontHeight,
                      juce::Colour colour, int newFontStyle, juce::Justification newJustification)
{
    text = newText;
    fontName = newFontName;
    fontHeight = newFontHeight;
    textColour = colour;
    fontStyle = newFontStyle;
    justification = newJustification;
}

void VyrLabel::setText (const juce::String& newText)
{
    text = newText;
    repaint();
}

void VyrLabel::pressAt (float x, float y)
{
    if (x >= 1.0f && x < (float) getWidth() && y >= 1.0f && y < (float) getHeight())
        sendChangeMessage();
}

void VyrLabel::mouseDown (const juce::MouseEvent& e)  { pressAt (e.position.x, e.position.y); }

void VyrLabel::paint (juce::Graphics& g)
{
    // frameStyle is ordered, so any value above noFrame fills, and only filledAndOutlined (2) also
    // draws the outline over the fill.
    if (frameStyle > noFrame)
    {
        g.setColour (fillColour);
        g.fillRect (getLocalBounds());

        if (frameStyle > filled)
        {
            g.setColour (outlineColour);
            g.drawRect (getLocalBounds(), 1);
        }
    }

    // A label that was never given a font name is drawn in the editor's one font.
    g.setColour (textColour);
    g.setFont (juce::Font (fontName.isEmpty() ? juce::String ("Arial") : fontName, fontHeight, fontStyle));
    WholeText::draw (g, text, getLocalBounds(), justification, *this);
}
