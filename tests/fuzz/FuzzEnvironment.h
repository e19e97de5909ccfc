#pragma once

#include "core/SettingsFolder.h"

#include <juce_gui_basics/juce_gui_basics.h>

// JUCE initialised once for a fuzzing run, with every file the plug-in writes kept
// in a temporary folder. It lives until the process ends: libFuzzer leaves through
// exit(), and tearing JUCE down among the other static destructors is not safe.
struct FuzzEnvironment
{
    FuzzEnvironment()
    {
        folder.createDirectory();
        SettingsFolder::setOverride (folder);
    }

    ~FuzzEnvironment()
    {
        SettingsFolder::setOverride ({});
        folder.deleteRecursively();
    }

    static FuzzEnvironment& get()
    {
        static auto* environment = new FuzzEnvironment();
        return *environment;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getChildFile ("zentrel-fuzz-" + juce::Uuid().toString());
};
