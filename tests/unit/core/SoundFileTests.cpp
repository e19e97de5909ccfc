#include <gtest/gtest.h>

#include "core/files/ComboBankFile.h"
#include "core/files/ComboFile.h"
#include "core/files/ProgramBankFile.h"
#include "core/files/ProgramFile.h"
#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"

#include <cstring>

// Each sound file format's writer and reader side by side: what a save writes, its
// load reads back.

namespace
{
    ProgramData program (int seed)
    {
        ProgramData p;

        for (std::size_t i = 0; i < ProgramData::size; ++i)
            p.bytes[i] = (uint8_t) ((i * 7 + (std::size_t) seed) & 0x7f);

        return p;
    }

    ComboData combo (int seed)
    {
        ComboData c;

        for (std::size_t i = 0; i < ComboData::size; ++i)
            c.bytes[i] = (uint8_t) ((i * 5 + (std::size_t) seed) & 0xff);

        return c;
    }

    // What a program is after a trip through a dump: bytes 0..383, then 0.
    ProgramData asDumped (ProgramData p)
    {
        std::fill (p.bytes.begin() + (long) ProgramData::dumpedSize, p.bytes.end(), (uint8_t) 0);
        return p;
    }

    // Bytes that are no message, as a file may hold before its first.
    juce::MemoryBlock looseBytes()
    {
        const uint8_t bytes[] = { 0x42, 0x00, 0x13 };
        return { bytes, sizeof (bytes) };
    }

    // Another device's message, as a bank file may hold between its dumps.
    juce::MemoryBlock noise()
    {
        const uint8_t bytes[] = { 0x42, 0xf0, 0x7e, 0x01, 0xf7, 0x00, 0x13 };
        return { bytes, sizeof (bytes) };
    }

    juce::MemoryBlock operator+ (juce::MemoryBlock a, const juce::MemoryBlock& b)
    {
        a.append (b.getData(), b.getSize());
        return a;
    }
}

TEST (SoundFiles, ASavedSoundLoadsBackFromTheFilesFirstMessage)
{
    const auto p = program (3);
    const auto c = combo (8);

    const auto programFile = ProgramFile::write (p);
    EXPECT_EQ (programFile.getSize(), DsiProgramEditDump::length);

    // Other bytes before it; a second program after it is not read.
    DSI_Program readProgram;
    const auto programMessage = SysexFileImage::messageToRead (looseBytes() + programFile + ProgramFile::write (program (4)));
    ASSERT_TRUE (ProgramFile::read (programMessage, readProgram));
    EXPECT_TRUE (readProgram.getRecord() == asDumped (p));

    const auto comboFile = ComboFile::write (c);
    EXPECT_EQ (comboFile.getSize(), DsiComboEditDump::length);

    DSI_Combo readCombo;
    ASSERT_TRUE (ComboFile::read (SysexFileImage::messageToRead (looseBytes() + comboFile), readCombo));
    EXPECT_TRUE (readCombo.getRecord() == c);

    // Neither reads the other's file.
    EXPECT_FALSE (ProgramFile::read (SysexFileImage::messageToRead (comboFile), readProgram));
    EXPECT_FALSE (ComboFile::read (SysexFileImage::messageToRead (programFile), readCombo));
}

TEST (SoundFiles, ASavedBankLoadsBackWholeAndItsDumpsCarryTheirSlots)
{
    Bank_Program programs ("programs");
    Bank_Combo combos ("combos");

    for (int n = 0; n < Bank_Program::numSlots; ++n)
    {
        programs.setProgram (n, program (n));
        combos.setCombo (n, combo (n));
    }

    const auto programFile = ProgramBankFile::write (programs.getData(), 2);
    ASSERT_EQ (programFile.getSize(), (size_t) ProgramBankFile::maxDumps * DsiProgramDump::length);

    // Each numbered dump says its bank and slot.
    const auto* bytes = static_cast<const uint8_t*> (programFile.getData());
    EXPECT_EQ (bytes[DsiProgramDump::length * 77 + 4], 2);
    EXPECT_EQ (bytes[DsiProgramDump::length * 77 + 5], 77);

    DSI_Program programScanner;
    const auto programDumps = ProgramBankFile::read (noise() + programFile + noise(), programScanner);
    ASSERT_EQ (programDumps.count, Bank_Program::numSlots);

    Bank_Program loadedPrograms ("loaded");
    loadedPrograms.loadFromDumps (programDumps.bytes);

    for (int n = 0; n < Bank_Program::numSlots; ++n)
        ASSERT_TRUE (loadedPrograms.getProgram (n) == asDumped (program (n))) << n;

    const auto comboFile = ComboBankFile::write (combos.getData());
    ASSERT_EQ (comboFile.getSize(), (size_t) ComboBankFile::maxDumps * DsiComboDump::length);

    DSI_Combo comboScanner;
    const auto comboDumps = ComboBankFile::read (comboFile + noise(), comboScanner);
    ASSERT_EQ (comboDumps.count, Bank_Combo::numSlots);

    Bank_Combo loadedCombos ("loaded");
    loadedCombos.loadFromDumps (comboDumps.bytes);
    EXPECT_EQ (loadedCombos.getData(), combos.getData());

    // A bank file holds no single sound for the other kind, and a sound file no bank
    // of the other kind.
    EXPECT_EQ (ComboBankFile::read (programFile, comboScanner).count, 0);
    EXPECT_EQ (ProgramBankFile::read (ComboFile::write (combo (1)), programScanner).count, 0);
}

TEST (SoundFiles, AFileTooShortForAnyDumpReadsAsNothing)
{
    // An F0 .. F7 message of nine bytes in all.
    const uint8_t tiny[] = { 0xf0, 0x01, 0x26, 0x03, 0x00, 0x00, 0x00, 0x00, 0xf7 };
    const juce::MemoryBlock file (tiny, sizeof (tiny));

    EXPECT_EQ (SysexFileImage::firstMessage (file), file);
    EXPECT_TRUE (SysexFileImage::messageToRead (file).isEmpty());

    DSI_Program scanner;
    EXPECT_EQ (ProgramBankFile::read (file, scanner).count, 0);
    EXPECT_TRUE (ProgramBankFile::read (file, scanner).bytes.isEmpty());
}
