#pragma once

#include "core/synthlink/MidiCntrState.h"
#include "support/FakeMidiDevices.h"
#include "support/SimulatedTetra.h"

#include <functional>
#include <memory>
#include <vector>

// A synth link wired to a simulated Tetra through fake "Tetra In" and "Tetra Out"
// devices, which the link opens from its saved ports when it is created. The rig
// also does what the editor does around a bank receive.
struct SimulatedTetraRig
{
    explicit SimulatedTetraRig (uint32_t seed = 1);
    // The link goes first (closing its devices and writing its files), then the
    // simulator.
    ~SimulatedTetraRig();

    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiInput> in;
    std::shared_ptr<FakeMidiOutput> out;
    std::unique_ptr<SimulatedTetra> tetra;
    std::unique_ptr<MidiCntrState> link;

    // As the editor starts a receive or a transmit; true when it started.
    bool startReceive (int command, int bank);
    bool startTransmit (int command, int bank)    { return startReceive (command, bank); }
    // As the editor ends a transfer (event 25, or "CANCEL").
    void endTransfer();
    // Transfer timing for tests: the wire at `baud` on both sides, and a time-out
    // long enough that a busy machine never asks again for a reply that was only slow.
    void setWire (double baud, double minReplyTimeoutMs = 1500.0);

    // Drains the link's events into `events`.
    void collectEvents();
    // Collects events until one of this kind arrived (true) or the time ran out.
    bool waitForEvent (MidiCntrEventKind kind, int timeoutMs = 30000);
    int countEvents (MidiCntrEventKind kind) const;

    // Finishes a receive as the editor would: waits for event 25, ends the transfer
    // and lets the replies still on their way arrive.
    bool finishReceive (int timeoutMs = 60000);

    std::vector<MidiCntrEvent> events;
};

// The wire at `baud` on both sides of a link and its simulator, and the time the link
// gives a reply before it asks again.
void setSimulatedWire (SimulatedTetra& tetra, MidiCntrState& link, double baud, double minReplyTimeoutMs);

// The simulator's program as the link keeps it (bytes 384..399 are never dumped).
juce::MemoryBlock simProgramBlock (const SimulatedTetra::Program& p);
juce::MemoryBlock simComboBlock (const SimulatedTetra::Combo& c);
juce::MemoryBlock toBlock (const std::vector<uint8_t>& bytes);
