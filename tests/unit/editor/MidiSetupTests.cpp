/*
 * Tests the MIDI setup page and its sync latency panel over FakeSynthLink, whose fake backend
 * lists input and output devices that tests can add or remove. The SetupPage fixture builds
 * MIDI_Setup from the link's ports, copying the port names, the selected indices (shifted by one
 * for the NONE entry) and the open flags, and lays it out at 1148 × 702. Both fixtures listen
 * through Reports, which records each change broadcast as a (code, value) pair read from the
 * sender at that moment. Pure helpers such as portBoxAt, portMenuItems, rateName and
 * sliderValueFor are checked without any component.
 */
#include <gtest/gtest.h>

#include "support/FakeSynthLink.h"
#include "support/Screenshots.h"
#include "ui/setup/MIDI_Setup.h"

#include <vector>

namespace
{
// Records every report of a broadcaster as (code, value) read by the reader.
struct Reports : juce::ChangeListener
{
    // Called at each broadcast, so the pair reflects the sender's fields right after the change
    // that triggered it.
    std::function<std::pair<int, int>()> read;
    std::vector<std::pair<int, int>> seen;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { seen.push_back (read()); }
};

struct SetupPage : ::testing::Test
{
    FakeSynthLink synth;
    MidiCntrState& link = *synth.link;
    std::unique_ptr<MIDI_Setup> page;
    Reports reports;

    void open()
    {
        page = std::make_unique<MIDI_Setup> (link);
        auto& ports = *link.getPorts();
        page->refreshPortNames (ports.getInputDevices(), ports.getOutputDevices());
        // The port indices are 0-based and -1 means none, while the page's lists start with NONE,
        // so one is added: -1 shows as 0.
        page->selectedInput = ports.getInputIndex() + 1;
        page->selectedOutput = ports.getOutputIndex() + 1;
        page->inputOpen = ports.isInputOpen();
        page->outputOpen = ports.isOutputOpen();
        page->layout (1148, 702);
        // The reader is set before listening starts, so every broadcast has a reader.
        reports.read = [this] { return std::make_pair (page->eventCode, page->eventValue); };
        page->addChangeListener (&reports);
    }

    void click (Check_But& check)
    {
        // A click is a press, then a release; the checkbox's and the page's pending messages are
        // then dispatched, so the broadcast reaches Reports before click returns.
        check.press();
        check.release();
        check.dispatchPendingMessages();
        page->dispatchPendingMessages();
    }

    ~SetupPage() override
    {
        // Guarded because a test may end without calling open.
        if (page != nullptr)
            page->removeChangeListener (&reports);
    }
};

struct LatencyPanel : ::testing::Test
{
    MIDI_Sync sync;
    Reports reports;

    LatencyPanel()
    {
        // The panel reports its range code together with its rate index.
        reports.read = [this] { return std::make_pair (sync.rangeCode, sync.rateIndex); };
        sync.addChangeListener (&reports);
    }

    ~LatencyPanel() override { sync.removeChangeListener (&reports); }
};
}

