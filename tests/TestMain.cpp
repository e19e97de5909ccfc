#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/ScopedSettingsFolder.h"

#include <optional>

// Every test runs with JUCE initialised as a host would have it: a message manager
// on this thread, so timers, change messages and async updates can be dispatched
// by hand. Every instance a test creates keeps its files in a fresh temporary
// folder, never in the user's settings.
namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        // CTest runs test processes side by side: each needs a folder of its own.
        settings.emplace ("zentrel-tests-");
    }

    void TearDown() override
    {
        settings.reset();
        juce.reset();
    }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    std::optional<ScopedSettingsFolder> settings;
};
}

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
    return RUN_ALL_TESTS();
}
