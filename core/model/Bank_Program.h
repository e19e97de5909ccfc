#pragma once

#include "core/model/RecordBank.h"
#include "core/model/SoundRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

// 128 programs, slot n at n * 400: one of the synth link's banks A to D, or a
// temporary bank of the library or preset windows. The bank's title is the
// component's title.
//
// Whole records and whole banks are copied under the lock the bank is given (the
// synth link's model lock); a bank made without one uses a lock of its own.
class Bank_Program : public juce::Component
{
public:
    static constexpr int numSlots = RecordBank<ProgramData>::numSlots;
    static constexpr int lastSlot = numSlots - 1;
    static constexpr std::size_t dataSize = RecordBank<ProgramData>::dataSize;

    explicit Bank_Program (const juce::String& title);
    Bank_Program (const juce::String& title, juce::CriticalSection& modelLock);
    ~Bank_Program() override;

    // Every slot the default program.
    void initAll();

    // The name in slot n's bytes 184..199; a byte 0 adds nothing.
    juce::String getName (int n) const                          { return bank.getName (n); }

    // Slot n = the record's bytes 0..399, 0 where the record is shorter.
    void setProgram (int n, const ProgramData& record)          { bank.set (n, record); }
    void setProgram (int n, const void* record, std::size_t size) { bank.set (n, record, size); }
    void setProgram (int n, const juce::MemoryBlock& record)    { bank.set (n, record.getData(), record.getSize()); }

    ProgramData getProgram (int n) const                        { return bank.get (n); }
    juce::MemoryBlock getProgramBlock (int n) const             { return bank.getBlock (n); }

    // The dumps that DSI_Program::scanDumps collected from a file, 446 bytes each.
    void loadFromDumps (const void* dumps, std::size_t size);
    void loadFromDumps (const juce::MemoryBlock& dumps)         { loadFromDumps (dumps.getData(), dumps.getSize()); }

    // Program bank b (0..3) of the factory image built into the plug-in, or of a
    // data file image (0 past a short image's end).
    void loadFactory (int b);
    void loadFromImage (int b, const void* image, std::size_t size);
    void loadFromImage (int b, const juce::MemoryBlock& image)  { loadFromImage (b, image.getData(), image.getSize()); }

    // The 444-byte edit buffer dump of slot n.
    juce::MemoryBlock makeEditDump (int n) const;

    // All 51200 bytes, as the data file stores them.
    void copyDataTo (uint8_t* dest) const                       { bank.copyTo (dest); }
    juce::MemoryBlock getData() const                           { return bank.getAll(); }
    uint32_t getChangeCount() const noexcept                    { return bank.getChangeCount(); }

private:
    juce::CriticalSection ownLock;
    RecordBank<ProgramData> bank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Program)
};
