#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "core/synthlink/MidiCntrState.h"

#include <chrono>

// One dump of a bank receive as the synth link handles it on the MIDI input thread:
// unpack, store into the bank under the model lock, post the progress event and send
// the request for the next dump, set against the time the dump takes on the wire at
// 31250 baud (10 bits a byte). The counter percent_of_wire is the share of that time
// the handling takes.

namespace
{
    double wireNs (size_t bytes)  { return (double) bytes * 10.0 / 31250.0 * 1.0e9; }

    // A synth link with its files in a folder of its own and its output open, in the
    // middle of a receive of all program banks.
    struct BenchSynthLink
    {
        BenchSynthLink()
        {
            link->selectOutputPort (1);

            // The bench pauses between rounds; no request is asked again meanwhile.
            auto timing = link->getTransfer().getTiming();
            timing.minReplyTimeoutMs = 3600000.0;
            link->setTransferTiming (timing);
        }

        ScopedBenchEnvironment environment;
        std::unique_ptr<MidiCntrState> link = std::make_unique<MidiCntrState>();
    };

    // Runs the dumps through handleSysex one per iteration; each answers the receive's
    // last request and none is the last of its bank, so each asks for the next. A
    // round of them starts the receive afresh.
    void handleDumps (benchmark::State& state, MidiCntrState& link, int command, int bank,
                      const std::vector<juce::MemoryBlock>& dumps)
    {
        link.startTransfer (command, bank);

        std::vector<MidiCntrEvent> events;
        events.reserve (MidiCntrEventQueue::capacity);
        size_t n = 0;
        double totalNs = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            link.handleSysex (dumps[n]);
            totalNs += (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();

            if (++n == dumps.size())
            {
                // The editor drains the events between dumps.
                state.PauseTiming();
                events.clear();
                link.drainEvents (events);
                link.endTransfer();
                link.startTransfer (command, bank);
                n = 0;
                state.ResumeTiming();
            }
        }

        const auto perDump = totalNs / (double) state.iterations();
        state.counters["wire_ms"] = wireNs (dumps.front().getSize()) / 1.0e6;
        state.counters["percent_of_wire"] = 100.0 * perDump / wireNs (dumps.front().getSize());
    }

    void receiveProgramDump (benchmark::State& state)
    {
        BenchSynthLink s;

        Bank_Program source ("bench");
        source.loadFactory (1);
        std::vector<juce::MemoryBlock> dumps;

        for (int p = 0; p < 127; ++p)
        {
            // The numbered form, from the edit buffer dump of the same packed bytes.
            const auto edit = source.makeEditDump (p);
            const uint8_t head[] = { 0xf0, 0x01, 0x26, 0x02, 1, (uint8_t) p };
            juce::MemoryBlock dump (head, sizeof (head));
            dump.append (static_cast<const uint8_t*> (edit.getData()) + 4, 440);
            dumps.push_back (dump);
        }

        handleDumps (state, *s.link, MidiCntrState::receiveProgramBank, 1, dumps);
    }

    void receiveComboDump (benchmark::State& state)
    {
        BenchSynthLink s;

        Bank_Combo source ("bench");
        source.loadFactory();
        std::vector<juce::MemoryBlock> dumps;

        for (int c = 0; c < 127; ++c)
            dumps.push_back (source.makeDump (true, c));

        handleDumps (state, *s.link, MidiCntrState::receiveComboBank, 0, dumps);
    }
}

BENCHMARK (receiveProgramDump);
BENCHMARK (receiveComboDump);
