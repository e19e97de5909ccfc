#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Finds texts that do not read whole. It paints every showing component under a root
// itself, each with its own clip (its own area, cut by its parents'), through a
// graphics context that records every glyph it is asked to draw, and keeps the ink
// of each glyph: the outline of the glyph in the font and at the place JUCE really
// uses. A glyph whose ink passes the edge of what its component may draw on is cut.
namespace TextProbe
{
struct Run
{
    const juce::Component* drawer = nullptr;
    juce::String owner;            // the drawing component: its class and name, with its parents
    juce::String text;             // the letters, where the typeface numbers its glyphs by character
    juce::Array<int> glyphs;       // the glyphs drawn, in order
    juce::Typeface::Ptr typeface;
    juce::Rectangle<float> ink;    // the run's ink, in the drawing component's coordinates
    juce::Rectangle<int> clip;     // where that component may draw, in the same coordinates
    float fontHeight = 0.0f;
    bool whole = true;             // every glyph's ink inside the clip

    juce::String describe() const;
};

// A text a widget holds and must draw whole: a glyph probe cannot see letters that
// were left out (JUCE drops what does not fit a line's width), so the texts the
// widgets keep are looked for among what they drew.
struct Expected
{
    const juce::Component* drawer = nullptr;
    juce::String owner;
    juce::String text;
};

struct Findings
{
    std::vector<Run> runs;
    std::vector<Expected> expected;
};

// Every run of text drawn by root and the components inside it that are showing,
// painted at the given scale of physical pixels (2 for a double-density screen), and
// the texts the widgets among them hold.
Findings collect (juce::Component& root, float physicalScale = 1.0f);

// The texts that are cut or missing letters, one per line; empty when every text
// reads whole.
juce::String cutTexts (const Findings& findings);
}
