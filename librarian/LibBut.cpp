/*
 * Draws a library button from two embedded images and a caption, and tells its listeners about
 * presses and the pointer entering and leaving, each time with its buttonId.
 */
#include "librarian/LibBut.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "ZentrelResources.h"

LibBut::LibBut (const juce::String& captionText, int id, float fontHeight)
    : caption (captionText), buttonId (id), captionFontHeight (fontHeight)
{
    // ImageCache keeps the decoded images, so every button shares one decode of each resource.
    body = juce::ImageCache::getFromMemory (ZentrelResources::lib_button_body_png, ZentrelResources::lib_button_body_pngSize);
    edge = juce::ImageCache::getFromMemory (ZentrelResources::lib_button_edge_png, ZentrelResources::lib_button_edge_pngSize);
    setSize (60, 40);
}

LibBut::~LibBut() = default;

void LibBut::setPosition (int x, int y)
{
    // Uses the fixed usualWidth and usualHeight, not the current size.
    setBounds (x, y, usualWidth, usualHeight);
    repaint();
}

void LibBut::press()
{
    listeners.call ([this] (LibButListener& l) { l.libButClicked (this, buttonId); });
}

void LibBut::pointerEntered()
{
    listeners.call ([this] (LibButListener& l) { l.libButMouseEnter (this, buttonId); });
}

void LibBut::pointerExited()
{
    listeners.call ([this] (LibButListener& l) { l.libButMouseExit (this, buttonId); });
}

void LibBut::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The images are drawn 24 pixels high and centred vertically; a 40-pixel height gives y0 = 8.
    const auto y0 = (h - 24) / 2;

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The body is stretched to 100 pixels wide whatever the button's width; the 5-pixel edge is
    // then drawn at w - 5, over the body.
    g.drawImage (body, 0, y0, 100, 24, 0, 0, body.getWidth(), body.getHeight());
    g.drawImage (edge, w - 5, y0, 5, 24, 0, 0, edge.getWidth(), edge.getHeight());

    if (caption.isNotEmpty())
    {
        g.setColour (Palette::Library::buttonCaption);
        g.setFont (juce::Font ("Arial", captionFontHeight, juce::Font::plain));
        WholeText::draw (g, caption, juce::Rectangle<int> { 0, 0, w, h }, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
    }
}
