/*
 * Fills, loads and dumps program records through a RecordBank, which does the locking and copying;
 * unlike combos, an image holds several program banks, so loading takes a bank number that picks
 * its offset.
 */
#include "core/model/Bank_Program.h"

#include "core/model/DSI_Program.h"
#include "core/model/FactoryImage.h"

Bank_Program::Bank_Program (const juce::String& title)
    : bank (ownLock)
{
    setTitle (title);
}

Bank_Program::Bank_Program (const juce::String& title, juce::CriticalSection& modelLock)
    : bank (modelLock)
{
    setTitle (title);
}

Bank_Program::~Bank_Program() = default;

void Bank_Program::initAll()
{
    bank.fillWith (ProgramData::makeDefault());
}

void Bank_Program::loadFromDumps (const void* dumps, std::size_t size)
{
    bank.loadFromDumps<DSI_Program> (dumps, size, DsiProgramDump::length);
}

void Bank_Program::loadFactory (int b)
{
    loadFromImage (b, FactoryImage::data(), FactoryImage::size());
}

void Bank_Program::loadFromImage (int b, const void* image, std::size_t size)
{
    // A bank number outside the image's program banks leaves this bank as it was, with nothing
    // read.
    if (juce::isPositiveAndBelow (b, (int) TetraDataFile::numProgramBanks))
        bank.loadRange (image, size, TetraDataFile::programBankOffsets[(std::size_t) b]);
}

juce::MemoryBlock Bank_Program::makeEditDump (int n) const
{
    juce::MemoryBlock dump (DsiProgramEditDump::length);
    DsiProgramEditDump::build (bank.get (n), static_cast<uint8_t*> (dump.getData()));
    return dump;
}
