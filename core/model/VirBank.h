#pragma once

#include "core/model/SoundRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

// The host's bank of 128 programs. A host program (VirProgram) is 1000 bytes: four
// parts of 200 program parameters, then 200 spare bytes. Byte i < 800 of the current
// record is also host parameter i.
//
// Whole records are copied under the synth link's model lock, which the bank is
// given; single bytes of the current record are atomic and need no lock.
class VirBank : public juce::Component
{
public:
    static constexpr int numPrograms = 128;
    static constexpr int programSize = 1000;
    static constexpr int partSize = 200;
    static constexpr int storeSize = numPrograms * programSize;

    explicit VirBank (juce::CriticalSection& modelLock);
    ~VirBank() override;

    // The store, slot n at n * 1000.
    juce::String getProgramName (int n) const;
    void setProgramName (int n, const juce::String& text);
    juce::MemoryBlock getProgram (int n) const;
    void setProgram (int n, const void* data, size_t size);

    // The whole store as the host's bank chunk carries it, and back: at most
    // 128000 bytes are taken from the front of the store, the rest stays.
    void appendStoreTo (juce::MemoryBlock& dest) const;
    // The whole store into dest[0..storeSize-1].
    void copyStoreTo (uint8_t* dest) const;
    void setStorePrefix (const void* data, size_t size);

    // The current record.
    void setCurrent (const void* data, size_t size);
    void setCurrent (const juce::MemoryBlock& record) { setCurrent (record.getData(), record.getSize()); }
    juce::MemoryBlock getCurrent() const;
    juce::MemoryBlock commitCurrent (int n);
    void loadCurrentFromSlot (int n);

    void setCurrentFromProgram (const void* program, size_t size);
    void setCurrentFromProgram (const juce::MemoryBlock& program) { setCurrentFromProgram (program.getData(), program.getSize()); }
    void setCurrentFromProgram (const ProgramData& program)       { setCurrentFromProgram (program.data(), ProgramData::size); }
    juce::MemoryBlock getCurrentAsProgram() const;
    void setCurrentFromCombo (const void* combo, size_t size);
    void setCurrentFromCombo (const juce::MemoryBlock& combo)     { setCurrentFromCombo (combo.getData(), combo.getSize()); }
    void setCurrentFromCombo (const ComboData& combo)             { setCurrentFromCombo (combo.data(), ComboData::size); }
    juce::MemoryBlock getCurrentAsCombo() const;

    // Part k (0..3) of the current record from data, 0 past its end.
    void setCurrentPart (int k, const void* data, size_t size);

    juce::String getPartName (int k) const;
    void setPartName (const juce::String& text);

    uint8_t getCurrentByte (int i) const noexcept;
    void setCurrentByte (int i, int value) noexcept;

    // The clipboard: one copied record and whether it holds anything.
    void setClipboard (const juce::MemoryBlock& record);
    juce::String getClipboardName() const;
    juce::MemoryBlock getClipboard() const;
    bool isClipboardValid() const;

    static juce::MemoryBlock defaultPart();
    static juce::MemoryBlock defaultProgram();

private:
    juce::CriticalSection& modelLock;
    std::array<uint8_t, storeSize> store {};
    std::array<std::atomic<uint8_t>, programSize> current {};
    juce::MemoryBlock clipboard;
    bool clipboardValid = false;

    // Bytes at..at+count-1 of the current record from data's bytes from.., 0 past
    // its size. The caller holds the model lock.
    void copyIntoCurrent (size_t at, const void* data, size_t size, size_t from, size_t count) noexcept;

    // Bytes 0..count-1 of the current record from data, 0 past its end; and back.
    void writeCurrentPrefix (const void* data, size_t size, size_t count);
    juce::MemoryBlock readCurrentPrefix (size_t count) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VirBank)
};
