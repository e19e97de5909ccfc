#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "support/BareXServer.h"
#include "support/PendingMessages.h"
#include "support/Screenshots.h"
#include "support/XTestInput.h"
#include "ui/MainComp.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/MainCmdId.h"
#include "widgets/VyrBut.h"

#include <functional>
#include <utility>

// A touchpad's tap is a press and a release with no motion after them. A round trip
// of the editor's own on its X connection (its painting syncs with the server, a
// page may ask where the pointer is) takes such events into Xlib's queue, where a
// host that waits on the connection's descriptor no longer sees them: then nothing
// new arrives, and the tap must still act. Here the editor is in a real window,
// the tap comes from the X server, and the message loop runs as a host's does,
// woken only by the descriptors JUCE registered.
namespace
{
// A component over the editor that, once armed, sends the tap from inside the
// editor's paint: the events reach the connection while the page is being painted.
class TapWhilePainting : public juce::Component
{
public:
    std::function<void()> onPaint;

    TapWhilePainting()                  { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override
    {
        if (auto tap = std::exchange (onPaint, nullptr))
            tap();
    }
};

struct TapWithNothingAfterItOnDesktop : public ::testing::Test
{
    std::unique_ptr<QuorinAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    XTestInput input;

    void SetUp() override
    {
        ZENTREL_NEEDS_DESKTOP();
        ASSERT_TRUE (input.isAvailable()) << "the display has no XTest extension";

        processor = std::make_unique<QuorinAudioProcessor> (QuorinAudioProcessorEditor::create);
        // Not the first opening: no about overlay over the app bar.
        processor->getMidiCntrState().setFirstOpen (true);
        editor.reset (processor->createEditor());
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);

        // Shown, the pointer resting on WRITE as a hand's before a tap (the editor has
        // seen it arrive there), and the hover's repaint done.
        input.moveTo (writeButton().getScreenBounds().getCentre());
        ASSERT_TRUE (runLikeAHost (10000, [this] { return writeButton().isMouseOver (true); }));
        runLikeAHost (300);
        ASSERT_FALSE (mainComp().pageFlags().writeWindowShown);
    }

    void TearDown() override
    {
        if (editor != nullptr)
        {
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }

        runPendingMessages();
        processor.reset();
    }

    MainComp& mainComp()  { return dynamic_cast<QuorinAudioProcessorEditor&> (*editor).getMainComp(); }

    VyrBut& writeButton()
    {
        auto* button = mainComp().getAppBar().findButton (MainCmdId::write);
        EXPECT_NE (button, nullptr);
        return *button;
    }

    // The message loop as a host runs it: wait until a registered descriptor is
    // ready, run its callback, and again, until `done` holds or `ms` have passed.
    bool runLikeAHost (int ms, std::function<bool()> done = {})
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;

        while (juce::Time::getMillisecondCounter() < end)
        {
            if (done != nullptr && done())
                return true;

            juce::dispatchNextMessageOnSystemQueue (false);
        }

        return done != nullptr && done();
    }

    // The tap's events are in JUCE's Xlib queue, nothing left unread on the connection.
    static bool tapWaitsInTheQueue()
    {
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            if (XTestInput::roundTripOnJuceConnection() > 0)
                return true;

            juce::Thread::sleep (10);
        }

        return false;
    }

    // The WRITE button opens the write window: the tap reached it. Well within a second
    // when the editor hands on what waits in its queue; without that, never.
    bool writeWindowOpens()
    {
        return runLikeAHost (1000, [this] { return mainComp().pageFlags().writeWindowShown; });
    }
};
}

TEST_F (TapWithNothingAfterItOnDesktop, ATapTakenIntoTheQueueByARoundTripActs)
{
    input.tap();
    ASSERT_TRUE (tapWaitsInTheQueue());

    EXPECT_TRUE (writeWindowOpens());
    EXPECT_TRUE (Screenshots::save (*editor, "tap_with_nothing_after_it"));
}

TEST_F (TapWithNothingAfterItOnDesktop, ATapThatArrivesWhileAPageIsPaintedActs)
{
    TapWhilePainting probe;
    editor->addAndMakeVisible (probe);
    probe.setBounds (editor->getLocalBounds());

    // The whole page painted now, the tap arriving in the middle of it; the paint's
    // image then goes to the server, and its completion comes back after the tap. A
    // window paints again only once the server has taken its last image: until then
    // the loop runs, and paints what was asked, with the probe unarmed.
    int taps = 0;

    for (int attempt = 0; attempt < 100 && taps == 0; ++attempt)
    {
        probe.onPaint = [this, &taps]
        {
            input.tap();
            ++taps;
        };

        editor->repaint();
        editor->getPeer()->performAnyPendingRepaintsNow();
        probe.onPaint = nullptr;

        if (taps == 0)
            runLikeAHost (100);
    }

    ASSERT_EQ (taps, 1);
    ASSERT_TRUE (tapWaitsInTheQueue());

    EXPECT_TRUE (writeWindowOpens());
    editor->removeChildComponent (&probe);
}
