/*
 * Lays out the rename box: the text editor fills the top 24 pixels, and Cancel sits at the bottom
 * left with OK flush right (138 + 50 = 188). The editor starts with the given name, selects it all
 * on focus and inserts no new line on Return.
 */
#include "widgets/RenameCnt.h"
#include "widgets/Palette.h"

RenameCnt::RenameCnt (int x, int y, const juce::String& text)
{
    setBounds (x, y, 188, 43);

    ok.setup (138, 26, 50, 18, true);
    addAndMakeVisible (ok);
    cancel.setup (0, 26, 50, 18, true);
    addAndMakeVisible (cancel);

    editor.setMultiLine (false);
    editor.setReadOnly (false);
    editor.setScrollbarsShown (false);
    editor.setCaretVisible (true);
    editor.setReturnKeyStartsNewLine (false);
    editor.setPopupMenuEnabled (true);
    editor.setSelectAllWhenFocused (true);
    editor.setFont (juce::Font ("Arial", 14.0f, juce::Font::plain));
    editor.setColour (juce::TextEditor::highlightColourId, Palette::RenameBox::selection);
    editor.setBounds (0, 0, 188, 24);
    editor.setInputRestrictions (maxLength);
    editor.setText (text, true);
    addAndMakeVisible (editor);
}

RenameCnt::~RenameCnt() = default;

void RenameCnt::paint (juce::Graphics& g)
{
    g.fillAll (Palette::RenameBox::background);
}
