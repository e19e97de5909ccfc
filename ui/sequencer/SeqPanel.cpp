/*
 * Draws and drives the sequencer page, whose controls and step tracks turn user edits into
 * parameter changes and host gestures through the shared synth link. The constructor builds the
 * children in a fixed order, so indexes into controls match the constants and controlRows, and
 * then registers the page as listener to each of them. changeListenerCallback sends each broadcast
 * to controlChanged, trackChanged, the OK and Edit buttons or the draw-mode menu. loadPart and
 * showControlValue carry values from the model back to the controls and to each track's note
 * names. showTrackView and showAllTracks switch between the two layouts by moving the same
 * children, and paint draws the matching background.
 */
#include "ui/sequencer/SeqPanel.h"
#include "widgets/Palette.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/DisplayCode.h"
#include "core/tables/ParameterTexts.h"
#include "widgets/PopupMenus.h"
#include "widgets/VyrEventCode.h"

namespace
{
    // One control of the page, created in table order by createChildren; the order fixes each
    // control's index in controls.
    struct SeqControlRow
    {
        // Page parameter number; loadPart reads the byte at this index and parameterOf adds the
        // layer base to it.
        int parameter;
        const char* name;
        int x, y, w, h, min, max, type, display, labelWidth;
    };

    // The four destinations first, then tempo, clock divide, trigger and on/off.
    constexpr SeqControlRow controlRows[] = {
        { 107, "Seq 1 Destination", 15, 56, 102, 32, 0, 47, 0, DisplayCode::modDestination, 110 },
        { 108, "Seq 2 Destination", 15, 221, 102, 32, 0, 48, 0, DisplayCode::sequencer2Destination, 110 },
        { 109, "Seq 3 Destination", 15, 386, 102, 32, 0, 47, 0, DisplayCode::modDestination, 110 },
        { 110, "Seq 4 Destination", 15, 551, 102, 32, 0, 48, 0, DisplayCode::sequencer4Destination, 110 },
        { 101, "Tempo", 785, 33, 65, 64, 30, 250, 3, DisplayCode::tempo, 0 },
        { 102, "Clock Divide", 665, 132, 110, 32, 0, 12, 0, DisplayCode::clockDivision, 100 },
        { 105, "Sequencer Trigger", 665, 92, 110, 32, 0, 5, 0, DisplayCode::sequencerTrigger, 110 },
        { 106, "Sequencer", 665, 68, 110, 16, 0, 1, 1, DisplayCode::onOff, 110 },
    };

    // Indexes into controls, matching the positions of the tempo, clock, trigger and on/off rows
    // in controlRows.
    constexpr int tempoControl = 4, clockControl = 5, triggerControl = 6, onOffControl = 7;

    // The label lines of the destination selectors once the track view has been
    // shown: out of sight there (x -1500), at x 15 again after "OK". Tracks 2 to 4
    // sit a few pixels off their first rows (221, 386, 551).
    constexpr int destinationX = 15, hiddenDestinationX = -1500;
    constexpr int destinationRowY[] = { 56, 224, 390, 550 };

    // Track rows in the list view are 165 pixels apart, the same spacing as the Edit buttons and
    // the section boxes.
    constexpr int trackListX = 123, trackListY[] = { 2, 167, 332, 497 };
    constexpr int trackWidth = 522, trackHeight = 155;
    // Bounds of the shown track in the track view, inside the lower section box that
    // paintTrackView draws.
    const juce::Rectangle<int> enlargedTrack { 98, 100, 976, 522 };

    // Thumbnail k sits 143 pixels right of thumbnail k - 1; for example, k = 2 gives x 516. Its x
    // matches the tab paintTrackView highlights.
    juce::Rectangle<int> thumbnail (int k) { return { 230 + 143 * k, 20, 136, 60 }; }

    // Steps of track t, step s are read from byte 120 + 16 * t + s; for example, track 2, step 5
    // is byte 157, and the last step of track 3 is byte 183.
    constexpr int firstStepParameter = 120;
    constexpr int stepsPerTrack = 16;


    // A rounded section box of the page, at the page's scale.
    void paintSectionBox (juce::Graphics& g, juce::Rectangle<float> r, float s)
    {
        g.setColour (Palette::Section::fill);
        g.fillRoundedRectangle (r, 10.0f * s);
        g.setColour (Palette::Section::outline);
        g.drawRoundedRectangle (r, 10.0f * s, 2.0f * s);
    }
}

