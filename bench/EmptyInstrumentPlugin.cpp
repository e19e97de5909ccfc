// The baseline of the hosted benchmark: the empty pass-through instrument with as many
// automatable parameters as the plug-in offers, built as a VST3 in the same run with
// the plug-in's wrapper settings. A parameter only keeps its value.
#include "BenchSupport.h"

namespace
{
class EmptyInstrument final : public PassThroughProcessor
{
public:
    static constexpr int numParameters = 800;

    EmptyInstrument()
    {
        // The processor owns what it is given.
        for (int i = 0; i < numParameters; ++i)
            addParameter (new juce::AudioParameterFloat (juce::ParameterID { juce::String (i), 1 },
                                                         "Parameter " + juce::String (i + 1), 0.0f, 1.0f, 0.0f));
    }
};
}

// The host takes ownership of what this returns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new EmptyInstrument();
}
