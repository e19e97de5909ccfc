#pragma once

// What the synthesizer plays: a program (layers A and B, or four parts on their
// own channels in multi mode) or a combo (four voices). The synth link keeps it, the
// processor routes host parameters by it and the editor shows it. Its numbers are
// the synthesizer's own: the operations of its program and combo mode messages
// (F0 01 26 30 F7 and F0 01 26 31 F7), which the modeReported event carries too.
enum class SynthMode : int
{
    program = 0x30,
    combo = 0x31
};

// The number a mode goes by where only a number fits: the operation of its mode
// message, the value a modeReported event carries, and the command id of its
// button in the editor.
constexpr int numberOf (SynthMode mode) noexcept    { return static_cast<int> (mode); }
