#include "ui/MainCompRules.h"
#include "core/synthlink/ParamIndex.h"

#include "core/tables/ProgramCategory.h"

namespace MainCompRules
{
int shownIndex (int p, int layerBase) noexcept
{
    // Each part's range and the base whose part it is. Layer B's bytes past 383 and
    // everything past the fourth part carry no parameter of a shown part.
    struct Range { int first, last, base; };
    static constexpr Range ranges[] = {
        { 0,    199,  0 },
        { 200,  383,  200 },
        { 512,  767,  512 },
        { 768,  1023, 768 },
        { 1024, 1279, 1024 },
        { 1280, 1534, 1280 },
    };

    for (const auto& r : ranges)
        if (p >= r.first && p <= r.last)
            return r.base == layerBase ? p - r.base : -1;

    return -1;
}

int offsetOfLayerBase (int layerBase) noexcept
{
    switch (layerBase)
    {
        case 200:  return 200;
        case 768:  return 200;
        case 1024: return 400;
        case 1280: return 600;
        default:   return 0;
    }
}

int layerBaseOfPart (int part, SynthMode mode, bool multi) noexcept
{
    const auto first = ProgramParam::ofPart (part, mode, multi, ControlIndex::fixed<0>());
    return first ? first->layerBase() : -1;
}

juce::String partLabel (int layerBase, SynthMode mode, bool multi, int baseChannel)
{
    if (layerBase < 512)
        return layerBase == 200 ? "B" : "A";

    const auto k = (layerBase - 512) / 256;

    if (multi)
        return "Ch-" + juce::String (baseChannel + k);

    juce::ignoreUnused (mode);
    return "V-" + juce::String (k + 1);
}

PartTabs partTabs (SynthMode mode, bool multi, int channel, const PartTabs& current)
{
    PartTabs tabs = current;

    if (multi)
    {
        for (int k = 0; k < 4; ++k)
            tabs.texts[(size_t) k] = "Chan. " + juce::String (channel + k);

        tabs.voicesShown = true;
    }
    else if (mode == SynthMode::combo)
    {
        for (int k = 0; k < 4; ++k)
            tabs.texts[(size_t) k] = "Voice " + juce::String (k + 1);

        tabs.voicesShown = true;
    }
    else
    {
        tabs.texts[0] = "Layer A";
        tabs.texts[1] = "Layer B";
        tabs.voicesShown = false;
    }

    return tabs;
}

juce::String progressLabel (int bank, int slot)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + (bank & 255))) + ":" + juce::String (slot + 1);
}

juce::String categoryName (int index)
{
    // All the synthesizer's categories, so one chosen from a menu shows its name.
    return ::categoryName (index);
}
}
