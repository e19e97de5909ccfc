#include "ui/MainComp.h"
#include "core/QuorinAudioProcessor.h"

MainComp::MainComp (QuorinAudioProcessor& p)
    : processor (p)
{
    juce::ignoreUnused (processor);
}

MainComp::~MainComp() = default;
