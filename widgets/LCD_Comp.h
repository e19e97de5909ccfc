#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The synthesizer's display in miniature: the slot of the current program or combo
// (bank letter and number, "Cb:" for a combo), its category and its name, on a
// 188 x 41 panel. A click leaves the region it hit (number, name or category) in
// lcdRegion and broadcasts; the owner opens the menu that belongs to the region.
class LCD_Comp : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Region { numberRegion = 1, nameRegion = 2, categoryRegion = 3 };

    LCD_Comp();
    ~LCD_Comp() override;

    void setProgram (bool isCombo, int bank, int program, int categoryIndex,
                     const juce::String& name, const juce::String& categoryLabel);
    void setSlot (bool isCombo, int bank, int program);
    void setCategory (int categoryIndex, const juce::String& categoryLabel);

    // "A:001" .. "D:128", or "Cb:001" .. for a combo, whatever the bank.
    static juce::String slotTextFor (bool isCombo, int bank, int program);

    // The region of a click at (x, y) in scaled pixels.
    static Region regionAt (juce::Point<float> position, float scale) noexcept;

    // A click at component coordinates, as mouseDown calls it; every button reports.
    void press (juce::Point<float> position);

    float lcdScale = 1.0f;
    juce::String slotText, programName, categoryText;
    int lcdProgram = 0, lcdBank = 0, lcdCategory = 0;
    int lcdRegion = numberRegion;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image face, glass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LCD_Comp)
};
