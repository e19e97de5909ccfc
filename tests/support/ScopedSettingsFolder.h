#pragma once

#include "core/model/SettingsFolder.h"

// For as long as it lives, every instance keeps its files in a new temporary folder
// (a UUID in its name, so test processes running side by side never share one).
// Then the folder set before is back and the temporary one is deleted.
// Header-only, so the benchmarks and fuzz targets can use it too.
class ScopedSettingsFolder
{
public:
    explicit ScopedSettingsFolder (const juce::String& namePrefix)
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (namePrefix + juce::Uuid().toString())),
          previous (SettingsFolder::getOverride())
    {
        folder.createDirectory();
        SettingsFolder::setOverride (folder);
    }

    ~ScopedSettingsFolder()
    {
        SettingsFolder::setOverride (previous);
        folder.deleteRecursively();
    }

    const juce::File& get() const noexcept   { return folder; }

private:
    const juce::File folder, previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedSettingsFolder)
};
