#pragma once

#include <juce_core/juce_core.h>

// What the system's sound files share: they are plain system exclusive files, the
// synthesizer's dumps as they travel over MIDI, one after another, with any other
// bytes between them. Each format (ProgramFile, ComboFile, ProgramBankFile,
// ComboBankFile) reads and writes through these.
namespace SysexFileImage
{
    // A file shorter than this holds nothing a reader takes.
    constexpr std::size_t minimumSize = 10;

    // From the first F0 up to and including the first F7 after it; empty when there
    // is none.
    juce::MemoryBlock firstMessage (const juce::MemoryBlock& bytes);

    // The message a single-sound read takes from a file's bytes: the first system
    // exclusive message, empty when the file is too short or holds none.
    juce::MemoryBlock messageToRead (const juce::MemoryBlock& fileBytes);

    // The one dump of a record in a Layout (DsiProgramEditDump, DsiComboEditDump).
    template <typename Layout, typename Record>
    juce::MemoryBlock dumpOf (const Record& record)
    {
        juce::MemoryBlock file (Layout::length);
        Layout::build (record, static_cast<uint8_t*> (file.getData()));
        return file;
    }

    // A bank's records as dumps back to back: dump n, dumpLength bytes, built from
    // record n of bankData (0 where bankData is shorter) by build (record, n, dest).
    template <typename Record, typename Build>
    juce::MemoryBlock dumpsOfBank (const juce::MemoryBlock& bankData, int slots, std::size_t dumpLength, Build build)
    {
        juce::MemoryBlock file ((std::size_t) slots * dumpLength, true);
        auto* dest = static_cast<uint8_t*> (file.getData());
        const auto* src = static_cast<const uint8_t*> (bankData.getData());

        for (int n = 0; n < slots; ++n)
        {
            const auto at = (std::size_t) n * Record::size;
            const auto record = at < bankData.getSize() ? Record::fromBytes (src + at, bankData.getSize() - at) : Record {};
            build (record, n, dest + (std::size_t) n * dumpLength);
        }

        return file;
    }

    // What a bank read found: the dumps back to back, and how many.
    struct Dumps
    {
        juce::MemoryBlock bytes;
        int count = 0;
    };

    // Every dump the scanner (a DSI_Program or DSI_Combo) knows in the file's bytes,
    // the first maxDumps in file order; none when the file is too short.
    template <typename Scanner>
    Dumps collectDumps (const juce::MemoryBlock& fileBytes, Scanner& scanner, std::size_t dumpLength, int maxDumps)
    {
        if (fileBytes.getSize() < minimumSize || scanner.scanDumps (fileBytes) == 0)
            return {};

        Dumps found;
        found.count = juce::jmin (scanner.getDumpCount(), maxDumps);
        const auto& all = scanner.getRawData();
        found.bytes = juce::MemoryBlock (all.getData(), juce::jmin (all.getSize(), (std::size_t) found.count * dumpLength));
        return found;
    }
}
