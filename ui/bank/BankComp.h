#pragma once

#include "widgets/SwitchLED.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrGrid.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

// The bank page: a panel over the program editor that lists the synth link's program
// banks A to D (program mode) or its combo bank (combo mode) in a grid, with a button
// per bank, 26 category buttons that filter the grid, "FILE", "MIDI", "PRESETS" and
// the "Use Loaded Data" switch.
//
// The page filters by itself. Everything that reaches the synthesizer, the user's
// files or a menu it leaves to its owner: it writes a code into bankCmdCode and
// broadcasts. The owner listens to the grids and to "OK" directly. Message thread only.
class BankComp : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    // What bankCmdCode holds when the page broadcasts.
    static constexpr int bankChosen = 200;      // a bank button set the program grid to its bank
    static constexpr int presetsPressed = 201;
    static constexpr int useLoadedDataToggled = 206;
    static constexpr int filePressed = 890;
    static constexpr int midiPressed = 891;

    static constexpr int numBanks = 4;
    static constexpr int numCategoryButtons = 28;   // 26 categories; the last two stay hidden
    static constexpr int numCategories = 26;
    static constexpr int categoryColumns = 4;
    static constexpr int buttonWidth = 70;
    static constexpr int buttonHeight = 18;
    static constexpr int gridWidth = 350;

    explicit BankComp (MidiCntrState& link);
    ~BankComp() override;

    // Places everything for the synth link's mode and GUI scale in a page of width x
    // height, and takes the bounds (0, 23, width, height). x and y are not used.
    void updateLayout (int x, int y, int width, int height);

    // What the page shows when it opens. Program mode: bank b with the program
    // selected and scrolled to; combo mode: all combos with the combo selected. The
    // top row is set after the grid has its size, so call these once laid out.
    void showBank (int bank);
    void showAllCombos();
    void selectRow (int row);

    // The grid again with its own filter, after the bank under it changed; the
    // selection and the scroll position stay where they were when they still fit.
    void refill (VyrGrid& grid);

    // Lights the button of what the grid of the mode shows now: a bank (program
    // mode) or a category. Nothing is broadcast.
    void showFilterButtons();

    // The grid of the synth link's mode.
    VyrGrid& gridOfMode() noexcept;
    bool isComboMode() const noexcept;

    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    int bankCmdCode = 0;

    std::array<std::unique_ptr<VyrBut>, numBanks> bankButtons;
    std::unique_ptr<VyrBut> fileButton, midiButton, presetsButton, okButton;
    std::unique_ptr<SwitchLED> useLoadedDataLed;
    std::unique_ptr<VyrGrid> programGrid, comboGrid;
    juce::OwnedArray<VyrBut> categoryButtons;
    juce::Rectangle<int> frame;

private:
    MidiCntrState& midiCntrState;

    void broadcast (int code);
    int bankButtonIndex (juce::ChangeBroadcaster* source) const noexcept;
    int categoryButtonIndex (juce::ChangeBroadcaster* source) const noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BankComp)
};
