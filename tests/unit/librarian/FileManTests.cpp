/*
 * Unit tests that drive FileMan through a fake file chooser and per-test temporary folders. They
 * check the title and patterns each file-type code selects, and how browse turns a dialog answer
 * into a chosen file and a callback result. They also check how the readers pull program and combo
 * sysex messages out of files that carry noise around real dumps. FakeFileChooser records every
 * request and answers only when the test calls choose or cancel, so each callback fires after
 * browse has returned. TempFolder gives each test its own folder, which is removed when the test
 * ends.
 */
#include <gtest/gtest.h>

#include "librarian/FileMan.h"
#include "support/LibraryRecords.h"
#include "support/librarian/FakeFileChooser.h"

#include "core/model/Bank_Program.h"
#include "core/model/DsiPacking.h"
#include "core/model/SettingsFolder.h"
#include "core/model/SoundNameText.h"

#include <optional>

using LibraryRecords::programDump;

namespace
{
// Each call makes a new folder under the system temp directory, named with a fresh Uuid so
// repeated or parallel runs never share files.
juce::File tempFolder()
{
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                   .getChildFile ("zentrel-fileman-" + juce::Uuid().toString());
    dir.createDirectory();
    return dir;
}

// Owns one temp folder for a test's lifetime and deletes it with everything in it on destruction,
// so files made by write() never outlive the test.
struct TempFolder
{
    juce::File dir = tempFolder();
    ~TempFolder() { dir.deleteRecursively(); }

    // Replaces any earlier content of that name and returns the file, so a case can hand it
    // straight to a reader.
    juce::File write (const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        auto f = dir.getChildFile (name);
        f.replaceWithData (bytes.getData(), bytes.getSize());
        return f;
    }
};

// The name and category make each program recognisable after a read; bank tests rely on the names
// to check the order of what was collected.
ProgramData programNamed (const juce::String& name, int category = 3)
{
    auto p = ProgramData::makeDefault();
    SoundNameText::write (p.data() + SoundName::offset, name);
    p.bytes[ProgramData::categoryOffset] = (uint8_t) category;
    p.bytes[7] = 99;
    return p;
}

// The block is zero-filled and sized to exactly DsiProgramEditDump::length before the builder
// fills it.
juce::MemoryBlock editDump (const ProgramData& p)
{
    juce::MemoryBlock dump (DsiProgramEditDump::length, true);
    DsiProgramEditDump::build (p, static_cast<uint8_t*> (dump.getData()));
    return dump;
}

// Same as editDump but for a combo; number goes to the builder and defaults to 0.
juce::MemoryBlock comboDump (const ComboData& c, int number = 0)
{
    juce::MemoryBlock dump (DsiComboDump::length, true);
    DsiComboDump::build (c, number, static_cast<uint8_t*> (dump.getData()));
    return dump;
}

// Keeps only the low 8 bits of each int, so for example 0x1f0 would become 0xf0.
juce::MemoryBlock bytes (std::initializer_list<int> list)
{
    juce::MemoryBlock b;
    for (auto v : list)
    {
        const auto byte = (uint8_t) v;
        b.append (&byte, 1);
    }
    return b;
}

// Takes the left side by value, so the result is a new block and neither operand changes; this
// lets cases join noise and dumps with +.
juce::MemoryBlock operator+ (juce::MemoryBlock a, const juce::MemoryBlock& b)
{
    a.append (b.getData(), b.getSize());
    return a;
}

// What a dump gives back: bytes 0..383 travel, the rest arrives as 0.
ProgramData asDumped (ProgramData p)
{
    // Expected records for program reads pass through here, so comparisons never depend on bytes
    // that a dump cannot carry.
    std::fill (p.bytes.begin() + ProgramData::dumpedSize, p.bytes.end(), 0);
    return p;
}
}

