#pragma once

#include "core/files/SysexFileImage.h"
#include "core/model/DSI_Combo.h"

// A combo bank file (".t4cb", or ".syx"). Written as the 1177-byte numbered dump of
// each of the bank's 128 combos, back to back; read as every combo dump of a file,
// the first 128 in file order, whatever lies between them.
namespace ComboBankFile
{
    constexpr int maxDumps = 128;

    // bankData: the bank's 128 records of 1024 bytes (0 where it is shorter).
    juce::MemoryBlock write (const juce::MemoryBlock& bankData);

    // The dumps of a file's bytes, collected by scanner.
    SysexFileImage::Dumps read (const juce::MemoryBlock& fileBytes, DSI_Combo& scanner);
}
