/*
 * Runs the set-current dialog. prepare() fills the name editor and the chosen slot from the MIDI
 * controller state. A press inside the slot box opens a popup of every bank slot, and the choice
 * made there updates chosenSlot and slotText, which paint draws. OK reports the slot held at that
 * moment to the textSetCurListeners and CANCEL reports only the cancel, so prepare should run
 * before the dialog is shown.
 */
#include "librarian/TextSetCurCont.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"

TextSetCurCont::TextSetCurCont (MidiCntrState& link)
    : midiCntrState (link)
{
    // Both buttons report back through libButClicked, which tells them apart by id rather than by
    // pointer.
    for (auto* b : { &okButton, &cancelButton })
    {
        addAndMakeVisible (b);
        b->addListener (this);
    }

    nameEditor.setMultiLine (false);
    nameEditor.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    addAndMakeVisible (nameEditor);

    setSize (600, 400);
}

TextSetCurCont::~TextSetCurCont() = default;

juce::String TextSetCurCont::describeSlot (int slot) const
{
    // Slots are shown counting from 1: slot 0 reads "1", then four spaces, then that program's
    // name in the virtual bank.
    return juce::String (slot + 1) + "    " + midiCntrState.getVirBank().getProgramName (slot);
}

void TextSetCurCont::prepare()
{
    auto name = midiCntrState.getVirBank().getPartName (0);

    // A blank name, or one marked with a leading "---", is offered as "Untitled". Trailing spaces
    // are cut next, so a padded "Lead   " shows as "Lead".
    if (name.trim().isEmpty() || name.startsWith ("---"))
        name = "Untitled";

    nameEditor.setText (name.trimEnd(), false);

    // The host's program index is clamped into the bank, so -1 becomes slot 0 and an index past
    // the end becomes numPrograms - 1.
    chosenSlot = juce::jlimit (0, VirBank::numPrograms - 1, midiCntrState.getHostProgramIndex());
    slotText = describeSlot (chosenSlot);

    resized();
    repaint();
}

void TextSetCurCont::libButClicked (LibBut*, int id)
{
    if (id == LibButId::ok)
    {
        const auto slot = chosenSlot;
        listeners.call ([slot] (textSetCurListener& l) { l.setCurrentConfirmed (slot); });
    }
    else if (id == LibButId::cancel)
    {
        listeners.call ([] (textSetCurListener& l) { l.setCurrentCancelled(); });
    }
}

void TextSetCurCont::resized()
{
    const auto w = getWidth();
    // The editor and the slot box share one centred 280-pixel column: at the default width of 600
    // both start at x = 160. The slot box keeps its y of 140.
    nameEditor.setBounds ((w - 280) / 2, 64, 280, 24);
    slotBox.setX ((w - 280) / 2);
    // The buttons sit in a 220-pixel span centred the same way, with CANCEL 120 pixels right of
    // OK.
    okButton.setPosition ((w - 220) / 2, 256);
    cancelButton.setPosition ((w - 220) / 2 + 120, 256);
}

void TextSetCurCont::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    g.fillAll (Palette::Library::dialog);

    // The frame reaches one pixel past the box on the left, right and top, and three below it.
    const juce::Rectangle<int> frame (slotBox.getX() - 1, slotBox.getY() - 1, slotBox.getWidth() + 2, slotBox.getHeight() + 4);
    g.setColour (Palette::Library::slotBox);
    g.fillRect (frame);
    g.setColour (Palette::Library::slotBoxEdge);
    g.drawRect (frame, 1);

    g.setFont (juce::Font ("Arial", 20.0f, juce::Font::plain));
    WholeText::draw (g, slotText, slotBox, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);

    g.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    WholeText::draw (g, "Preset name:", juce::Rectangle<int> { 20, 24, w - 40, 30 }, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
    WholeText::draw (g, "Replace:", juce::Rectangle<int> { 20, 24, w - 40, 180 }, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
}

bool TextSetCurCont::hitsSlotBox (int x, int y) const
{
    // The comparisons are strict, so a press on the box's first row or column, or at its right or
    // bottom coordinate, does not open the menu.
    return x > slotBox.getX() && x < slotBox.getRight() && y > slotBox.getY() && y < slotBox.getBottom();
}

PopupItemList TextSetCurCont::slotItems() const
{
    PopupItemList items;

    for (int k = 0; k < VirBank::numPrograms; ++k)
        items.add (describeSlot (k), 1000 + k);

    return items;
}

void TextSetCurCont::slotMenuResult (int result)
{
    // Any result outside 1000 .. 1000 + numPrograms - 1 leaves the choice unchanged.
    if (result < 1000 || result >= 1000 + VirBank::numPrograms)
        return;

    chosenSlot = result - 1000;
    slotText = describeSlot (chosenSlot);
    repaint();
}

void TextSetCurCont::pressAt (int x, int y)
{
    if (! hitsSlotBox (x, y))
        return;

    // The callback may run after the dialog is gone, so it holds a SafePointer and drops the
    // result once the component has been deleted.
    showPopup (slotItems(), nullptr,
               [safe = juce::Component::SafePointer<TextSetCurCont> (this)] (int result)
               {
                   if (safe != nullptr)
                       safe->slotMenuResult (result);
               });
}
