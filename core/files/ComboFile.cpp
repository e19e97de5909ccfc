/*
 * Writes one combo as an edit-buffer dump and reads one by letting the DSI_Combo parse the
 * message.
 */
#include "core/files/ComboFile.h"

#include "core/files/SysexFileImage.h"

juce::MemoryBlock ComboFile::write (const ComboData& record)
{
    return SysexFileImage::dumpOf<DsiComboEditDump> (record);
}

bool ComboFile::read (const juce::MemoryBlock& message, DSI_Combo& combo)
{
    return combo.setFromBytes (message);
}
