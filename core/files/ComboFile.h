#pragma once

#include "core/model/DSI_Combo.h"

// A single combo file (".t4_c", or ".syx"). Written as the combo's 1176-byte
// edit-buffer dump; read from the file's first system exclusive message, which may
// be 1024 raw bytes or a 1176-, 1177- or 1178-byte combo dump.
namespace ComboFile
{
    juce::MemoryBlock write (const ComboData& record);

    // True when the message (SysexFileImage::messageToRead of a file) is a combo;
    // then combo holds it.
    bool read (const juce::MemoryBlock& message, DSI_Combo& combo);
}
