#pragma once

#include "core/model/RecordBank.h"
#include "core/model/SoundRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

// 128 combos, slot n at n * 1024: the synth link's combo bank, or a temporary
// bank. Locking as for Bank_Program.
class Bank_Combo : public juce::Component
{
public:
    static constexpr int numSlots = RecordBank<ComboData>::numSlots;
    static constexpr std::size_t dataSize = RecordBank<ComboData>::dataSize;

    explicit Bank_Combo (const juce::String& title);
    Bank_Combo (const juce::String& title, juce::CriticalSection& modelLock);
    ~Bank_Combo() override;

    void initAll();

    juce::String getName (int n) const                          { return bank.getName (n); }

    void setCombo (int n, const ComboData& record)              { bank.set (n, record); }
    void setCombo (int n, const void* record, std::size_t size) { bank.set (n, record, size); }
    void setCombo (int n, const juce::MemoryBlock& record)      { bank.set (n, record.getData(), record.getSize()); }

    ComboData getCombo (int n) const                            { return bank.get (n); }
    juce::MemoryBlock getComboBlock (int n) const               { return bank.getBlock (n); }

    // The dumps that DSI_Combo::scanDumps collected from a file, 1177 bytes each.
    void loadFromDumps (const void* dumps, std::size_t size);
    void loadFromDumps (const juce::MemoryBlock& dumps)         { loadFromDumps (dumps.getData(), dumps.getSize()); }

    // The combo bank of the factory image, or of a data file image (0 past a short
    // image's end).
    void loadFactory();
    void loadFromImage (const void* image, std::size_t size);
    void loadFromImage (const juce::MemoryBlock& image)         { loadFromImage (image.getData(), image.getSize()); }

    // Numbered: the 1177-byte combo dump with number n; otherwise the 1176-byte
    // edit buffer dump. Either carries slot n.
    juce::MemoryBlock makeDump (bool numbered, int n) const;

    void copyDataTo (uint8_t* dest) const                       { bank.copyTo (dest); }
    juce::MemoryBlock getData() const                           { return bank.getAll(); }
    uint32_t getChangeCount() const noexcept                    { return bank.getChangeCount(); }

private:
    juce::CriticalSection ownLock;
    RecordBank<ComboData> bank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank_Combo)
};
