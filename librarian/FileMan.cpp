/*
 * Maps each file-type code to a dialog title and filter patterns, runs open and save dialogs
 * through a replaceable chooser, and reads programs, combos and their banks from the chosen files.
 * browse sets the type and launches the dialog. For saves it passes the answer through
 * takeSavedFile, which may append the type's extension and ask about overwriting before it sets
 * chosenFile. The load methods chain browse with a read, so their onDone reports both steps. The
 * reads share fileBytes, sysexBytes, dumpCount and the program and combo holders, so each read
 * overwrites what an earlier one left. Callbacks hold a SafePointer, so an answer that arrives
 * after the FileMan is gone touches none of its state.
 */
#include "librarian/FileMan.h"

#include "core/files/ComboBankFile.h"
#include "core/files/ComboFile.h"
#include "core/files/ProgramBankFile.h"
#include "core/files/ProgramFile.h"
#include "core/model/SettingsFolder.h"
#include "widgets/XQueueWatch.h"

#include <atomic>

namespace
{
    // One row of the type table: the code setFileType looks for, the dialog title, and the
    // patterns in order. The first pattern supplies the extension that withTypeExtension appends.
    struct FileType
    {
        FileTypeCode code;
        const char* title;
        std::initializer_list<const char*> patterns;
    };

    // The preset types take their extension from getPresetExtension and
    // getPresetBankExtension; "*" stands in front of it here.
    const FileType fileTypes[] =
    {
        { FileTypeCode::loadProgram,           "Load Single Tetra Program",   { "*.t4p", "*.syx" } },
        { FileTypeCode::loadMainSettings,      "Load Tetra Main Settings",    { "*.t4m", "*.syx" } },
        { FileTypeCode::loadProgramBank,       "Load Tetra Program Bank",     { "*.t4b", "*.syx" } },
        { FileTypeCode::loadProgramLibrary,    "Load Program Library",        { "*.t4l", "*.t4b" } },
        { FileTypeCode::loadSequenceTemplates, "Load Sequence Templates",     { "*.t4s" } },
        { FileTypeCode::loadTetraData,         "Load Tetra Data",             { ".tt4" } },
        { FileTypeCode::loadSysex,             "Load Sysex File",             { "*.syx" } },
        { FileTypeCode::loadCombo,             "Load Single Tetra Combo",     { "*.t4_c", "*.syx" } },
        { FileTypeCode::loadComboBank,         "Load Tetra Combo Bank",       { "*.t4cb", "*.syx" } },
        { FileTypeCode::loadComboLibrary,      "Load Combo Library",          { "*.t4cl", "*.t4cb" } },
        { FileTypeCode::loadPreset,            "Load FX Preset",              { "*.fxp" } },
        { FileTypeCode::loadPresetBank,        "Load FX Preset Bank",         { "*.fxb" } },
        { FileTypeCode::saveProgram,           "Save Tetra Program",          { "*.t4p", "*.syx" } },
        { FileTypeCode::saveMainSettings,      "Save Tetra Main Settings",    { "*.t4m", "*.syx" } },
        { FileTypeCode::saveProgramBank,       "Save Tetra Program Bank",     { "*.t4b", "*.syx" } },
        { FileTypeCode::saveProgramLibrary,    "Save Tetra Program Library",  { "*.t4l" } },
        { FileTypeCode::saveSequenceTemplates, "Save Sequence Templates",     { "*.t4s" } },
        { FileTypeCode::saveTetraData,         "Save Tetra Data",             { "*.tt4" } },
        { FileTypeCode::saveCombo,             "Save Tetra Combo",            { "*.t4_c", "*.syx" } },
        { FileTypeCode::saveComboBank,         "Save Tetra Combo Bank",       { "*.t4cb", "*.syx" } },
        { FileTypeCode::saveComboLibrary,      "Save Tetra Combo Library",    { "*.t4cl" } },
        { FileTypeCode::savePreset,            "Save FX Preset",              { "*.fxp" } },
        { FileTypeCode::savePresetBank,        "Save FX Preset Bank",         { "*.fxb" } },
    };

