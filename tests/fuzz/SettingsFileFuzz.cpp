// "T4_plugsts.dat" as it may be found: any length, any bytes. An instance created
// over it must come up with a usable base channel and latency, and leave a whole
// record behind.
#include "FuzzEnvironment.h"

#include "core/synthlink/MidiCntrState.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzEnvironment::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto file = MidiCntrState::getSettingsFile();
    file.replaceWithData (data, size);

    {
        MidiCntrState link;

        if (link.getBaseChannel() < 1 || link.getBaseChannel() > 16)
            std::abort();

        for (int rate = 0; rate < 8; ++rate)
        {
            link.setSampleRateIndex (rate);

            if (link.currentLatencyMs() < 0 || link.currentLatencyMs() > MidiCntrState::maxLatencyMs)
                std::abort();
        }

        // What the record holds is kept as it is, apart from the fields that were mended.
        if (size >= T4SettingsRecord::size)
        {
            const auto record = link.getSettingsRecord();

            for (size_t i = 0; i < 60; ++i)
                if (i != T4SettingsRecord::baseChannelByte && record.bytes[i] != data[i])
                    std::abort();
        }
    }

    if (file.getSize() != (juce::int64) T4SettingsRecord::size)
        std::abort();

    return 0;
}
