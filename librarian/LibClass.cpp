/*
 * Runs the library page: a list of program records, a category selector that filters it, a column
 * of buttons and one reusable dialog. Each load path stages records in the list, then
 * askLoadQuestion either commits them at once or opens a question. The question's YES, NO and
 * CANCEL come back through textMsgOk, textMsgNo and textMsgCancel, told apart by a context and a
 * stage. File choices and saves finish in asynchronous callbacks that reach the page through a
 * SafePointer. After anything that can change the rows or the selection, updateButtons shows only
 * the buttons that can act, and list notifications refresh the category counts.
 */
#include "librarian/LibClass.h"

#include "core/model/DSI_Program.h"
#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ProgramCategory.h"

namespace
{
    // The order matches ButtonIndex, so buttons[saveButton] is the "SAVE" entry; DONE has no
    // description, so hovering it blanks the status line.
    const LibButSpec libraryButtons[LibClass::numButtons] =
    {
        { "LOAD",        LibButId::loadLibrary, "Load Library or Bank Files" },
        { "SAVE",        LibButId::save,        "Save Library File" },
        { "CLEAR ALL",   LibButId::clearAll,    "Remove all items from Library" },
        { "APPLY",       LibButId::apply,       "Apply selected program and set as the current program" },
        { "RENAME",      LibButId::rename,      "Rename selected program in the Library" },
        { "DELETE",      LibButId::remove,      "Delete selected program from the Library" },
        { "ADD CURRENT", LibButId::addCurrent,  "Add the current program to the Library" },
        { "DONE",        LibButId::ok,          "" },
    };
}

LibClass::LibClass (MidiCntrState& linkToUse)
    : midiCntrState (linkToUse)
{
    addAndMakeVisible (list);
    list.addListener (this);
    list.look.background = Palette::LibraryList::background;

    addChildComponent (categoryNameLabel);

    for (const auto& spec : libraryButtons)
    {
        // Every button reports to this page; DONE is also heard by Lib_Manager_Comp, which is what
        // closes the window.
        auto* button = buttons.add (std::make_unique<LibBut> (spec.caption, spec.id, 12.0f));
        button->description = spec.description;
        addAndMakeVisible (button);
        button->addListener (this);
    }

    buttons[applyButton]->setVisible (false);

    // setSize triggers resized, which places the buttons; updateButtons then hides what cannot
    // act, so with an empty list only LOAD, ADD CURRENT and DONE stay visible.
    setSize (500, 600);
    updateButtons();

    // The "all" choice is turned on before layout() arranges the selector; choosing it clears the
    // filter in categoryChosen.
    categorySelector.categoryButtons[CatContainer::allIndex]->setVisible (true);
    categorySelector.addListener (this);
    categorySelector.layout();
    addAndMakeVisible (categorySelector);
    categorySelector.setBounds (400, 140, 440, 380);
    categoryNameLabel.setBounds (400, 16, 200, 20);
    categoryNameLabel.setVisible (true);

    statusLabel.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setEditable (false);
    statusLabel.setColour (juce::Label::textColourId, Palette::Library::status);
    statusLabel.setSize (400, 24);
    addAndMakeVisible (statusLabel);
}

LibClass::~LibClass()
{
    // With no record nothing is written, so an emptied library leaves the last file.
    list.writeLibraryFile (FileMan::getDefaultLibraryFile());
}

void LibClass::loadDefaultLibrary()
{
    const auto file = FileMan::getDefaultLibraryFile();

    if (file.existsAsFile())
        list.loadLibraryFile (file);
}

// A library with rows but no selection shows SAVE and CLEAR ALL but not RENAME or DELETE; APPLY is
// hidden in every case.
void LibClass::updateButtons()
{
    const auto hasRows = list.getRowCount() >= 1;
    const auto hasSelection = list.getSelectedRecord() >= 0;

    buttons[saveButton]->setVisible (hasRows);
    buttons[clearAllButton]->setVisible (hasRows);
    buttons[applyButton]->setVisible (false);
    buttons[renameButton]->setVisible (hasSelection);
    buttons[deleteButton]->setVisible (hasSelection);
}

//==============================================================================
void LibClass::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Library::page);
    g.setColour (Palette::Library::band);
    g.fillRect (0, 4, getWidth(), 2);
}

