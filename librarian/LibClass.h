#pragma once

#include "widgets/PopupMenus.h"
#include "librarian/CatContainer.h"
#include "librarian/FileMan.h"
#include "librarian/LibBut.h"
#include "librarian/TextInputCont.h"
#include "librarian/VyrFile.h"
#include "widgets/Palette.h"

#include <memory>

class MidiCntrState;

// The "LIBRARY" page of the library window: the user keeps Tetra programs in a
// library, loads programs into it from library files, program bank files, the
// synth link's banks and the host's programs, saves it as a library file, renames,
// re-categorises, deletes and clears records, adds the program being edited, and
// browses the records by category. Selecting a record makes it the current program.
//
// A load stages its records in the list first; with a library that is not empty the
// page asks whether to append them or, after asking whether to save the library,
// replace it. A save that is cancelled or fails replaces and clears nothing; one
// that fails is reported. Message thread only.
class LibClass : public juce::Component,
                 public LibButListener,
                 public textmsgListener,
                 public VyrFileListener,
                 public CatListener
{
public:
    enum ButtonIndex
    {
        loadButton, saveButton, clearAllButton, applyButton,
        renameButton, deleteButton, addCurrentButton, doneButton, numButtons
    };

    // The load menu's items.
    // The list, the category selector beside it (x 400, 440 wide) and the button
    // column (120 from the right edge) side by side.
    static constexpr int minimumWidth = 1000;

    static constexpr int fromLibraryFile = 200;
    static constexpr int fromProgramBankFile = 300;
    static constexpr int fromProgramBank = 100;   // + bank 0..3
    static constexpr int fromHostBank = 777;

    explicit LibClass (MidiCntrState& midiCntrState);
    ~LibClass() override;

    // Reads the default library file into the list; a missing or short file leaves
    // the library as it is.
    void loadDefaultLibrary();

    // Shows each button as far as it can act now.
    void updateButtons();

    //==============================================================================
    // What the buttons do.
    void showLoadMenu();
    static PopupItemList loadMenuItems (MidiCntrState& link);
    void loadMenuChosen (int id);

    void loadLibraryFile();
    void loadProgramBankFile();
    void importHostBank();

    // Saves the library through a save dialog; afterwards tells whether the library
    // is safe on disk (saved, or nothing to save). A failure is reported to the user.
    void saveLibraryAs (std::function<void (bool saved)> afterSave = {});

    void clearAll();
    void askRename();
    void renameSelected();
    void askDelete();
    void deleteSelected();
    void askAddCurrent();
    void addCurrent (const juce::String& text, int category);

    // The selected record becomes the current program and, while the output is open,
    // is sent to the synthesizer's edit buffer.
    void applySelected();

    // A press on the page itself shows the list filtered by the category chosen last.
    void pressBackground();

    //==============================================================================
    void libButClicked (LibBut* button, int id) override;
    void libButMouseEnter (LibBut* button, int id) override;
    void libButMouseExit (LibBut* button, int id) override;

    void textMsgOk (int context, int stage) override;
    void textMsgNo (int context, int stage) override;
    void textMsgCancel (int context, int stage) override;

    void vyrFileChanged (int code, int value) override;
    void vyrFileDoubleClicked (int code, int value) override;

    void categoryChosen (int index) override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override   { pressBackground(); }

    //==============================================================================
    VyrFile& getList() noexcept                         { return list; }
    CatContainer& getCategorySelector() noexcept        { return categorySelector; }
    LibBut& getButton (int index) const                 { return *buttons[index]; }
    SimpleLabel& getCategoryNameLabel() noexcept        { return categoryNameLabel; }
    juce::Label& getStatusLabel() noexcept              { return statusLabel; }
    // The question dialog; null before the first question.
    TextInputCont* getTextDialog() const noexcept       { return textDialog.get(); }
    bool isDialogOpen() const noexcept                  { return textDialog != nullptr && textDialog->isVisible(); }

private:
    MidiCntrState& midiCntrState;
    VyrFile list;
    juce::OwnedArray<LibBut> buttons;
    CatContainer categorySelector;
    SimpleLabel categoryNameLabel { 16.0f, Palette::Library::page, juce::Font::bold, juce::Justification::centredLeft };
    juce::Label statusLabel;
    std::unique_ptr<TextInputCont> textDialog;
    FileMan fileMan;

    MidiCntrState& link() noexcept                      { return midiCntrState; }

    TextInputCont& dialog();
    void hideDialog();
    void showTextDialog (const juce::String& message, const juce::String& text, int category,
                         const juce::String& cancelText, const juce::String& okText, int context);
    void showQuestion (const juce::String& message, const juce::String& cancelText, const juce::String& okText,
                       const juce::String& noText, int context, int stage);
    void showMessage (const juce::String& message);

    // After a load: append or replace, asking when the library is not empty.
    void askLoadQuestion();
    void replaceWithStaged();
    void clearLibrary();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibClass)
};
