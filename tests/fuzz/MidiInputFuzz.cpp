// Whatever arrives on the synthesizer's MIDI input: channel messages, running status,
// real-time bytes inside dumps, system exclusive messages of any length and pieces of
// them, in program and combo mode, with and without thru to the host.
#include "FuzzMidi.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();
    FuzzedDataProvider in (data, size);

    const auto flags = in.ConsumeIntegral<uint8_t>();
    link->setThruToHost ((flags & 1) != 0);
    link->setMode ((flags & 2) != 0 ? SynthMode::combo : SynthMode::program);
    link->setMulti ((flags & 4) != 0);
    link->setCurrentPart ((flags >> 3) & 3);
    link->setEditorCreated();

    auto deliver = [] (const juce::MidiMessage& m) { link->handleIncomingMidiMessage (nullptr, m); };

    while (in.remaining_bytes() > 0)
    {
        switch (in.ConsumeIntegralInRange (0, 4))
        {
            case 0:
            {
                // One message of any bytes and length, as a careless driver might hand over.
                const auto bytes = in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (1, 1400));

                if (! bytes.empty())
                    deliver (juce::MidiMessage (bytes.data(), (int) bytes.size()));
                break;
            }
            case 1:
                FuzzMidi::parseStream (in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (1, 64)), deliver);
                break;

            case 2:
            {
                // A whole message of any length as JUCE frames it (an empty one too).
                auto body = FuzzMidi::sysexBody (in, in.ConsumeIntegralInRange<std::size_t> (0, 1400));
                body.insert (body.begin(), 0xf0);
                body.push_back (0xf7);
                deliver (juce::MidiMessage (body.data(), (int) body.size()));
                [[fallthrough]];
            }
            case 3:
            {
                // A framed message, possibly in slices with real-time bytes between them,
                // and the pieces reported as partial messages first.
                const auto m = FuzzMidi::framedSysex (in);
                const auto slices = in.ConsumeIntegralInRange<std::size_t> (1, 4);
                const auto sliceLength = (m.size() + slices - 1) / slices;

                for (std::size_t pos = 0; pos < m.size(); pos += sliceLength)
                {
                    const auto n = juce::jmin (sliceLength, m.size() - pos);
                    link->handlePartialSysexMessage (nullptr, m.data() + pos, (int) n, 0.0);

                    if (slices > 1)
                    {
                        deliver (juce::MidiMessage (m.data() + pos, (int) n));

                        if (in.ConsumeBool())
                            deliver (juce::MidiMessage::midiClock());
                    }
                }

                if (slices == 1)
                    deliver (juce::MidiMessage (m.data(), (int) m.size()));
                break;
            }
            default:
            {
                const auto bytes = in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (0, 64));
                link->handlePartialSysexMessage (nullptr, bytes.data(), (int) bytes.size(), 0.0);
                break;
            }
        }

        FuzzMidi::drain (*link);
    }

    // Whatever was kept for the host leaves in the next block, inside it.
    juce::MidiBuffer block;
    link->processHostMidi (block, 256, 44100);
    FuzzMidi::checkBlock (block, 256);

    if (! juce::isPositiveAndBelow (link->getCurrentCombo(), 128)
         || ! juce::isPositiveAndBelow (link->getProgramOfPart (link->getCurrentPart()), 128)
         || ! juce::isPositiveAndBelow (link->getBankOfPart (link->getCurrentPart()), 128))
        std::abort();

    FuzzDevices::get().out->clearRecorded();
    return 0;
}
