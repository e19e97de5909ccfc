#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "core/SettingsFolder.h"

#include <climits>

// Inputs that fuzzing and review turned up, kept as cases.

TEST (BadInput, DelaysOfADamagedSettingsFileAreHeldToWhatThePanelOffers)
{
    // A record with the valid latency marker and delays no panel could have stored:
    // a delay of days would keep every message from reaching the synthesizer.
    T4SettingsRecord record = T4SettingsRecord::makeDefault();
    record.putInt (T4SettingsRecord::latencyMarkerInt, T4SettingsRecord::latencyMarkerValid);
    const int stored[] = { -5, INT_MAX, INT_MIN, 20, 1000, 1001, 7 };

    for (size_t i = 0; i < T4SettingsRecord::latencyDelayInts.size(); ++i)
        record.putInt (T4SettingsRecord::latencyDelayInts[i], stored[i]);

    ASSERT_TRUE (SettingsFolder::replaceFileWith (MidiCntrState::getSettingsFile(), record.bytes.data(), record.bytes.size()));

    MidiCntrState link;
    EXPECT_EQ (link.getDelayList(), (std::vector<int> { 0, 1000, 0, 20, 1000, 1000, 7 }));

    for (int rate = 0; rate < 7; ++rate)
    {
        link.setSampleRateIndex (rate);
        EXPECT_TRUE (link.currentLatencyMs() >= 0 && link.currentLatencyMs() <= MidiCntrState::maxLatencyMs);
    }

    MidiCntrState::getSettingsFile().deleteFile();
}
