// The settings file's bytes straight into the settings record of a synth link made
// once, as loading reads them: the record is the file's first 400 bytes (defaults
// for a shorter file) apart from the fields that are mended, the base channel and
// latency come out usable, and the record written back reads the same again.
#include "FuzzFast.h"
#include "FuzzMidi.h"

namespace
{
    struct Loaded
    {
        T4SettingsRecord record;
        int baseChannel;
        std::vector<int> delays;
    };

    Loaded load (MidiCntrState& link, const void* data, std::size_t size)
    {
        link.loadSettingsData (data, size);
        link.takeBaseChannelFromSettings();
        link.loadLatencySettings();
        return { link.getSettingsRecord(), link.getBaseChannel(), link.getDelayList() };
    }

    bool isLatencyField (std::size_t i) noexcept
    {
        const auto inInt = [i] (std::size_t offset) { return i >= offset && i < offset + 4; };

        if (inInt (T4SettingsRecord::latencyMarkerInt) || inInt (T4SettingsRecord::latencyModeInt))
            return true;

        for (auto offset : T4SettingsRecord::latencyDelayInts)
            if (inInt (offset))
                return true;

        return false;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();

    const auto loaded = load (*link, data, size);
    const auto expected = size >= T4SettingsRecord::size ? std::vector<uint8_t> (data, data + T4SettingsRecord::size)
                                                         : [] { const auto d = T4SettingsRecord::makeDefault();
                                                                return std::vector<uint8_t> (d.bytes.begin(), d.bytes.end()); }();
    const auto& bytes = loaded.record.bytes;

    // The base channel: kept when it is one of 1..16, else 1 in the record too.
    const auto storedChannel = expected[T4SettingsRecord::baseChannelByte];
    const auto channel = storedChannel >= 1 && storedChannel <= 16 ? (int) storedChannel : 1;

    if (loaded.baseChannel != channel || bytes[T4SettingsRecord::baseChannelByte] != channel)
        std::abort();

    // Every other byte as the file has it; the latency fields too when they carry
    // the valid marker, else the latency defaults.
    const auto markerValid = ((expected[68] << 24) | (expected[69] << 16) | (expected[70] << 8) | expected[71])
                              == T4SettingsRecord::latencyMarkerValid;

    for (std::size_t i = 0; i < T4SettingsRecord::size; ++i)
        if (i != T4SettingsRecord::baseChannelByte && (markerValid || ! isLatencyField (i)) && bytes[i] != expected[i])
            std::abort();

    if (! markerValid)
    {
        auto defaults = loaded.record;
        defaults.storeLatency (T4SettingsRecord::defaultLatencyMode, {});

        if (defaults.bytes != bytes)
            std::abort();
    }

    // Whatever the record holds, the delay for what leaves now is usable at every rate.
    for (int rate = 0; rate < 8; ++rate)
    {
        link->setSampleRateIndex (rate);

        if (link->currentLatencyMs() < 0 || link->currentLatencyMs() > MidiCntrState::maxLatencyMs)
            std::abort();
    }

    // Written back and read again: the same record, channel and delays.
    const auto again = load (*link, bytes.data(), bytes.size());

    if (again.record.bytes != bytes || again.baseChannel != loaded.baseChannel || again.delays != loaded.delays)
        std::abort();

    return 0;
}
