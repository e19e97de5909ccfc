#pragma once

#include "core/files/SysexFileImage.h"
#include "core/model/DSI_Program.h"

// A program bank file (".t4b", or ".syx"). Written as the 446-byte numbered dump of
// each of the bank's 128 programs, each carrying its bank and slot, back to back;
// read as every program dump of a file, the first 128 in file order, whatever their
// numbers and whatever lies between them.
namespace ProgramBankFile
{
    constexpr int maxDumps = 128;

    // bankData: the bank's 128 records of 400 bytes (0 where it is shorter).
    juce::MemoryBlock write (const juce::MemoryBlock& bankData, int bank);

    // The dumps of a file's bytes, collected by scanner.
    SysexFileImage::Dumps read (const juce::MemoryBlock& fileBytes, DSI_Program& scanner);
}