    // One pointer shared by every FileMan and checked by chooser() on each dialog; while it is
    // null each FileMan uses its own JuceFileChooser.
    std::atomic<FileChooserSeam*> chooserOverride { nullptr };

    // JUCE's own dialogs. The chooser must live until it has answered; it closes
    // with its FileMan.
    class JuceFileChooser : public FileChooserSeam
    {
    public:
        void launch (const FileChooserRequest& request, std::function<void (const juce::File&)> onChosen) override
        {
            // Each launch replaces the chooser held here, so the JUCE chooser of the latest dialog
            // is the one kept alive; the final true asks for the platform's native dialog.
            chooser = std::make_unique<juce::FileChooser> (request.title, request.initialFile, request.filters, true);

            // Save mode adds JUCE's overwrite warning for the name as typed; a name that
            // takeSavedFile derives from it is checked separately.
            const auto flags = request.saving
                                 ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                       | juce::FileBrowserComponent::warnAboutOverwriting
                                 : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

            // The dialog is open until it answers (JUCE lets go of its callback then).
            auto windowOpen = std::make_shared<XQueueWatch::WindowOpen>();

            chooser->launchAsync (flags, [windowOpen, onChosen = std::move (onChosen)] (const juce::FileChooser& fc)
            {
                // getResult gives a default-constructed File when nothing was chosen, which browse
                // reads as a cancel.
                onChosen (fc.getResult());
            });
        }

        void confirmOverwrite (const juce::File& file, std::function<void (bool)> onAnswer) override
        {
            const auto options = juce::MessageBoxOptions()
                                     .withIconType (juce::MessageBoxIconType::WarningIcon)
                                     .withTitle ("File exists")
                                     .withMessage (file.getFileName() + " already exists. Do you want to replace it?")
                                     .withButton ("Replace")
                                     .withButton ("Cancel");

            auto windowOpen = std::make_shared<XQueueWatch::WindowOpen>();

            juce::NativeMessageBox::showAsync (options, [windowOpen, onAnswer = std::move (onAnswer)] (int button)
            {
                // Result 0 is taken as consent, matching "Replace" as the first button added; any
                // other result counts as refusal.
                onAnswer (button == 0);
            });
        }

    private:
        std::unique_ptr<juce::FileChooser> chooser;
    };
}

FileMan::FileMan() = default;
FileMan::~FileMan() = default;

// Linear search of the table, where the first matching row wins. The patterns are cleared first,
// so an unknown code leaves them empty while the title keeps the previous type's text.
void FileMan::setFileType (FileTypeCode code)
{
    patterns.clear();

    for (const auto& type : fileTypes)
    {
        if (type.code == code)
        {
            title = type.title;

            for (const auto* p : type.patterns)
                patterns.add (p);

            return;
        }
    }
}

// Example: {"*.t4p", "*.syx"} gives "*.t4p;*.syx;" with a trailing separator, while getSaveFilter
// gives "*.t4p;*.syx".
juce::String FileMan::getOpenFilter() const
{
    juce::String filter;

    for (const auto& p : patterns)
        filter << p << ";";

    return filter;
}

juce::String FileMan::getSaveFilter() const
{
    return patterns.joinIntoString (";");
}

// Example: "  a...b/c " is trimmed and stripped of the characters createLegalFileName refuses, the
// slash among them, giving "a...bc". The loop then turns it into "a..bc" and then "a.bc".
juce::String FileMan::makeSuggestedName (const juce::String& text)
{
    auto name = juce::File::createLegalFileName (text.trim());

    // A single replace turns "..." into "..", so the loop repeats until no pair of dots is left.
    while (name.contains (".."))
        name = name.replace ("..", ".");

    // A name of dots alone would still point at a folder.
    if (name.containsOnly ("."))
        name = {};

    return name;
}

