/*
 * Writes one program as an edit-buffer dump and reads one by letting the DSI_Program parse the
 * message.
 */
#include "core/files/ProgramFile.h"

#include "core/files/SysexFileImage.h"

juce::MemoryBlock ProgramFile::write (const ProgramData& record)
{
    return SysexFileImage::dumpOf<DsiProgramEditDump> (record);
}

bool ProgramFile::read (const juce::MemoryBlock& message, DSI_Program& program)
{
    return program.setFromBytes (message);
}
