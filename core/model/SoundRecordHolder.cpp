/*
 * Keeps one record's bytes, or the dumps found by scanDumps, in a single data block that the
 * accessors read. replaceRecord and unpackSysex build a fresh zero-filled block of recordSize,
 * while scanDumps turns the same block into a list of whole dumps.
 */
#include "core/model/SoundRecordHolder.h"

#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"

SoundRecordHolder::SoundRecordHolder (std::size_t recordSizeToUse, std::size_t packedSizeToUse,
                                      std::size_t scanDumpLengthToUse, uint8_t scanOperationToUse)
    : recordSize (recordSizeToUse), packedSize (packedSizeToUse), scanDumpLength (scanDumpLengthToUse),
      scanOperation (scanOperationToUse), data (recordSizeToUse, true)
{
}

SoundRecordHolder::~SoundRecordHolder() = default;

void SoundRecordHolder::setName (const juce::String& text)
{
    // After a scan that found nothing the block is empty, so it is grown, zero-filled, to a full
    // record before the name is written.
    if (data.getSize() < SoundName::offset + SoundName::length)
        data.ensureSize (recordSize, true);

    SoundNameText::write (static_cast<uint8_t*> (data.getData()) + SoundName::offset, text);
    juce::Component::setName (SoundNameText::padded (text));
}

juce::String SoundRecordHolder::getName()
{
    // readAt gives an empty name when the block ends before the name's offset.
    auto name = SoundNameText::readAt (data.getData(), data.getSize(), SoundName::offset);
    juce::Component::setName (name);
    return name;
}

juce::MemoryBlock SoundRecordHolder::getData() const
{
    juce::MemoryBlock record (recordSize, true);
    // Longer data, such as a scan's dumps, is cut to recordSize bytes.
    record.copyFrom (data.getData(), 0, juce::jmin (recordSize, data.getSize()));
    return record;
}

void SoundRecordHolder::replaceRecord (const void* src, std::size_t size)
{
    juce::MemoryBlock record (recordSize, true);

    if (src != nullptr)
        record.copyFrom (src, 0, juce::jmin (recordSize, size));

    data = std::move (record);
}

void SoundRecordHolder::unpackSysex (const void* packed, std::size_t length)
{
    if (packed == nullptr || length != packedSize)
        return;

    juce::MemoryBlock record (recordSize, true);
    DsiPacking::unpack (static_cast<const uint8_t*> (packed), length,
                        static_cast<uint8_t*> (record.getData()), recordSize);
    data = std::move (record);
}

int SoundRecordHolder::scanDumps (const void* image, std::size_t size)
{
    // The data and count are cleared before the null check, so a null image leaves no data and a
    // count of 0.
    data.reset();
    dumpCount = 0;

    const auto* bytes = static_cast<const uint8_t*> (image);

    if (bytes == nullptr)
        return 0;

    const auto isDumpAt = [&] (std::size_t i)
    {
        // The length test comes first, so the reads at i + 3 and i + scanDumpLength - 1 stay
        // inside the image.
        return size - i >= scanDumpLength
            && std::memcmp (bytes + i, DsiSysexHeader::bytes, sizeof (DsiSysexHeader::bytes)) == 0
            && bytes[i + 3] == scanOperation
            && bytes[i + scanDumpLength - 1] == DsiSysexHeader::end;
    };

    for (std::size_t i = 0; i < size;)
    {
        // A found dump is skipped whole; otherwise the scan moves on by one byte. So 10 stray
        // bytes before two 446-byte program dumps still give a count of 2 and 892 bytes of data.
        if (isDumpAt (i))
        {
            data.append (bytes + i, scanDumpLength);
            ++dumpCount;
            i += scanDumpLength;
        }
        else
        {
            ++i;
        }
    }

    return dumpCount;
}
