// The ports file's bytes straight into the reader of a synth link made once, with no
// file in between. A file too short, or without its two name ends in order, changes
// no name; names read from it are written and read again unchanged, and plain
// names are read as they stand.
#include "FuzzFast.h"
#include "FuzzMidi.h"

#include <optional>

namespace
{
    constexpr uint8_t inputEnd = 0x0f, outputEnd = 0x10;

    // The name before `end` as plain text when every byte up to it (or up to a zero
    // byte) is printable ASCII; empty when it is not plain.
    std::optional<juce::String> plainName (const uint8_t* start, std::size_t length)
    {
        juce::String name;

        for (std::size_t i = 0; i < length && start[i] != 0; ++i)
        {
            if (start[i] < 0x20 || start[i] > 0x7e)
                return std::nullopt;

            name += juce::String::charToString ((juce::juce_wchar) start[i]);
        }

        return name;
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();

    const auto inputBefore = link->getInputPortName();
    const auto outputBefore = link->getOutputPortName();

    const auto read = link->readPortsData (data, size);

    if (read != (size >= 3))
        std::abort();

    // Where the names end: the last of each end byte, the input's before the output's.
    std::size_t lastInputEnd = 0, lastOutputEnd = 0;
    bool hasInputEnd = false, hasOutputEnd = false;

    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == inputEnd)   { lastInputEnd = i;  hasInputEnd = true; }
        if (data[i] == outputEnd)  { lastOutputEnd = i; hasOutputEnd = true; }
    }

    const auto named = read && hasInputEnd && hasOutputEnd && lastInputEnd >= 1 && lastOutputEnd >= 1
                        && lastInputEnd < lastOutputEnd;

    const auto input = link->getInputPortName();
    const auto output = link->getOutputPortName();

    if (! named && (input != inputBefore || output != outputBefore))
        std::abort();

    if (named)
    {
        const auto plainInput = plainName (data, lastInputEnd);
        const auto plainOutput = plainName (data + lastInputEnd + 1, lastOutputEnd - lastInputEnd - 1);

        if ((plainInput && *plainInput != input) || (plainOutput && *plainOutput != output))
            std::abort();
    }

    // Written and read again: the same names, and the same bytes when written once more.
    const auto written = link->makePortsFileData();

    if (! link->readPortsData (written.getData(), written.getSize())
         || link->getInputPortName() != input || link->getOutputPortName() != output
         || link->makePortsFileData() != written)
        std::abort();

    return 0;
}
