#pragma once

#include "support/FakeMidiDevices.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A DSI Tetra for tests, standing behind the fake MIDI devices. It holds four banks
// of 128 programs, 128 combos and the two edit buffers, and answers on a thread of
// its own as the synthesizer does:
//   05 bank program  -> program dump  F0 01 26 02 bank program <439 packed> F7
//   06               -> program edit buffer dump F0 01 26 03 <439> F7
//   0E               -> global dump F0 01 26 0F <globals as low/high nibble pairs> F7
//   21 combo         -> combo dump F0 01 26 22 combo <1171> F7
//   38               -> combo edit buffer dump F0 01 26 37 <1171> F7
// It takes the mode messages 30 and 31 (switching quietly: the editor answers a
// mode report with the request of that mode, so an echo would never end), program
// and combo edit dumps, numbered program and combo dumps (stored in their slot), NRPNs (407 multi, 413 mode) and
// bank select with program changes, which load the edit buffer of the mode.
// A mode changed on its front panel is reported with F0 01 26 30/31 F7.
//
// Its packing is written here on its own, not borrowed from the plug-in, so a fault
// in the plug-in's packing cannot hide behind the same fault in its peer.
//
// Replies can travel at MIDI wire speed (31250 baud, 10 bits a byte, one message
// after another on the wire), arrive in pieces, and be dropped, repeated or held
// back by fault rules, so a receive loop's recovery can be tested.
//
// Every method may be called from any thread. The simulator may be destroyed while
// the plug-in still sends: a send in progress keeps its inner state alive.
class SimulatedTetra
{
public:
    static constexpr int numBanks = 4;
    static constexpr int numSlots = 128;
    static constexpr int numGlobals = 64;
    static constexpr int programDumpedBytes = 384;
    static constexpr int programSize = 400;
    static constexpr int comboSize = 1024;

    static constexpr int programModeOp = 0x30;
    static constexpr int comboModeOp = 0x31;

    using Program = std::array<uint8_t, programSize>;
    using Combo = std::array<uint8_t, comboSize>;

    enum class Fault { drop, repeat, delay };

    struct Request { int op = 0, bank = -1, program = -1; };
    struct Nrpn { int channel = 0, number = 0, value = 0; };
    struct ProgramChange { int channel = 0, bank = 0, program = 0; };

    // Listens to what the plug-in sends on fromPlugin and answers into toPlugin.
    // The memory is filled from seed: every byte a program's dump carries and every
    // combo byte at random, the names readable ("Sim A:001", "Sim Combo 001").
    SimulatedTetra (std::shared_ptr<FakeMidiOutput> fromPlugin, std::shared_ptr<FakeMidiInput> toPlugin,
                    uint32_t seed = 1);
    ~SimulatedTetra();

    //==============================================================================
    // Memory. Program bytes 384..399 are never dumped and are kept 0.
    Program getProgram (int bank, int slot) const;
    void setProgram (int bank, int slot, const Program& program);
    Combo getCombo (int slot) const;
    void setCombo (int slot, const Combo& combo);
    Program getEditProgram() const;
    void setEditProgram (const Program& program);
    Combo getEditCombo() const;
    void setEditCombo (const Combo& combo);
    std::array<uint8_t, numGlobals> getGlobals() const;

    int getMode() const;     // programModeOp or comboModeOp
    bool isMulti() const;

    //==============================================================================
    // The front panel: switch the mode and report it; send a message of its own.
    void selectModeOnPanel (int modeOp);
    void sendFromPanel (const std::vector<uint8_t>& message);

    //==============================================================================
    // Timing of replies: at the MIDI wire's 31250 baud, or at another rate so a
    // test can run a wire-paced transfer quickly.
    void setWireSpeed (bool on);
    void setWireBaud (double baud);
    // Replies arrive in pieces of about this many bytes (0: whole).
    void setSliceSize (int bytes);

    // The next `times` requests that match (op, and bank and program where they are
    // 0 or more) are dropped, answered twice, or answered delayMs late while later
    // replies go ahead of them.
    void addFault (int op, int bank, int program, Fault fault, int times = 1, int delayMs = 0);
    void clearFaults();

    // Called with every message the plug-in hands its output, on the plug-in's
    // sending thread, before the simulator takes it.
    void setObserver (std::function<void (const juce::MidiMessage&)> observer);

    //==============================================================================
    // What it was sent, in order of arrival.
    std::vector<Request> getRequests() const;
    int countRequests (int op, int bank = -1, int program = -1) const;
    std::vector<Nrpn> getNrpns() const;
    std::vector<ProgramChange> getProgramChanges() const;
    int getRepliesSent() const;
    // When each numbered program or combo dump sent to it arrived (hi-res
    // millisecond counter), in order.
    std::vector<double> getDumpArrivalsMs() const;
    void clearLog();

    // Waits until no reply is waiting or on its way, the plug-in's input has handled
    // everything, and nothing new was asked meanwhile.
    bool waitUntilQuiet (int timeoutMs = 20000);

    //==============================================================================
    // Messages in the synthesizer's layouts, for tests that hand them over directly.
    static std::vector<uint8_t> programDump (int bank, int slot, const Program& program);
    static std::vector<uint8_t> programEditDump (const Program& program);
    static std::vector<uint8_t> comboDump (int slot, const Combo& combo);
    static std::vector<uint8_t> comboEditDump (const Combo& combo);
    static std::vector<uint8_t> globalDump (const std::array<uint8_t, numGlobals>& globals);

    // The synthesizer's packing of 8-bit bytes into 7-bit ones, and back.
    static std::vector<uint8_t> pack (const uint8_t* bytes, size_t n);
    static std::vector<uint8_t> unpack (const uint8_t* packed, size_t n);

    // Time one message of n bytes takes on the wire, in milliseconds.
    static double wireMs (size_t n) noexcept  { return (double) n * 10.0 * 1000.0 / 31250.0; }

    struct Core;

private:
    std::shared_ptr<Core> core;
    std::shared_ptr<FakeMidiOutput> fromPlugin;
};
