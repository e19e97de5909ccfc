#pragma once

#include "FuzzEnvironment.h"

#include "core/synthlink/MidiCntrState.h"
#include "support/FakeSynthLink.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

// Fake "Tetra In" and "Tetra Out" devices named in the ports file, so a synth link
// created afterwards runs with an open input and output as it does with a synthesizer.
struct FuzzDevices
{
    FuzzDevices()
    {
        FuzzEnvironment::get();
        in = fake.backend->addInput ("Tetra In");
        out = fake.backend->addOutput ("Tetra Out");
        writePortsFileNamed ("Tetra In", "Tetra Out");
    }

    static FuzzDevices& get()
    {
        static auto* devices = new FuzzDevices();
        return *devices;
    }

    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiInput> in;
    std::shared_ptr<FakeMidiOutput> out;
};

namespace FuzzMidi
{
    // Data bytes of a system exclusive message: 7 bits each.
    inline std::vector<uint8_t> sysexBody (FuzzedDataProvider& in, std::size_t length)
    {
        auto bytes = in.ConsumeBytes<uint8_t> (length);
        bytes.resize (length, 0);

        for (auto& b : bytes)
            b &= 0x7f;

        return bytes;
    }

    // A complete system exclusive message as the synthesizer frames it (F0 01 26 ...
    // F7), of a dump's length or any other, with fuzzed contents.
    inline std::vector<uint8_t> framedSysex (FuzzedDataProvider& in)
    {
        static constexpr std::size_t lengths[] = { 2, 3, 4, 5, 6, 7, 15, 444, 445, 446, 447, 1176, 1177, 1178, 1179 };
        const auto length = in.ConsumeBool() ? in.PickValueInArray (lengths)
                                             : in.ConsumeIntegralInRange<std::size_t> (2, 1400);

        std::vector<uint8_t> m { 0xf0 };
        const auto body = sysexBody (in, length - 2);
        m.insert (m.end(), body.begin(), body.end());
        m.push_back (0xf7);

        if (m.size() >= 4 && in.ConsumeBool())
        {
            m[1] = 0x01;   // DSI
            m[2] = 0x26;   // Tetra
        }

        return m;
    }

    // Hands a stream of bytes to the callback as the platform would: one message at a
    // time, parsed with running status, a system exclusive message whole.
    template <typename Callback>
    void parseStream (const std::vector<uint8_t>& bytes, Callback&& callback)
    {
        juce::uint8 lastStatus = 0;
        std::size_t pos = 0;

        while (pos < bytes.size())
        {
            int used = 0;
            const juce::MidiMessage m (bytes.data() + pos, (int) (bytes.size() - pos), used, lastStatus, 0.0, false);

            if (used <= 0)
                break;

            if (m.getRawDataSize() > 0)
            {
                lastStatus = m.getRawData()[0] < 0xf0 ? m.getRawData()[0] : lastStatus;
                callback (m);
            }

            pos += (std::size_t) used;
        }
    }

    // A channel, system common or real-time message with all its data bytes, each
    // below 0x80: what the link takes as a whole message.
    inline bool isWholeShortMessage (const uint8_t* m, std::size_t size)
    {
        if (size < 1 || m[0] < 0x80 || m[0] == 0xf0 || m[0] == 0xf7)
            return false;

        const auto length = (std::size_t) juce::MidiMessage::getMessageLengthFromFirstByte (m[0]);

        if (size < length)
            return false;

        for (std::size_t i = 1; i < length; ++i)
            if (m[i] >= 0x80)
                return false;

        return true;
    }

    // The editor's events for what was played, as opposed to its other events.
    inline bool isPlayedEvent (const MidiCntrEvent& e)
    {
        const auto k = e.kind();
        return k == (int) MidiCntrEventKind::noteOn || k == (int) MidiCntrEventKind::noteOff
                || k == (int) MidiCntrEventKind::pitchBend || k == (int) MidiCntrEventKind::controller;
    }

    constexpr std::size_t programBankBytes = (std::size_t) Bank_Program::dataSize;
    constexpr std::size_t comboBankAt = (std::size_t) MidiCntrState::numProgramBanks * programBankBytes;
    constexpr std::size_t banksSize = comboBankAt + (std::size_t) Bank_Combo::dataSize;

    // The program banks, then the combo bank, into banksSize bytes.
    inline void copyBanks (MidiCntrState& link, uint8_t* dest)
    {
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            link.getProgramBank (b).copyDataTo (dest + (std::size_t) b * programBankBytes);

        link.getComboBank().copyDataTo (dest + comboBankAt);
    }

    // Empties what the synth link queued for the editor and the host.
    inline void drain (MidiCntrState& link)
    {
        std::vector<MidiCntrEvent> events;
        link.drainEvents (events);
        link.getValueNotifier().takeAll();
        link.getGestureBeginNotifier().takeAll();
        link.getGestureEndNotifier().takeAll();
    }

    // Thru MIDI taken by a block lies inside the block.
    inline void checkBlock (const juce::MidiBuffer& buffer, int numSamples)
    {
        for (const auto metadata : buffer)
            if (! juce::isPositiveAndBelow (metadata.samplePosition, juce::jmax (1, numSamples)) || metadata.numBytes <= 0)
                std::abort();
    }
}
