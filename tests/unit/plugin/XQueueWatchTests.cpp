#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "support/BareXServer.h"
#include "support/PendingMessages.h"
#include "ui/MainComp.h"
#include "widgets/PopupMenus.h"
#include "widgets/XQueueWatch.h"

// The timer that hands on X events waiting in Xlib's queue runs from the first of
// the plug-in's windows that opens to the last that closes, one for the process, and
// costs nothing while no window is open.
namespace
{
#if JUCE_LINUX
constexpr bool timerHere = true;
#else
// Only an X connection keeps events where the host cannot see them.
constexpr bool timerHere = false;
#endif

std::unique_ptr<juce::AudioProcessorEditor> openEditor (QuorinAudioProcessor& processor)
{
    // Not the first opening: no about overlay.
    processor.getMidiCntrState().setFirstOpen (true);
    return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditor());
}

void closeEditor (QuorinAudioProcessor& processor, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

void expectWindows (int count)
{
    EXPECT_EQ (XQueueWatch::openWindows(), count);
    EXPECT_EQ (XQueueWatch::isWatching(), timerHere && count > 0);
}

PopupItemList twoItems()
{
    PopupItemList items;
    items.add ("one", 1);
    items.add ("two", 2);
    return items;
}

struct XQueueWatchOnDesktop : public ::testing::Test
{
    void SetUp() override { ZENTREL_NEEDS_DESKTOP(); }
};
}

TEST (XQueueWatch, EditorsOfTwoInstancesShareItUntilTheLastCloses)
{
    QuorinAudioProcessor first (QuorinAudioProcessorEditor::create), second (QuorinAudioProcessorEditor::create);
    expectWindows (0);

    auto firstEditor = openEditor (first);
    expectWindows (1);
    auto secondEditor = openEditor (second);
    expectWindows (2);

    closeEditor (first, firstEditor);
    expectWindows (1);
    closeEditor (second, secondEditor);
    expectWindows (0);
}

TEST_F (XQueueWatchOnDesktop, TheLibraryWindowAndPopupMenusHoldItWhileTheyAreOpen)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    auto editor = openEditor (processor);
    auto& main = dynamic_cast<QuorinAudioProcessorEditor&> (*editor).getMainComp();

    main.showLibraryWindow();
    ASSERT_NE (main.getLibraryWindow(), nullptr);
    expectWindows (2);

    std::vector<int> answers;
    showPopup (twoItems(), &main, [&answers] (int id) { answers.push_back (id); });
    expectWindows (3);

    juce::PopupMenu::dismissAllActiveMenus();
    runPendingMessages();
    EXPECT_EQ (answers, (std::vector<int> { 0 }));
    expectWindows (2);

    // The editor takes its library window along.
    closeEditor (processor, editor);
    expectWindows (0);

    // A menu at the mouse can outlive the editor: it keeps the timer alone.
    showPopup (twoItems(), nullptr, [&answers] (int id) { answers.push_back (id); });
    expectWindows (1);
    juce::PopupMenu::dismissAllActiveMenus();
    runPendingMessages();
    EXPECT_EQ (answers, (std::vector<int> { 0, 0 }));
    expectWindows (0);
}
