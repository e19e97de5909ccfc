/*
 * Runs the preset bank page: a host program list beside a column of buttons whose descriptions
 * show in a status line while the pointer is over them. Load and save go through popup menus and
 * then file browsers whose callbacks run later, so each holds a SafePointer and does nothing once
 * the page is gone. Files are checked for an exact chunk size and header before the processor gets
 * them. Rename and set-current use dialogs created on first use, which answer through the listener
 * methods, and stored records are changed under the model lock. DONE reaches the owner as a change
 * message with doneEventCode.
 */
#include "librarian/Plugin_Bank.h"

#include "core/model/Bank_Program.h"
#include "core/model/DSI_Program.h"
#include "core/model/SettingsFolder.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/FileMan.h"
#include "widgets/Palette.h"

namespace
{
    // The page reaches buttons through loadIndex, saveIndex, applyIndex, renameIndex,
    // setCurrentIndex and doneIndex, and updateButtons lists visibility in this same order, so
    // this order must agree with them.
    const LibButSpec presetBankButtons[Plugin_Bank::numButtons] = {
        { "LOAD",        LibButId::loadPreset, "Load Preset or preset bank from files." },
        { "SAVE",        LibButId::save,       "Save the current preset or preset bank." },
        { "APPLY",       LibButId::apply,      "Apply the current preset from the preset bank." },
        { "RENAME",      LibButId::rename,     "Rename the current preset." },
        { "SET CURRENT", LibButId::setCurrent, "Import current preset to the preset bank." },
        { "DONE",        LibButId::ok,         "" },
    };

    // A block too short for the text gives false instead of a read past its end.
    bool startsWith (const juce::MemoryBlock& bytes, size_t at, const char* text)
    {
        const auto length = std::strlen (text);
        return bytes.getSize() >= at + length && std::memcmp (static_cast<const char*> (bytes.getData()) + at, text, length) == 0;
    }

    bool hasChunkHeader (const juce::MemoryBlock& bytes, const char* name)
    {
        // The header is the chunk name followed directly by the processor's chunk version string.
        return startsWith (bytes, 0, name) && startsWith (bytes, std::strlen (name), QuorinAudioProcessor::chunkVersion());
    }

    // No preset file comes near this; a larger one is not even read.
    constexpr juce::int64 largestFileRead = QuorinAudioProcessor::bankChunkSize;

    // A missing or oversized file gives an empty block, which then fails the exact size checks and
    // leads to a problem dialog.
    juce::MemoryBlock readSmallFile (const juce::File& file)
    {
        juce::MemoryBlock bytes;

        if (file.existsAsFile() && file.getSize() <= largestFileRead)
            file.loadFileAsData (bytes);

        return bytes;
    }
}

Plugin_Bank::Plugin_Bank (QuorinAudioProcessor& p)
    : processor (p), list (p.getMidiCntrState())
{
    addAndMakeVisible (list);
    list.addListener (this);
    list.look.background = Palette::LibraryList::background;

    for (const auto& spec : presetBankButtons)
    {
        auto* b = buttons.add (std::make_unique<LibBut> (spec.caption, spec.id, 12.0f));
        b->description = spec.description;
        addAndMakeVisible (b);
        b->addListener (this);
    }

    // APPLY starts hidden and updateButtons keeps it hidden; a list report already makes the
    // selected slot current.
    buttons[applyIndex]->setVisible (false);

    setSize (500, 600);
    updateButtons();

    statusLabel.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setEditable (false, false, false);
    statusLabel.setColour (juce::Label::textColourId, Palette::Library::status);
    // It lies over the DONE button; clicks must reach the button.
    statusLabel.setInterceptsMouseClicks (false, false);
    statusLabel.setSize (400, 24);
    addAndMakeVisible (statusLabel);
}

Plugin_Bank::~Plugin_Bank() = default;

FileMan& Plugin_Bank::getFileMan()
{
    // Created on first use and reused, so a browse callback reads back the file that this same
    // FileMan stored.
    if (fileMan == nullptr)
        fileMan = std::make_unique<FileMan>();

    return *fileMan;
}