// A known code must set both title and patterns. A value with no matching code empties the
// patterns but leaves the title set by the last known code.
TEST (FileManTypes, EachCodeGivesItsTitleAndPatternsAndOtherCodesKeepTheTitle)
{
    struct Case { FileTypeCode code; const char* title; juce::StringArray patterns; };
    const Case cases[] =
    {
        { FileTypeCode::loadProgram,        "Load Single Tetra Program",  { "*.t4p", "*.syx" } },
        { FileTypeCode::loadProgramLibrary, "Load Program Library",       { "*.t4l", "*.t4b" } },
        { FileTypeCode::loadTetraData,      "Load Tetra Data",            { ".tt4" } },
        { FileTypeCode::loadPreset,         "Load FX Preset",             { "*.fxp" } },
        { FileTypeCode::loadPresetBank,     "Load FX Preset Bank",        { "*.fxb" } },
        { FileTypeCode::saveProgramLibrary, "Save Tetra Program Library", { "*.t4l" } },
        { FileTypeCode::savePreset,         "Save FX Preset",             { "*.fxp" } },
        { FileTypeCode::savePresetBank,     "Save FX Preset Bank",        { "*.fxb" } },
    };

    FileMan fm;

    for (const auto& c : cases)
    {
        fm.setFileType (c.code);
        EXPECT_EQ (fm.getTitle(), c.title) << (int) c.code;
        EXPECT_EQ (fm.getPatterns(), c.patterns) << (int) c.code;
    }

    // Each round sets a known code first, so the kept title is always checked against the same
    // starting point rather than the previous round.
    for (int missing : { 107, 112, 0, 13, -1 })
    {
        fm.setFileType (FileTypeCode::loadProgramLibrary);
        fm.setFileType (static_cast<FileTypeCode> (missing));
        EXPECT_EQ (fm.getTitle(), "Load Program Library") << missing;
        EXPECT_TRUE (fm.getPatterns().isEmpty()) << missing;
    }

    fm.setFileType (FileTypeCode::loadProgram);
    // The open filter puts a semicolon after every pattern, including the last. The save filter
    // only separates them.
    EXPECT_EQ (fm.getOpenFilter(), "*.t4p;*.syx;");
    EXPECT_EQ (fm.getSaveFilter(), "*.t4p;*.syx");
    EXPECT_EQ (FileMan::getPresetExtension(), ".fxp");
    EXPECT_EQ (FileMan::getPresetBankExtension(), ".fxb");
}

// browse opens one dialog carrying the type's title and open filter, and reports only when the
// dialog answers. A cancel reports false and keeps the earlier choice. A mode that is neither open
// nor save reports false at once.
TEST (FileManBrowse, OpenAsksWithTheTypeAndKeepsTheChoiceOnlyWhenNotCancelled)
{
    FakeFileChooser dialogs;
    TempFolder tmp;
    FileMan fm;
    std::vector<bool> results;
    auto record = [&results] (bool ok) { results.push_back (ok); };

    const auto first = tmp.write ("a.t4l", bytes ({ 1, 2, 3 }));
    fm.browse (FileMan::openMode, FileTypeCode::loadProgramLibrary, "ignored", record);
    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_FALSE (dialogs.requests[0].saving);
    EXPECT_EQ (dialogs.requests[0].title, "Load Program Library");
    EXPECT_EQ (dialogs.requests[0].filters, "*.t4l;*.t4b;");
    EXPECT_TRUE (results.empty()) << "the answer comes later, from the dialog";
    dialogs.choose (first);
    EXPECT_EQ (results, std::vector<bool> { true });
    EXPECT_EQ (fm.getChosenFile(), first);

    fm.browse (FileMan::openMode, FileTypeCode::loadProgramBank, {}, record);
    dialogs.cancel();
    EXPECT_EQ (results, (std::vector<bool> { true, false }));
    EXPECT_EQ (fm.getChosenFile(), first) << "a cancelled dialog keeps the file chosen before";

    // 42 matches neither mode, so the false arrives synchronously and the request count stays at
    // 2.
    fm.browse (42, FileTypeCode::loadProgramLibrary, {}, record);
    EXPECT_EQ (results, (std::vector<bool> { true, false, false }));
    EXPECT_EQ (dialogs.requests.size(), 2u) << "no dialog for a mode that is neither open nor save";
}

