#pragma once

#include "widgets/PopupMenus.h"
#include "librarian/LibBut.h"

class MidiCntrState;

// The preset bank page's SET CURRENT dialog: a name for the program being edited
// and the host slot it shall replace. It changes no data; the page imports on OK.
class TextSetCurCont : public juce::Component,
                       public LibButListener,
                       public juce::ChangeBroadcaster
{
public:
    explicit TextSetCurCont (MidiCntrState& midiCntrState);
    ~TextSetCurCont() override;

    void addListener (textSetCurListener* listener)     { listeners.add (listener); }

    // Fills the dialog from the processor: the current program's name ("Untitled"
    // when it is blank or starts with "---") and the current host slot.
    void prepare();

    void libButClicked (LibBut* button, int id) override;
    void libButMouseEnter (LibBut*, int) override {}
    void libButMouseExit (LibBut*, int) override {}

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override  { pressAt (e.x, e.y); }

    // Strictly inside the slot picker; a press there opens the slot menu.
    bool hitsSlotBox (int x, int y) const;
    void pressAt (int x, int y);

    // The slot menu: id 1000 + k for host slot k; and what choosing `result` does.
    PopupItemList slotItems() const;
    void slotMenuResult (int result);

    int getChosenSlot() const noexcept                  { return chosenSlot; }
    juce::String getSlotText() const                    { return slotText; }
    juce::Rectangle<int> getSlotBox() const             { return slotBox; }

    juce::TextEditor nameEditor;
    LibBut okButton { "OK", LibButId::ok, 12.0f };
    LibBut cancelButton { "CANCEL", LibButId::cancel, 12.0f };

private:
    MidiCntrState& midiCntrState;
    LibListenerArray<textSetCurListener> listeners;
    juce::Rectangle<int> slotBox { 0, 140, 280, 30 };
    int chosenSlot = 0;
    juce::String slotText;

    juce::String describeSlot (int slot) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSetCurCont)
};
