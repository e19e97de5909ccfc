#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One line of text that reads whole. It is laid out as
// juce::Graphics::drawText (text, area, justification, false) lays it out, and where
// that fits inside the drawing component it is exactly that. Where it would not, it
// changes as little as it can instead of losing letters:
// - wider than the component: it is narrowed, as JUCE's fitted text is, down to
//   minimumHorizontalScale of its width; beyond that it is made smaller (or, for the
//   few texts that end in an ellipsis when too long, it gets one);
// - past an edge (a descent below the bottom, an area that runs past the right): it
//   is moved in by just what is needed, the baseline by whole pixels.
namespace WholeText
{
constexpr float minimumHorizontalScale = 0.7f;

enum class Overflow
{
    smaller,    // a text that still does not fit is made smaller: never an ellipsis
    ellipsis    // a text that still does not fit ends in an ellipsis
};

// The glyphs as they are drawn; bounds is the drawing component's own area, in the
// same coordinates as area.
juce::GlyphArrangement arrange (const juce::Font& font, const juce::String& text, juce::Rectangle<float> area,
                                juce::Justification justification, juce::Rectangle<float> bounds,
                                Overflow overflow = Overflow::smaller);

// Draws with the graphics context's current font and colour.
void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
           juce::Justification justification, juce::Rectangle<float> bounds,
           Overflow overflow = Overflow::smaller);

inline void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                  juce::Justification justification, const juce::Component& owner,
                  Overflow overflow = Overflow::smaller)
{
    draw (g, text, area.toFloat(), justification, owner.getLocalBounds().toFloat(), overflow);
}

inline void draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                  juce::Justification justification, const juce::Component& owner,
                  Overflow overflow = Overflow::smaller)
{
    draw (g, text, area, justification, owner.getLocalBounds().toFloat(), overflow);
}

// As juce::Graphics::drawSingleLineText (text, x, baselineY): left-aligned from x on
// the baseline, kept inside owner.
void drawLine (juce::Graphics& g, const juce::String& text, float x, float baselineY, const juce::Component& owner);
}