// The cases put the cut-off between one and two characters. No extension, or a one-character one
// as in "Bank1.x", gets ".t4l" added, while "Bank1.ab", "Bank1.syx" and "Bank1.t4l" are kept as
// typed.
TEST (FileManBrowse, SaveAppendsTheTypeExtensionToShortExtensionsOnly)
{
    FakeFileChooser dialogs;
    TempFolder tmp;

    struct Case { const char* typed; const char* saved; };
    const Case cases[] =
    {
        { "Bank1",       "Bank1.t4l" },
        { "Bank1.x",     "Bank1.x.t4l" },
        { "Bank1.t4l",   "Bank1.t4l" },
        { "Bank1.syx",   "Bank1.syx" },
        { "Bank1.ab",    "Bank1.ab" },
    };

    for (const auto& c : cases)
    {
        // A fresh FileMan per case keeps chosen files from carrying over. dialogs is shared and
        // its requests keep growing, hence requests.back().
        FileMan fm;
        std::optional<bool> result;
        fm.browse (FileMan::saveMode, FileTypeCode::saveProgramLibrary, "Untitled", [&result] (bool ok) { result = ok; });
        ASSERT_FALSE (dialogs.requests.empty());
        EXPECT_TRUE (dialogs.requests.back().saving);
        EXPECT_EQ (dialogs.requests.back().filters, "*.t4l");
        // The dialog starts in the default folder at the suggested name; "Untitled" needs no
        // cleaning, so it arrives unchanged.
        EXPECT_EQ (dialogs.requests.back().initialFile, FileMan::getDefaultFolder().getChildFile ("Untitled"));
        dialogs.choose (tmp.dir.getChildFile (c.typed));
        ASSERT_TRUE (result.has_value());
        EXPECT_TRUE (*result) << c.typed;
        EXPECT_EQ (fm.getChosenFile(), tmp.dir.getChildFile (c.saved)) << c.typed;
    }

    // None of the saved names existed in the temp folder, so no replace question was ever asked.
    EXPECT_TRUE (dialogs.overwriteQuestions.empty());
}

// Appending ".t4l" turns "Mine" into an existing file, so the replace question is asked about that
// file. Refusing gives false and chooses nothing; accepting gives true and chooses the existing
// path.
TEST (FileManBrowse, AnAppendedExtensionThatNamesAnExistingFileIsAskedAbout)
{
    FakeFileChooser dialogs;
    TempFolder tmp;
    const auto existing = tmp.write ("Mine.t4l", bytes ({ 7 }));
    FileMan fm;
    std::optional<bool> result;

    dialogs.replaceExisting = false;
    fm.browse (FileMan::saveMode, FileTypeCode::saveProgramLibrary, "x", [&result] (bool ok) { result = ok; });
    dialogs.choose (tmp.dir.getChildFile ("Mine"));
    ASSERT_EQ (dialogs.overwriteQuestions.size(), 1u);
    EXPECT_EQ (dialogs.overwriteQuestions[0], existing);
    EXPECT_EQ (result, std::optional<bool> (false));
    EXPECT_EQ (fm.getChosenFile(), juce::File()) << "a refused replace chooses nothing";

    dialogs.replaceExisting = true;
    fm.browse (FileMan::saveMode, FileTypeCode::saveProgramLibrary, "x", [&result] (bool ok) { result = ok; });
    dialogs.choose (tmp.dir.getChildFile ("Mine"));
    EXPECT_EQ (result, std::optional<bool> (true));
    EXPECT_EQ (fm.getChosenFile(), existing);
}

// Suggested names containing separators, drive prefixes, dots or padding must all give a start
// file that is the documents folder itself or a direct child of it, with no ".." in its name.
TEST (FileManBrowse, SuggestedNamesNeverLeaveTheDocumentsFolder)
{
    FakeFileChooser dialogs;
    const auto docs = FileMan::getDefaultFolder();

    for (const juce::String name : { "../../etc/passwd", "..", "a/b\\c", "Pad..", "C:\\Windows\\x", "...", "  Strings 1  " })
    {
        FileMan fm;
        // An empty callback is enough here, because only the dialog request is inspected.
        fm.browse (FileMan::saveMode, FileTypeCode::savePreset, name, {});
        const auto start = dialogs.requests.back().initialFile;
        EXPECT_TRUE (start == docs || start.getParentDirectory() == docs) << name << " -> " << start.getFullPathName();
        EXPECT_FALSE (start.getFileName().contains ("..")) << name;
    }

    EXPECT_EQ (FileMan::makeSuggestedName ("  Strings 1  "), "Strings 1");
}

