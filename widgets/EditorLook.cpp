/*
 * When no Arial is installed, this routes Arial and default sans-serif texts to embedded
 * typefaces; otherwise it routes them to the installed Arial. It also draws one-line labels whole
 * within their bounds. The constructor installs this look as JUCE's default and clears the
 * typeface cache, so every later lookup reaches getTypefaceForFont. arial() builds the fonts the
 * editor asks for.
 */
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include <ZentrelFonts.h>

namespace
{
    bool isArialOrDefaultSans (const juce::Font& font)
    {
        const auto name = font.getTypefaceName();
        return name == "Arial" || name == juce::Font::getDefaultSansSerifFontName();
    }

    bool wantsBold (const juce::Font& font)
    {
        return font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("bold");
    }
}

EditorLook::EditorLook()
{
    if (usesEmbeddedFont())
    {
        regular = juce::Typeface::createSystemTypefaceFor (ZentrelFonts::LiberationSansRegular_ttf,
                                                           (size_t) ZentrelFonts::LiberationSansRegular_ttfSize);
        bold = juce::Typeface::createSystemTypefaceFor (ZentrelFonts::LiberationSansBold_ttf,
                                                        (size_t) ZentrelFonts::LiberationSansBold_ttfSize);
    }

    juce::LookAndFeel::setDefaultLookAndFeel (this);
    // Typefaces looked up before this look was the default stay cached otherwise.
    juce::Typeface::clearTypefaceCache();
}

EditorLook::~EditorLook()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);

    juce::Typeface::clearTypefaceCache();
}

bool EditorLook::usesEmbeddedFont()
{
    // Checked once per process; later calls return the stored answer.
    static const bool embedded = ! juce::Font::findAllTypefaceNames().contains ("Arial");
    return embedded;
}

juce::Typeface::Ptr EditorLook::getTypefaceForFont (const juce::Font& font)
{
    if (isArialOrDefaultSans (font))
    {
        // The embedded typefaces exist only when usesEmbeddedFont was true at construction; bold
        // text takes the bold one.
        if (regular != nullptr)
            return wantsBold (font) ? bold : regular;

        // A default sans-serif font is renamed here so the installed Arial serves it.
        juce::Font installedArial (font);
        installedArial.setTypefaceName ("Arial");
        return juce::LookAndFeel_V4::getTypefaceForFont (installedArial);
    }

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

void EditorLook::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto font = getLabelFont (label);
    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // Counts the whole lines of the font that fit the text area, never fewer than 1: a 24-pixel
    // area with a 12-pixel font gives 2, and a 14-pixel area gives 1.
    const auto lines = juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight()));

    // Editing, room for several lines, or a line break in the text leaves the drawing to JUCE.
    if (label.isBeingEdited() || lines > 1 || label.getText().containsAnyOf ("\r\n"))
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }

    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // A disabled label draws its text and outline at half opacity.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    WholeText::draw (g, label.getText(), textArea, label.getJustificationType(), label, WholeText::Overflow::ellipsis);

    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

juce::Font arial (float height, bool bold)
{
    // A height of 0.4 gives a 1-pixel font.
    return juce::Font ("Arial", juce::jmax (1.0f, height), bold ? juce::Font::bold : juce::Font::plain);
}