void LibClass::resized()
{
    const auto w = getWidth(), h = getHeight();

    // Always fifteen rows tall, e.g. a 20-pixel row height gives 300 pixels.
    list.setBounds (20, 10, 334, list.getScroller().rowHeight * 15);
    list.setScrollBarX (302);

    // All buttons share one column 120 pixels from the right edge. The lower group is measured
    // from the bottom, 40 apart, so on a page 528 high ADD CURRENT sits at 318, DELETE at 358,
    // RENAME at 398 and DONE at 488.
    buttons[loadButton]->setPosition (w - 120, 10);
    buttons[saveButton]->setPosition (w - 120, 50);
    buttons[clearAllButton]->setPosition (w - 120, 90);
    buttons[addCurrentButton]->setPosition (w - 120, h - 210);
    buttons[deleteButton]->setPosition (w - 120, h - 170);
    buttons[renameButton]->setPosition (w - 120, h - 130);
    buttons[applyButton]->setPosition (-(w - 120), h - 90);
    buttons[doneButton]->setPosition (w - 120, h - 40);
    statusLabel.setBounds (400, h - 30, 400, 24);

    // An open dialog keeps covering the whole page as it resizes.
    if (isDialogOpen())
        textDialog->setBounds (getLocalBounds());

    updateButtons();
}

void LibClass::pressBackground()
{
    categoryChosen (list.getFilterCategory());
}

//==============================================================================
void LibClass::libButClicked (LibBut* button, int id)
{
    // Only the page's own buttons are acted on; a press from any other LibBut that reports here is
    // dropped.
    if (! buttons.contains (button))
        return;

    switch (id)
    {
        case LibButId::loadLibrary: showLoadMenu(); break;
        case LibButId::save:        saveLibraryAs(); break;
        case LibButId::clearAll:    clearAll(); break;
        case LibButId::apply:       applySelected(); break;
        case LibButId::rename:      askRename(); break;
        case LibButId::remove:      askDelete(); break;
        case LibButId::addCurrent:  askAddCurrent(); break;
        default:                    break;   // DONE: the window closes itself
    }
}

void LibClass::libButMouseEnter (LibBut* button, int)
{
    if (button != nullptr)
        statusLabel.setText (button->description, juce::dontSendNotification);
}

void LibClass::libButMouseExit (LibBut*, int)
{
    statusLabel.setText ({}, juce::dontSendNotification);
}

//==============================================================================
PopupItemList LibClass::loadMenuItems (MidiCntrState& link)
{
    // Bank b gets the id fromProgramBank + b, so the third bank (b = 2) is 102; the file and host
    // items use 200, 300 and 777, outside that range.
    PopupItemList items;
    items.add ("From Library File", fromLibraryFile);
    items.add ("From Program Bank File", fromProgramBankFile);
    items.addSeparator();

    for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
        items.add ("Load From " + link.getProgramBank (b).getTitle(), fromProgramBank + b);

    items.addSeparator();
    items.add ("Import from FX Preset Bank", fromHostBank);
    return items;
}

void LibClass::showLoadMenu()
{
    // The popup's callback can run after the page is gone, so it reaches loadMenuChosen only
    // through a SafePointer.
    juce::Component::SafePointer<LibClass> safeThis (this);

    showPopup (loadMenuItems (link()), buttons[loadButton], [safeThis] (int id)
    {
        if (safeThis != nullptr)
            safeThis->loadMenuChosen (id);
    });
}

void LibClass::loadMenuChosen (int id)
{
    // The fixed ids are tested before the bank range; an id such as 102 selects bank 2 when that
    // is below numProgramBanks, and any other id does nothing.
    if (id == fromLibraryFile)
        loadLibraryFile();
    else if (id == fromProgramBankFile)
        loadProgramBankFile();
    else if (id == fromHostBank)
        importHostBank();
    else if (juce::isPositiveAndBelow (id - fromProgramBank, MidiCntrState::numProgramBanks))
    {
        // The whole bank, Bank_Program::numSlots records, is staged.
        list.stageFromBank (link().getProgramBank (id - fromProgramBank), Bank_Program::numSlots);
        askLoadQuestion();
    }
}

void LibClass::loadLibraryFile()
{
    juce::Component::SafePointer<LibClass> safeThis (this);

    fileMan.browse (FileMan::openMode, FileTypeCode::loadProgramLibrary, {}, [safeThis] (bool chosen)
    {
        if (safeThis == nullptr)
            return;

        auto& page = *safeThis;

        // Cancelling the file choice empties the staging area and asks nothing.
        if (! chosen)
        {
            page.list.clearStaging();
            return;
        }

        page.list.stageRecords (page.fileMan.readFile (page.fileMan.getChosenFile()), ProgramLibraryFile::markerSize);
        page.askLoadQuestion();
    });
}

