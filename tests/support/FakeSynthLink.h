#pragma once

#include "core/synthlink/MidiCntrState.h"
#include "support/FakeMidiDevices.h"

#include <vector>

// A synth link whose saved ports name a fake "Tetra In" and "Tetra Out", which it
// opens when it is created; other fake devices stand before them in the lists.
// It keeps every complete system exclusive message it is handed.
class SysexCapturingLink : public MidiCntrState
{
public:
    // The input thread must be gone before the captured list is.
    ~SysexCapturingLink() override { closePorts(); }

    void handleSysex (const juce::MemoryBlock& message) override
    {
        const juce::ScopedLock sl (capturedLock);
        captured.push_back (message);
    }

    std::vector<juce::MemoryBlock> getCaptured() const
    {
        const juce::ScopedLock sl (capturedLock);
        return captured;
    }

private:
    juce::CriticalSection capturedLock;
    std::vector<juce::MemoryBlock> captured;
};

struct FakeSynthLink
{
    FakeSynthLink();
    ~FakeSynthLink();

    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiInput> otherIn, in;
    std::shared_ptr<FakeMidiOutput> otherOut, out;
    std::unique_ptr<SysexCapturingLink> link;

    // Delivers raw bytes from the synthesizer and waits until they are handled.
    void fromSynth (std::initializer_list<int> bytes);
    // Controller messages that left the output, as (channel, controller, value).
    std::vector<std::array<int, 3>> sentControllers() const;
    void clearSent() { out->clearRecorded(); }
};

// Writes the ports file with these names, replacing what was there.
void writePortsFileNamed (const juce::String& input, const juce::String& output);