// The FileMan is destroyed inside the block before the dialog answers. Choosing afterwards must
// drop the pending answer instead of calling the callback.
TEST (FileManBrowse, AFileManGoneBeforeTheAnswerIsNotCalledBack)
{
    FakeFileChooser dialogs;
    bool called = false;
    {
        FileMan fm;
        fm.browse (FileMan::openMode, FileTypeCode::loadProgram, {}, [&called] (bool) { called = true; });
    }
    dialogs.choose (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("x.t4p"));
    EXPECT_FALSE (called);
}

// A stray F7 before any F0 is skipped, and the result keeps both delimiters. An F0 with no later
// F7, or no F0 at all, gives an empty block.
TEST (FileManRead, FirstSysexIsFromTheFirstF0ToTheFirstF7AfterIt)
{
    EXPECT_EQ (FileMan::extractFirstSysex (bytes ({ 1, 0xf7, 0xf0, 5, 6, 0xf7, 0xf0, 9, 0xf7 })), bytes ({ 0xf0, 5, 6, 0xf7 }));
    EXPECT_TRUE (FileMan::extractFirstSysex (bytes ({ 1, 2, 0xf7 })).isEmpty());
    EXPECT_TRUE (FileMan::extractFirstSysex (bytes ({ 0xf0, 2, 3 })).isEmpty());
    EXPECT_TRUE (FileMan::extractFirstSysex ({}).isEmpty());
}

// Junk before a message is skipped, and with two messages only the first counts. Too-short,
// wrongly sized, unterminated and empty files are rejected.
TEST (FileManRead, SingleProgramFilesTakeTheirFirstMessage)
{
    TempFolder tmp;
    const auto a = programNamed ("First Pad");
    const auto b = programNamed ("Second Lead");

    struct Case { const char* name; juce::MemoryBlock content; std::optional<ProgramData> expected; };
    const Case cases[] =
    {
        { "junk-then-edit.syx", bytes ({ 1, 2, 3, 0x7f }) + editDump (a),      asDumped (a) },
        { "two-dumps.syx",      programDump (a) + programDump (b),             asDumped (a) },
        { "edit-then-dump.t4p", editDump (b) + programDump (a),                asDumped (b) },
        { "nine-bytes.syx",     bytes ({ 0xf0, 1, 2, 3, 4, 5, 6, 7, 0xf7 }),   std::nullopt },
        { "no-end.syx",         bytes ({ 0xf0, 1, 0x26, 3 }) + juce::MemoryBlock (500, true), std::nullopt },
        { "wrong-length.syx",   bytes ({ 0xf0, 1, 0x26, 3, 1, 2, 3, 4, 5, 6, 7, 0xf7 }),    std::nullopt },
        { "empty.syx",          {},                                            std::nullopt },
    };

    for (const auto& c : cases)
    {
        FileMan fm;
        const auto ok = fm.readSingleProgramFile (tmp.write (c.name, c.content));
        EXPECT_EQ (ok, c.expected.has_value()) << c.name;

        // Records are compared only when the read succeeded as expected, so a wrong success flag
        // is reported once by the check above.
        if (ok && c.expected)
            EXPECT_TRUE (fm.getProgram()->getRecord() == *c.expected) << c.name;
    }

    FileMan fm;
    // A missing file makes the read fail, and readFile gives an empty block.
    EXPECT_FALSE (fm.readSingleProgramFile (tmp.dir.getChildFile ("missing.syx")));
    EXPECT_TRUE (fm.readFile (tmp.dir.getChildFile ("missing.syx")).isEmpty());

    // Reading twice takes the second file's message, not both.
    ASSERT_TRUE (fm.readSingleProgramFile (tmp.dir.getChildFile ("two-dumps.syx")));
    // The second read replaces the first. Its file starts with an edit dump, so the kept message
    // has the edit-dump length.
    ASSERT_TRUE (fm.readSingleProgramFile (tmp.dir.getChildFile ("edit-then-dump.t4p")));
    EXPECT_EQ (fm.getSysexBytes().getSize(), DsiProgramEditDump::length);
}