void LibClass::loadProgramBankFile()
{
    // Staging is emptied before the file dialog opens, so a cancelled or failed load leaves
    // nothing staged.
    list.clearStaging();
    juce::Component::SafePointer<LibClass> safeThis (this);

    fileMan.loadProgramBank ([safeThis] (bool ok)
    {
        if (safeThis == nullptr || ! ok)
            return;

        auto& page = *safeThis;
        const auto count = page.fileMan.getDumpCount();

        // A file with no dumps stages nothing and asks nothing.
        if (count <= 0)
            return;

        // A temporary bank decodes the file's dumps; only the first count records are staged from
        // it.
        Bank_Program bank ("");
        bank.loadFromDumps (page.fileMan.getFileBytes());
        page.list.stageFromBank (bank, count);

        // The question is asked only when at least one record was staged.
        if (page.list.getStagedCount() > 0)
            page.askLoadQuestion();
    });
}

void LibClass::importHostBank()
{
    // Each host program holds a program in its first 400 bytes.
    auto& host = link().getVirBank();
    // One record per host program, laid end to end: program k starts at k × libraryRecordSize, and
    // at most one record's bytes are copied, so a longer program is cut to the record size.
    juce::MemoryBlock block ((std::size_t) VirBank::numPrograms * libraryRecordSize);

    for (int k = 0; k < VirBank::numPrograms; ++k)
    {
        const auto slot = host.getProgram (k);
        block.copyFrom (slot.getData(), k * (int) libraryRecordSize, juce::jmin (libraryRecordSize, slot.getSize()));
    }

    list.stageRecords (block, 0);
    askLoadQuestion();
}

void LibClass::askLoadQuestion()
{
    // An empty library needs no question: the staged records replace it directly. Otherwise
    // "Append Programs?" starts the afterLoad chain: YES appends, NO goes on to ask about saving,
    // CANCEL only hides the dialog.
    if (list.getRecordCount() >= 1)
        showQuestion ("Append Programs?", "CANCEL", "YES", "NO", LibDialogContext::afterLoad, LibDialogContext::appendStage);
    else
        replaceWithStaged();
}

void LibClass::replaceWithStaged()
{
    // false replaces the library with the staged records; textMsgOk passes true to append them.
    list.commitStaged (false);
    updateButtons();
}

void LibClass::clearLibrary()
{
    list.clearLibrary();
    updateButtons();
}

//==============================================================================
void LibClass::saveLibraryAs (std::function<void (bool)> afterSave)
{
    juce::Component::SafePointer<LibClass> safeThis (this);

    fileMan.browse (FileMan::saveMode, FileTypeCode::saveProgramLibrary, "Untitled", [safeThis, afterSave = std::move (afterSave)] (bool chosen)
    {
        if (safeThis == nullptr)
            return;

        auto& page = *safeThis;
        auto saved = false;

        if (chosen)
        {
            const auto file = page.fileMan.getChosenFile();
            // Any result other than failed counts as saved, so afterSave can go on to replace or
            // clear.
            saved = page.list.writeLibraryFile (file) != VyrFile::WriteResult::failed;

            if (! saved)
                page.showMessage ("The library could not be saved as " + file.getFileName() + ".");
        }

        // updateButtons runs before afterSave in every case, including a cancelled dialog, which
        // reports false.
        page.updateButtons();

        if (afterSave)
            afterSave (saved);
    });
}

void LibClass::clearAll()
{
    // YES clears only after a successful save, NO clears at once, CANCEL keeps everything; an
    // empty library is cleared without asking.
    if (list.getRecordCount() >= 1)
        showQuestion ("Save Current Library?", "CANCEL", "YES", "NO", LibDialogContext::clearAll, LibDialogContext::saveLibraryStage);
    else
        clearLibrary();

    updateButtons();
}

void LibClass::askRename()
{
    const auto r = list.getSelectedRecord();

    if (r < 0)
        return;

    // The dialog's title uses the name without trailing spaces, but the editor starts with the
    // stored name as it is, together with the record's category.
    const auto name = getLibraryRecordName (list.getLibraryBlock(), r);
    showTextDialog ("Rename " + name.trimEnd() + ":", name, getLibraryRecordCategory (list.getLibraryBlock(), r),
                    "CANCEL", "OK", LibDialogContext::renameRecord);
}

