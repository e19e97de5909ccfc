#pragma once

#include <benchmark/benchmark.h>

#include "core/midi/MidiDeviceBackend.h"
#include "tests/support/ScopedSettingsFolder.h"

#include <atomic>
#include <memory>

// A MIDI output that stands in for the platform's device at the last step only: the
// plug-in's whole sending path (queue, sender thread, time order) runs, and the final
// write of each message is counted instead of reaching a driver.
class NullOutput final : public MidiOutputDevice
{
public:
    juce::String getName() const override                                  { return "Bench Out"; }
    juce::String getIdentifier() const override                            { return "bench-out"; }
    void sendMessageNow (const juce::MidiMessage& m) override
    {
        benchmark::DoNotOptimize (m.getRawData());
        written.fetch_add (1, std::memory_order_relaxed);
    }

    static inline std::atomic<long long> written { 0 };
};

class NullBackend final : public MidiDeviceBackend
{
public:
    juce::Array<juce::MidiDeviceInfo> getInputDevices() override  { return {}; }
    juce::Array<juce::MidiDeviceInfo> getOutputDevices() override { return { juce::MidiDeviceInfo ("Bench Out", "bench-out") }; }
    std::unique_ptr<MidiInputDevice> openInput (const juce::String&, juce::MidiInputCallback*) override { return {}; }
    std::unique_ptr<MidiOutputDevice> openOutput (const juce::String&) override { return std::make_unique<NullOutput>(); }
};

// For as long as it lives: the plug-in's files in a temporary folder of their own,
// and the null backend for every MIDI port opened. Declare it before the plug-in
// objects that use it, so they go first.
struct ScopedBenchEnvironment
{
    ScopedBenchEnvironment()
    {
        MidiDeviceBackend::setFactory ([] { return std::make_shared<NullBackend>(); });
    }

    ~ScopedBenchEnvironment()
    {
        MidiDeviceBackend::setFactory ({});
    }

    ScopedSettingsFolder settings { "zentrel-bench-" };
};