// getFileExtension includes the dot, so any extension with two or more characters after the dot is
// kept. Example with first pattern "*.t4p": "song" becomes "song.t4p", "song.a" becomes
// "song.a.t4p", and "song.ab" stays. substring(1) drops the leading "*".
juce::File FileMan::withTypeExtension (const juce::File& chosen, const juce::StringArray& typePatterns)
{
    if (chosen.getFileExtension().length() >= 3 || typePatterns.isEmpty())
        return chosen;

    return juce::File (chosen.getFullPathName() + typePatterns[0].substring (1));
}

// A set override wins over this FileMan's own dialogs. The own JuceFileChooser is made on first
// need and kept, so the JUCE chooser it holds outlives each dialog.
FileChooserSeam& FileMan::chooser()
{
    if (auto* seam = chooserOverride.load())
        return *seam;

    if (ownChooser == nullptr)
        ownChooser = std::make_unique<JuceFileChooser>();

    return *ownChooser;
}

void FileMan::setChooserOverride (FileChooserSeam* seam)
{
    chooserOverride = seam;
}

void FileMan::browse (int mode, FileTypeCode code, const juce::String& suggestedName, std::function<void (bool)> onDone)
{
    // The type is set before the mode is checked, so even a rejected call changes the title and
    // patterns.
    setFileType (code);

    if (mode != openMode && mode != saveMode)
    {
        if (onDone)
            onDone (false);

        return;
    }

    FileChooserRequest request;
    request.saving = (mode == saveMode);
    request.title = title;

    if (request.saving)
    {
        request.filters = getSaveFilter();
        const auto name = makeSuggestedName (suggestedName);
        // An empty suggested name starts the dialog at the documents folder itself rather than at
        // a nameless child.
        request.initialFile = name.isEmpty() ? getDefaultFolder() : getDefaultFolder().getChildFile (name);
    }
    else
    {
        request.filters = getOpenFilter();
    }

    // The dialog answers later. If the FileMan was deleted meanwhile the callback returns at once
    // and onDone is never called.
    juce::Component::SafePointer<FileMan> safeThis (this);
    // Copied out because request lives only in this call and is gone when the dialog answers.
    const auto saving = request.saving;

    chooser().launch (request, [safeThis, saving, onDone = std::move (onDone)] (const juce::File& chosen) mutable
    {
        if (safeThis == nullptr)
            return;

        // An empty File is the cancel signal from any FileChooserSeam; chosenFile keeps its
        // earlier value.
        if (chosen == juce::File())
        {
            if (onDone)
                onDone (false);

            return;
        }

        if (saving)
        {
            safeThis->takeSavedFile (chosen, std::move (onDone));
            return;
        }

        safeThis->chosenFile = chosen;

        if (onDone)
            onDone (true);
    });
}

// When target equals chosen, the dialog's own overwrite warning has already covered it, so the
// file is taken at once.
void FileMan::takeSavedFile (const juce::File& chosen, std::function<void (bool)> onDone)
{
    const auto target = withTypeExtension (chosen, patterns);

    // The dialog asked about the name as typed; a name it never saw is asked about here.
    if (target != chosen && target.exists())
    {
        juce::Component::SafePointer<FileMan> safeThis (this);

        chooser().confirmOverwrite (target, [safeThis, target, onDone = std::move (onDone)] (bool replace)
        {
            if (safeThis == nullptr)
                return;

            // On refusal chosenFile keeps its earlier value and onDone gets false.
            if (replace)
                safeThis->chosenFile = target;

            if (onDone)
                onDone (replace);
        });

        return;
    }

    chosenFile = target;

    if (onDone)
        onDone (true);
}

//==============================================================================
juce::MemoryBlock FileMan::readFile (const juce::File& file)
{
    // Reset first so a missing or oversized file leaves fileBytes empty instead of holding the
    // previous file.
    fileBytes.reset();

    if (file.existsAsFile() && file.getSize() <= maxFileSize)
        file.loadFileAsData (fileBytes);

    // Returns a copy; fileBytes itself stays for the later steps of a read and for getFileBytes.
    return fileBytes;
}

juce::MemoryBlock FileMan::extractFirstSysex (const juce::MemoryBlock& bytes)
{
    return SysexFileImage::firstMessage (bytes);
}