void Plugin_Bank::updateButtons()
{
    // SAVE needs at least one row and RENAME a selection; LOAD, SET CURRENT and DONE are always
    // shown.
    const bool shown[numButtons] = { true, list.rowCount > 0, false, hasSelection(), true, true };

    for (int i = 0; i < numButtons; ++i)
        if (buttons[i]->isVisible() != shown[i])
            buttons[i]->setVisible (shown[i]);
}

void Plugin_Bank::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Library::page);
    g.setColour (Palette::Library::band);
    g.fillRect (0, 4, getWidth(), 2);
}

void Plugin_Bank::resized()
{
    const auto w = getWidth(), h = getHeight();

    // Fifteen rows tall, 510 px at a 34 px row height.
    list.setBounds (20, 10, 334, 15 * list.scroller.rowHeight);
    list.scroller.scrollBarX = 302;
    buttons[loadIndex]->setPosition (w - 120, 10);
    buttons[saveIndex]->setPosition (w - 120, 50);
    buttons[setCurrentIndex]->setPosition (w - 120, h - 170);
    buttons[renameIndex]->setPosition (w - 120, h - 130);
    buttons[applyIndex]->setPosition (-(w - 120), h - 90);
    buttons[doneIndex]->setPosition (w - 120, h - 40);
    statusLabel.setBounds (400, h - 30, 400, 24);

    // Open dialogs cover the whole page, so they follow its size; a hidden dialog is sized again
    // when it is next opened.
    for (auto* dialog : { static_cast<juce::Component*> (textDialog.get()), static_cast<juce::Component*> (setCurrentDialog.get()) })
        if (dialog != nullptr && dialog->isVisible())
            dialog->setBounds (getLocalBounds());

    updateButtons();
}

//==============================================================================
void Plugin_Bank::libButClicked (LibBut* button, int id)
{
    // Only this page's own buttons are handled; any other sender is ignored.
    if (! buttons.contains (button))
        return;

    switch (id)
    {
        case LibButId::ok:
            // The owner tells DONE apart from other change messages by eventCode, so it is set
            // before sending.
            eventCode = doneEventCode;
            sendChangeMessage();
            break;
        case LibButId::rename:      showRenameDialog(); break;
        case LibButId::apply:
            if (hasSelection())
                processor.setCurrentProgram (list.selectedSlot);
            break;
        case LibButId::save:        showSaveMenu(); break;
        case LibButId::loadPreset:  showLoadMenu(); break;
        case LibButId::setCurrent:  showSetCurrentDialog(); break;
        default: break;
    }
}

void Plugin_Bank::libButMouseEnter (LibBut* button, int)
{
    statusLabel.setText (button->description, juce::dontSendNotification);
}

void Plugin_Bank::libButMouseExit (LibBut*, int)
{
    statusLabel.setText ({}, juce::dontSendNotification);
}

void Plugin_Bank::plugFileChanged (int, int)
{
    // Every list report, whatever its code, refreshes the buttons and, when a slot is selected,
    // makes it the current program.
    updateButtons();

    if (hasSelection())
        processor.setCurrentProgram (list.selectedSlot);
}

void Plugin_Bank::plugFileDoubleClicked (int, int)
{
    // A double-click goes through the DONE button, so it is handled exactly like a click on it.
    buttons[doneIndex]->press();
}

//==============================================================================
PopupItemList Plugin_Bank::loadMenuItems() const
{
    PopupItemList items;
    items.add ("Load Single Preset File", loadPresetId);
    items.add ("Load Preset Bank File", loadPresetBankId);
    items.add ({}, -1);
    items.add ("Load Program Bank from File", loadProgramBankFileId);
    items.add ({}, -1);

    auto& link = processor.getMidiCntrState();

    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        items.add ("Load From " + link.getProgramBank (b).getTitle(), loadFromBankId + b);

    return items;
}

void Plugin_Bank::afterAction()
{
    list.repaint();
    updateButtons();
}

