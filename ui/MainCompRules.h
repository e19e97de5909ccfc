#pragma once

#include "core/synthlink/SynthMode.h"

#include <juce_core/juce_core.h>

#include <array>

// The main component's decisions that need no component: which part a parameter
// belongs to, where the shown part sits in the current host program, the part
// labels and tab texts of each mode, and the texts it shows. Kept apart so they
// can be checked as tables.
namespace MainCompRules
{
    constexpr int designWidth = 1148;
    constexpr int appBarHeight = 23;
    constexpr int multiToggle = 100;

    // What the status labels read.
    inline const char* onlineText()   { return "DSI:  TETRA ON-LINE"; }
    inline const char* offlineText()  { return "OFF-LINE"; }

    // The GUI scale for an editor this wide.
    inline float scaleForWidth (int width) noexcept   { return (float) width / (float) designWidth; }

    // The index within the shown part of a parameter the synth link changed, or -1
    // when the parameter does not belong to the part with this layer base.
    int shownIndex (int paramIndex, int layerBase) noexcept;

    // Where the part with this layer base begins inside the 1000-byte host program.
    int offsetOfLayerBase (int layerBase) noexcept;

    // The layer base of part 0..3, or -1 when selecting that part changes neither
    // the layer base nor the label (layers C and D of a single program).
    int layerBaseOfPart (int part, SynthMode mode, bool multi) noexcept;

    // The big part letter: "A", "B", "V-1".."V-4" or "Ch-" + channel of the part.
    juce::String partLabel (int layerBase, SynthMode mode, bool multi, int baseChannel);

    // The texts of the four part buttons and whether buttons 3 and 4 show.
    struct PartTabs
    {
        std::array<juce::String, 4> texts;
        bool voicesShown = false;
    };
    // Buttons 3 and 4 keep their texts in program mode without multi.
    PartTabs partTabs (SynthMode mode, bool multi, int baseChannel, const PartTabs& current);

    // The progress label of a bank transfer: "A:1" for bank 0, slot 0.
    juce::String progressLabel (int bank, int slot);

    // The category names (0..25); the empty text for any other index.
    juce::String categoryName (int index);
}
