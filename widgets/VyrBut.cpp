/*
 * A command button in two families. The flat style paints itself and reports from press; the text
 * styles create one child TextButton in setup and report its clicks through buttonClicked, while
 * paintOverChildren draws the caption over the child. setup must run before a text style shows
 * anything, and setToggleState either stores the state or only recolours a 135 child.
 */
#include "widgets/VyrBut.h"
#include "widgets/WholeText.h"

VyrBut::VyrBut (const juce::String& text, int id, int style)
    : buttonId (id), buttonStyle (style), buttonText (text)
{
}

VyrBut::~VyrBut()
{
    // Detaches this listener before the child member is destroyed.
    if (child != nullptr)
        child->removeListener (this);
}

void VyrBut::setup (int x, int y, int width, int height, bool place)
{
    if (buttonStyle == textStyle || buttonStyle == litTextStyle || buttonStyle == darkTextStyle)
    {
        const bool dark = buttonStyle == darkTextStyle;

        // A repeated setup reuses the existing child and only redoes its bounds and colours.
        if (child == nullptr)
        {
            child = std::make_unique<juce::TextButton>();
            child->addListener (this);
            addAndMakeVisible (*child);
        }

        // Taller than the button, so its rounded top and bottom fall outside and
        // only the straight body shows.
        child->setBounds (dark ? juce::Rectangle<int> (0, -5, width, height + 3)
                               : juce::Rectangle<int> (0, -3, width, height + 6));
        child->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        // Style 135 always gets the unlit colour here; only a toggled 130 starts lit.
        child->setColour (juce::TextButton::buttonColourId, dark ? Palette::Button::darkBody
                                                                  : (buttonStyle == textStyle && toggleState ? litColour : unlitColour));

        if (dark)
            child->setColour (juce::TextButton::buttonOnColourId, Palette::Button::darkBodyOn);

        textColour = dark ? Palette::Button::darkText : Palette::Button::text;
        pressedTextColour = Palette::Button::pressedText;
        fontHeight = dark ? 13.0f : 12.0f;
    }
    else
    {
        // Every style outside the three text styles takes the flat colours.
        textColour = Palette::Button::flatText;
        pressedTextColour = Palette::Button::flatText;
        fontHeight = 13.0f;
        fillColour = Palette::Button::flatFill;
        pressedFillColour = Palette::Button::flatPressedFill;
        topLeftEdgeColour = Palette::Button::flatEdge;
        bottomRightEdgeColour = Palette::Button::flatEdge;
    }

    if (place)
        setBounds (x, y, width, height);
}

void VyrBut::setToggleState (bool on)
{
    if (buttonStyle == litTextStyle)
    {
        if (child != nullptr)
            child->setColour (juce::TextButton::buttonColourId, on ? litColour : unlitColour);
        return;
    }

    if (toggleState != on)
    {
        toggleState = on;

        // A plain text button that stands for a current choice (a bank, a filter) is
        // lit the way style 135 is.
        if (buttonStyle == textStyle && child != nullptr)
            child->setColour (juce::TextButton::buttonColourId, on ? litColour : unlitColour);

        repaint();
    }
}

void VyrBut::press()
{
    if (buttonStyle == textStyle || buttonStyle == litTextStyle)
        return;

    // Styles 5 and 140 report here; ChangeBroadcaster delivers the message asynchronously on the
    // message thread.
    sendChangeMessage();
    isPressed = true;
    repaint();
}

void VyrBut::release()
{
    if (buttonStyle == textStyle || buttonStyle == litTextStyle)
        return;

    isPressed = false;
    repaint();
}

void VyrBut::mouseDown (const juce::MouseEvent&)  { press(); }
void VyrBut::mouseUp (const juce::MouseEvent&)    { release(); }

void VyrBut::buttonClicked (juce::Button* clicked)
{
    // Only clicks from the owned child are forwarded as this button's report.
    if (clicked == child.get())
        sendChangeMessage();
}

void VyrBut::paint (juce::Graphics& g)
{
    if (buttonStyle != flatStyle)
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    // A toggled flat button is drawn exactly like a held one.
    const bool down = isPressed || toggleState;

    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));

    if (! down)
    {
        g.setColour (fillColour);
        // The raised body is inset one pixel, leaving room for the edge lines drawn below.
        g.fillRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 1.0f);
        g.setColour (textColour);
        WholeText::draw (g, buttonText, juce::Rectangle<float> (0.0f, 0.0f, w, h), juce::Justification::centred, *this);
    }
    else
    {
        g.setColour (pressedFillColour);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 4.0f);
    }

    // Raised: light from the top left; pressed or toggled: the edges swap.
    const auto topLeft = down ? bottomRightEdgeColour : topLeftEdgeColour;
    const auto bottomRight = down ? topLeftEdgeColour : bottomRightEdgeColour;
    g.setColour (topLeft);
    g.drawLine (1.0f, 0.0f, w - 1.0f, 0.0f);
    g.drawLine (0.0f, 1.0f, 0.0f, h - 1.0f);
    g.setColour (bottomRight);
    g.drawLine (1.0f, h - 1.0f, w - 1.0f, h - 1.0f);
    g.drawLine (w - 1.0f, 1.0f, w - 1.0f, h - 1.0f);

    if (down)
    {
        g.setColour (pressedTextColour);
        // Pressed text is drawn after the edges, shifted one pixel right and down.
        WholeText::draw (g, buttonText, juce::Rectangle<float> (1.0f, 1.0f, w, h), juce::Justification::centred, *this);
    }
}

void VyrBut::paintOverChildren (juce::Graphics& g)
{
    if (buttonStyle == flatStyle)
        return;

    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
    // The child is given no text, so the caption is painted here over it, in the colour chosen by
    // setup.
    WholeText::draw (g, buttonText, getLocalBounds(), juce::Justification::centred, *this);
}
