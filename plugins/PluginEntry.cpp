#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"

// What the plug-in's wrappers call to make each instance the host asks for: the
// processor, with the editor shell as the editor it shows.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QuorinAudioProcessor (QuorinAudioProcessorEditor::create);
}