void Plugin_Bank::loadMenuChosen (int id)
{
    // The browse callbacks can run after the page is gone, so they hold this SafePointer and check
    // it first.
    juce::Component::SafePointer<Plugin_Bank> safe (this);

    if (id == loadPresetId || id == loadPresetBankId)
    {
        const auto code = id == loadPresetId ? FileTypeCode::loadPreset : FileTypeCode::loadPresetBank;
        getFileMan().browse (FileMan::openMode, code, {}, [safe, id] (bool chosen)
        {
            if (safe == nullptr || ! chosen)
                return;

            const auto file = safe->getFileMan().getChosenFile();

            if (id == loadPresetId)
                safe->loadPresetFrom (file);
            else
                safe->loadPresetBankFrom (file);

            safe->afterAction();
        });
    }
    else if (id == loadProgramBankFileId)
    {
        getFileMan().browse (FileMan::openMode, FileTypeCode::loadProgramBank, {}, [safe] (bool chosen)
        {
            if (safe == nullptr || ! chosen)
                return;

            safe->loadProgramBankFrom (safe->getFileMan().getChosenFile());
            safe->afterAction();
        });
    }
    else if (id >= loadFromBankId && id < loadFromBankId + 10)
    {
        const auto b = id - loadFromBankId;

        if (b < MidiCntrState::numProgramBanks)
            list.loadFromBank (processor.getMidiCntrState().getProgramBank (b), VirBank::numPrograms);
    }

    // Runs at once for every choice; a file choice runs it again from its callback after the file
    // has been read.
    afterAction();
}

juce::String Plugin_Bank::currentProgramName() const
{
    // Reads the virtual bank at the host program index, without trailing whitespace, for menu text
    // and suggested file names.
    return processor.getMidiCntrState().getVirBank().getProgramName (processor.getMidiCntrState().getHostProgramIndex()).trimEnd();
}

PopupItemList Plugin_Bank::saveMenuItems()
{
    auto& link = processor.getMidiCntrState();

    // A negative host program index is set to 0 first, so currentProgramName reads a real slot.
    if (link.getHostProgramIndex() < 0)
        link.setHostProgramIndex (0);

    PopupItemList items;
    items.add ("Save " + currentProgramName() + " Preset as", savePresetId);
    items.add ("Save Preset Bank as", savePresetBankId);
    return items;
}

void Plugin_Bank::saveMenuChosen (int id)
{
    if (id == savePresetId)
        savePresetFile();
    else if (id == savePresetBankId)
        savePresetBankFile();

    updateButtons();
}

void Plugin_Bank::showLoadMenu()
{
    showPopup (loadMenuItems(), buttons[loadIndex], [safe = juce::Component::SafePointer<Plugin_Bank> (this)] (int id)
    {
        if (safe != nullptr)
            safe->loadMenuChosen (id);
    });
}

void Plugin_Bank::showSaveMenu()
{
    showPopup (saveMenuItems(), buttons[saveIndex], [safe = juce::Component::SafePointer<Plugin_Bank> (this)] (int id)
    {
        if (safe != nullptr)
            safe->saveMenuChosen (id);
    });
}

void Plugin_Bank::savePresetFile()
{
    getFileMan().browse (FileMan::saveMode, FileTypeCode::savePreset, FileMan::makeSuggestedName (currentProgramName()),
                         [safe = juce::Component::SafePointer<Plugin_Bank> (this)] (bool chosen)
                         {
                             if (safe != nullptr && chosen)
                                 safe->savePresetTo (safe->getFileMan().getChosenFile());
                         });
}

void Plugin_Bank::savePresetBankFile()
{
    getFileMan().browse (FileMan::saveMode, FileTypeCode::savePresetBank, getPresetBankName(),
                         [safe = juce::Component::SafePointer<Plugin_Bank> (this)] (bool chosen)
                         {
                             if (safe != nullptr && chosen)
                                 safe->savePresetBankTo (safe->getFileMan().getChosenFile());
                         });
}

