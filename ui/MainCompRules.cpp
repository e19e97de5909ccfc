#include "ui/MainCompRules.h"
#include "core/synthlink/ParamIndex.h"

#include "core/tables/ProgramCategory.h"

namespace MainCompRules
{
int shownIndex (int p, int layerBase) noexcept
{
    // The numbers that keep their own (layer B's name and what follows it up to the
    // first part, the end of the last part) carry no parameter of a shown part.
    if (p < 0 || ParamLayout::keepsOwnNumber (p))
        return -1;

    const auto base = ParamLayout::baseOf (p);
    return base == layerBase ? p - base : -1;
}

int offsetOfLayerBase (int layerBase) noexcept
{
    return ParamLayout::isBase (layerBase) ? ParamLayout::hostIndexOf (layerBase) : 0;
}

int layerBaseOfPart (int part, SynthMode mode, bool multi) noexcept
{
    const auto first = ProgramParam::ofPart (part, mode, multi, ControlIndex::fixed<0>());
    return first ? first->layerBase() : -1;
}

juce::String partLabel (int layerBase, SynthMode mode, bool multi, int baseChannel)
{
    if (layerBase < ParamLayout::firstPartBase)
        return layerBase == ParamLayout::baseOfLayer (1) ? "B" : "A";

    const auto k = ParamLayout::partAt (layerBase);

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
