/*
 * Checks the settings folder the tests run against: it is a directory other than the user's own
 * RozoVattings folder, and replaceFileWith swaps a file's contents whole, or reports failure and
 * leaves alone whatever blocks the write.
 */
#include <gtest/gtest.h>

#include "core/model/SettingsFolder.h"

TEST (SettingsFolder, TestsNeverSeeTheUsersFolder)
{
    const auto user = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("RozoVattings");
    EXPECT_NE (SettingsFolder::get(), user);
    EXPECT_TRUE (SettingsFolder::get().isDirectory());
}

TEST (SettingsFolder, ReplacingAFileReplacesItWholeAndLeavesNoTemporary)
{
    const auto target = SettingsFolder::file ("replace-test.dat");
    const char first[] = "first contents that are long";
    const char second[] = "second";

    // The longer contents go first, so a second write that only overwrote in place would leave
    // trailing bytes and fail the comparison below.
    ASSERT_TRUE (SettingsFolder::replaceFileWith (target, first, sizeof (first)));
    ASSERT_TRUE (SettingsFolder::replaceFileWith (target, second, sizeof (second)));

    juce::MemoryBlock read;
    ASSERT_TRUE (target.loadFileAsData (read));
    EXPECT_EQ (read, juce::MemoryBlock (second, sizeof (second)));
    // A single match for the pattern means neither write left a temporary sibling file behind.
    EXPECT_EQ (target.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*replace-test*").size(), 1);
}

TEST (SettingsFolder, AWriteIntoAMissingFolderFailsAndReportsIt)
{
    // A plain file stands where the folder should be, so nothing can be written.
    const auto blocker = SettingsFolder::file ("not-a-folder");
    ASSERT_TRUE (blocker.replaceWithText ("x"));
    const char data[] = "data";
    EXPECT_FALSE (SettingsFolder::replaceFileWith (blocker.getChildFile ("inner.dat"), data, sizeof (data)));
    EXPECT_EQ (blocker.loadFileAsString(), "x");
}
