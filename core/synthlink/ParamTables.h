#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Program parameter q (0..199) to the synthesizer's NRPN number of layer A, and back.
struct ParamOrderTables
{
    std::array<int, 200> order {};
    std::array<int, 256> inverse {};

    void build();
};

// Each program parameter's largest raw value and the display kind that picks its
// value texts.
struct ParamLimitTables
{
    std::array<int16_t, 200> maximum {};
    std::array<int16_t, 200> displayKind {};

    void build();

    // 0 for a parameter outside the table.
    int maxOf (int q) const noexcept    { return (q >= 0 && q < 200) ? maximum[(std::size_t) q] : 0; }
    int kindOf (int q) const noexcept   { return (q >= 0 && q < 200) ? (int) (uint16_t) displayKind[(std::size_t) q] : 0; }
};
