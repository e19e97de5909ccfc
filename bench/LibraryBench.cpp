/*
 * Builds 10,000 program records in memory and times four operations of a VyrFile list on them. The
 * two load benchmarks first write the records once as a library file in a temporary settings
 * folder, outside the timed loop. One loads that file through loadLibraryFile; the other reads it
 * with FileMan, then stages and commits the records. The filter and scroll benchmarks stage the
 * in-memory records directly, with no file. Each benchmark reports a count taken from the list
 * after its loop.
 */
#include <benchmark/benchmark.h>

#include "core/model/SoundNameText.h"
#include "librarian/FileMan.h"
#include "librarian/VyrFile.h"
#include "tests/support/ScopedSettingsFolder.h"

// A library of 10,000 records (4 MB): reading it, loading it through the user's
// LOAD (with its duplicate test), filtering it by a category and scrolling through
// it; each should stay well under 50 ms. Painting draws only the visible rows.
namespace
{
constexpr int librarySize = 10000;

juce::MemoryBlock records (int count)
{
    juce::MemoryBlock block ((size_t) count * ProgramData::size);

    for (int i = 0; i < count; ++i)
    {
        auto p = ProgramData::makeDefault();
        SoundNameText::write (p.data() + SoundName::offset, "Program " + juce::String (i));
        // Categories cycle 0 to 25, so 10000 records give 385 rows for categories 0 to 15 and 384
        // for the rest.
        p.bytes[ProgramData::categoryOffset] = (uint8_t) (i % 26);
        // Low and high byte of the index, e.g. 9999 stores 15 and 39.
        p.bytes[10] = (uint8_t) i;
        p.bytes[11] = (uint8_t) (i >> 8);
        block.copyFrom (p.data(), i * (int) ProgramData::size, ProgramData::size);
    }

    return block;
}

struct LibraryOnDisk
{
    ScopedSettingsFolder folder { "zentrel-bench-library-" };
    // Declared after folder, so the folder exists before its child file is named.
    juce::File file = folder.get().getChildFile ("big.t4l");

    LibraryOnDisk()   { FileMan::writeFile (file, ProgramLibraryFile::build (records (librarySize))); }
};

void pageList (VyrFile& list)
{
    list.setBounds (20, 10, 334, 510);
    list.setScrollBarX (302);
}

void libraryLoadDefault (benchmark::State& state)
{
    LibraryOnDisk disk;
    VyrFile list;
    pageList (list);

    for (auto _ : state)
        benchmark::DoNotOptimize (list.loadLibraryFile (disk.file));

    state.counters["records"] = list.getRecordCount();
}

void libraryLoadThroughStaging (benchmark::State& state)
{
    LibraryOnDisk disk;
    VyrFile list;
    pageList (list);
    FileMan reader;

    for (auto _ : state)
    {
        // The file's data is staged with markerSize; records built in memory are staged with 0.
        list.stageRecords (reader.readFile (disk.file), ProgramLibraryFile::markerSize);
        list.commitStaged (false);
    }

    state.counters["records"] = list.getRecordCount();
}

void libraryFilterByCategory (benchmark::State& state)
{
    VyrFile list;
    pageList (list);
    list.stageRecords (records (librarySize), 0);
    list.commitStaged (false);
    int category = 0;

    for (auto _ : state)
    {
        list.setFilterCategory (category++ % 26);
        list.refresh (VyrFile::showCategory);
    }

    // Only the last category filtered is reported.
    state.counters["rows"] = list.getRowCount();
}

void libraryScrollAndPaint (benchmark::State& state)
{
    VyrFile list;
    pageList (list);
    list.stageRecords (records (librarySize), 0);
    list.commitStaged (false);
    juce::Image image (juce::Image::RGB, 334, 510, true);
    int top = 0;

    for (auto _ : state)
    {
        // Steps of 97 wrap around the library, e.g. 9991 goes to 88.
        top = (top + 97) % librarySize;
        list.scrollTo (top);
        juce::Graphics g (image);
        list.paint (g);
    }

    state.counters["rowsPainted"] = list.getRowsPaintedLast();
}
}

BENCHMARK (libraryLoadDefault)->Unit (benchmark::kMillisecond);
BENCHMARK (libraryLoadThroughStaging)->Unit (benchmark::kMillisecond);
BENCHMARK (libraryFilterByCategory)->Unit (benchmark::kMillisecond);
BENCHMARK (libraryScrollAndPaint)->Unit (benchmark::kMillisecond);
