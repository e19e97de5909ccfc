/*
 * Edits one 16-step track: it keeps the step values, turns pointer and wheel input into queued
 * events, and paints a special cell, value label and bar per step. setTrackBounds and setScale
 * both go through applyBounds, which derives the pixel size, column width and the sx/sy factors
 * that hit testing and painting share. A press begins host gestures and sets pending values, a
 * drag posts step values, and a release starts a 30 ms timer whose callback queues the matching
 * gesture ends. Each event is appended to one queue and announced by a change message; takeEvents
 * drains it.
 */
#include "ui/sequencer/SeqClass.h"
#include "widgets/Palette.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include <ZentrelResources.h>

#include <cmath>

SeqClass::SeqClass (MidiCntrState& m, int t)
    : track (t), midiCntrState (m)
{
    juce::ignoreUnused (midiCntrState);
    background = juce::ImageCache::getFromMemory (ZentrelResources::seq_track_background_png,
                                                  ZentrelResources::seq_track_background_pngSize);
    setMouseCursor (juce::MouseCursor::CrosshairCursor);
    // Derives the size from the default unscaled bounds (0, 0, 522, 155) at scale 1, so the track
    // has a usable column width before any setTrackBounds.
    applyBounds();
}

SeqClass::~SeqClass()
{
    // Stops a pending gesture-end timer so its callback cannot run on a destroyed track.
    stopTimer();
}

//==============================================================================
void SeqClass::setTrackBounds (int x, int y, int w, int h)
{
    unscaledBounds = { x, y, w, h };
    applyBounds();
}

void SeqClass::setScale (float newScale)
{
    scale = newScale;
    applyBounds();
}

void SeqClass::applyBounds()
{
    width = (float) unscaledBounds.getWidth() * scale;
    height = (float) unscaledBounds.getHeight() * scale;
    // Truncates: at 522 pixels wide, 522 / 16 = 32.625 gives 32, so the columns cover 512 pixels
    // and x from 512 to 522 hits no step.
    columnWidth = (int) (width / (float) numSteps);
    // At scale 2 over the nominal 522 x 155 bounds, width is 1044, columnWidth 65 and sx = sy = 2.
    sx = width / (float) nominalWidth;
    sy = height / (float) nominalHeight;

    setBounds ((int) ((float) unscaledBounds.getX() * scale), (int) ((float) unscaledBounds.getY() * scale),
               (int) width, (int) height);
    repaint();
}

//==============================================================================
void SeqClass::setStep (int step, int value)
{
    if (step < 0 || step >= numSteps)
        return;

    value = juce::jlimit (0, 127, value);

    // An unchanged value repaints nothing.
    if (value == steps[(size_t) step])
        return;

    steps[(size_t) step] = value;
    repaintStep (step);
}

void SeqClass::setSteps (const uint8_t* bytes, size_t size)
{
    for (size_t s = 0; s < (size_t) numSteps; ++s)
    {
        // A null array or a missing byte reads 0; a byte above 127 is capped at 127.
        const int value = (bytes != nullptr && s < size) ? juce::jmin (127, (int) bytes[s]) : 0;
        steps[s] = value;
        // Drag values follow the model too, so the next drag to the same height still counts as a
        // change.
        dragValues[s] = value;
    }

    repaint();
}

void SeqClass::setNoteNames (int destination)
{
    const bool names = destination >= 1 && destination <= 3;

    if (names == noteNames)
        return;

    noteNames = names;
    repaint();
}

void SeqClass::postEvent (int code, int step, int value)
{
    // Step 5 is queued as parameter 125.
    events.push_back ({ code, step + firstStepParameter, value });
    sendChangeMessage();
}

std::vector<SeqEvent> SeqClass::takeEvents()
{
    std::vector<SeqEvent> taken;
    // The swap hands over the queued events and leaves the queue empty.
    taken.swap (events);
    return taken;
}

void SeqClass::repaintStep (int step)
{
    // Repaints only that column's strip: with columnWidth 32, step 3 repaints x 96 to 128 over the
    // full height.
    repaint (columnWidth * step, 0, columnWidth, (int) height);
}