// Listeners are added only after createChildren has filled the arrays, and the destructor removes
// the same set. The page starts at its unscaled size.
SeqPanel::SeqPanel (MidiCntrState& link)
    : midiCntrState (link)
{
    setOpaque (true);
    setBufferedToImage (true);
    createChildren();

    for (auto* c : controls)
        c->addChangeListener (this);

    for (auto* t : tracks)
        t->addChangeListener (this);

    for (auto* b : editButtons)
        b->addChangeListener (this);

    okButton.addChangeListener (this);
    drawModeButton.addChangeListener (this);

    setSize (pageWidth, pageHeight);
}

SeqPanel::~SeqPanel()
{
    for (auto* c : controls)
        c->removeChangeListener (this);

    for (auto* t : tracks)
        t->removeChangeListener (this);

    for (auto* b : editButtons)
        b->removeChangeListener (this);

    okButton.removeChangeListener (this);
    drawModeButton.removeChangeListener (this);
}

// Also used when scale is not 1: buttons and their fonts are placed at the current scale. The OK
// button is created hidden and is shown only by showTrackView.
void SeqPanel::createChildren()
{
    placeButton (programButton, 13.0f, 910, 21, 95, 20);
    addAndMakeVisible (programButton);

    placeButton (okButton, 13.0f, 1002, 48, 66, 24);
    addChildComponent (okButton);

    for (int t = 0; t < numTracks; ++t)
    {
        auto* edit = editButtons.add (new VyrBut ("Edit", 0, VyrBut::flatStyle));
        placeButton (*edit, 11.0f, 40, 91 + 165 * t, 60, 18);
        addAndMakeVisible (edit);
    }

    placeButton (drawModeButton, 11.0f, 685, 20, 70, 20);
    addAndMakeVisible (drawModeButton);

    for (const auto& row : controlRows)
    {
        auto* c = controls.add (new VyrCont (&midiCntrState));
        c->setup (row.parameter, row.name, row.x, row.y, row.w, row.h, row.min, row.max, row.type, row.display, row.labelWidth);
        addAndMakeVisible (c);
    }

    for (int t = 0; t < numTracks; ++t)
    {
        // Each track gets its index, which it uses for its own parameters.
        auto* track = tracks.add (new SeqClass (midiCntrState, t));
        track->setTrackBounds (trackListX, trackListY[t], trackWidth, trackHeight);
        addAndMakeVisible (track);
    }
}

void SeqPanel::placeButton (VyrBut& button, float fontHeight, int x, int y, int w, int h)
{
    const auto sc = [this] (int v) { return (int) ((float) v * scale); };
    button.setup (sc (x), sc (y), sc (w), sc (h), true);
    button.fontHeight = fontHeight * scale;
}

//==============================================================================
int SeqPanel::parameterOf (int pageParameter) const
{
    // Page numbers are relative; the model's current layer base moves them to the right absolute
    // parameter.
    return midiCntrState.getLayerBase() + pageParameter;
}

// Linear search returning the first control with that number; a parameter that is not on this page
// gives null.
VyrCont* SeqPanel::controlFor (int parameter)
{
    for (auto* c : controls)
        if (c->paramIndex == parameter)
            return c;

    return nullptr;
}

void SeqPanel::loadPart (const uint8_t* bytes, size_t size)
{
    // Indexes outside the buffer, and a null buffer, read as 0, so a short or missing part still
    // sets every control and step.
    const auto byteAt = [bytes, size] (int i) { return (bytes != nullptr && i >= 0 && (size_t) i < size) ? (int) bytes[i] : 0; };

    // Every control's shown value is first set to -1, below the min of every row (0 or 30).
    for (auto* c : controls)
        c->shownValue = -1;

    for (auto* c : controls)
    {
        const int v = byteAt (c->paramIndex);
        c->setValue (v, parameterValueText (c->displayCode, v));

        // Parameters 107 to 110 are the destinations of tracks 0 to 3, and each destination also
        // sets that track's note names.
        if (c->paramIndex >= 107 && c->paramIndex <= 110)
            tracks[c->paramIndex - 107]->setNoteNames (v);
    }

    for (int t = 0; t < numTracks; ++t)
    {
        uint8_t steps[stepsPerTrack];

        for (int s = 0; s < stepsPerTrack; ++s)
            steps[s] = (uint8_t) byteAt (firstStepParameter + stepsPerTrack * t + s);

        tracks[t]->setSteps (steps, stepsPerTrack);
    }
}