void LibClass::renameSelected()
{
    const auto r = list.getSelectedRecord();
    const auto text = textDialog != nullptr ? textDialog->editor.getText() : juce::String();

    // An empty name or a lost selection changes nothing; otherwise both name and category are
    // written and the current filter is applied again, so a record moved to another category
    // leaves a filtered view.
    if (text.isNotEmpty() && r >= 0)
    {
        list.setRecordName (r, text);
        list.setRecordCategory (r, textDialog->category);
        categoryChosen (list.getFilterCategory());
        list.repaint();
    }

    updateButtons();
}

void LibClass::askDelete()
{
    const auto r = list.getSelectedRecord();

    if (r >= 0)
        showQuestion ("Delete " + getLibraryRecordName (list.getLibraryBlock(), r).trimEnd() + " ?",
                      "CANCEL", "OK", {}, LibDialogContext::deleteRecord, 0);

    updateButtons();
}

void LibClass::deleteSelected()
{
    if (list.getSelectedRecord() >= 0)
        list.deleteSelected();

    updateButtons();
}

void LibClass::askAddCurrent()
{
    auto& host = link().getVirBank();
    // The current host program's category byte prefills the dialog; if an identical record is
    // already in the library, only a message is shown.
    const auto record = getCurrentHostProgram (host);
    const auto name = host.getPartName (0).trimEnd();
    const int category = static_cast<const uint8_t*> (record.getData())[ProgramData::categoryOffset];

    if (libraryContainsRecord (list.getLibraryBlock(), record))
        showQuestion (name + " Program already exists in the library.", {}, {}, "OK", LibDialogContext::message, 0);
    else
        showTextDialog ("Program name:", name, category, "CANCEL", "OK", LibDialogContext::addCurrent);
}

void LibClass::addCurrent (const juce::String& text, int category)
{
    auto record = getCurrentHostProgram (link().getVirBank());
    // The record is cut or grown to one library record before the dialog's category is written
    // into it; a category outside 0..255 is clamped, e.g. 300 becomes 255, and an empty name
    // becomes "Untitled".
    record.setSize (libraryRecordSize);
    static_cast<uint8_t*> (record.getData())[ProgramData::categoryOffset] = (uint8_t) juce::jlimit (0, 255, category);

    list.addRecord (text.isEmpty() ? juce::String ("Untitled") : text, record);
    updateButtons();
}

void LibClass::applySelected()
{
    const auto r = list.getSelectedRecord();

    if (r < 0)
        return;

    const auto record = getLibraryRecord (list.getLibraryBlock(), r);
    auto& synthLink = link();

    // Copied under the model lock; the editor reloads on the event that follows.
    synthLink.storeProgramAsCurrent (record);

    // The sysex edit dump goes out only while the output is open and ports exist; otherwise only
    // the stored current program changes.
    if (synthLink.isOutputOpen())
    {
        DSI_Program program;
        const auto dump = program.makeEditDump (record);

        if (auto* ports = synthLink.getPorts())
            ports->sendSysex (dump.getData(), dump.getSize());
    }

    updateButtons();
}

//==============================================================================
TextInputCont& LibClass::dialog()
{
    // The dialog is made once, on first use, as a hidden child that reports to this page; later
    // questions reuse it, and hideDialog does nothing before it exists.
    if (textDialog == nullptr)
    {
        textDialog = std::make_unique<TextInputCont>();
        addChildComponent (*textDialog);
        textDialog->addListener (this);
    }

    return *textDialog;
}

void LibClass::hideDialog()
{
    if (textDialog != nullptr)
        TextInputCont::hideDialog (*textDialog);
}

void LibClass::showTextDialog (const juce::String& message, const juce::String& text, int category,
                               const juce::String& cancelText, const juce::String& okText, int context)
{
    // The text dialog covers the whole page without taking focus and shows the editor; it has no
    // NO answer and uses stage 0.
    auto& d = dialog();
    d.editor.setVisible (true);
    d.setBounds (getLocalBounds());
    d.setVisible (true);
    d.toFront (false);
    d.open (message.trimEnd(), text, cancelText, okText, {}, category, context, 0);
}