//==============================================================================
int SeqClass::stepAt (float x, int c) noexcept
{
    if (c <= 0 || x <= 0.0f)
        return -1;

    const int k = (int) std::floor (x / (float) c);

    // Borders belong to no step: with c = 32, x = 40 gives 1, x = 32 or 64 gives -1, and x = 520
    // gives k = 16, out of range.
    if (k < 0 || k >= numSteps || x <= (float) (c * k) || x >= (float) (c * (k + 1)))
        return -1;

    return k;
}

int SeqClass::quantizeValue (int value, bool q) noexcept
{
    value = juce::jlimit (0, 127, value);

    // With quantize on, 57 becomes 56; 126 and 127 are never lowered.
    if (q && value < resetValue && (value & 1) != 0)
        return value - 1;

    return value;
}

int SeqClass::dragValueAt (float y, float yScale) noexcept
{
    if (yScale <= 0.0f)
        return 0;

    // At sy = 1, y = 23 asks for 125 and y = 148 for 0; y = 10 gives 138, limited to 125, so a
    // drag never reaches 126 or 127.
    const auto v = 125.0 - ((double) y / (double) yScale - 23.0);
    return juce::jlimit (0, 125, (int) v);
}

juce::String SeqClass::stepNoteName (int value)
{
    static const char* const names[24] = { "C", "C+", "C#", "C#+", "D", "D+", "D#", "D#+",
                                           "E", "E+", "F", "F+", "F#", "F#+", "G", "G+",
                                           "G#", "G#+", "A", "A+", "A#", "A#+", "B", "B+" };
    value = juce::jmax (0, value);
    // The octave is value / 24 and the quarter-tone name value % 24: 49 gives "C+2".
    return juce::String (names[value % 24]) + juce::String (value / 24);
}

juce::String SeqClass::stepLabel (int value) const
{
    return noteNames ? stepNoteName (value) : juce::String (value);
}

void SeqClass::setPendingValue (int step, int value)
{
    // Uses the track's current quantize flag, so a saved odd value such as 41 returns as 40 while
    // quantize is on.
    value = quantizeValue (value, quantize);

    if (pendingValues[(size_t) step] != value)
        pendingValues[(size_t) step] = value;
}

void SeqClass::setStepQuantized (int step, int value)
{
    value = juce::jlimit (0, 127, value);

    // The limited value is compared before it is quantized; the stored value is the quantized one.
    if (value == steps[(size_t) step])
        return;

    steps[(size_t) step] = quantizeValue (value, quantize);
    repaintStep (step);
}

//==============================================================================
void SeqClass::press (float x, float y)
{
    // A press that comes before the last press's gesture ends were queued ends
    // them first, so every begin gets its end.
    if (pendingEnds != PressKind::none)
    {
        stopTimer();
        queueGestureEnds();
    }

    dragging = false;
    pendingEnds = PressKind::none;

    // In the thumbnail view any press only selects the track and begins no gesture.
    if (viewMode == seqViewThumbnail)
    {
        postEvent (SeqEventCode::selectTrack, 0, 0);
        return;
    }

    const int s = stepAt (x, columnWidth);
    // An unmatched press leaves currentStep at -1, so a later slider drag does nothing.
    currentStep = s;

    if (s < 0)
        return;

    // The band above 15 * sy is the special cell. A value of 40 is saved and becomes 126, then
    // 127, then 40 again.
    if (y < 15.0f * sy)
    {
        const int v = steps[(size_t) s];
        int target;

        if (v == resetValue)
            target = offValue;
        else if (v == offValue)
            target = savedValues[(size_t) s];
        else
        {
            savedValues[(size_t) s] = v;
            target = resetValue;
        }

        setPendingValue (s, target);
        pendingEnds = PressKind::oneStep;
        pendingEndStep = s;
        postEvent (SeqEventCode::gestureStart, s, 0);
        // Only the event carries the new value; the shown step changes when the model sends it
        // back.
        postEvent (SeqEventCode::stepValue, s, pendingValues[(size_t) s]);
        return;
    }

    dragging = true;

    if (drawMode == seqDrawPen)
    {
        // A pen drag can cross into any column, so all 16 steps begin a gesture and all 16 are
        // ended later.
        pendingEnds = PressKind::allSteps;

        for (int k = 0; k < numSteps; ++k)
            postEvent (SeqEventCode::gestureStart, k, 0);
    }
    else
    {
        // A slider drag stays on the pressed step, which is the only one begun.
        pendingEnds = PressKind::oneStep;
        pendingEndStep = s;
        postEvent (SeqEventCode::gestureStart, s, 0);
    }
}