// The control passed in may belong to another page, so the value is shown there and also on this
// page's own control of the same number; the second setValue is skipped when both are the same
// object. The note names use the own control's shown value.
void SeqPanel::showControlValue (VyrContBase& control, int value)
{
    control.setValue (value, parameterValueText (control.displayCode, value));

    auto* own = controlFor (control.paramIndex);

    if (own == nullptr)
        return;

    if (own != &control)
        own->setValue (value, parameterValueText (own->displayCode, value));

    if (own->paramIndex >= 107 && own->paramIndex <= 110)
        tracks[own->paramIndex - 107]->setNoteNames (own->shownValue);
}

//==============================================================================
void SeqPanel::showAndChange (VyrCont& control)
{
    // Shows the control's pending value, then sends the shown value to the model under the
    // absolute parameter number.
    showControlValue (control, control.pendingValue);
    gestures.change (parameterOf (control.paramIndex), control.shownValue);
}

void SeqPanel::controlChanged (VyrCont& control)
{
    // Gestures begin and end under the host index of the absolute parameter, while changes go out
    // under the absolute parameter itself.
    const int host = MidiCntrState::hostParamIndex (parameterOf (control.paramIndex));

    switch (control.eventCode)
    {
        case VyrEventCode::gestureStart:
            gestures.begin (host);
            break;

        case VyrEventCode::gestureEnd:
            gestures.end (host);
            break;

        case VyrEventCode::valueChanged:
            showAndChange (control);
            break;

        case VyrEventCode::toggle:
            gestures.begin (host);
            showAndChange (control);
            break;

        // A wheel step is a complete edit on its own: begin, change and end all happen in this one
        // call.
        case VyrEventCode::wheelStep:
            gestures.begin (host);
            showAndChange (control);
            gestures.end (host);
            break;

        case VyrEventCode::openValueList:
        {
            // The value list answers later, so both the control and the page are held by
            // SafePointer and the choice is dropped if either has been deleted.
            juce::Component::SafePointer<VyrCont> safe (&control);
            juce::Component::SafePointer<SeqPanel> page (this);

            control.showValueMenu ([safe, page] (int value)
            {
                if (safe != nullptr && page != nullptr)
                    page->valueChosen (*safe, value);
            });
            break;
        }

        default:
            break;
    }
}

void SeqPanel::valueChosen (VyrCont& control, int value)
{
    // A negative value means the list was dismissed.
    if (value < 0)
        return;

    // Begin and end go to the same host index, whatever happens in between.
    const int host = MidiCntrState::hostParamIndex (parameterOf (control.paramIndex));
    // Clamped to the row's range; for example, 60 on a destination with max 47 becomes 47.
    control.pendingValue = juce::jlimit (control.minValue, control.maxValue, value);
    gestures.begin (host);
    showAndChange (control);
    gestures.end (host);
}

void SeqPanel::trackChanged (int t)
{
    // Handles every event the track has queued since the last broadcast, in order, because several
    // may arrive in one callback.
    const auto events = tracks[t]->takeEvents();

    for (const auto& e : events)
    {
        // The event's parameter is offset by 16 per track and then by the layer base; for example,
        // track 1 with event parameter p gives base + 16 + p.
        const int parameter = parameterOf (stepsPerTrack * t + e.parameter);
        const int host = MidiCntrState::hostParamIndex (parameter);

        switch (e.code)
        {
            case SeqEventCode::stepValue:
                gestures.change (parameter, e.value);
                break;
            case SeqEventCode::gestureStart:
                gestures.begin (host);
                break;
            case SeqEventCode::gestureEnd:
                gestures.end (host);
                break;
            case SeqEventCode::selectTrack:
                eventCode = SeqPanelEvent::trackSelected;
                eventValue = t;
                sendChangeMessage();
                break;
            default:
                break;
        }
    }
}

// Each source is matched at most once, and the first match returns.
void SeqPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (auto* c : controls)
        if (source == c)
            return controlChanged (*c);

    for (int t = 0; t < numTracks; ++t)
        if (source == tracks[t])
            return trackChanged (t);

    if (source == &okButton)
    {
        // The layout is restored before the owner hears of it.
        showAllTracks();
        eventCode = SeqPanelEvent::backToAllTracks;
        sendChangeMessage();
        return;
    }

    for (int t = 0; t < numTracks; ++t)
        if (source == editButtons[t])
            return tracks[t]->postEvent (SeqEventCode::selectTrack, 0, 0);

    if (source == &drawModeButton)
        showDrawModeMenu();
}

