#include "ui/MainComp.h"
#include "core/plugin/QuorinAudioProcessor.h"

MainComp::MainComp (QuorinAudioProcessor& p)
    : processor (p)
{
    juce::ignoreUnused (processor);
}

MainComp::~MainComp() = default;
