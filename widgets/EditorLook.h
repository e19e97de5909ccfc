#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's one font is Arial. Where the system has no font of that name (Linux),
// every text asked for in Arial, and every JUCE text in the default sans-serif font
// (labels, text editors, menus), is drawn with Liberation Sans carried inside the
// plug-in: its letters have Arial's widths and heights, so texts take the room they
// take on Windows. Where Arial is installed it is used as it is.
//
// JUCE looks typefaces up through the default look-and-feel, so this look is made
// the default while an editor exists (EditorLook::Scope) and every font lookup made
// after that goes through it.
class EditorLook : public juce::LookAndFeel_V4
{
public:
    EditorLook();
    ~EditorLook() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;

    // A one-line label reads whole inside its bounds (as the editor's own texts do);
    // labels of several lines are drawn as JUCE draws them.
    void drawLabel (juce::Graphics& g, juce::Label& label) override;

    // True when the texts are drawn with the embedded Liberation Sans.
    static bool usesEmbeddedFont();


    // Holds the look as JUCE's default look-and-feel for as long as any scope lives
    // (editors of several instances share one).
    class Scope
    {
    public:
        Scope() = default;
    private:
        juce::SharedResourcePointer<EditorLook> look;
    };

private:
    juce::Typeface::Ptr regular, bold;

    JUCE_DECLARE_NON_COPYABLE (EditorLook)
};

// The editor's Arial at a height, never under a pixel (a page drawn small scales its
// texts down with it).
juce::Font arial (float height, bool bold = false);