//==============================================================================
PopupItemList SeqPanel::drawModeMenu()
{
    // Ticks and the quantize state come from track 0 only.
    const auto& first = *tracks.getFirst();

    const auto setDrawMode = [this] (SeqDrawMode mode)
    {
        for (auto* t : tracks)
            t->drawMode = mode;
    };

    // Track 0 decides for all four, whatever the others had.
    const auto toggleQuantize = [this]
    {
        const bool quantize = ! tracks.getFirst()->quantize;

        for (auto* t : tracks)
            t->quantize = quantize;
    };

    // Pen is ticked for any mode other than sliders, so exactly one of the two items is ticked.
    return { PopupItem::item (1, "Sliders", [setDrawMode] { setDrawMode (seqDrawSliders); }, first.drawMode == seqDrawSliders),
             PopupItem::item (2, "Pen", [setDrawMode] { setDrawMode (seqDrawPen); }, first.drawMode != seqDrawSliders),
             PopupItem::separator(),
             PopupItem::item (3, "Quantize", toggleQuantize, first.quantize) };
}

void SeqPanel::drawModeChosen (int item)
{
    // Builds the menu again so the item's action runs against the tracks as they are now.
    drawModeMenu().choose (item);
}

void SeqPanel::showDrawModeMenu()
{
    juce::Component::SafePointer<SeqPanel> safe (this);

    // The menu answers asynchronously, so the page is held by SafePointer and a result that
    // arrives after the page is deleted is ignored.
    showPopup (drawModeMenu(), &drawModeButton, [safe] (int result)
    {
        if (safe != nullptr)
            safe->drawModeChosen (result);
    });
}

//==============================================================================
void SeqPanel::showTrackView (int track)
{
    // Indexes outside 0..3 leave the view unchanged.
    if (! juce::isPositiveAndBelow (track, numTracks))
        return;

    shownTrack = track;
    trackView = true;
    programButton.setVisible (false);

    for (auto* b : editButtons)
        b->setVisible (false);

    okButton.setVisible (true);

    // In the track view the on/off switch has no label; showAllTracks puts "Sequencer" back.
    controls[onOffControl]->name = {};
    controls[tempoControl]->setPosition (936, 33);
    controls[clockControl]->setPosition (816, 25);
    controls[triggerControl]->setPosition (816, 62);
    controls[onOffControl]->setPosition (101, 40);

    // All four tracks are first made thumbnails, then the chosen one is given the enlarged bounds
    // and large mode, overriding its thumbnail.
    for (int k = 0; k < numTracks; ++k)
    {
        tracks[k]->viewMode = seqViewThumbnail;
        const auto r = thumbnail (k);
        tracks[k]->setTrackBounds (r.getX(), r.getY(), r.getWidth(), r.getHeight());
    }

    tracks[track]->setTrackBounds (enlargedTrack.getX(), enlargedTrack.getY(), enlargedTrack.getWidth(), enlargedTrack.getHeight());
    tracks[track]->viewMode = seqViewLarge;

    // Only the shown track's destination selector stays on the page; the others are moved to x
    // -1500, out of sight.
    for (int k = 0; k < numTracks; ++k)
    {
        if (k == track)
            controls[k]->setPosition (101, 62);
        else
            controls[k]->setPosition (hiddenDestinationX, destinationRowY[k]);
    }

    // The current scale is applied again so the moved controls and tracks are scaled.
    layoutTrackView (scale);
    repaint();
}

void SeqPanel::showAllTracks()
{
    trackView = false;
    controls[onOffControl]->name = "Sequencer";

    for (int k = 0; k < numTracks; ++k)
        controls[k]->setPosition (destinationX, destinationRowY[k]);

    // Indexes 4 to 7 of controls and controlRows are the same rows, so the non-destination
    // controls go back to their table positions.
    for (int i = numTracks; i < numControls; ++i)
        controls[i]->setPosition (controlRows[i].x, controlRows[i].y);

    programButton.setVisible (true);

    for (auto* b : editButtons)
        b->setVisible (true);

    okButton.setVisible (false);

    for (int t = 0; t < numTracks; ++t)
    {
        tracks[t]->setTrackBounds (trackListX, trackListY[t], trackWidth, trackHeight);
        tracks[t]->viewMode = seqViewFourTracks;
    }

    // Also places the buttons again, which the track view had moved.
    layoutTrackList (scale);
    repaint();
}

