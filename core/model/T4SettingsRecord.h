#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The 400-byte settings record kept in "T4_plugsts.dat": single-byte switches and
// 32-bit big-endian integers at fixed offsets.
struct T4SettingsRecord
{
    static constexpr std::size_t size = 400;

    // Switch bytes; a switch is on only when its byte holds exactly 1.
    static constexpr std::size_t forwardingByte = 4;
    static constexpr std::size_t baseChannelByte = 6;
    static constexpr std::size_t clockByte = 7;
    static constexpr std::size_t thruByte = 10;

    // Integers.
    static constexpr std::size_t latencyMarkerInt = 68;
    static constexpr int32_t latencyMarkerValid = 333;
    static constexpr std::array<std::size_t, 7> latencyDelayInts { 172, 176, 180, 184, 188, 192, 200 };
    static constexpr std::size_t latencyModeInt = 196;
    static constexpr int32_t defaultLatencyMode = 402;

    std::array<uint8_t, size> bytes {};

    // FF FF FF, 100, the layout integers at 28 = 1000 and 60 = 1, all else 0.
    static T4SettingsRecord makeDefault() noexcept;

    // Offsets whose four bytes do not fit in the record are ignored (read as 0).
    void putInt (std::size_t offset, int32_t value) noexcept;
    int32_t getInt (std::size_t offset) const noexcept;

    uint8_t getByte (std::size_t offset) const noexcept         { return offset < size ? bytes[offset] : (uint8_t) 0; }
    void setByte (std::size_t offset, uint8_t value) noexcept   { if (offset < size) bytes[offset] = value; }
    bool isOn (std::size_t offset) const noexcept               { return getByte (offset) == 1; }

    // The latency fields at start: without the valid marker they become the latency
    // defaults (delays 0, range code 402). Returns the seven stored delays.
    std::vector<int> loadLatency() noexcept;

    // Stores a latency mode and delay list: delays past the list's end are 0.
    void storeLatency (int mode, const std::vector<int>& delays) noexcept;
};
