/*
 * Finds the first system exclusive message in a buffer, the one a single-sound read parses.
 */
#include "core/files/SysexFileImage.h"

namespace SysexFileImage
{
juce::MemoryBlock firstMessage (const juce::MemoryBlock& bytes)
{
    const auto* b = static_cast<const uint8_t*> (bytes.getData());
    const auto size = bytes.getSize();

    for (std::size_t start = 0; start < size; ++start)
    {
        if (b[start] != 0xf0)
            continue;

        for (auto end = start + 1; end < size; ++end)
            if (b[end] == 0xf7)
                return { b + start, end - start + 1 };

        // An F0 with no F7 after it ends the search, since no later F0 can have an F7 after it
        // either.
        break;
    }

    return {};
}

juce::MemoryBlock messageToRead (const juce::MemoryBlock& fileBytes)
{
    if (fileBytes.getSize() < minimumSize)
        return {};

    return firstMessage (fileBytes);
}
}
