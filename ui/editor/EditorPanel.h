#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/VyrCont.h"
#include "widgets/Envel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrLabel.h"
#include "widgets/ZoneKeyClass.h"
#include "ui/editor/GestureTracker.h"
#include "ui/editor/MainCmdId.h"

class MidiCntrState;

// The program editor page: the synthesizer's front panel as 117 parameter controls in
// eleven section boxes, three envelope graphs, the split-point strip, the LCD, the
// part letter and six buttons, laid out for 1148 x 684 and scaled as a whole.
//
// It shows one part of the current host program (the synth link's layer base says
// which) and turns every report of its controls, envelopes and strip into parameter
// changes and host gestures. It does not listen to its LCD or buttons: the main
// component registers with those itself. A right click on a section asks, through
// the page's own broadcast, for the zoomed view of that section: panelEvent then
// holds section + 100.
class EditorPanel : public juce::Component,
                    public juce::ChangeListener,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int numControls = 117;
    static constexpr int numSections = 11;
    static constexpr int pushItSection = 9;
    static constexpr int designWidth = 1148;
    static constexpr int designHeight = 684;

    // Ids of the page's buttons, run as commands by the main component.
    static constexpr int assignParamsId = MainCmdId::assignParams;
    static constexpr int pushItId = MainCmdId::pushIt;
    static constexpr int sequencerId = MainCmdId::sequencerPage;
    static constexpr int firstPartId = MainCmdId::firstPart;

    explicit EditorPanel (MidiCntrState* midiCntrState);
    ~EditorPanel() override;

    // Creates the 117 controls from the page's table (done by the constructor).
    void createControls();

    // Places every child at its design bounds times scale (truncated).
    void setScale (float newScale);
    float getScale() const noexcept             { return scale; }

    // Shows a whole part: values are indexed like the controls (normally the 200
    // parameter bytes of the part); an index beyond the end counts as 0.
    void loadProgram (const juce::uint8* values, int numValues);
    void loadProgram (const juce::MemoryBlock& values);

    // Shows value on a control and mirrors it onto the envelopes and the split strip.
    void showControlValue (VyrCont& control, int value);
    void showControlValue (int controlIndex, int value);

    // 190 shows the assignable knobs ("ASSIGN PARAMS"), 191 the push-it controls.
    void setAssignMode (int id);

    // Turns painting back on for every control and envelope and repaints those that
    // changed while it was off.
    void resumeRepaints();

    // The first section whose scaled box holds (x, y) strictly inside, or -1.
    int sectionAt (int x, int y) const noexcept;

    //==========================================================================
    // The report paths, also called directly by tests.
    void controlChanged (VyrCont& control);
    void envelopeChanged (Envel& envelope);
    void splitStripReleased();

    // A press on the page itself (not on a child), as mouseDown calls it: a right
    // press inside a section box asks for that section's zoomed view.
    void press (juce::Point<int> position, bool rightButton);

    // What a value list's choice does (v < 0: dismissed, nothing happens).
    void applyValueListChoice (VyrCont& control, int value);
    // What the split strip's note choice does (note < 0: dismissed).
    void applySplitNote (int note);

    // The ParamIndex an edit of control changes, and the control of each envelope stage.
    int paramIndexFor (const VyrCont& control) const noexcept;
    static int envelopeControl (int envelope, int stage) noexcept;

    //==========================================================================
    juce::OwnedArray<VyrCont> controls;        // index = paramIndex
    juce::OwnedArray<Envel> envelopes;         // filter, amplifier, envelope 3
    ZoneKeyClass zoneStrip;
    VyrLabel partLabel;
    LCD_Comp lcd;
    VyrBut assignButton { "Assign Params", assignParamsId, VyrBut::flatStyle };
    VyrBut sequencerButton { "SEQUENCER", sequencerId, VyrBut::flatStyle };
    juce::OwnedArray<VyrBut> partButtons;      // "Layer A", "Layer B", "Voice 3", "Voice 4"
    int panelEvent = 0;

    // The host gestures of this page's edits (none without a processor).
    std::unique_ptr<GestureTracker> gestures;

    juce::Array<int> sectionX, sectionY, sectionWidth, sectionHeight;
    juce::StringArray sectionTitles;

    //==========================================================================
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

protected:
    // A right click on a section, a control of it or an envelope: the page asks for
    // the section's zoomed view. The zoomed view itself asks for nothing.
    virtual void sectionRequested (int section);

    // The layer base of the part on show (0 without a processor).
    int layerBase() const noexcept;

    float scale = 1.0f;

private:
    void paintBackground (juce::Graphics& g);
    void refreshEnvelope (Envel& envelope);
    void setEnvelopeStage (int envelope, int stage, int value);
    int scaled (int v) const noexcept           { return (int) ((float) v * scale); }
    juce::Rectangle<int> scaled (juce::Rectangle<int> r) const noexcept
    {
        return { scaled (r.getX()), scaled (r.getY()), scaled (r.getWidth()), scaled (r.getHeight()) };
    }

    MidiCntrState* midiCntrState = nullptr;
    juce::Image nameLogo, makerLogo;
    juce::Image background;   // what paintBackground drew, at the last size and pixel density

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