void SeqClass::drag (float x, float y)
{
    if (! dragging)
        return;

    const int value = dragValueAt (y, sy);
    int s = currentStep;

    // The pen follows x; a slider keeps the step chosen by the press.
    if (drawMode == seqDrawPen)
    {
        s = stepAt (x, columnWidth);
        currentStep = s;
    }

    if (s < 0)
        return;

    // A move that asks for the value already posted for that step sends nothing.
    if (value == dragValues[(size_t) s])
        return;

    dragValues[(size_t) s] = value;
    setPendingValue (s, value);
    postEvent (SeqEventCode::stepValue, s, pendingValues[(size_t) s]);
}

void SeqClass::release()
{
    dragging = false;
    // The ends wait 30 ms; a press before then ends them at once.
    startTimer (30);
}

void SeqClass::timerCallback()
{
    stopTimer();
    queueGestureEnds();
}

void SeqClass::queueGestureEnds()
{
    const auto kind = pendingEnds;
    // Clearing first makes a second call post nothing, so each begin gets one end.
    pendingEnds = PressKind::none;

    if (kind == PressKind::oneStep)
        postEvent (SeqEventCode::gestureEnd, pendingEndStep, 0);
    else if (kind == PressKind::allSteps)
        for (int k = 0; k < numSteps; ++k)
            postEvent (SeqEventCode::gestureEnd, k, 0);
}

void SeqClass::wheel (float x, float deltaY)
{
    const int s = stepAt (x, columnWidth);

    if (s < 0)
        return;

    currentStep = s;
    postEvent (SeqEventCode::gestureStart, s, 0);

    // With quantize on, the wheel moves by 2, keeping even values even.
    const int d = quantize ? 2 : 1;

    if (deltaY > 0.0f)
    {
        const int n = steps[(size_t) s] + d;

        // Steps can reach 126 and 127: with quantize on, 124 goes to 126 and 125 to 127.
        if (n < 128)
        {
            setStepQuantized (s, n);
            // Unlike a drag, the wheel stores the step itself and posts the stored value.
            postEvent (SeqEventCode::stepValue, s, steps[(size_t) s]);
        }
    }
    else if (deltaY < 0.0f)
    {
        const int n = steps[(size_t) s] - d;

        if (n > -1)
        {
            setStepQuantized (s, n);
            postEvent (SeqEventCode::stepValue, s, steps[(size_t) s]);
        }
    }

    // Each wheel move is a whole gesture: begin, at most one value, end.
    postEvent (SeqEventCode::gestureEnd, s, 0);
}

//==============================================================================
void SeqClass::mouseDown (const juce::MouseEvent& e)  { press (e.position.x, e.position.y); }
void SeqClass::mouseDrag (const juce::MouseEvent& e)  { drag (e.position.x, e.position.y); }
void SeqClass::mouseUp (const juce::MouseEvent&)      { release(); }

void SeqClass::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w)
{
    wheel (e.position.x, w.deltaY);
}

//==============================================================================
juce::Image SeqClass::makeSpecialCell (int value) const
{
    const int w = juce::jmax (1, (int) (30.0f * sx));
    const int h = juce::jmax (1, (int) (13.0f * sy));
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);

    g.setColour (Palette::Sequencer::cellOuterEdge);
    g.drawRect (0, 0, w, h, 1);
    g.setColour (Palette::Sequencer::cellInnerEdge);
    g.drawRect (1, 1, w - 2, h - 2, 1);
    g.setColour (Palette::Sequencer::cellShadow);
    g.fillRect (2, h - 2, w - 2, 1);
    g.fillRect (w - 2, 2, 1, h - 2);

    // Values of 126 and above draw in the lit colour; a value of 127 reads "OFF", every other
    // value "RST".
    const bool lit = value >= resetValue;
    g.setColour (lit ? Palette::Sequencer::resetText : Palette::Sequencer::offText);
    g.setFont (arial (11.0f * sx));
    WholeText::draw (g, value == offValue ? "OFF" : "RST", juce::Rectangle<int> (w, h).toFloat(), juce::Justification::centred,
                     juce::Rectangle<int> (w, h).toFloat());
    return image;
}

