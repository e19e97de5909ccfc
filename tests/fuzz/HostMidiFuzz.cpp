// The host's MIDI of each block: any events at any sample positions, forwarded to an
// open output after the latency and applied to the model, with the synthesizer's thru
// MIDI put back in its place.
#include "FuzzMidi.h"

#include "core/plugin/QuorinAudioProcessor.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* processor = []
    {
        auto* p = new QuorinAudioProcessor();
        p->prepareToPlay (44100.0, 512);
        return p;
    }();

    auto& link = processor->getMidiCntrState();
    FuzzedDataProvider in (data, size);

    const auto flags = in.ConsumeIntegral<uint8_t>();
    link.setThruToHost ((flags & 1) != 0);
    link.setForwardingToDevice ((flags & 2) != 0);
    link.setMode ((flags & 4) != 0 ? SynthMode::combo : SynthMode::program);
    link.setDelayList ({ in.ConsumeIntegralInRange (0, 50) });

    juce::AudioBuffer<float> audio (2, 2048);
    juce::MidiBuffer midi;

    while (in.remaining_bytes() > 0)
    {
        const auto numSamples = in.ConsumeIntegralInRange (1, 2048);
        const auto numEvents = in.ConsumeIntegralInRange (0, 40);
        midi.clear();

        for (int e = 0; e < numEvents && in.remaining_bytes() > 0; ++e)
        {
            // Hosts have been seen to stamp events outside the block.
            const auto position = in.ConsumeIntegralInRange (-4, numSamples + 4);
            const auto bytes = in.ConsumeBool() ? FuzzMidi::framedSysex (in)
                                                : in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (1, 4));

            if (! bytes.empty())
                midi.addEvent (bytes.data(), (int) bytes.size(), position);
        }

        // The synthesizer's messages waiting for the host.
        const auto thru = in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (0, 12));
        FuzzMidi::parseStream (thru, [&] (const juce::MidiMessage& m) { link.handleIncomingMidiMessage (nullptr, m); });

        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, numSamples);
        processor->processBlock (block, midi);
        FuzzMidi::checkBlock (midi, numSamples);
        FuzzMidi::drain (link);
    }

    FuzzDevices::get().out->clearRecorded();
    return 0;
}
