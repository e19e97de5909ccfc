#pragma once

#include "core/synthlink/PortSelection.h"

#include <cstring>

// The ports file as it is on disk now (empty when there is none), and text as the
// bytes the file holds, for the tests of port choice and its file.
inline juce::MemoryBlock portsFileBytes()
{
    juce::MemoryBlock data;
    PortSelection::getPortsFile().loadFileAsData (data);
    return data;
}

inline juce::MemoryBlock textBytes (const char* text)
{
    return { text, std::strlen (text) };
}
