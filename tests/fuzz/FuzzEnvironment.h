#pragma once

#include "support/ScopedSettingsFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE initialised once for a fuzzing run, with every file the plug-in writes kept
// in a temporary folder. It lives until the process ends: libFuzzer leaves through
// exit(), and tearing JUCE down among the other static destructors is not safe.
struct FuzzEnvironment
{
    static FuzzEnvironment& get()
    {
        static auto* environment = new FuzzEnvironment();
        return *environment;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    ScopedSettingsFolder settings { "zentrel-fuzz-" };
};
