#pragma once

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeMidiDevices.h"
#include "support/ScopedSettingsFolder.h"
#include "support/SimulatedTetra.h"
#include "ui/MainComp.h"

#include <memory>
#include <optional>
#include <vector>

// The editor on a processor, with the processor's MIDI on fake devices: a "Tetra In"
// and a "Tetra Out" that the saved ports name, so the processor opens them when it
// is made, and a simulated Tetra behind them when a test wants answers. By default
// the editor opens at once, not for the first time in the processor's life (no about
// overlay covers it), and what its opening queued is handled once the input has
// handed over what it received by then. Tests that need it
// otherwise say so in the options:
//
//     EditorRig rig ({ .tetra = true, .savedOutput = "Nowhere", .openEditor = false });
class EditorRig
{
public:
    struct Options
    {
        // A simulated Tetra answers on the devices, its sounds made from this seed.
        bool tetra = false;
        uint32_t tetraSeed = 1;
        // False: no devices and no saved ports, the processor finds no MIDI at all.
        bool devices = true;
        // An "Other Out" stands before "Tetra Out" in the output list.
        bool otherOutputFirst = false;
        // The output the saved ports name; a name no device has leaves it closed.
        juce::String savedOutput = "Tetra Out";
        // The editor opens as for the first time in the processor's life: the about
        // overlay covers it.
        bool firstOpening = false;
        // False: no editor until open().
        bool openEditor = true;
        // The editor's bounds when it opens; empty keeps the size it gives itself.
        juce::Rectangle<int> editorBounds;
        // What the test's processor writes to the settings folder stays in a folder of
        // the rig's own, so later tests in the same process start from the usual files.
        bool ownSettingsFolder = false;
        // The editor the processor makes when a host asks for one (none by default).
        QuorinAudioProcessor::EditorFactory hostEditor;
    };

    EditorRig();
    explicit EditorRig (Options options);
    // The editor goes first, then what it left to a later message, then the processor
    // (closing its devices and writing its files), the simulator last.
    ~EditorRig();

    MidiCntrState& link();

    // Opens the editor (a new one when one is open) as the editor shell does; what
    // the opening queued waits for drain().
    MainComp& open();

    // Handles what the synth link queued, as the message thread would.
    void drain();

    // Handles what the synth link queues until the condition holds (true) or the time
    // runs out (false).
    template <typename Condition>
    bool drainUntil (Condition condition, int timeoutMs = 30000)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        for (;;)
        {
            main->handleUpdateNowIfNeeded();

            if (condition())
                return true;

            if (juce::Time::getMillisecondCounter() > deadline)
                return false;

            juce::Thread::sleep (2);
        }
    }

    // The wire at `baud` on both sides, and the time the link gives a reply before it
    // asks again.
    void setWire (double baud, double minReplyTimeoutMs);

    // The system exclusive messages and controllers that left, as short texts in
    // order: "F0 01 26 0E F7", "cc 1 99 3".
    std::vector<juce::String> sentTexts() const;

    // What the editor asked the host for since the last call, taken from the synth
    // link's three notifiers (the processor would hand them on later).
    struct HostCalls
    {
        std::vector<int> begins, ends, valueIndices;
        std::vector<float> values;
    };

    HostCalls takeHostCalls();

    // Hands what the editor queued for the host to the host, in the processor's order:
    // gesture begins, values, gesture ends.
    void deliverToHost();

    const Options options;
    std::optional<ScopedSettingsFolder> settings;
    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiInput> in;
    std::shared_ptr<FakeMidiOutput> other, out;
    std::unique_ptr<SimulatedTetra> tetra;
    std::unique_ptr<QuorinAudioProcessor> processor;
    std::unique_ptr<MainComp> main;

private:
    JUCE_DECLARE_NON_COPYABLE (EditorRig)
};
