#pragma once

#include "widgets/PopupMenus.h"
#include "librarian/LibBut.h"
#include "librarian/Plugin_File.h"
#include "librarian/TextInputCont.h"
#include "librarian/TextSetCurCont.h"

#include <memory>

class QuorinAudioProcessor;
class FileMan;

// The "PRESET BANK" page of the library window: the host's 128 programs in a list.
// A click makes a program the host's current one; the page renames a slot and sets
// its category, imports the program being edited into a chosen slot, loads the
// current program from a preset file or the whole bank from a preset bank file,
// fills the bank from a program bank file or one of the synth link's banks, and
// saves the current program or the bank as preset files.
//
// Preset files are the processor's own state chunks, raw: a preset is the program
// chunk (1030 bytes), a preset bank the bank chunk (128026 bytes). A file of
// another size or with another header is refused with a message, and nothing
// changes. Every file is written by atomic replace: a failed save leaves the old
// file and says so.
class Plugin_Bank : public juce::Component,
                    public LibButListener,
                    public textmsgListener,
                    public PlugFileListener,
                    public juce::ChangeBroadcaster,
                    public textSetCurListener
{
public:
    enum ButtonIndex { loadIndex, saveIndex, applyIndex, renameIndex, setCurrentIndex, doneIndex, numButtons };

    // Load menu ids; 100 + b loads program bank b of the synth link.
    static constexpr int loadPresetId = 11, loadPresetBankId = 10, loadProgramBankFileId = 14, loadFromBankId = 100;
    // Save menu ids.
    static constexpr int savePresetId = 21, savePresetBankId = 20;
    static constexpr int doneEventCode = 1113;

    explicit Plugin_Bank (QuorinAudioProcessor& processor);
    ~Plugin_Bank() override;

    static juce::String getPresetBankName()         { return "Tetra Preset Bank"; }

    void updateButtons();

    // The menus as item lists, and what a choice (0 = dismissed) does.
    PopupItemList loadMenuItems() const;
    void loadMenuChosen (int id);
    PopupItemList saveMenuItems();
    void saveMenuChosen (int id);

    void showLoadMenu();
    void showSaveMenu();
    void showRenameDialog();
    void showSetCurrentDialog();
    void savePresetFile();
    void savePresetBankFile();

    // The file actions once a file is chosen; false (with a message shown) when the
    // file was refused or could not be written.
    bool loadPresetFrom (const juce::File& file);
    bool loadPresetBankFrom (const juce::File& file);
    bool loadProgramBankFrom (const juce::File& file);
    bool savePresetTo (const juce::File& file);
    bool savePresetBankTo (const juce::File& file);

    // Whether bytes are a whole preset (bank) file of this plug-in.
    static bool isPresetFile (const juce::MemoryBlock& bytes);
    static bool isPresetBankFile (const juce::MemoryBlock& bytes);

    // Name (kept when empty) and category of a host slot.
    void renameSlot (int slot, const juce::String& name, int category);
    // The program being edited, renamed, into bytes 0..399 of slot, which becomes
    // the host's current program.
    void importCurrentInto (int slot, const juce::String& name);

    void libButClicked (LibBut* button, int id) override;
    void libButMouseEnter (LibBut* button, int id) override;
    void libButMouseExit (LibBut* button, int id) override;

    void textMsgOk (int context, int stage) override;
    void textMsgNo (int context, int stage) override;
    void textMsgCancel (int context, int stage) override;

    void plugFileChanged (int code, int value) override;
    void plugFileDoubleClicked (int code, int value) override;

    void setCurrentConfirmed (int hostSlot) override;
    void setCurrentCancelled() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    LibBut& getButton (int index)                   { return *buttons[index]; }
    Plugin_File& getList()                          { return list; }
    juce::Label& getStatusLabel()                   { return statusLabel; }
    TextInputCont* getTextDialog()                  { return textDialog.get(); }
    TextSetCurCont* getSetCurrentDialog()           { return setCurrentDialog.get(); }
    FileMan& getFileMan();

    int eventCode = 0;

private:
    QuorinAudioProcessor& processor;
    Plugin_File list;
    juce::OwnedArray<LibBut> buttons;
    juce::Label statusLabel;
    std::unique_ptr<TextInputCont> textDialog;
    std::unique_ptr<TextSetCurCont> setCurrentDialog;
    std::unique_ptr<FileMan> fileMan;

    bool hasSelection() const noexcept              { return list.rowCount > 0 && list.selectedSlot >= 0; }
    TextInputCont& openTextDialog();
    void showProblem (const juce::String& message);
    void afterAction();
    juce::String currentProgramName() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_Bank)
};
