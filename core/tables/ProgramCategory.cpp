/*
 * Maps category numbers 0..25 to the names in one table; the two lookups differ only in what they
 * return out of range.
 */
#include "core/tables/ProgramCategory.h"

namespace
{
    // Index 0 is the unassigned category, and the array bound makes an extra name a compile error.
    constexpr const char* categoryNames[ProgramCategory::numCategories] =
    {
        "- Not Assigned -", "Keys", "Organs", "Strings", "Soft Lead", "Bright Lead", "Res Lead", "Sync",
        "Soft Bass", "Bright Bass", "Res Bass", "Sub Bass", "Brass", "Instruments", "Evolution", "Motion",
        "Synth", "Vox", "Bells", "Harmonics", "Sequence", "Percussion", "Noise", "Sound FX", "Pads", "Arpeggiator",
    };
}

juce::String categoryName (int index)
{
    return juce::isPositiveAndBelow (index, ProgramCategory::numCategories) ? juce::String (categoryNames[index]) : juce::String();
}

juce::String categoryLabel (int index)
{
    return juce::isPositiveAndBelow (index, ProgramCategory::numCategories) ? juce::String (categoryNames[index]) : juce::String ("*/*");
}
