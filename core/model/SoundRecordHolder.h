#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the program and combo holders share: a record (or, after scanDumps, the
// dumps found in a file image), its name, the last dump built and the number of
// dumps last found. A holder is made for one task and used by one thread.
class SoundRecordHolder : public juce::Component
{
public:
    ~SoundRecordHolder() override;

    // Writes the name into the record's bytes 184..199 (cut or padded to 16).
    void setName (const juce::String& text) override;

    // Rebuilds the name from bytes 184..199 (nothing for a byte 0 or one past the
    // data), keeps it as the name text and returns it.
    juce::String getName();

    // The record: recordSize bytes, 0 where the data is shorter.
    juce::MemoryBlock getData() const;

    // The data array as it is: a record, or the dumps found by scanDumps.
    const juce::MemoryBlock& getRawData() const noexcept   { return data; }

    // The last dump built.
    const juce::MemoryBlock& getDumpArray() const noexcept { return dump; }

    int getDumpCount() const noexcept                      { return dumpCount; }

    // Decodes exactly packedSize packed bytes into the record, zero past what they
    // give; any other length leaves the record as it is.
    void unpackSysex (const void* packed, std::size_t length);
    void unpackSysex (const juce::MemoryBlock& packed)     { unpackSysex (packed.getData(), packed.getSize()); }

    // Collects every dump of this holder's kind found in the image (F0 01 26 and the
    // dump's command byte, with an F7 where the dump would end) into the data array;
    // returns how many. Another device's message of the same length is no dump.
    int scanDumps (const void* image, std::size_t size);
    int scanDumps (const juce::MemoryBlock& image)         { return scanDumps (image.getData(), image.getSize()); }

protected:
    SoundRecordHolder (std::size_t recordSize, std::size_t packedSize, std::size_t scanDumpLength, uint8_t scanOperation);

    // Replaces the record with the first recordSize bytes of src, zero past its end.
    void replaceRecord (const void* src, std::size_t size);
    void setDump (juce::MemoryBlock&& newDump)             { dump = std::move (newDump); }

private:
    const std::size_t recordSize, packedSize, scanDumpLength;
    const uint8_t scanOperation;
    juce::MemoryBlock data, dump;
    int dumpCount = 0;
};
