/*
 * Times how the model's sound data converts between forms: single program and combo dumps packed
 * from and unpacked into their holders, the whole data file built from four program banks and the
 * combo bank, those banks parsed back from a file image, and a program bank loaded from a buffer
 * of numbered dumps. Each benchmark fills its banks from factory data before its loop, so only the
 * conversion inside the loop is timed.
 */
#include <benchmark/benchmark.h>

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/model/FactoryImage.h"
#include "core/model/TetraDataFile.h"

namespace
{
void packProgram (benchmark::State& state)
{
    Bank_Program bank ("bench");
    bank.loadFactory (0);
    int n = 0;

    // The mask cycles through programs 0..127, so n = 130 packs program 2.
    for (auto _ : state)
        benchmark::DoNotOptimize (bank.makeEditDump (n++ & 127));
}

void unpackProgram (benchmark::State& state)
{
    Bank_Program bank ("bench");
    bank.loadFactory (0);
    // The dump is made once, so each iteration times only the unpacking.
    const auto dump = bank.makeEditDump (5);
    DSI_Program holder;

    for (auto _ : state)
    {
        holder.setFromBytes (dump);
        benchmark::DoNotOptimize (holder.getRawData().getData());
    }
}

void packCombo (benchmark::State& state)
{
    Bank_Combo bank ("bench");
    bank.loadFactory();
    int n = 0;

    // Same 0..127 cycle as packProgram.
    for (auto _ : state)
        benchmark::DoNotOptimize (bank.makeDump (true, n++ & 127));
}

void unpackCombo (benchmark::State& state)
{
    Bank_Combo bank ("bench");
    bank.loadFactory();
    const auto dump = bank.makeDump (true, 5);
    DSI_Combo holder;

    for (auto _ : state)
    {
        holder.setFromBytes (dump);
        benchmark::DoNotOptimize (holder.getRawData().getData());
    }
}

// The whole data file from five banks, as an instance writes it when it ends.
void buildDataFile (benchmark::State& state)
{
    juce::CriticalSection lock;
    juce::OwnedArray<Bank_Program> banks;
    for (int b = 0; b < 4; ++b)
        banks.add (new Bank_Program ("bench", lock))->loadFactory (b);
    Bank_Combo combos ("bench", lock);
    combos.loadFactory();

    for (auto _ : state)
    {
        // The bank data is fetched inside the loop, so its copying counts toward the build time.
        std::array<juce::MemoryBlock, 4> data;
        for (int b = 0; b < 4; ++b)
            data[(size_t) b] = banks[b]->getData();
        const auto comboData = combos.getData();

        // build writes the whole image into this block, which is sized to exactly one data file.
        juce::MemoryBlock image (TetraDataFile::size);
        TetraDataFile::build (static_cast<uint8_t*> (image.getData()),
                              { static_cast<const uint8_t*> (data[0].getData()), static_cast<const uint8_t*> (data[1].getData()),
                                static_cast<const uint8_t*> (data[2].getData()), static_cast<const uint8_t*> (data[3].getData()) },
                              static_cast<const uint8_t*> (comboData.getData()));
        benchmark::DoNotOptimize (image.getData());
    }

    // Reports throughput as one data file per iteration.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) TetraDataFile::size);
}

// The five banks filled from a data file image, as an instance starts.
void parseDataFile (benchmark::State& state)
{
    juce::CriticalSection lock;
    juce::OwnedArray<Bank_Program> banks;
    for (int b = 0; b < 4; ++b)
        banks.add (new Bank_Program ("bench", lock));
    Bank_Combo combos ("bench", lock);

    for (auto _ : state)
    {
        // Parsing reads the factory image, not an image built by buildDataFile.
        for (int b = 0; b < 4; ++b)
            banks[b]->loadFromImage (b, FactoryImage::data(), FactoryImage::size());
        combos.loadFromImage (FactoryImage::data(), FactoryImage::size());
    }

    // Counted with the same size as buildDataFile, so the two rates compare directly.
    state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) TetraDataFile::size);
}

// A bank file of 128 program dumps into a bank.
void loadProgramBankFromDumps (benchmark::State& state)
{
    Bank_Program source ("bench");
    source.loadFactory (1);
    juce::MemoryBlock dumps;

    for (int n = 0; n < 128; ++n)
    {
        const auto edit = source.makeEditDump (n);
        // Each record is this six-byte head ending in the program number, followed by 440 bytes of
        // the edit dump after its first four bytes: 446 bytes each, 57088 bytes in all.
        const uint8_t head[] = { 0xf0, 0x01, 0x26, 0x02, 1, (uint8_t) n };
        dumps.append (head, 6);
        dumps.append (static_cast<const uint8_t*> (edit.getData()) + 4, 440);
    }

    Bank_Program bank ("bench");

    // The same buffer is loaded on every iteration, overwriting the bank each time.
    for (auto _ : state)
        bank.loadFromDumps (dumps);
}
}

BENCHMARK (packProgram);
BENCHMARK (unpackProgram);
BENCHMARK (packCombo);
BENCHMARK (unpackCombo);
BENCHMARK (buildDataFile);
BENCHMARK (parseDataFile);
BENCHMARK (loadProgramBankFromDumps);
