#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class MidiCntrState;

// What a track queues for its page. 66 and 67 mean what they mean for a parameter
// control: the end and the begin of a host gesture.
namespace SeqEventCode
{
    constexpr int gestureEnd   = 66;
    constexpr int gestureStart = 67;
    constexpr int stepValue    = 68;
    constexpr int selectTrack  = 69;
}

enum SeqDrawMode : int
{
    seqDrawSliders = 0,
    seqDrawPen = 1
};

enum SeqViewMode : int
{
    seqViewFourTracks = 0,
    seqViewLarge = 1,
    seqViewThumbnail = 2
};

// One queued event. The parameter is the step's number + 120; the page adds 16 per
// track and the layer base of the shown part.
struct SeqEvent
{
    int code = 0;
    int parameter = 0;
    int value = 0;

    bool operator== (const SeqEvent& o) const noexcept
    {
        return code == o.code && parameter == o.parameter && value == o.value;
    }
};

// The editor of one of the sequencer's four 16-step tracks: a value bar and label per
// step and a special cell at the top of each column that cycles the step through
// 126 ("RST") and 127 ("OFF").
//
// A track never talks to the synthesizer or the host. Every action is queued as an
// event and announced with a change message; the page drains the queue and turns
// the events into parameter changes and host gestures. Shown values come back from
// the model through setStep and setSteps, except for the wheel, which shows its
// step at once.
class SeqClass : public juce::Component,
                 public juce::ChangeBroadcaster,
                 private juce::Timer
{
public:
    static constexpr int numSteps = 16;
    static constexpr int firstStepParameter = 120;
    static constexpr int resetValue = 126;   // "RST"
    static constexpr int offValue = 127;     // "OFF"
    static constexpr int nominalWidth = 522;
    static constexpr int nominalHeight = 155;

    SeqClass (MidiCntrState& midiCntrState, int track);
    ~SeqClass() override;

    const int track;

    std::array<int, numSteps> steps {};
    std::array<int, numSteps> savedValues {};
    std::array<int, numSteps> dragValues {};
    std::array<int, numSteps> pendingValues {};
    int currentStep = -1;

    // Written by the page for all four tracks at once.
    SeqDrawMode drawMode = seqDrawSliders;
    bool quantize = false;
    SeqViewMode viewMode = seqViewFourTracks;

    bool hasNoteNames() const noexcept    { return noteNames; }

    //==============================================================================
    void setTrackBounds (int x, int y, int w, int h);
    void setScale (float scale);
    float getScale() const noexcept       { return scale; }
    int getColumnWidth() const noexcept   { return columnWidth; }

    // A value from the model: limited to 0..127, never quantized.
    void setStep (int step, int value);
    // The 16 step bytes of a program; a short array reads 0 for the missing steps.
    void setSteps (const uint8_t* bytes, size_t size);
    // Note-name labels for destinations 1..3 (the oscillator pitches).
    void setNoteNames (int destination);

    // Appends an event and tells the listeners.
    void postEvent (int code, int step, int value);

    // Everything queued since the last call, in order; the queue is then empty.
    std::vector<SeqEvent> takeEvents();
    const std::vector<SeqEvent>& getEvents() const noexcept { return events; }

    //==============================================================================
    // Pointer input at track coordinates; the mouse overrides call these.
    void press (float x, float y);
    void drag (float x, float y);
    void release();
    void wheel (float x, float deltaY);

    // Queues the gesture ends of the last press; normally 30 ms after the release.
    void timerCallback() override;

    //==============================================================================
    // The step whose column holds x strictly inside its borders, or -1.
    static int stepAt (float x, int columnWidth) noexcept;
    // 0..127; with quantize on an odd step value goes down by one. The special
    // values stay as they are, so "OFF" can be chosen while quantize is on.
    static int quantizeValue (int value, bool quantize) noexcept;
    // The value a drag at height y asks for, 0..125.
    static int dragValueAt (float y, float sy) noexcept;
    // Quarter-tone note names: 0 "C0", 60 "F#2", 125 "D+5".
    static juce::String stepNoteName (int value);
    juce::String stepLabel (int value) const;

    // The images of a step's special cell and its value label.
    juce::Image makeSpecialCell (int value) const;
    juce::Image makeValueLabel (int value) const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    MidiCntrState& midiCntrState;
    std::vector<SeqEvent> events;

    juce::Rectangle<int> unscaledBounds { 0, 0, nominalWidth, nominalHeight };
    float scale = 1.0f;
    float width = nominalWidth, height = nominalHeight;
    int columnWidth = nominalWidth / numSteps;
    float sx = 1.0f, sy = 1.0f;

    bool noteNames = false;
    bool dragging = false;

    // What the last press began, so its release ends exactly that.
    enum class PressKind { none, oneStep, allSteps };
    PressKind pendingEnds = PressKind::none;
    int pendingEndStep = -1;

    juce::Image background;

    void applyBounds();
    void setPendingValue (int step, int value);
    void setStepQuantized (int step, int value);
    void repaintStep (int step);
    void queueGestureEnds();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqClass)
};
