// The host hands back whatever it stored in a project, and preset files are read
// through the same calls: any bytes must leave a valid state.
#include "FuzzEnvironment.h"

#include "core/plugin/QuorinAudioProcessor.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // One instance for the whole run, kept alive to the end like the environment.
    static auto* processor = new QuorinAudioProcessor();

    processor->setStateInformation (data, (int) size);
    processor->setCurrentProgramStateInformation (data, (int) size);

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    if (state.getSize() != (size_t) (QuorinAudioProcessor::bankChunkSize + QuorinAudioProcessor::currentProgramTailSize)
         || ! juce::isPositiveAndBelow (processor->getCurrentProgram(), 128))
        std::abort();

    std::vector<MidiCntrEvent> events;
    processor->getMidiCntrState().drainEvents (events);
    return 0;
}