//==============================================================================
bool Plugin_Bank::isPresetFile (const juce::MemoryBlock& bytes)
{
    // A preset must be exactly one program chunk long and start with the program chunk name and
    // version; bank files are checked the same way against the bank chunk.
    return bytes.getSize() == (size_t) QuorinAudioProcessor::programChunkSize
        && hasChunkHeader (bytes, QuorinAudioProcessor::programChunkName());
}

bool Plugin_Bank::isPresetBankFile (const juce::MemoryBlock& bytes)
{
    return bytes.getSize() == (size_t) QuorinAudioProcessor::bankChunkSize
        && hasChunkHeader (bytes, QuorinAudioProcessor::bankChunkName());
}

bool Plugin_Bank::loadPresetFrom (const juce::File& file)
{
    const auto bytes = readSmallFile (file);

    if (! isPresetFile (bytes))
    {
        showProblem ("Not a preset file: " + file.getFileName());
        return false;
    }

    processor.setCurrentProgramStateInformation (bytes.getData(), (int) bytes.getSize());
    return true;
}

bool Plugin_Bank::loadPresetBankFrom (const juce::File& file)
{
    const auto bytes = readSmallFile (file);

    if (! isPresetBankFile (bytes))
    {
        showProblem ("Not a preset bank file: " + file.getFileName());
        return false;
    }

    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    return true;
}

bool Plugin_Bank::loadProgramBankFrom (const juce::File& file)
{
    auto& files = getFileMan();

    // Fails when the file cannot be read or holds no program dumps.
    if (! files.readProgramBankFile (file) || files.getDumpCount() <= 0)
    {
        showProblem ("No programs in " + file.getFileName());
        return false;
    }

    // The dumps are decoded into a temporary bank, and at most VirBank::numPrograms of them go
    // into the list.
    Bank_Program bank ({});
    bank.loadFromDumps (files.getFileBytes());
    list.loadFromBank (bank, juce::jmin (files.getDumpCount(), VirBank::numPrograms));
    return true;
}

bool Plugin_Bank::savePresetTo (const juce::File& file)
{
    juce::MemoryBlock chunk;
    processor.getCurrentProgramStateInformation (chunk);

    // The write's result decides between success and a problem dialog naming the file.
    if (SettingsFolder::replaceFileWith (file, chunk.getData(), chunk.getSize()))
        return true;

    showProblem ("Could not save " + file.getFileName());
    return false;
}

bool Plugin_Bank::savePresetBankTo (const juce::File& file)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    // A preset bank is the bank alone; what follows it in the host's state (the
    // program being edited) belongs to a project, not to a bank file.
    chunk.setSize ((size_t) QuorinAudioProcessor::bankChunkSize);

    if (SettingsFolder::replaceFileWith (file, chunk.getData(), chunk.getSize()))
        return true;

    showProblem ("Could not save " + file.getFileName());
    return false;
}

//==============================================================================
TextInputCont& Plugin_Bank::openTextDialog()
{
    if (textDialog == nullptr)
    {
        textDialog = std::make_unique<TextInputCont>();
        addChildComponent (*textDialog);
        textDialog->addListener (this);
    }

    // Each opening sizes the dialog to the page and brings it to the front.
    textDialog->setBounds (getLocalBounds());
    textDialog->setVisible (true);
    textDialog->toFront (false);
    return *textDialog;
}

void Plugin_Bank::showProblem (const juce::String& message)
{
    auto& dialog = openTextDialog();
    // The editor is hidden so only the message and OK show; with the message context, textMsgOk
    // only closes it.
    dialog.editor.setVisible (false);
    dialog.open (message, {}, {}, {}, "OK", -1, LibDialogContext::message, 0);
}

