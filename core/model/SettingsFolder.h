#pragma once

#include <juce_core/juce_core.h>

// The folder "RozoVattings" inside the user's application data folder, where every
// instance keeps its settings, ports and bank files; and the one way the system
// writes a file.
class SettingsFolder
{
public:
    // The folder, created when missing.
    static juce::File get();

    // Points every instance at another folder; an empty File goes back to the
    // user's own. Tests use it so they never touch the user's files.
    static void setOverride (const juce::File& folder);
    // The folder set with setOverride; an empty File when there is none.
    static juce::File getOverride();

    static juce::File file (const juce::String& name)   { return get().getChildFile (name); }

    // Replaces target with the bytes: they are written to a temporary file beside
    // it, which is then renamed over it. If anything fails the old file is left
    // whole and false is returned.
    static bool replaceFileWith (const juce::File& target, const void* data, size_t size);

    // For tests: every write from now on stops after this many bytes and fails, as a
    // full disk or a crash would leave it; a negative count writes normally again.
    static void failWritesAfter (juce::int64 bytes);
};