void SeqPanel::layoutTrackList (float newScale)
{
    applyScale (newScale);

    placeButton (programButton, 13.0f, 910, 21, 95, 20);

    for (int t = 0; t < numTracks; ++t)
        placeButton (*editButtons[t], 11.0f, 40, 91 + 165 * t, 60, 18);

    placeButton (drawModeButton, 11.0f, 685, 20, 70, 20);
    repaint();
}

void SeqPanel::layoutTrackView (float newScale)
{
    applyScale (newScale);

    placeButton (okButton, 13.0f, 1002, 48, 66, 24);
    placeButton (drawModeButton, 12.0f, 1002, 14, 66, 24);
    repaint();
}

// Children are scaled before the page is resized.
void SeqPanel::applyScale (float newScale)
{
    scale = newScale;

    for (auto* c : controls)
        c->setScale (scale);

    for (auto* t : tracks)
        t->setScale (scale);

    // The page grows with the scale, so nothing of it is cut off when it is larger.
    setSize ((int) (pageWidth * scale), (int) (pageHeight * scale));
}

//==============================================================================
void SeqPanel::paint (juce::Graphics& g)
{
    if (trackView)
        paintTrackView (g);
    else
        paintTrackList (g);
}

void SeqPanel::paintBackground (juce::Graphics& g)
{
    const float s = scale;
    g.fillAll (Palette::Page::background);
    g.setColour (Palette::Page::guideLines);

    // Draws 13 diagonal guide lines, v = 200 to 1400 in steps of 100. Each runs from (600 - v/2,
    // 500 - v/2) to (v, v); for example, v = 200 gives (500, 400) to (200, 200), all times the
    // scale.
    for (int v = 200; v <= 1400; v += 100)
    {
        const float h = (float) v / 2.0f;
        g.drawLine (s * (600.0f - h), s * (500.0f - h), s * (float) v, s * (float) v, 2.0f * s);
    }
}

void SeqPanel::paintTrackList (juce::Graphics& g)
{
    const float s = scale;
    paintBackground (g);

    const auto box = [&g, s] (juce::Rectangle<float> r) { paintSectionBox (g, r, s); };

    // Four section boxes 165 pixels apart, one behind each track row; the first is wider, reaching
    // under the controls on the right.
    box ({ 8.0f * s, 1.0f, 850.0f * s, 158.0f * s });
    box ({ 8.0f * s, 166.0f * s, 660.0f * s, 158.0f * s });
    box ({ 8.0f * s, 331.0f * s, 660.0f * s, 158.0f * s });
    box ({ 8.0f * s, 496.0f * s, 660.0f * s, 158.0f * s });

    g.setColour (Palette::Section::title);
    g.setFont (arial (14.0f * s, true));

    // Titles are spaced 165 pixels apart, like the rows, and positions are truncated to whole
    // pixels.
    for (int t = 0; t < numTracks; ++t)
        WholeText::drawLine (g, "SEQUENCER  " + juce::String (t + 1), (float) (int) (21.0f * s),
                             (float) (int) ((18.0f + 165.0f * (float) t) * s), *this);
}

void SeqPanel::paintTrackView (juce::Graphics& g)
{
    const float s = scale;
    paintBackground (g);

    const auto box = [&g, s] (juce::Rectangle<float> r) { paintSectionBox (g, r, s); };

    // An upper box for the thumbnails and controls, and a lower one for the enlarged track.
    box ({ 88.0f * s, 2.0f, (float) (int) (992.0f * s), 84.0f * s });
    box ({ 88.0f * s, 95.0f * s, (float) (int) (992.0f * s), 532.0f * s });

    g.setColour (Palette::Section::title);
    g.setFont (arial (14.0f * s, true));
    WholeText::drawLine (g, "SEQUENCER  " + juce::String (shownTrack + 1), (float) (int) (101.0f * s), (float) (int) (18.0f * s), *this);

    g.setFont (arial (11.0f * s));

    // Each thumbnail gets a title 30 pixels right of its left edge. The shown track's tab is
    // filled at the thumbnail's x, 230 + 143 * k.
    for (int k = 0; k < numTracks; ++k)
    {
        g.setColour (Palette::Section::title);
        WholeText::drawLine (g, "SEQUENCER " + juce::String (k + 1), (float) (int) (s * (260.0f + 143.0f * (float) k)),
                             (float) (int) (16.0f * s), *this);

        if (k == shownTrack)
        {
            g.setColour (Palette::Sequencer::shownTrackTab);
            g.fillRect (juce::Rectangle<float> (s * (230.0f + 143.0f * (float) k), 20.0f * s, 136.0f * s, 58.0f * s));
        }
    }
}
