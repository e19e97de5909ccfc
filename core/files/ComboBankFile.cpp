/*
 * Turns a combo bank into file bytes and back by giving the shared SysexFileImage helpers the
 * combo dump layout, its length and the 128-dump cap.
 */
#include "core/files/ComboBankFile.h"

namespace ComboBankFile
{
juce::MemoryBlock write (const juce::MemoryBlock& bankData)
{
    return SysexFileImage::dumpsOfBank<ComboData> (bankData, maxDumps, DsiComboDump::length,
        [] (const ComboData& record, int n, uint8_t* dest)
        {
            DsiComboDump::build (record, n, dest);
        });
}

SysexFileImage::Dumps read (const juce::MemoryBlock& fileBytes, DSI_Combo& scanner)
{
    return SysexFileImage::collectDumps (fileBytes, scanner, DsiComboDump::length, maxDumps);
}
}
