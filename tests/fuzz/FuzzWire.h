#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// A byte stream as it travels on a MIDI cable, cut into what a driver hands to the
// plug-in: channel and system messages whole (running status expanded), real-time
// bytes on their own wherever they fall, and each system exclusive message in
// pieces, cut where a small generator says, with the real-time bytes met inside it
// handed over between the pieces.
namespace FuzzWire
{
    // xorshift32: the cut points follow from one seed byte of the input.
    struct Cuts
    {
        uint32_t state;

        explicit Cuts (uint8_t seed) : state (0x9e3779b9u ^ (uint32_t) seed * 0x01000193u) {}

        uint32_t next() noexcept
        {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            return state;
        }

        std::size_t below (std::size_t n) noexcept   { return n > 0 ? next() % n : 0; }
    };

    struct Sysex
    {
        std::vector<uint8_t> bytes;   // F0, data bytes, and F7 when it was terminated
        bool terminated = false;
    };

    // Calls onMessage (bytes, size) for everything delivered, in order, and onSysex
    // (sysex) once a system exclusive message has been delivered in full.
    template <typename OnMessage, typename OnSysex>
    void deliver (const uint8_t* wire, std::size_t size, Cuts& cuts, OnMessage&& onMessage, OnSysex&& onSysex)
    {
        uint8_t runningStatus = 0;
        std::size_t pos = 0;

        while (pos < size)
        {
            const auto b = wire[pos];

            if (b >= 0xf8)
            {
                onMessage (wire + pos, 1);
                ++pos;
                continue;
            }

            if (b == 0xf0)
            {
                // Kept from one message to the next, so a long stream makes no
                // allocations of its own beside the code under test's.
                static Sysex sysex;
                static std::vector<std::pair<std::size_t, uint8_t>> realTime;   // (bytes before it, byte)
                static std::vector<std::size_t> ends;
                sysex.bytes.clear();
                sysex.terminated = false;
                realTime.clear();
                ends.clear();
                sysex.bytes.push_back (b);
                ++pos;

                while (pos < size)
                {
                    const auto c = wire[pos];

                    if (c >= 0xf8)
                    {
                        realTime.emplace_back (sysex.bytes.size(), c);
                        ++pos;
                        continue;
                    }

                    if (c == 0xf7)
                    {
                        sysex.bytes.push_back (c);
                        sysex.terminated = true;
                        ++pos;
                        break;
                    }

                    if (c >= 0x80)
                        break;   // any other status byte ends the message unterminated

                    sysex.bytes.push_back (c);
                    ++pos;
                }

                // Up to eight pieces, cut anywhere.
                const auto pieces = 1 + cuts.below (8);

                for (std::size_t k = 1; k < pieces; ++k)
                    ends.push_back (1 + cuts.below (sysex.bytes.size()));

                ends.push_back (sysex.bytes.size());
                std::sort (ends.begin(), ends.end());
                ends.erase (std::unique (ends.begin(), ends.end()), ends.end());

                std::size_t start = 0, nextRealTime = 0;

                for (auto end : ends)
                {
                    if (end > start)
                        onMessage (sysex.bytes.data() + start, end - start);

                    for (; nextRealTime < realTime.size() && realTime[nextRealTime].first <= end; ++nextRealTime)
                        onMessage (&realTime[nextRealTime].second, 1);

                    start = end;
                }

                for (; nextRealTime < realTime.size(); ++nextRealTime)
                    onMessage (&realTime[nextRealTime].second, 1);

                runningStatus = 0;
                onSysex (sysex);
                continue;
            }

            uint8_t message[3];
            std::size_t messageSize = 1;

            if (b >= 0x80)
            {
                message[0] = b;
                runningStatus = b < 0xf0 ? b : 0;
                ++pos;
            }
            else if (runningStatus != 0)
            {
                message[0] = runningStatus;
            }
            else
            {
                ++pos;   // a data byte with no status to run on: a driver drops it
                continue;
            }

            const auto length = message[0] == 0xf7 ? std::size_t { 1 }
                                                   : std::min (std::size_t { 3 }, (std::size_t) juce::MidiMessage::getMessageLengthFromFirstByte (message[0]));

            // The data bytes, as far as they go; real-time bytes between them leave first.
            while (messageSize < length && pos < size && (wire[pos] < 0x80 || wire[pos] >= 0xf8))
            {
                if (wire[pos] >= 0xf8)
                    onMessage (wire + pos, 1);
                else
                    message[messageSize++] = wire[pos];

                ++pos;
            }

            // A truncated message is handed over as it is, as a careless driver might.
            onMessage (message, messageSize);
        }
    }
}