// Two leading bytes are skipped, and the first combo dump (number 5, with byte 300 changed) wins
// over the default one after it. A file holding only a program dump is refused.
TEST (FileManRead, SingleComboFilesTakeTheirFirstMessage)
{
    TempFolder tmp;
    auto c = ComboData::makeDefault();
    c.bytes[300] = 77;

    FileMan fm;
    ASSERT_TRUE (fm.readSingleComboFile (tmp.write ("c.t4_c", bytes ({ 9, 9 }) + comboDump (c, 5) + comboDump (ComboData::makeDefault()))));
    EXPECT_TRUE (fm.getCombo()->getRecord() == c);
    EXPECT_FALSE (fm.readSingleComboFile (tmp.write ("p.t4_c", programDump (programNamed ("x")))));
}

// bankFile writes count program dumps with names P0, P1 and so on. With noise, each dump is
// preceded by a short F0/F7 message and a stray byte. The cases check skipping, the 128 cap and
// the empty case.
TEST (FileManRead, ProgramBanksCollectEveryDumpInOrderUpTo128)
{
    TempFolder tmp;

    auto bankFile = [] (int count, bool noise)
    {
        juce::MemoryBlock file;

        for (int k = 0; k < count; ++k)
        {
            if (noise)
                file = file + bytes ({ 0xf0, 0x01, 0x26, 0x05, 0, k & 127, 0xf7, 0x42 });

            // k & 127 wraps past 127, so the overfull case repeats low values rather than giving
            // the builder anything above 127.
            file = file + programDump (programNamed ("P" + juce::String (k), k % 26), 0, k & 127);
        }
        return file;
    };

    struct Case { const char* name; int dumps; bool noise; int expected; };
    const Case cases[] =
    {
        { "full.syx",      128, true,  128 },
        { "plain.t4b",     128, false, 128 },
        { "short.syx",     3,   true,  3 },
        { "overfull.syx",  131, false, 128 },
        { "none.syx",      0,   true,  0 },
    };

    for (const auto& c : cases)
    {
        FileMan fm;
        // Ten bytes after the last dump end every file and must not be counted.
        const auto ok = fm.readProgramBankFile (tmp.write (c.name, bankFile (c.dumps, c.noise) + bytes ({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 })));
        EXPECT_EQ (ok, c.expected > 0) << c.name;
        EXPECT_EQ (fm.getDumpCount(), c.expected) << c.name;

        if (! ok)
            continue;

        // Only the dumps are kept, back to back, so the size is count times the dump length; for
        // example, "short.syx" gives 3 * DsiProgramDump::length.
        ASSERT_EQ (fm.getFileBytes().getSize(), (size_t) c.expected * DsiProgramDump::length) << c.name;

        // The first and last names prove order is kept. For "overfull.syx" the last is P127, so
        // the three extra dumps are dropped from the end.
        Bank_Program bank ("");
        bank.loadFromDumps (fm.getFileBytes());
        EXPECT_EQ (bank.getName (0), SoundNameText::padded ("P0")) << c.name;
        EXPECT_EQ (bank.getName (c.expected - 1), SoundNameText::padded ("P" + juce::String (c.expected - 1))) << c.name;
    }
}

// Each combo dump is followed by a program dump that must be skipped, so exactly the 4 combos are
// collected. A program-only file is refused.
TEST (FileManRead, ComboBanksCollectEveryComboDump)
{
    TempFolder tmp;
    juce::MemoryBlock file;

    for (int k = 0; k < 4; ++k)
    {
        auto c = ComboData::makeDefault();
        c.bytes[10] = (uint8_t) k;
        file = file + comboDump (c, k) + programDump (programNamed ("between"));
    }

    FileMan fm;
    ASSERT_TRUE (fm.readComboBankFile (tmp.write ("c.t4cb", file)));
    EXPECT_EQ (fm.getDumpCount(), 4);
    EXPECT_EQ (fm.getFileBytes().getSize(), 4 * DsiComboDump::length);
    EXPECT_FALSE (fm.readComboBankFile (tmp.write ("p.t4cb", programDump (programNamed ("x")))));
}

