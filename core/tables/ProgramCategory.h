#pragma once

#include <juce_core/juce_core.h>

// The category a program carries in byte 117 of its record, 0..25.
namespace ProgramCategory
{
    constexpr int numCategories = 26;
}

// The category's name; empty outside 0..25.
juce::String categoryName (int index);

// The category's name; "*/*" outside 0..25, for places that must show something.
juce::String categoryLabel (int index);
