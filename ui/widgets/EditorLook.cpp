/*
 * When the system has no Arial, this routes the editor's Arial and default sans-serif texts to
 * embedded regular and bold typefaces; otherwise it routes them to the installed Arial. The
 * constructor makes this look JUCE's default and clears the typeface cache, so every later lookup
 * passes through getTypefaceForFont.
 */
#include "ui/widgets/EditorLook.h"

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
    // Another look may have become the default since; that one is left in place.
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
        if (regular != nullptr)
            return wantsBold (font) ? bold : regular;

        // A default sans-serif font is renamed here so the installed Arial serves it.
        juce::Font arial (font);
        arial.setTypefaceName ("Arial");
        return juce::LookAndFeel_V4::getTypefaceForFont (arial);
    }

    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

