#include "widgets/WholeText.h"

#include <cmath>

namespace
{
    juce::GlyphArrangement layOut (const juce::Font& font, const juce::String& text, float maxWidth, bool ellipsis,
                                   juce::Rectangle<float> area, juce::Justification justification)
    {
        juce::GlyphArrangement glyphs;

        if (ellipsis)
            glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, maxWidth, true);
        else
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);

        glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(),
                              area.getWidth(), area.getHeight(), justification);
        return glyphs;
    }

    // The room the letters take: their advance boxes from ascent to descent.
    juce::Rectangle<float> extent (const juce::GlyphArrangement& glyphs)
    {
        return glyphs.getBoundingBox (0, -1, false);
    }

    // The offset that brings [start, end] inside [low, high], or 0 when it is inside.
    float moveInside (float start, float end, float low, float high)
    {
        if (end > high)
            return high - end;

        if (start < low)
            return low - start;

        return 0.0f;
    }
}

juce::GlyphArrangement WholeText::arrange (const juce::Font& font, const juce::String& text,
                                           juce::Rectangle<float> area, juce::Justification justification,
                                           juce::Rectangle<float> bounds, Overflow overflow)
{
    auto glyphs = layOut (font, text, 0.0f, false, area, justification);

    if (glyphs.getNumGlyphs() == 0 || bounds.isEmpty())
        return glyphs;

    auto box = extent (glyphs);

    // Inside: as it is. Wholly outside: a text of a part that is out of sight (a
    // folded strip), not one to bring in.
    if (bounds.contains (box) || ! bounds.intersects (box))
        return glyphs;

    // Too wide for the component: narrowed, and beyond the limit made smaller or
    // given an ellipsis. Too tall: made smaller.
    if (box.getWidth() > bounds.getWidth() || box.getHeight() > bounds.getHeight())
    {
        // A hair under the exact ratio, so rounding never leaves a sliver outside.
        const auto widthScale = juce::jmin (1.0f, bounds.getWidth() / box.getWidth() * 0.999f);
        auto heightScale = juce::jmin (1.0f, bounds.getHeight() / box.getHeight() * 0.999f);
        // A smaller height narrows the text too; the squeeze does the rest.
        auto horizontal = juce::jmin (1.0f, widthScale / heightScale);
        auto ellipsis = false;

        if (horizontal < minimumHorizontalScale)
        {
            horizontal = minimumHorizontalScale;

            if (overflow == Overflow::ellipsis)
                ellipsis = true;
            else
                heightScale = widthScale / minimumHorizontalScale;
        }

        auto fitted = font;
        fitted.setHeight (font.getHeight() * heightScale);
        fitted.setHorizontalScale (font.getHorizontalScale() * horizontal);
        glyphs = layOut (fitted, text, bounds.getWidth(), ellipsis, area, justification);
        box = extent (glyphs);
    }

    // Vertically by whole pixels, so the baseline stays where the pixel grid has it.
    const auto dx = moveInside (box.getX(), box.getRight(), bounds.getX(), bounds.getRight());
    auto dy = moveInside (box.getY(), box.getBottom(), bounds.getY(), bounds.getBottom());
    dy = dy < 0.0f ? std::floor (dy) : std::ceil (dy);

    if (box.getY() + dy < bounds.getY() || box.getBottom() + dy > bounds.getBottom())
        dy = moveInside (box.getY(), box.getBottom(), bounds.getY(), bounds.getBottom());

    glyphs.moveRangeOfGlyphs (0, -1, dx, dy);
    return glyphs;
}

void WholeText::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                      juce::Justification justification, juce::Rectangle<float> bounds, Overflow overflow)
{
    if (text.isEmpty())
        return;

    arrange (g.getCurrentFont(), text, area, justification, bounds, overflow).draw (g);
}

void WholeText::drawLine (juce::Graphics& g, const juce::String& text, float x, float baselineY,
                          const juce::Component& owner)
{
    const auto& font = g.getCurrentFont();
    // Laid out from its top-left corner, the line's baseline is at the font's ascent.
    const juce::Rectangle<float> area (x, baselineY - font.getAscent(), (float) owner.getWidth(), font.getHeight());
    draw (g, text, area, juce::Justification::topLeft, owner);
}