TEST (MidiSetupMaths, PortBoxesAreHitOnlyInsideTheirBounds)
{
    // The cases pin down the edges. Box 300 takes x from 61 up to but not including 350, and y
    // from just above 60.5 to below 84. Box 302 takes the same x span with y from above 100 to
    // below 134. Every other point gives 0.
    struct Case { float x; float y; int code; };
    const Case cases[] = {
        { 61.0f, 61.0f, 300 }, { 349.9f, 83.9f, 300 }, { 200.0f, 70.0f, 300 },
        { 350.0f, 70.0f, 0 },  { 200.0f, 84.0f, 0 },   { 60.9f, 70.0f, 0 }, { 200.0f, 60.5f, 0 },
        { 61.0f, 111.0f, 302 }, { 349.0f, 133.0f, 302 }, { 200.0f, 134.0f, 0 }, { 200.0f, 100.0f, 0 },
        { 500.0f, 120.0f, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (MIDI_Setup::portBoxAt (c.x, c.y), c.code) << c.x << ", " << c.y;
}

TEST (MidiSetupMaths, PortMenuNeedsADeviceBesidesNone)
{
    // An empty list, or one holding only NONE, yields no items, so no menu opens. Otherwise each
    // name gets its position plus 1 as id, NONE included.
    EXPECT_EQ (MIDI_Setup::portMenuItems ({}).size(), 0);
    EXPECT_EQ (MIDI_Setup::portMenuItems ({ "NONE" }).size(), 0);

    const auto items = MIDI_Setup::portMenuItems ({ "NONE", "Tetra Out", "Other" });
    EXPECT_EQ (items.texts(), juce::StringArray ({ "NONE", "Tetra Out", "Other" }));
    EXPECT_EQ (items.identifiers(), juce::Array<int> ({ 1, 2, 3 }));
}

TEST_F (SetupPage, OpensWithTheDevicesTheOpenPortsAndTheRealSwitches)
{
    link.setClockOn (true);
    link.setForwardingToDevice (false);
    link.setThruToHost (true);
    open();

    EXPECT_EQ (page->inputNames, juce::StringArray ({ "NONE", "Other In", "Tetra In" }));
    EXPECT_EQ (page->outputNames, juce::StringArray ({ "NONE", "Other Out", "Tetra Out" }));
    // Both lists select index 2, the Tetra devices, one past the link's port index.
    EXPECT_EQ (page->selectedInput, 2);
    EXPECT_EQ (page->selectedOutput, 2);
    EXPECT_TRUE (page->inputOpen && page->outputOpen);
    EXPECT_EQ (page->outputDevice (2).identifier, synth.out->info.identifier);
    // outputDevice gives an empty device info for NONE (0) and for an index past the list (3).
    EXPECT_EQ (page->outputDevice (0), juce::MidiDeviceInfo());
    EXPECT_EQ (page->outputDevice (3), juce::MidiDeviceInfo());

    EXPECT_TRUE (page->getClockCheck().isChecked);
    EXPECT_FALSE (page->getThruToDeviceCheck().isChecked);
    EXPECT_TRUE (page->getThruToHostCheck().isChecked);
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 0, 1148, 702));
    EXPECT_EQ (page->getSyncPanel().getBounds(), juce::Rectangle<int> (373, 184, 300, 80));
}

TEST_F (SetupPage, AStoredIndexOfMinusOneShowsNoneAndAnEmptyListOpensNoMenu)
{
    link.selectInputPort (0);
    synth.fake.backend->removeInput ("Other In");
    synth.fake.backend->removeInput ("Tetra In");
    open();

    EXPECT_EQ (page->selectedInput, 0);
    EXPECT_EQ (page->inputNames, juce::StringArray ({ "NONE" }));
    EXPECT_EQ (MIDI_Setup::portMenuItems (page->inputNames).size(), 0);
    // The point (100, 70) lies inside input box 300, yet with only NONE listed there is no menu to
    // open.
    page->press (100.0f, 70.0f);   // no menu, nothing reported
    page->dispatchPendingMessages();
    EXPECT_TRUE (reports.seen.empty());
}

TEST_F (SetupPage, SwitchesReportTheirNewStateAndOkReports203)
{
    link.setClockOn (false);
    link.setForwardingToDevice (true);
    link.setThruToHost (false);
    open();
    click (page->getClockCheck());
    click (page->getClockCheck());
    click (page->getThruToDeviceCheck());
    click (page->getThruToHostCheck());

    page->getOkButton().press();
    page->getOkButton().dispatchPendingMessages();
    page->dispatchPendingMessages();

    using Seen = std::vector<std::pair<int, int>>;
    // The clock starts off, so two clicks report 206 with 1, then 0. Thru to device starts on and
    // reports 202 with 0, thru to host starts off and reports 210 with 1, and OK reports 203 with
    // 1.
    EXPECT_EQ (reports.seen, (Seen { { 206, 1 }, { 206, 0 }, { 202, 0 }, { 210, 1 }, { 203, 1 } }));
}