// Reads the whole file into fileBytes and keeps the message SysexFileImage::messageToRead picks as
// sysexBytes. With no message the holder is left as it was. Otherwise a new Holder replaces it
// before the reader runs, so a failed read also drops the earlier object.
template <typename Holder, typename Read>
bool FileMan::readSingleFile (const juce::File& file, std::unique_ptr<Holder>& holder, Read read)
{
    sysexBytes.reset();
    readFile (file);
    sysexBytes = SysexFileImage::messageToRead (fileBytes);

    if (sysexBytes.isEmpty())
        return false;

    holder = std::make_unique<Holder>();
    return read (sysexBytes, *holder);
}

bool FileMan::readSingleProgramFile (const juce::File& file)   { return readSingleFile (file, program, ProgramFile::read); }
bool FileMan::readSingleComboFile (const juce::File& file)     { return readSingleFile (file, combo, ComboFile::read); }

template <typename Holder, typename Read>
bool FileMan::readBankFile (const juce::File& file, std::unique_ptr<Holder>& holder, Read read)
{
    // The holder is replaced and dumpCount zeroed before reading, so a file without dumps still
    // leaves a fresh, unread holder and a count of 0.
    holder = std::make_unique<Holder>();
    dumpCount = 0;
    readFile (file);

    auto found = read (fileBytes, *holder);

    // With no dumps, fileBytes keeps the whole file as read.
    if (found.count == 0)
        return false;

    dumpCount = found.count;
    // From here fileBytes holds only the dumps found, not the file as read.
    fileBytes = std::move (found.bytes);
    return true;
}

bool FileMan::readProgramBankFile (const juce::File& file)     { return readBankFile (file, program, ProgramBankFile::read); }
bool FileMan::readComboBankFile (const juce::File& file)       { return readBankFile (file, combo, ComboBankFile::read); }

void FileMan::loadSingleProgram (std::function<void (bool)> onDone)
{
    // Cleared now so sysexBytes shows nothing from an earlier load while the dialog is open.
    sysexBytes.reset();
    juce::Component::SafePointer<FileMan> safeThis (this);

    browse (openMode, FileTypeCode::loadProgram, {}, [safeThis, onDone = std::move (onDone)] (bool chosen)
    {
        // One flag covers both steps: false for a cancelled dialog or a failed read.
        const auto ok = chosen && safeThis != nullptr && safeThis->readSingleProgramFile (safeThis->chosenFile);

        if (onDone)
            onDone (ok);
    });
}

void FileMan::loadSingleCombo (std::function<void (bool)> onDone)
{
    sysexBytes.reset();
    juce::Component::SafePointer<FileMan> safeThis (this);

    browse (openMode, FileTypeCode::loadCombo, {}, [safeThis, onDone = std::move (onDone)] (bool chosen)
    {
        const auto ok = chosen && safeThis != nullptr && safeThis->readSingleComboFile (safeThis->chosenFile);

        if (onDone)
            onDone (ok);
    });
}

void FileMan::loadProgramBank (std::function<void (bool)> onDone)
{
    juce::Component::SafePointer<FileMan> safeThis (this);

    // The bank read fills fileBytes, dumpCount and program; sysexBytes is left as it was.
    browse (openMode, FileTypeCode::loadProgramBank, {}, [safeThis, onDone = std::move (onDone)] (bool chosen)
    {
        const auto ok = chosen && safeThis != nullptr && safeThis->readProgramBankFile (safeThis->chosenFile);

        if (onDone)
            onDone (ok);
    });
}

//==============================================================================
juce::File FileMan::getDefaultFolder()
{
    // The starting folder of every save dialog that browse opens.
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

juce::File FileMan::getDefaultLibraryFile()
{
    // A file named default_Lib.t4l inside the folder SettingsFolder chooses.
    return SettingsFolder::file ("default_Lib.t4l");
}

bool FileMan::writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
{
    // A default-constructed File is refused at once, giving false without touching the disk.
    return file != juce::File() && SettingsFolder::replaceFileWith (file, bytes.getData(), bytes.getSize());
}
