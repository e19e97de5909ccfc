#pragma once

#include "ui/editor/EditorPanel.h"

// The zoomed view of one section of the program page: the section's box, title,
// controls and (where it has one) its envelope or the split strip, 1.2 times their
// size, on a dark veil over the editor between the app bar and the keyboard strip.
//
// It is a second, independent set of the page's children, built from the page's
// tables and handling their reports the same way (edits become parameter changes
// inside host gestures); only the placing, painting and its one broadcast differ.
// A press anywhere outside the enlarged box asks the owner, by that broadcast, to
// close the view. Right clicks inside it ask for nothing.
class FlashPanel : public EditorPanel
{
public:
    // At the editor's design size the section is 1.2 times as large as on the page,
    // its box 100 pixels from the view's top; both grow with the editor's scale, so
    // the view still enlarges in a larger editor and still fits in a smaller one.
    static constexpr float baseZoom = 1.2f;
    static constexpr int boxTopEdge = 100;

    explicit FlashPanel (MidiCntrState* midiCntrState);
    ~FlashPanel() override;

    // Turns the page's tables into the zoomed view's (done by the constructor):
    // boxes, titles, the split and stack controls, and each control placed in its
    // section's box at the fixed zoom.
    void layoutExtras();

    // The editor's scale (1 at its design width): the zoom becomes 1.2 times that.
    void setGuiScale (float guiScale);
    float getZoom() const noexcept      { return scale; }

    // Fills the view with section for a view of the given width. The view hides
    // itself; the owner shows it again. A section outside 0..10 is ignored.
    void showSection (int section, int width);

    // Shows value on the control when it belongs to the section on show.
    void updateControl (int controlIndex, int value);
    // Shows value on every control of the section on show (the others wait for the
    // next opening, which fills them): a reload of the whole part.
    void reloadShownControls (const juce::uint8* values, int numValues);

    // Painting off for every control and envelope, after what is pending is done.
    void suspendRepaints();

    // The enlarged box in the view's pixels, and whether a press at position keeps
    // the view open (on or inside the box's edges).
    juce::Rectangle<float> boxBounds() const noexcept;
    bool isInsideBox (juce::Point<float> position) const noexcept;

    // A press of any button at position (view pixels), as mouseDown calls it.
    void pressAt (juce::Point<float> position);

    int shownSection = 0;
    juce::Array<int> shownControls;
    int boxLeft = 0;
    int boxTop = boxTopEdge;
    float guiScale = 1.0f;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

protected:
    void sectionRequested (int) override {}

private:
    void shadeSplitStrip();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FlashPanel)
};
