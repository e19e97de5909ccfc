#pragma once

#include "ui/editor/GestureTracker.h"
#include "ui/editor/MainCmdId.h"
#include "ui/sequencer/SeqClass.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class MidiCntrState;

// What the page reports to the main component, in eventCode with eventValue.
namespace SeqPanelEvent
{
    constexpr int backToAllTracks = 500;
    constexpr int trackSelected   = 501;   // value: the track 0..3
}

// The sequencer page: the four tracks of the synthesizer's step sequencer with tempo,
// clock divide, trigger mode, on/off and one destination per track. Two views: the
// four tracks one below the other, or one track enlarged with the others as
// thumbnails. Everything its controls and tracks report becomes a parameter change
// and host gestures on the synth link; shown values come back from the model.
class SeqPanel : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::ChangeListener
{
public:
    static constexpr int pageWidth = 1148, pageHeight = 684;
    static constexpr int numTracks = 4;
    static constexpr int numControls = 8;

    explicit SeqPanel (MidiCntrState& midiCntrState);
    ~SeqPanel() override;

    bool trackView = false;
    int shownTrack = 0;
    int eventCode = 0;
    int eventValue = 0;

    void createChildren();

    // The shown part's 200 parameter bytes; a missing index reads 0.
    void loadPart (const uint8_t* bytes, size_t size);
    // Shows value on control and on this page's control of the same parameter.
    void showControlValue (VyrContBase& control, int value);

    void showTrackView (int track);
    void showAllTracks();
    void layoutTrackList (float scale);
    void layoutTrackView (float scale);
    float getScale() const noexcept                 { return scale; }

    // The draw-mode menu: 1 "Sliders", 2 "Pen", 3 "Quantize" with their ticks from
    // track 0, which stands for all four; each item sets all four tracks.
    PopupItemList drawModeMenu();
    // What the item with that id does (0, dismissed: nothing).
    void drawModeChosen (int item);
    void showDrawModeMenu();

    // A value chosen in a control's value list (-1: dismissed, nothing happens).
    void valueChosen (VyrCont& control, int value);

    void controlChanged (VyrCont& control);
    void trackChanged (int track);

    VyrCont& getControl (int i)                     { return *controls.getUnchecked (i); }
    // The page's control of a parameter number (101, 102, 105, 106, 107..110), or null.
    VyrCont* controlFor (int parameter);
    SeqClass& getTrack (int t)                      { return *tracks.getUnchecked (t); }
    VyrBut& getProgramButton() noexcept             { return programButton; }
    VyrBut& getOkButton() noexcept                  { return okButton; }
    VyrBut& getEditButton (int t)                   { return *editButtons.getUnchecked (t); }
    VyrBut& getDrawModeButton() noexcept            { return drawModeButton; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;

    void paintTrackList (juce::Graphics& g);
    void paintTrackView (juce::Graphics& g);

private:
    MidiCntrState& midiCntrState;
    // The host gestures of this page's edits: a change that arrives without its
    // press (broadcasts coalesce) still reaches the host inside a gesture.
    GestureTracker gestures { midiCntrState };
    float scale = 1.0f;

    juce::OwnedArray<VyrCont> controls;
    juce::OwnedArray<SeqClass> tracks;
    VyrBut programButton { "PROGRAM", MainCmdId::programPage, VyrBut::flatStyle };
    VyrBut okButton { "OK", 0, VyrBut::flatStyle };
    juce::OwnedArray<VyrBut> editButtons;
    VyrBut drawModeButton { "Draw Mode", 0, VyrBut::flatStyle };

    int parameterOf (int pageParameter) const;
    void showAndChange (VyrCont& control);
    void placeButton (VyrBut& button, float fontHeight, int x, int y, int w, int h);
    // The scale of every control and track, and the page's size for it.
    void applyScale (float newScale);
    void paintBackground (juce::Graphics& g);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqPanel)
};