// The user picks "Tetra Out" from the menu; before the choice arrives "Other Out"
// is unplugged, so the list position now names another device. The chosen device
// is still the one that opens.
TEST_F (SetupPage, AChosenPortOpensTheDeviceTheMenuShowedAfterAHotPlug)
{
    auto spare = synth.fake.backend->addOutput ("Spare Out");
    link.selectOutputPort (0);
    open();
    ASSERT_EQ (page->outputNames, juce::StringArray ({ "NONE", "Other Out", "Tetra Out", "Spare Out" }));

    synth.fake.backend->removeOutput ("Other Out");
    // Item 3 was "Tetra Out" when the menu showed; after the unplug that device sits at index 2,
    // which the page reports and selects.
    page->portMenuChosen (302, 3);
    page->dispatchPendingMessages();
    ASSERT_EQ (reports.seen, (std::vector<std::pair<int, int>> { { 302, 2 } }));
    EXPECT_EQ (page->selectedOutput, 2);

    // What the main component does with the report.
    EXPECT_TRUE (link.selectOutputPort (page->outputDevice (page->eventValue)));
    EXPECT_TRUE (synth.out->isOpen());
    // Opening the reported device opens the Tetra output and leaves the spare one closed.
    EXPECT_FALSE (spare->isOpen());

    // "NONE" reports 0 and closes; a dismissed menu changes nothing.
    page->portMenuChosen (302, 1);
    // After item 1, which is NONE, ids 0 and 9 leave the last report at (302, 0) and the selection
    // at 0.
    page->portMenuChosen (302, 0);
    page->portMenuChosen (302, 9);
    page->dispatchPendingMessages();
    EXPECT_EQ (reports.seen.back(), std::make_pair (302, 0));
    EXPECT_EQ (page->selectedOutput, 0);
    // Selecting NONE's empty device info succeeds and leaves the output closed.
    EXPECT_TRUE (link.selectOutputPort (page->outputDevice (0)));
    EXPECT_FALSE (link.isOutputOpen());
}

TEST_F (SetupPage, Screenshots)
{
    open();
    page->statusLabel.setText ("DSI:  TETRA ON-LINE");
    // The sync panel gets a delay of 25 for rate index 1, and the output is shown as closed before
    // saving at scales 1 and 2.
    page->getSyncPanel().loadValues (0, 400, 1, { 0, 25, 0, 0, 0, 0, 0 });
    page->outputOpen = false;
    EXPECT_TRUE (Screenshots::save (*page, "midi_setup_scale1"));
    EXPECT_TRUE (Screenshots::save (*page, "midi_setup_scale2", 2.0f));
}

//==============================================================================
TEST (LatencyMaths, RateAndRangeNamesAndSliderValues)
{
    // Rate indices 0 to 5 have names; 6, 7 and -1 give an empty string.
    const std::pair<int, const char*> rates[] = { { 0, "44100 Hz" }, { 1, "48000 Hz" }, { 2, "88200 Hz" }, { 3, "96000 Hz" },
                                                  { 4, "176400 Hz" }, { 5, "192000 Hz" }, { 6, "" }, { 7, "" }, { -1, "" } };
    for (const auto& [i, text] : rates)
        EXPECT_EQ (MIDI_Sync::rateName (i), juce::String (text)) << i;

    const std::pair<int, const char*> ranges[] = { { 400, "USER" }, { 401, "SMALL" }, { 402, "MEDIUM" }, { 403, "LARGE" },
                                                   { 399, "" }, { 404, "" }, { 0, "" } };
    for (const auto& [code, text] : ranges)
        EXPECT_EQ (MIDI_Sync::rangeName (code), juce::String (text)) << code;

    // sliderValueFor reads delays[index] clamped to 0 to 1000, and gives 0 for an index outside
    // the list: 1500 shows as 1000, -5 as 0, and 999 stays as it is.
    const std::vector<int> delays { 10, 1500, -5, 999 };
    struct Case { int index; int value; };
    for (const auto& c : { Case { 0, 10 }, Case { 1, 1000 }, Case { 2, 0 }, Case { 3, 999 }, Case { 4, 0 }, Case { 7, 0 }, Case { -1, 0 } })
        EXPECT_EQ (MIDI_Sync::sliderValueFor (delays, c.index), c.value) << c.index;

    const auto items = MIDI_Sync::rangeMenuItems();
    EXPECT_EQ (items.identifiers(), juce::Array<int> ({ 400, 401, 402, 403 }));
}

