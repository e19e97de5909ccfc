#pragma once

#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "librarian/FileTypeCode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// What a file dialog asks the user for.
struct FileChooserRequest
{
    bool saving = false;
    juce::String title;
    juce::String filters;       // patterns separated by ";"
    juce::File initialFile;     // where the dialog starts; empty for the system's choice
};

// Where FileMan's dialogs open. The real one is JUCE's asynchronous file chooser;
// tests put their own in its place (FileMan::setChooserOverride) and answer it.
class FileChooserSeam
{
public:
    virtual ~FileChooserSeam() = default;

    // Hands the chosen file, or an empty File when the user cancelled, to onChosen
    // on the message thread; never runs a modal loop.
    virtual void launch (const FileChooserRequest& request, std::function<void (const juce::File&)> onChosen) = 0;

    // Asks whether an existing file may be replaced; hands the answer to onAnswer.
    virtual void confirmOverwrite (const juce::File& file, std::function<void (bool)> onAnswer) = 0;
};

// The system's file types and the dialogs for them, and the reading of programs,
// combos and their banks from the files chosen (the formats are core/files'). Never
// shown; message thread only.
class FileMan : public juce::Component
{
public:
    static constexpr int openMode = 98;
    static constexpr int saveMode = 99;

    // Larger files are not read: no file of the system comes near it.
    static constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;

    FileMan();
    ~FileMan() override;

    //==============================================================================
    // The title and patterns of a file type; a code that is no file type empties
    // the patterns and keeps the title.
    void setFileType (FileTypeCode code);
    const juce::String& getTitle() const noexcept           { return title; }
    const juce::StringArray& getPatterns() const noexcept   { return patterns; }

    // The filter texts the dialogs are given: each pattern followed by ";" for
    // opening, the patterns separated by ";" for saving.
    juce::String getOpenFilter() const;
    juce::String getSaveFilter() const;

    // Opens (98) or saves (99) through the dialog of a file type, the save dialog
    // starting at the documents folder's child called suggestedName (made a legal
    // file name). onDone gets true when a file was chosen (getChosenFile), false when
    // the dialog was cancelled or the mode is neither; a cancelled dialog keeps the
    // file chosen before. A saved name with an extension of fewer than three
    // characters gets the type's extension appended; when that names an existing
    // file the user is asked before it is taken.
    void browse (int mode, FileTypeCode code, const juce::String& suggestedName, std::function<void (bool)> onDone);

    const juce::File& getChosenFile() const noexcept        { return chosenFile; }

    // The name a save dialog suggests for a text such as a program name: no path
    // separators, no "..", nothing a file system refuses.
    static juce::String makeSuggestedName (const juce::String& text);

    // The file a save dialog's choice stands for: the choice itself, or with the
    // first pattern's extension appended when the choice has an extension of fewer
    // than three characters.
    static juce::File withTypeExtension (const juce::File& chosen, const juce::StringArray& patterns);

    //==============================================================================
    // The whole file (empty when it is missing, unreadable or over maxFileSize);
    // also kept as the file bytes.
    juce::MemoryBlock readFile (const juce::File& file);

    // From the first F0 up to and including the first F7 after it; empty when there
    // is none.
    static juce::MemoryBlock extractFirstSysex (const juce::MemoryBlock& bytes);

    // A dialog of type loadProgram (loadCombo), then the read; onDone gets false when the
    // dialog was cancelled or the file holds no program (combo).
    void loadSingleProgram (std::function<void (bool)> onDone);
    void loadSingleCombo (std::function<void (bool)> onDone);

    // The first system exclusive message of the file as a program (combo): 400
    // (1024) raw bytes or a dump. True when the record took it; then getProgram()
    // (getCombo()) holds it.
    bool readSingleProgramFile (const juce::File& file);
    bool readSingleComboFile (const juce::File& file);

    // A dialog of type loadProgramBank, then readProgramBankFile.
    void loadProgramBank (std::function<void (bool)> onDone);

    // Every 446-byte program dump (1177-byte combo dump) of the file, the first 128
    // at most, in file order: true when there was at least one; then the file bytes
    // hold the dumps back to back and getDumpCount() says how many.
    bool readProgramBankFile (const juce::File& file);
    bool readComboBankFile (const juce::File& file);

    const juce::MemoryBlock& getFileBytes() const noexcept  { return fileBytes; }
    const juce::MemoryBlock& getSysexBytes() const noexcept { return sysexBytes; }
    int getDumpCount() const noexcept                       { return dumpCount; }

    // The program or combo the last load made; null before.
    DSI_Program* getProgram() const noexcept                { return program.get(); }
    DSI_Combo* getCombo() const noexcept                    { return combo.get(); }

    //==============================================================================
    static juce::File getDefaultFolder();
    static juce::String getSettingsFolderName()             { return "RozoVattings"; }
    static juce::File getDefaultLibraryFile();
    static juce::String getPresetExtension()                { return ".fxp"; }
    static juce::String getPresetBankExtension()            { return ".fxb"; }

    // Replaces the file whole with the bytes; when it fails the old file stays and
    // the result is false.
    static bool writeFile (const juce::File& file, const juce::MemoryBlock& bytes);

    // Every FileMan opens its dialogs through this seam from now on; null goes back
    // to the real dialogs. For tests.
    static void setChooserOverride (FileChooserSeam* seam);

private:
    juce::File chosenFile;
    juce::String title;
    juce::StringArray patterns;
    juce::MemoryBlock sysexBytes, fileBytes;
    int dumpCount = 0;
    std::unique_ptr<DSI_Program> program;
    std::unique_ptr<DSI_Combo> combo;

    // The real dialogs of this FileMan, made on first use; closing with it.
    std::unique_ptr<FileChooserSeam> ownChooser;

    FileChooserSeam& chooser();
    void takeSavedFile (const juce::File& chosen, std::function<void (bool)> onDone);

    // The file's bytes through a reader of its format (core/files) into holder.
    template <typename Holder, typename Read>
    bool readSingleFile (const juce::File& file, std::unique_ptr<Holder>& holder, Read read);
    template <typename Holder, typename Read>
    bool readBankFile (const juce::File& file, std::unique_ptr<Holder>& holder, Read read);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FileMan)
};
