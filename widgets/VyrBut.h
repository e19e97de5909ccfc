#pragma once

#include "widgets/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's general command button. The owner listens for its change broadcast,
// compares the sender with its buttons and reads buttonId; a VyrBut never changes
// its own toggle state, the owner calls setToggleState.
//
// Styles: 5 a flat push button painted here, reporting on press; 130 and 135 text
// buttons (135 with a lit state) and 140 a dark text button, each drawn by a child
// juce::TextButton that reports on release, with the caption painted over it.
class VyrBut : public juce::Component,
               public juce::ChangeBroadcaster,
               private juce::Button::Listener
{
public:
    static constexpr int flatStyle = 5;
    static constexpr int textStyle = 130;
    static constexpr int litTextStyle = 135;
    static constexpr int darkTextStyle = 140;

    // The text styles' body, and its lit state (style 135 lit, or a toggled 130).
    static inline const juce::Colour& unlitColour = Palette::Button::body;
    static inline const juce::Colour& litColour = Palette::Button::lit;

    VyrBut (const juce::String& text, int id, int style);
    ~VyrBut() override;

    // Completes the button for its style; with place it also takes these bounds.
    void setup (int x, int y, int width, int height, bool place);

    // Style 135 lights or dims its child (its toggleState stays false); every other
    // style keeps the state and shows it.
    void setToggleState (bool on);

    // What a mouse press and release on the button itself do (the child button of
    // the text styles takes its own clicks).
    void press();
    void release();

    // The child of the text styles, null for style 5.
    juce::TextButton* getChildButton() const noexcept   { return child.get(); }

    int buttonId;
    int buttonStyle;
    juce::String buttonText;
    bool toggleState = false;
    bool isPressed = false;

    juce::Colour textColour, pressedTextColour;
    juce::Colour fillColour, pressedFillColour;
    juce::Colour topLeftEdgeColour, bottomRightEdgeColour;
    float fontHeight = 13.0f;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    void buttonClicked (juce::Button*) override;

    std::unique_ptr<juce::TextButton> child;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrBut)
};