void Plugin_Bank::showRenameDialog()
{
    if (! hasSelection())
        return;

    // Clamped so the record and name are read from a real slot.
    const auto slot = juce::jlimit (0, VirBank::numPrograms - 1, list.selectedSlot);
    auto& bank = processor.getMidiCntrState().getVirBank();
    const auto name = bank.getProgramName (slot);
    const auto record = bank.getProgram (slot);
    // The byte at offset 117 is read as a signed value and handed to the dialog as the category.
    const auto category = (int) (int8_t) static_cast<const uint8_t*> (record.getData())[117];

    auto& dialog = openTextDialog();
    dialog.editor.setVisible (true);
    // The slot travels as the dialog's stage, so textMsgOk knows which slot to rename.
    dialog.open ("Rename " + name.trimEnd() + ":", name, "CANCEL", "OK", {}, category, LibDialogContext::renameSlot, slot);
}

void Plugin_Bank::renameSlot (int slot, const juce::String& name, int category)
{
    if (! juce::isPositiveAndBelow (slot, VirBank::numPrograms))
        return;

    auto& link = processor.getMidiCntrState();
    auto& bank = link.getVirBank();

    {
        // The name change and the record read and write all happen under the model lock, so other
        // holders of the lock never see the slot half changed.
        const juce::ScopedLock sl (link.getModelLock());

        // An empty name keeps the stored name; the category is written back in any case.
        if (name.isNotEmpty())
            bank.setProgramName (slot, name);

        auto record = bank.getProgram (slot);
        static_cast<uint8_t*> (record.getData())[117] = (uint8_t) category;
        bank.setProgram (slot, record.getData(), record.getSize());
    }

    updateButtons();
}

void Plugin_Bank::textMsgOk (int context, int stage)
{
    TextInputCont::hideDialog (*textDialog);

    // Only a rename answer changes anything; a message dialog just closes.
    if (context == LibDialogContext::renameSlot)
        renameSlot (stage, textDialog->editor.getText(), textDialog->category);

    list.repaint();
}

void Plugin_Bank::textMsgNo (int, int)
{
    // NO and Cancel only close the dialog.
    TextInputCont::hideDialog (*textDialog);
}

void Plugin_Bank::textMsgCancel (int, int)
{
    TextInputCont::hideDialog (*textDialog);
}

//==============================================================================
void Plugin_Bank::showSetCurrentDialog()
{
    if (setCurrentDialog == nullptr)
    {
        setCurrentDialog = std::make_unique<TextSetCurCont> (processor.getMidiCntrState());
        addChildComponent (*setCurrentDialog);
        setCurrentDialog->addListener (this);
    }

    setCurrentDialog->nameEditor.setVisible (true);
    setCurrentDialog->setBounds (getLocalBounds());
    setCurrentDialog->setVisible (true);
    setCurrentDialog->toFront (false);
    // Called on every opening, after the dialog has been sized and brought to the front.
    setCurrentDialog->prepare();
}

void Plugin_Bank::importCurrentInto (int slot, const juce::String& name)
{
    if (! juce::isPositiveAndBelow (slot, VirBank::numPrograms))
        return;

    auto& link = processor.getMidiCntrState();
    auto& bank = link.getVirBank();

    // The current program is copied into a DSI_Program only to rename it; the renamed bytes
    // replace the slot's first ProgramData::size bytes only when the result is exactly that size,
    // and the rest of the record stays as it was.
    DSI_Program program;
    program.setData (bank.getCurrent().getData(), ProgramData::size);
    program.setName (name);
    const auto renamed = program.getData();

    if (renamed.getSize() == ProgramData::size)
    {
        const juce::ScopedLock sl (link.getModelLock());
        auto record = bank.getProgram (slot);
        record.copyFrom (renamed.getData(), 0, ProgramData::size);
        bank.setProgram (slot, record.getData(), record.getSize());
    }

    // The slot becomes the current program even when the copy was skipped.
    processor.setCurrentProgram (slot);
    updateButtons();
}

void Plugin_Bank::setCurrentConfirmed (int hostSlot)
{
    // The typed name is read first, then the dialog closes and the import runs.
    const auto name = setCurrentDialog->nameEditor.getText();
    TextInputCont::hideDialog (*setCurrentDialog);
    importCurrentInto (hostSlot, name);
    list.repaint();
}

void Plugin_Bank::setCurrentCancelled()
{
    TextInputCont::hideDialog (*setCurrentDialog);
}
