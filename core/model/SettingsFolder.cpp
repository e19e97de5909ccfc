/*
 * Finds the settings folder, with a test override held behind a lock. Files are written by way of
 * a temporary file that is renamed over the target. A test-only byte limit can make those writes
 * stop early and fail.
 */
#include "core/model/SettingsFolder.h"

namespace
{
    // Function-local statics are built on first use, so callers that run during other static
    // initialisation still find them ready.
    juce::CriticalSection& overrideLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }

    juce::File& overrideFolder()
    {
        static juce::File folder;
        return folder;
    }

    // A negative value lets writes run normally.
    std::atomic<juce::int64> failAfterBytes { -1 };
}

juce::File SettingsFolder::get()
{
    juce::File folder;

    {
        const juce::ScopedLock sl (overrideLock());
        folder = overrideFolder();
    }

    if (folder == juce::File())
        folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("RozoVattings");

    if (! folder.isDirectory())
        folder.createDirectory();

    return folder;
}

void SettingsFolder::setOverride (const juce::File& folder)
{
    const juce::ScopedLock sl (overrideLock());
    overrideFolder() = folder;
}

juce::File SettingsFolder::getOverride()
{
    const juce::ScopedLock sl (overrideLock());
    return overrideFolder();
}

bool SettingsFolder::replaceFileWith (const juce::File& target, const void* data, size_t size)
{
    if (! target.getParentDirectory().isDirectory() && ! target.getParentDirectory().createDirectory())
        return false;

    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);

    {
        juce::FileOutputStream out (temp.getFile());

        if (! out.openedOk())
            return false;

        // With a limit set, at most that many bytes are written and false is returned before the
        // rename, so the target keeps its old content.
        if (const auto limit = failAfterBytes.load(); limit >= 0)
        {
            if (limit > 0 && size > 0)
                out.write (data, juce::jmin (size, (size_t) limit));

            out.flush();
            return false;
        }

        if (size > 0 && ! out.write (data, size))
            return false;

        out.flush();

        if (out.getStatus().failed())
            return false;
    }

    // This check runs after the stream's block has closed the file, so the size on disk is final,
    // and a short write fails here.
    if (temp.getFile().getSize() != (juce::int64) size)
        return false;

    return temp.overwriteTargetFileWithTemporary();
}

void SettingsFolder::failWritesAfter (juce::int64 bytes)
{
    failAfterBytes = bytes;
}
