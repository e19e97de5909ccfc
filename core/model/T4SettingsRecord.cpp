/*
 * Reads and writes the settings record's big-endian integers and keeps its latency block.
 * loadLatency first resets that block to its defaults whenever the marker integer is not the valid
 * value; storeLatency writes the block back with the marker set.
 */
#include "core/model/T4SettingsRecord.h"

T4SettingsRecord T4SettingsRecord::makeDefault() noexcept
{
    T4SettingsRecord r;
    r.bytes[0] = r.bytes[1] = r.bytes[2] = 0xff;
    r.bytes[3] = 100;
    r.putInt (28, 1000);
    r.putInt (60, 1);
    return r;
}

void T4SettingsRecord::putInt (std::size_t offset, int32_t value) noexcept
{
    // size - 4 (396) is the last offset whose four bytes fit; a write past it changes nothing.
    if (offset > size - 4)
        return;

    const auto u = (uint32_t) value;

    // Most significant byte first: 1000 (0x000003E8) becomes 00 00 03 E8.
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = (uint8_t) (u >> (24 - 8 * i));
}

int32_t T4SettingsRecord::getInt (std::size_t offset) const noexcept
{
    if (offset > size - 4)
        return 0;

    uint32_t u = 0;

    for (std::size_t i = 0; i < 4; ++i)
        u = (u << 8) | bytes[offset + i];

    return (int32_t) u;
}

std::vector<int> T4SettingsRecord::loadLatency() noexcept
{
    // Any marker other than 333, including the 0 of a default record, resets the fields first, so
    // the read below returns seven zeros.
    if (getInt (latencyMarkerInt) != latencyMarkerValid)
    {
        putInt (latencyMarkerInt, latencyMarkerValid);

        for (auto offset : latencyDelayInts)
            putInt (offset, 0);

        putInt (latencyModeInt, defaultLatencyMode);
    }

    std::vector<int> delays;

    for (auto offset : latencyDelayInts)
        delays.push_back (getInt (offset));

    return delays;
}

void T4SettingsRecord::storeLatency (int mode, const std::vector<int>& delays) noexcept
{
    putInt (latencyMarkerInt, latencyMarkerValid);

    // A short list pads the remaining delays with 0; entries past the seventh are dropped.
    for (std::size_t i = 0; i < latencyDelayInts.size(); ++i)
        putInt (latencyDelayInts[i], i < delays.size() ? delays[i] : 0);

    putInt (latencyModeInt, mode);
}
