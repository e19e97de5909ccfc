/*
 * Tests for the sequencer page: how it scales its layout, fills its controls and four tracks from
 * a part's bytes, and turns control and track edits into host parameter notifications. A processor
 * owns the MidiCntrState, and the page is built on it. The fixture's takeHost drains the
 * gesture-begin, gesture-end and value notifiers, so each check sees only the indexes queued since
 * the last drain. Other tests cover the switch to a single-track view and back with OK, the
 * destination rows that OK restores, and the draw-mode menu shared by all four tracks. In the
 * cases, track t step s sits at byte 120 + 16·t + s of a part.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeMidiDevices.h"
#include "support/Screenshots.h"
#include "ui/sequencer/SeqPanel.h"
#include "widgets/VyrEventCode.h"

#include <vector>

namespace
{
struct SeqPage : ::testing::Test
{
    // The fake backend is declared first, so it is built before the processor and destroyed after
    // it.
    ScopedFakeMidiBackend fake;
    QuorinAudioProcessor processor;
    // A reference into the processor's state. It is valid because the processor is declared, and
    // so built, above it.
    MidiCntrState& link = processor.getMidiCntrState();
    SeqPanel page { processor.getMidiCntrState() };

    struct Host
    {
        std::vector<int> begins, ends, values;
    };

    // What the synth link queued for the host since the last call.
    Host takeHost()
    {
        Host h;
        h.begins = link.getGestureBeginNotifier().takeAll().beginIndices;
        h.ends = link.getGestureEndNotifier().takeAll().endIndices;
        h.values = link.getValueNotifier().takeAll().valueIndices;
        return h;
    }

    // Drains anything queued while the processor and page were built, so every test starts from
    // empty notifier queues.
    SeqPage() { takeHost(); }
};
}

TEST_F (SeqPage, SizedAndLaidOutByTheScale)
{
    struct Case { float scale; juce::Rectangle<int> size, track0, track3, program, edit2; };
    // Each case gives the page size, the bounds of tracks 0 and 3, the program button and edit
    // button 2 for one scale. The tracks step down by 165 design pixels, so track 3 is at y 2 + 3
    // × 165 = 497. Values are truncated after scaling: 65 × 1.5 = 97.5 gives 97.
    const Case cases[] = {
        { 1.0f, { 0, 0, 1148, 684 }, { 123, 2, 522, 155 }, { 123, 497, 522, 155 }, { 910, 21, 95, 20 }, { 40, 421, 60, 18 } },
        { 1.5f, { 0, 0, 1722, 1026 }, { 184, 3, 783, 232 }, { 184, 745, 783, 232 }, { 1365, 31, 142, 30 }, { 60, 631, 90, 27 } },
        { 2.0f, { 0, 0, 2296, 1368 }, { 246, 4, 1044, 310 }, { 246, 994, 1044, 310 }, { 1820, 42, 190, 40 }, { 80, 842, 120, 36 } },
    };

    for (const auto& c : cases)
    {
        page.layoutTrackList (c.scale);
        EXPECT_EQ (page.getLocalBounds(), c.size) << c.scale;
        EXPECT_EQ (page.getTrack (0).getBounds(), c.track0) << c.scale;
        EXPECT_EQ (page.getTrack (3).getBounds(), c.track3) << c.scale;
        EXPECT_EQ (page.getProgramButton().getBounds(), c.program) << c.scale;
        EXPECT_EQ (page.getEditButton (2).getBounds(), c.edit2) << c.scale;
        const auto sc = [&c] (int v) { return (int) ((float) v * c.scale); };
        EXPECT_EQ (page.getControl (4).getBounds(), juce::Rectangle<int> (sc (785), sc (17), sc (65), sc (64))) << c.scale;
    }
}

TEST_F (SeqPage, LoadPartFillsControlsTracksAndNoteNames)
{
    std::vector<uint8_t> bytes (200, 0);
    // Byte 107 is 3, which switches note names on for track 0, and byte 108 is 4, which leaves
    // them off for track 1. Track 1 step 5 sits at 120 + 16 + 5 = 141, which holds 5 × 8 = 40.
    bytes[101] = 120;
    bytes[106] = 1;
    bytes[107] = 3;
    bytes[108] = 4;
    for (int s = 0; s < 16; ++s)
        bytes[(size_t) (136 + s)] = (uint8_t) (s * 8);
    bytes[183] = 127;

    page.loadPart (bytes.data(), bytes.size());
    EXPECT_EQ (page.controlFor (101)->shownValue, 120);
    EXPECT_EQ (page.controlFor (106)->shownValue, 1);
    EXPECT_EQ (page.getTrack (1).steps[5], 40);
    EXPECT_EQ (page.getTrack (3).steps[15], 127);
    EXPECT_TRUE (page.getTrack (0).hasNoteNames());
    EXPECT_FALSE (page.getTrack (1).hasNoteNames());

    // A short array reads 0 for what is missing.
    page.loadPart (bytes.data(), 110);
    EXPECT_EQ (page.getTrack (1).steps[5], 0);
    EXPECT_EQ (page.controlFor (108)->shownValue, 4);

    // A destination arriving later switches the labels.
    page.showControlValue (*page.controlFor (107), 0);
    EXPECT_FALSE (page.getTrack (0).hasNoteNames());
}

// Layer B, track 1: step s is parameter 200 + 136 + s, host parameter 336 + s, and
// its gesture begins and ends on that same host index.
TEST_F (SeqPage, TrackEditsBecomeParameterChangesInsideGesturesOnTheRightHostIndex)
{
    struct Case { int layerBase; int track; int step; int host; };
    // Each case gives the layer offset, track, step and the host index expected for begin, value
    // and end alike. For layers 0 and 200 that index is the offset plus 120 + 16·track + step: 0 +
    // 120 + 48 + 15 = 183.
    const Case cases[] = { { 200, 1, 0, 336 }, { 200, 1, 15, 351 }, { 0, 0, 3, 123 }, { 0, 3, 15, 183 }, { 768, 2, 4, 356 } };

    for (const auto& c : cases)
    {
        link.setLayerBase (c.layerBase);
        auto& track = page.getTrack (c.track);
        // Five pixels into the column picks that step at any column width. Pressing at y 80 and
        // dragging to 40 yields one value inside one gesture.
        const float x = (float) (track.getColumnWidth() * c.step) + 5.0f;
        track.press (x, 80.0f);
        track.drag (x, 40.0f);
        track.release();
        track.timerCallback();
        // The page only reads the track's queued events when told which track changed.
        page.trackChanged (c.track);

        const auto h = takeHost();
        EXPECT_EQ (h.begins, std::vector<int> { c.host }) << "layer " << c.layerBase << " track " << c.track;
        EXPECT_EQ (h.values, std::vector<int> { c.host });
        EXPECT_EQ (h.ends, std::vector<int> { c.host });
    }
}

TEST_F (SeqPage, ControlsChangeTheirParameterWithBalancedGestures)
{
    link.setLayerBase (200);
    auto& tempo = *page.controlFor (101);
    // The tempo control (parameter 101) on layer 200 maps to host index 301.
    const int host = 301;

    tempo.eventCode = VyrEventCode::gestureStart;
    page.controlChanged (tempo);
    tempo.pendingValue = 140;
    tempo.eventCode = VyrEventCode::valueChanged;
    page.controlChanged (tempo);
    tempo.eventCode = VyrEventCode::gestureEnd;
    page.controlChanged (tempo);

    auto h = takeHost();
    EXPECT_EQ (h.begins, std::vector<int> { host });
    EXPECT_EQ (h.ends, std::vector<int> { host });
    EXPECT_EQ (h.values, std::vector<int> { host });
    EXPECT_EQ (tempo.shownValue, 140);

    // The wheel: begin, change and end at once.
    tempo.pendingValue = 141;
    // A wheel step carries its own begin and end.
    tempo.eventCode = VyrEventCode::wheelStep;
    page.controlChanged (tempo);
    h = takeHost();
    EXPECT_EQ (h.begins.size(), 1u);
    EXPECT_EQ (h.ends.size(), 1u);

    // A value list closed without a choice changes nothing and begins nothing.
    auto& divide = *page.controlFor (102);
    // -1 is taken as the list closing with no choice made.
    page.valueChosen (divide, -1);
    h = takeHost();
    EXPECT_TRUE (h.begins.empty() && h.ends.empty() && h.values.empty());

    // A choice opens and closes its gesture at once, on host index 302 for parameter 102.
    page.valueChosen (divide, 7);
    h = takeHost();
    EXPECT_EQ (h.begins, std::vector<int> { 302 });
    EXPECT_EQ (h.ends, std::vector<int> { 302 });
    EXPECT_EQ (divide.shownValue, 7);
}

// A press followed at once by a drag arrives as the drag alone (broadcasts coalesce):
// the host still gets the changes inside one gesture, closed by the release; the
// same for a track whose press and first step value come together.
TEST_F (SeqPage, ADragWhosePressWasCoalescedStillReachesTheHostInsideOneGesture)
{
    auto& tempo = *page.controlFor (101);

    // Values sent with no begin first open a gesture themselves: one begin, three values, and the
    // one end. The host index is 101 here because this fixture's layer offset was never set.
    for (int v : { 130, 131, 132 })
    {
        tempo.pendingValue = v;
        tempo.eventCode = VyrEventCode::valueChanged;
        page.controlChanged (tempo);
    }

    tempo.eventCode = VyrEventCode::gestureEnd;
    page.controlChanged (tempo);

    auto h = takeHost();
    EXPECT_EQ (h.begins, std::vector<int> { 101 });
    EXPECT_EQ (h.values, (std::vector<int> { 101, 101, 101 }));
    EXPECT_EQ (h.ends, std::vector<int> { 101 });

    // An end with no gesture open sends nothing.
    page.controlChanged (tempo);
    h = takeHost();
    EXPECT_TRUE (h.begins.empty() && h.ends.empty());

    auto& track = page.getTrack (2);
    // Events are posted straight to track 2 to mimic a coalesced press. Step 4 maps to 120 + 32 +
    // 4 = 156.
    track.postEvent (SeqEventCode::stepValue, 4, 50);
    track.postEvent (SeqEventCode::gestureEnd, 4, 0);
    page.trackChanged (2);
    h = takeHost();
    EXPECT_EQ (h.begins, std::vector<int> { 156 });
    EXPECT_EQ (h.values, std::vector<int> { 156 });
    EXPECT_EQ (h.ends, std::vector<int> { 156 });
}

TEST_F (SeqPage, EditOpensTheTrackViewAndOkComesBack)
{
    struct Listener : juce::ChangeListener
    {
        std::vector<std::pair<int, int>> seen;
        SeqPanel* p = nullptr;
        // Records the page's eventCode and eventValue at each broadcast, so the test can check the
        // last pair.
        void changeListenerCallback (juce::ChangeBroadcaster*) override { seen.push_back ({ p->eventCode, p->eventValue }); }
    } listener;
    listener.p = &page;
    page.addChangeListener (&listener);

    // The press travels from the button through the track to the page, and each one's pending
    // messages are dispatched in that order before the page's listener sees them.
    page.getEditButton (2).press();
    page.getEditButton (2).dispatchPendingMessages();
    page.getTrack (2).dispatchPendingMessages();
    page.dispatchPendingMessages();
    ASSERT_FALSE (listener.seen.empty());
    EXPECT_EQ (listener.seen.back(), std::make_pair (501, 2));

    // In track view the chosen track takes the large area and the others become thumbnails.
    // Control 107 is parked off-screen at x -1500, and the page keeps its size.
    page.showTrackView (2);
    EXPECT_TRUE (page.trackView);
    EXPECT_EQ (page.getTrack (2).getBounds(), juce::Rectangle<int> (98, 100, 976, 522));
    EXPECT_EQ (page.getTrack (2).viewMode, seqViewLarge);
    EXPECT_EQ (page.getTrack (0).getBounds(), juce::Rectangle<int> (230, 20, 136, 60));
    EXPECT_EQ (page.getTrack (0).viewMode, seqViewThumbnail);
    EXPECT_EQ (page.controlFor (107)->getX(), -1500);
    EXPECT_EQ (page.controlFor (109)->getPosition(), juce::Point<int> (101, 46));
    EXPECT_FALSE (page.getProgramButton().isVisible());
    EXPECT_TRUE (page.getOkButton().isVisible());
    EXPECT_EQ (page.getLocalBounds(), juce::Rectangle<int> (0, 0, 1148, 684));

    // A press on track 0's thumbnail selects it.
    page.getTrack (0).press (10.0f, 10.0f);
    page.trackChanged (0);
    page.dispatchPendingMessages();
    EXPECT_EQ (listener.seen.back(), std::make_pair (501, 0));

    page.getOkButton().press();
    page.getOkButton().dispatchPendingMessages();
    page.dispatchPendingMessages();
    EXPECT_FALSE (page.trackView);
    EXPECT_EQ (listener.seen.back().first, 500);
    EXPECT_EQ (page.controlFor (107)->getPosition(), juce::Point<int> (15, 40));
    EXPECT_EQ (page.controlFor (110)->getPosition(), juce::Point<int> (15, 534));
    // Back in the list, track 2 returns to its row at y 2 + 2 × 165 = 332.
    EXPECT_EQ (page.getTrack (2).getBounds(), juce::Rectangle<int> (123, 332, 522, 155));
    EXPECT_EQ (page.getControl (7).name, "Sequencer");

    page.removeChangeListener (&listener);
}

// The destination selectors' label lines: the first layout's, then the ones "OK"
// brings them back to from the track view (the rows of tracks 2 to 4 differ by a few
// pixels). A control's top is 16 design pixels above its label line.
TEST_F (SeqPage, OkBringsTheDestinationSelectorsBackToTheirTrackListRows)
{
    const int firstRows[] = { 56, 221, 386, 551 };
    // These rows are compared for scales 1 and 1.5, so each one is truncated after scaling, the
    // same as in the layout.
    const int rowsAfterOk[] = { 56, 224, 390, 550 };

    const auto expectRows = [] (SeqPanel& panel, const int (&rows)[4], float scale)
    {
        const auto sc = [scale] (int v) { return (int) ((float) v * scale); };

        for (int k = 0; k < 4; ++k)
        {
            SCOPED_TRACE (testing::Message() << "destination " << k + 1);
            EXPECT_EQ (panel.controlFor (107 + k)->getBounds(), juce::Rectangle<int> (sc (15), sc (rows[k] - 16), sc (102), sc (32)));
        }

        EXPECT_EQ (panel.controlFor (101)->getPosition(), juce::Point<int> (sc (785), sc (33 - 16)));
        EXPECT_EQ (panel.controlFor (102)->getPosition(), juce::Point<int> (sc (665), sc (132 - 16)));
        EXPECT_EQ (panel.controlFor (105)->getPosition(), juce::Point<int> (sc (665), sc (92 - 16)));
        EXPECT_EQ (panel.controlFor (106)->getPosition(), juce::Point<int> (sc (665), sc (68 - 16)));
    };

    for (const float scale : { 1.0f, 1.5f })
    {
        SCOPED_TRACE (testing::Message() << "scale " << scale);
        // A fresh panel gives the first layout's rows. The shared page then passes through the
        // track view of each track in turn, so any rows carried over from an earlier round would
        // show up.
        SeqPanel fresh (processor.getMidiCntrState());
        fresh.layoutTrackList (scale);
        {
            SCOPED_TRACE ("first layout");
            expectRows (fresh, firstRows, scale);
        }

        page.layoutTrackList (scale);

        for (int shown = 0; shown < 4; ++shown)
        {
            SCOPED_TRACE (testing::Message() << "OK after the track view of track " << shown + 1);
            page.showTrackView (shown);
            page.getOkButton().press();
            page.getOkButton().dispatchPendingMessages();
            ASSERT_FALSE (page.trackView);
            expectRows (page, rowsAfterOk, scale);
        }
    }
}

TEST_F (SeqPage, DrawModeMenuSetsAllFourTracksFromTrackZero)
{
    const auto ticks = [this]
    {
        std::vector<std::pair<juce::String, bool>> items;
        // Collects the menu's non-separator items and their ticks, so the checks read the menu the
        // page would pop up.
        const auto menu = page.drawModeMenu().toPopupMenu();
        juce::PopupMenu::MenuItemIterator it (menu);
        while (it.next())
            if (! it.getItem().isSeparator)
                items.push_back ({ it.getItem().text, it.getItem().isTicked });
        return items;
    };

    using Items = std::vector<std::pair<juce::String, bool>>;
    EXPECT_EQ (ticks(), (Items { { "Sliders", true }, { "Pen", false }, { "Quantize", false } }));

    // Choice 2 selects Pen and choice 3 toggles quantize. The toggle takes its new state from
    // track 0 and writes it to all four tracks, overriding track 2's differing flag.
    page.drawModeChosen (2);
    page.getTrack (2).quantize = true;   // differing flags: track 0 decides
    page.drawModeChosen (3);
    EXPECT_EQ (ticks(), (Items { { "Sliders", false }, { "Pen", true }, { "Quantize", true } }));

    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ (page.getTrack (t).drawMode, seqDrawPen);
        EXPECT_TRUE (page.getTrack (t).quantize);
    }

    // A second toggle clears quantize on all tracks. Choice 0, a dismissed menu, leaves them
    // alone.
    page.drawModeChosen (3);
    page.drawModeChosen (0);   // dismissed
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE (page.getTrack (t).quantize);
}

TEST_F (SeqPage, Screenshots)
{
    std::vector<uint8_t> bytes (200, 0);
    bytes[101] = 120;
    bytes[102] = 4;
    bytes[106] = 1;
    bytes[107] = 1;
    for (int i = 120; i < 184; ++i)
        bytes[(size_t) i] = (uint8_t) ((i * 37) % 126);
    bytes[125] = 126;
    bytes[140] = 127;
    page.loadPart (bytes.data(), bytes.size());

    EXPECT_TRUE (Screenshots::save (page, "seq_page_scale1"));
    page.layoutTrackList (2.0f);
    EXPECT_TRUE (Screenshots::save (page, "seq_page_scale2"));
    page.showTrackView (1);
    EXPECT_TRUE (Screenshots::save (page, "seq_page_track_view_scale2"));
    // showAllTracks returns to the list before the scale goes back to 1, so the second track-view
    // shot starts from the list layout.
    page.showAllTracks();
    page.layoutTrackList (1.0f);
    page.showTrackView (1);
    EXPECT_TRUE (Screenshots::save (page, "seq_page_track_view_scale1"));
}
