/*
 * Turns a program bank into file bytes and back by giving the shared SysexFileImage helpers the
 * program dump layout, its length and the 128-dump cap.
 */
#include "core/files/ProgramBankFile.h"

namespace ProgramBankFile
{
juce::MemoryBlock write (const juce::MemoryBlock& bankData, int bank)
{
    return SysexFileImage::dumpsOfBank<ProgramData> (bankData, maxDumps, DsiProgramDump::length,
        [bank] (const ProgramData& record, int n, uint8_t* dest)
        {
            // The captured bank goes into every dump, so all 128 carry the same bank and differ
            // only in slot n.
            DsiProgramDump::build (record, bank, n, dest);
        });
}

SysexFileImage::Dumps read (const juce::MemoryBlock& fileBytes, DSI_Program& scanner)
{
    return SysexFileImage::collectDumps (fileBytes, scanner, DsiProgramDump::length, maxDumps);
}
}
