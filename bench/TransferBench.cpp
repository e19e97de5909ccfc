#include <benchmark/benchmark.h>

#include "BenchMidiDevices.h"
#include "core/model/DsiPacking.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "support/SimulatedTetraRig.h"
#include "ui/MainComp.h"
#include "widgets/ProgBar.h"

#include <chrono>

// Whole bank transfers against the simulated Tetra, with both ends of the wire at a
// set speed (eight times MIDI's, so a four-bank receive takes seconds, not a minute).
// wire_ratio is the transfer's time over the sum of its dumps' wire times at that
// speed: 1.0 is the wire itself, the target at most 1.1.
//
// And one received dump handled with the editor attached: the synth link's part on
// the MIDI input thread (unpack, store, progress, the next request) and the main
// component's (the progress box), as a percentage of the dump's time on the wire
// at 31250 baud; the target is under 2.

namespace
{
    constexpr double benchBaud = 31250.0 * 8.0;

    double nowMs()  { return juce::Time::getMillisecondCounterHiRes(); }

    // A simulated Tetra and a synth link, with files in a folder of their own.
    struct TransferBenchRig
    {
        TransferBenchRig()
        {
            rig.setWire (benchBaud, 2000.0);
        }

        ScopedSettingsFolder settings { "zentrel-bench-" };
        SimulatedTetraRig rig;
    };

    void report (benchmark::State& state, double elapsedMs, int dumps, size_t dumpLength)
    {
        const auto wireMs = (double) dumps * (double) dumpLength * 10000.0 / benchBaud;
        state.counters["dumps"] = dumps;
        state.counters["wire_ms"] = wireMs;
        state.counters["wire_ratio"] = elapsedMs / wireMs;
    }

    // From the first request to the end of the receive.
    void receiveTransfer (benchmark::State& state, int command, int dumps, size_t dumpLength)
    {
        TransferBenchRig b;
        double elapsed = 0.0;

        for (auto _ : state)
        {
            b.rig.events.clear();
            const auto start = nowMs();

            if (! b.rig.startReceive (command, 0) || ! b.rig.waitForEvent (MidiCntrEventKind::transferFinished, 600000))
            {
                state.SkipWithError ("the receive did not finish");
                return;
            }

            elapsed = nowMs() - start;
            state.SetIterationTime (elapsed / 1000.0);
            b.rig.endTransfer();
            b.rig.tetra->waitUntilQuiet();
        }

        report (state, elapsed, dumps, dumpLength);
    }

    // From the start to the arrival of the last dump at the synthesizer.
    void transmitTransfer (benchmark::State& state, int command, int bank, int dumps, size_t dumpLength)
    {
        TransferBenchRig b;
        double elapsed = 0.0;

        for (auto _ : state)
        {
            b.rig.tetra->clearLog();
            b.rig.events.clear();
            const auto start = nowMs();

            if (! b.rig.startTransmit (command, bank) || ! b.rig.waitForEvent (MidiCntrEventKind::transferFinished, 600000)
                 || ! b.rig.tetra->waitUntilQuiet())
            {
                state.SkipWithError ("the transmit did not finish");
                return;
            }

            const auto arrivals = b.rig.tetra->getDumpArrivalsMs();

            if ((int) arrivals.size() != dumps)
            {
                state.SkipWithError ("the synthesizer did not get every dump");
                return;
            }

            elapsed = arrivals.back() - start;
            state.SetIterationTime (elapsed / 1000.0);
            b.rig.endTransfer();
        }

        report (state, elapsed, dumps, dumpLength);
    }

    void receiveAllProgramBanks (benchmark::State& state)
    {
        receiveTransfer (state, MidiCntrState::receiveAllProgramBanks, 512, DsiProgramDump::length);
    }

    void receiveComboBank (benchmark::State& state)
    {
        receiveTransfer (state, MidiCntrState::receiveComboBank, 128, DsiComboDump::length);
    }

    void transmitProgramBank (benchmark::State& state)
    {
        transmitTransfer (state, MidiCntrState::transmitProgramBank, 1, 128, DsiProgramDump::length);
    }

    void transmitComboBank (benchmark::State& state)
    {
        transmitTransfer (state, MidiCntrState::transmitComboBank, 0, 128, DsiComboDump::length);
    }

    //==============================================================================
    // A receive of bank B from the editor's menu, fed one dump per iteration (each the
    // answer to the last request), with the main component handling its events.
    void receivedDumpWithEditor (benchmark::State& state)
    {
        ScopedBenchEnvironment environment;
        QuorinAudioProcessor processor;
        auto& link = processor.getMidiCntrState();
        link.setFirstOpen (true);
        link.selectOutputPort (1);
        auto timing = link.getTransfer().getTiming();
        timing.minReplyTimeoutMs = 3600000.0;
        link.setTransferTiming (timing);

        MainComp main (processor);
        main.handleUpdateNowIfNeeded();

        Bank_Program source ("bench");
        source.loadFactory (1);
        std::vector<juce::MemoryBlock> dumps;

        for (int p = 0; p < 127; ++p)
        {
            juce::MemoryBlock dump (DsiProgramDump::length);
            DsiProgramDump::build (source.getProgram (p), 1, p, static_cast<uint8_t*> (dump.getData()));
            dumps.push_back (dump);
        }

        main.getTransfers().menuChosen (2);
        size_t n = 0;
        double totalNs = 0.0;

        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            link.handleSysex (dumps[n]);
            main.handleUpdateNowIfNeeded();
            totalNs += (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count();

            if (++n == dumps.size())
            {
                state.PauseTiming();
                main.endTransfer();
                main.getTransfers().menuChosen (2);
                n = 0;
                state.ResumeTiming();
            }
        }

        const auto wireNs = (double) DsiProgramDump::length * 10.0 / 31250.0 * 1.0e9;
        state.counters["percent_of_wire"] = 100.0 * totalNs / (double) state.iterations() / wireNs;
        benchmark::DoNotOptimize (main.getTransfers().getProgressBox());
    }
}

BENCHMARK (receiveAllProgramBanks)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (receiveComboBank)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (transmitProgramBank)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (transmitComboBank)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (receivedDumpWithEditor);