TEST_F (LatencyPanel, TheSliderEditsTheEntryOfTheHostsRate)
{
    // Rate index 1 (48000 Hz) picks delays[1] = 1500, which the slider shows as 1000.
    sync.loadValues (0, 400, 1, { 0, 1500, 0, 0, 0, 0, 0 });
    EXPECT_EQ (sync.getRateLabel().text, "48000 Hz");
    EXPECT_EQ (sync.getSlider().sliderValue, 1000.0f);
    EXPECT_TRUE (sync.getSlider().isVisible());
    EXPECT_FALSE (sync.getRangeLabel().isVisible());
    sync.getSlider().dispatchPendingMessages();
    EXPECT_TRUE (reports.seen.empty());   // opening reports nothing

    auto& slider = sync.getSlider();
    slider.pressAt (100.0f);
    slider.dragTo (59.0f);   // (59 - 18) * 1000 / 164 = 250
    slider.release();
    slider.dispatchPendingMessages();
    sync.dispatchPendingMessages();

    // Only the entry for the current rate, index 1, changes, and one report is made for the whole
    // drag.
    EXPECT_EQ (sync.delays, (std::vector<int> { 0, 250, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (reports.seen.size(), 1u);
}

// A rate the panel does not know (index 7) or a short list from an old settings
// file has no entry for the rate: the slider shows 0 and writes nothing.
TEST_F (LatencyPanel, DelaysAreWrittenOnlyInsideTheList)
{
    struct Case { int rateIndex; std::vector<int> delays; };
    // Rate 7 has no name, rate 4 is past a three-entry list, the empty list has no entries and -1
    // is no index. In each case a slider move must leave the list unchanged.
    const Case cases[] = { { 7, { 1, 2, 3, 4, 5, 6, 7 } }, { 4, { 1, 2, 3 } }, { 0, {} }, { -1, { 9 } } };

    for (const auto& c : cases)
    {
        sync.loadValues (0, 400, c.rateIndex, c.delays);
        EXPECT_EQ (sync.getSlider().sliderValue, 0.0f);
        sync.sliderMoved (300.0f);
        EXPECT_EQ (sync.delays, c.delays) << "rate index " << c.rateIndex;
    }

    EXPECT_EQ (sync.getRateLabel().text, "");
}

TEST_F (LatencyPanel, BufferRangeModeShowsTheRangeAndUserBringsTheSliderBack)
{
    // Mode 1 shows the range label in place of the slider and caption; the rate index read back is
    // 6 although 2 was passed.
    sync.loadValues (1, 402, 2, { 1, 2, 3, 4, 5, 6, 77 });
    EXPECT_EQ (sync.rateIndex, 6);
    EXPECT_TRUE (sync.getRangeLabel().isVisible());
    EXPECT_EQ (sync.getRangeLabel().text, "MEDIUM");
    EXPECT_FALSE (sync.getSlider().isVisible());
    EXPECT_FALSE (sync.getCaption().isVisible());

    sync.rangeChosen (0);   // dismissed
    EXPECT_EQ (sync.rangeCode, 402);

    // Choosing USER (400) brings the slider back, sets the entry for rate index 6 from 77 to 0,
    // and reports (400, 6).
    sync.rangeChosen (400);
    sync.dispatchPendingMessages();
    EXPECT_TRUE (sync.getSlider().isVisible());
    EXPECT_TRUE (sync.getCaption().isVisible());
    EXPECT_EQ (sync.delays[6], 0);
    EXPECT_EQ (sync.getRangeLabel().text, "USER");
    EXPECT_EQ (reports.seen, (std::vector<std::pair<int, int>> { { 400, 6 } }));

    sync.rangeChosen (403);
    EXPECT_FALSE (sync.getSlider().isVisible());

    // Moving the slider in this mode makes the range USER again.
    sync.sliderMoved (12.0f);
    EXPECT_EQ (sync.rangeCode, 400);
    // The move writes 12 straight into the entry for rate index 6.
    EXPECT_EQ (sync.delays[6], 12);
}
