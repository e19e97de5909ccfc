#pragma once

#include "core/model/DSI_Program.h"

// A single program file (".t4p", or ".syx"). Written as the program's 444-byte
// edit-buffer dump; read from the file's first system exclusive message, which may
// be 400 raw bytes, a 444-byte edit dump or a 446-byte program dump.
namespace ProgramFile
{
    juce::MemoryBlock write (const ProgramData& record);

    // True when the message (SysexFileImage::messageToRead of a file) is a program;
    // then program holds it.
    bool read (const juce::MemoryBlock& message, DSI_Program& program);
}