// The sequence yields its results in order. The cancelled first load gives false; reading the
// chosen file gives true; the bank loader gives true with a one-dump bank; the combo loader
// refuses a program file and gives false. The bank state is still there after that failure.
TEST (FileManLoad, LoadersReadOnlyWhatTheDialogChose)
{
    FakeFileChooser dialogs;
    TempFolder tmp;
    const auto prog = programNamed ("Chosen");
    const auto file = tmp.write ("one.syx", programDump (prog));
    FileMan fm;
    std::vector<bool> results;
    auto record = [&results] (bool ok) { results.push_back (ok); };

    fm.loadSingleProgram (record);
    EXPECT_EQ (dialogs.requests.back().title, "Load Single Tetra Program");
    dialogs.cancel();
    fm.loadSingleProgram (record);
    dialogs.choose (file);
    EXPECT_TRUE (fm.getProgram()->getRecord() == asDumped (prog));
    fm.loadProgramBank (record);
    EXPECT_EQ (dialogs.requests.back().title, "Load Tetra Program Bank");
    dialogs.choose (file);
    fm.loadSingleCombo (record);
    EXPECT_EQ (dialogs.requests.back().title, "Load Single Tetra Combo");
    dialogs.choose (file);

    EXPECT_EQ (results, (std::vector<bool> { false, true, true, false }));
    EXPECT_EQ (fm.getDumpCount(), 1);
    EXPECT_EQ (fm.getFileBytes(), programDump (prog));
}

// writeFile creates the missing "sub" folder. When SettingsFolder makes the write fail, the file
// keeps its previous three bytes rather than being left partly written.
TEST (FileManWrite, WritesReplaceWholeAndAFailedWriteKeepsTheOldFile)
{
    TempFolder tmp;
    const auto target = tmp.dir.getChildFile ("sub/lib.t4l");

    EXPECT_TRUE (FileMan::writeFile (target, bytes ({ 1, 2, 3 })));
    EXPECT_EQ (target.getSize(), 3);

    SettingsFolder::failWritesAfter (1);
    EXPECT_FALSE (FileMan::writeFile (target, bytes ({ 4, 5, 6, 7 })));
    SettingsFolder::failWritesAfter (-1);

    juce::MemoryBlock kept;
    target.loadFileAsData (kept);
    EXPECT_EQ (kept, bytes ({ 1, 2, 3 }));
    // An empty File cannot be written.
    EXPECT_FALSE (FileMan::writeFile ({}, bytes ({ 1 })));
    EXPECT_EQ (FileMan::getDefaultLibraryFile().getFileName(), "default_Lib.t4l");
    EXPECT_EQ (FileMan::getDefaultLibraryFile().getParentDirectory(), SettingsFolder::get());
}

// The fixed seed makes every failure repeatable. Readers must either refuse random content or give
// a result of a sane shape, and readFile must return the content exactly.
TEST (FileManRead, RandomFilesGiveASafeAnswer)
{
    TempFolder tmp;
    juce::Random random (1234);

    for (int round = 0; round < 200; ++round)
    {
        // nextInt (3000) gives 0 to 2999 bytes, so some files are empty.
        juce::MemoryBlock content ((size_t) random.nextInt (3000), false);
        auto* b = static_cast<uint8_t*> (content.getData());

        for (size_t i = 0; i < content.getSize(); ++i)
        {
            const auto r = random.nextInt (20);
            // About one byte in twenty is forced to F0 and another to F7. The random bytes may add
            // more of each.
            b[i] = r == 0 ? 0xf0 : r == 1 ? 0xf7 : (uint8_t) random.nextInt (256);
        }

        // Some rounds get a real dump in the middle of the noise.
        if (round % 5 == 0)
            content = content + programDump (programNamed ("Hidden")) + content;

        const auto file = tmp.write ("random" + juce::String (round) + ".syx", content);
        FileMan fm;

        if (fm.readSingleProgramFile (file))
            EXPECT_TRUE (fm.getSysexBytes().getSize() == 400 || fm.getSysexBytes().getSize() == 444 || fm.getSysexBytes().getSize() == 446);

        if (fm.readProgramBankFile (file))
        {
            EXPECT_LE (fm.getDumpCount(), 128);
            EXPECT_EQ (fm.getFileBytes().getSize(), (size_t) fm.getDumpCount() * DsiProgramDump::length);
        }
        else
        {
            // A refused bank read must leave the dump count at 0.
            EXPECT_EQ (fm.getDumpCount(), 0);
        }

        // The combo readers' answers are ignored; the check that follows only needs readFile to
        // still return the file's exact content.
        fm.readSingleComboFile (file);
        fm.readComboBankFile (file);
        EXPECT_EQ (fm.readFile (file), content);
    }
}
