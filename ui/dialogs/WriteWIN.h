#pragma once

#include "widgets/ClosedComponents.h"
#include "widgets/LCD_Comp.h"
#include "widgets/RenameCnt.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class MidiCntrState;

// The write window: laid over the editor, it lets the user pick the slot the
// program (program mode) or combo (combo mode) being edited is written to, rename
// it, and confirm with "WRITE" or leave with "CANCEL". It only collects the choice:
// its LCD always shows the chosen destination and name, and the main component,
// which listens to "WRITE", "CANCEL" and the LCD, reads them and does the write.
class WriteWIN : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    // Left in eventCode before the window broadcasts: a bank button chose a bank.
    static constexpr int bankChosen = 200;
    static constexpr int buttonId = 999;
    static constexpr int nameLength = 16;

    explicit WriteWIN (MidiCntrState& link);
    ~WriteWIN() override;

    // Places the children for an editor area width x height; x and y are not used,
    // the window always sits just below the app bar.
    void layout (int x, int y, int width, int height);

    // Opens the rename box over the LCD with the first 16 characters of name.
    void showRename (const juce::String& name);
    // The entered name: kept cut or padded to 16 characters, shown on the LCD as typed.
    void setItemName (const juce::String& text);

    // The grid of the synth link's mode: combos in combo mode, programs otherwise.
    VyrGrid& gridOfMode() noexcept;
    bool isComboMode() const noexcept;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;

    // The rename box's buttons, as its change broadcasts reach the window.
    void renameOk();
    void renameCancelled();

    juce::OwnedArray<VyrBut> bankButtons;
    VyrGrid programGrid, comboGrid;
    VyrBut writeButton { "WRITE", buttonId, VyrBut::darkTextStyle };
    VyrBut cancelButton { "CANCEL", buttonId, VyrBut::darkTextStyle };
    LCD_Comp lcd;
    std::unique_ptr<RenameCnt> renameBox;
    bool renameShown = false;
    juce::String itemName;
    int eventCode = 0;
    juce::Rectangle<int> frame;

private:
    MidiCntrState& link;
    // A rename box closed from its own button: deleted from a later message.
    ClosedComponents closedRenameBoxes;

    void closeRename();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WriteWIN)
};
