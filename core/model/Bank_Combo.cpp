/*
 * Fills, loads and dumps combo records through a RecordBank, which does the locking and copying;
 * each method here only supplies the record type, dump length or image offset.
 */
#include "core/model/Bank_Combo.h"

#include "core/model/DSI_Combo.h"
#include "core/model/FactoryImage.h"

// Binding the bank to ownLock works only because ownLock is declared before bank, so it already
// exists when bank takes it.
Bank_Combo::Bank_Combo (const juce::String& title)
    : bank (ownLock)
{
    setTitle (title);
}

Bank_Combo::Bank_Combo (const juce::String& title, juce::CriticalSection& modelLock)
    : bank (modelLock)
{
    setTitle (title);
}

Bank_Combo::~Bank_Combo() = default;

void Bank_Combo::initAll()
{
    bank.fillWith (ComboData::makeDefault());
}

void Bank_Combo::loadFromDumps (const void* dumps, std::size_t size)
{
    bank.loadFromDumps<DSI_Combo> (dumps, size, DsiComboDump::length);
}

void Bank_Combo::loadFactory()
{
    loadFromImage (FactoryImage::data(), FactoryImage::size());
}

void Bank_Combo::loadFromImage (const void* image, std::size_t size)
{
    bank.loadRange (image, size, TetraDataFile::comboBankOffset);
}

juce::MemoryBlock Bank_Combo::makeDump (bool numbered, int n) const
{
    const auto record = bank.get (n);

    if (numbered)
    {
        juce::MemoryBlock dump (DsiComboDump::length);
        // Only the numbered dump carries n; the edit dump below holds the record without a slot
        // number.
        DsiComboDump::build (record, n, static_cast<uint8_t*> (dump.getData()));
        return dump;
    }

    juce::MemoryBlock dump (DsiComboEditDump::length);
    DsiComboEditDump::build (record, static_cast<uint8_t*> (dump.getData()));
    return dump;
}