juce::Image SeqClass::makeValueLabel (int value) const
{
    // The label is a column minus 2 * sx wide: 32.625 - 2 gives 30 at nominal size.
    const int b = juce::jmax (1, (int) (width / (float) numSteps - 2.0f * sx));
    const int l = juce::jmax (1, (int) (13.0f * sy));
    juce::Image image (juce::Image::ARGB, b, l, true);
    juce::Graphics g (image);

    // Below sx 0.2 the label is a plain filled block with no text.
    if (sx < 0.2f)
    {
        g.fillAll (Palette::Sequencer::labelEdge);
        return image;
    }

    g.setColour (Palette::Sequencer::labelOuterEdge);
    g.drawRect (0, 0, b, l, 1);
    g.setColour (Palette::Sequencer::labelEdge);
    g.drawRect (1, 1, b - 2, l - 2, 1);
    g.setColour (Palette::Sequencer::labelShadow);
    g.fillRect (1, l - 2, b - 2, 1);
    g.fillRect (b - 2, 1, 1, l - 2);
    g.setColour (Palette::Sequencer::labelFill);
    g.fillRect (2, 2, b - 4, l - 4);

    g.setColour (Palette::Sequencer::labelText);
    g.setFont (arial (11.0f * sx));
    WholeText::draw (g, stepLabel (value), juce::Rectangle<int> (b, l).toFloat(), juce::Justification::centred,
                     juce::Rectangle<int> (b, l).toFloat());
    return image;
}

void SeqClass::paint (juce::Graphics& g)
{
    const int w = (int) width, h = (int) height;

    if (background.isValid())
        g.drawImage (background, 0, 0, w, h, 0, 0, background.getWidth(), background.getHeight());
    else
        g.fillAll (Palette::Sequencer::trackBackground);

    g.setColour (Palette::Sequencer::guideLines);
    const float left = 3.0f * sx, lineWidth = width - 9.0f * sx;

    if (viewMode == seqViewLarge)
    {
        // The large view has a guide every 3 value units from 12 to 177 and a vertical guide at
        // each column's centre.
        for (int v = 12; v <= 177; v += 3)
            g.fillRect (left, (float) (int) ((float) v * sy + 4.0f * sy), lineWidth, 1.0f);

        for (int s = 0; s < numSteps; ++s)
        {
            const int x = (int) ((float) (columnWidth * s + columnWidth / 2) + 2.0f * sx);
            g.fillRect ((float) x, 30.0f * sx, 1.0f, height - 30.0f * sx);
        }
    }
    else
    {
        // The other views have a guide every 24 units, from 24 to 144.
        for (int v = 24; v <= 144; v += 24)
            g.fillRect (left, (float) (int) ((float) v * sy + 4.0f * sy), lineWidth, 1.0f);
    }

    const int b = (int) (width / (float) numSteps - 2.0f * sx);
    const int l = (int) (13.0f * sy);
    // Pixels per value unit: (155 - 30) / 125 = 1 at nominal height.
    const float p = (height - 30.0f * sy) / 125.0f;

    for (int s = 0; s < numSteps; ++s)
    {
        const int v = steps[(size_t) s];
        const auto cell = makeSpecialCell (v);
        g.drawImage (cell, columnWidth * s + 1, (int) (2.0f * sy), b, l, 0, 0, b, l);

        // 126 and 127 show only their special cell, with no bar or label.
        if (v >= resetValue)
            continue;

        // At nominal size a value of 125 puts the label top at 17 and a value of 0 at 142.
        const int yL = (int) ((float) (int) ((float) (125 - v) * p) + 17.0f * sy);
        const int yB = yL + l;
        const int barHeight = (int) (height - (float) yB - (float) (int) (5.0f * sy));
        const int x = (int) ((float) (columnWidth * s) + sx);

        // The bar runs from below the label to 5 * sy above the bottom: 125 gives 120 pixels; 0
        // gives -5, so no bar.
        if (barHeight > 0)
        {
            g.setColour (Palette::Sequencer::stepBar);
            g.fillRect (x, yB, b, barHeight);
            g.setColour (Palette::Sequencer::stepBarEdge);
            g.drawRect (x, yB, b, barHeight, 1);
        }

        g.drawImageAt (makeValueLabel (v), x, yL);
    }

}