void LibClass::showQuestion (const juce::String& message, const juce::String& cancelText, const juce::String& okText,
                             const juce::String& noText, int context, int stage)
{
    // Same dialog as showTextDialog, but with the editor hidden and category -1.
    auto& d = dialog();
    d.editor.setVisible (false);
    d.setBounds (getLocalBounds());
    d.setVisible (true);
    d.toFront (false);
    d.open (message.trimEnd(), {}, cancelText, okText, noText, -1, context, stage);
}

void LibClass::showMessage (const juce::String& message)
{
    showQuestion (message, {}, {}, "OK", LibDialogContext::message, 0);
}

void LibClass::textMsgOk (int context, int stage)
{
    // The dialog is hidden first because the follow-up may open it again, e.g. the failure message
    // from saveLibraryAs.
    hideDialog();
    // The save callbacks may run after the page is gone, so they hold a SafePointer.
    juce::Component::SafePointer<LibClass> safeThis (this);

    if (context == LibDialogContext::afterLoad && stage == LibDialogContext::appendStage)
    {
        // true appends the staged records to the library.
        list.commitStaged (true);
        updateButtons();
    }
    else if (context == LibDialogContext::afterLoad && stage == LibDialogContext::saveLibraryStage)
    {
        // Replaced only once the old library is safe on disk.
        saveLibraryAs ([safeThis] (bool saved)
        {
            if (safeThis != nullptr && saved)
                safeThis->replaceWithStaged();
        });
    }
    else if (context == LibDialogContext::clearAll && stage == LibDialogContext::saveLibraryStage)
    {
        saveLibraryAs ([safeThis] (bool saved)
        {
            if (safeThis != nullptr && saved)
                safeThis->clearLibrary();
        });
    }
    else if (context == LibDialogContext::deleteRecord)
    {
        deleteSelected();
    }
    else if (context == LibDialogContext::renameRecord)
    {
        renameSelected();
    }
    else if (context == LibDialogContext::addCurrent)
    {
        // Name and category are read from the dialog object, which still exists after being
        // hidden.
        addCurrent (textDialog->editor.getText(), textDialog->category);
    }
}

void LibClass::textMsgNo (int context, int stage)
{
    hideDialog();

    // NO to "Append Programs?" asks whether to save before replacing; NO to that replaces without
    // saving, and NO to "Save Current Library?" clears without saving.
    if (context == LibDialogContext::afterLoad && stage == LibDialogContext::appendStage)
        showQuestion ("Save the Current Library?", "CANCEL", "YES", "NO", LibDialogContext::afterLoad, LibDialogContext::saveLibraryStage);
    else if (context == LibDialogContext::afterLoad && stage == LibDialogContext::saveLibraryStage)
        replaceWithStaged();
    else if (context == LibDialogContext::clearAll && stage == LibDialogContext::saveLibraryStage)
        clearLibrary();
}

void LibClass::textMsgCancel (int, int)
{
    // Cancel only hides the dialog; nothing is committed, saved or cleared.
    hideDialog();
}

//==============================================================================
void LibClass::vyrFileChanged (int code, int)
{
    // On a rebuild each category's count label is refreshed, blank for zero, and the "all" label
    // shows the total, e.g. "Size: 12".
    if (code == VyrFile::rebuildCode)
    {
        const auto& counts = list.getCategoryCounts();

        for (int k = 0; k < ProgramCategory::numCategories; ++k)
        {
            auto* label = categorySelector.countLabels[k];
            label->text = counts[(std::size_t) k] != 0 ? juce::String (counts[(std::size_t) k]) : juce::String();
            label->repaint();
        }

        auto* sizeLabel = categorySelector.countLabels[CatContainer::allIndex];
        sizeLabel->text = "Size: " + juce::String (list.getRecordCount());
        sizeLabel->repaint();
    }

    // Every notification, whatever its code, also updates the buttons and applies the selected
    // record, which does nothing without a selection.
    updateButtons();
    applySelected();
}

void LibClass::vyrFileDoubleClicked (int, int)
{
    // Every listener of DONE hears it; the library window closes.
    buttons[doneButton]->press();
}

void LibClass::categoryChosen (int index)
{
    // The "all" choice clears the name label and shows every record; any other index names the
    // category and filters the list by it.
    if (index == CatContainer::allIndex)
    {
        categoryNameLabel.text = {};
        categoryNameLabel.repaint();
        list.refresh (VyrFile::showAll);
    }
    else
    {
        categoryNameLabel.text = categoryLabel (index);
        categoryNameLabel.repaint();
        list.setFilterCategory (index);
        list.refresh (VyrFile::showCategory);
    }

    updateButtons();
}
