/*
 * Exercises the librarian window content on a QuorinAudioProcessor: its opening preset bank page,
 * the library page built behind the second tab, closing through the tool strip, moving the window
 * by dragging, and the status line. ToolLog stands in for the window's owner and records every
 * tool code the strip sends, so each close shows up as an appended code. The last test puts a real
 * Lib_Manager_Win on the desktop and routes the codes back through applyToolCode, so that DONE
 * hides it.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/FileMan.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Win.h"
#include "librarian/ProgramLibrary.h"
#include "librarian/Plugin_Bank.h"
#include "support/BareXServer.h"
#include "support/Screenshots.h"


namespace
{
// Records tool codes in arrival order, so a test can count closes by the number of codes.
struct ToolLog : winToolListener
{
    void winToolClicked (WinMovCan*, int code) override { codes.push_back (code); }
    std::vector<int> codes;
};

struct LibraryWindowFixture : public ::testing::Test
{
    // Each test gets a new processor, so no program selection carries over from another test.
    std::unique_ptr<QuorinAudioProcessor> processor = std::make_unique<QuorinAudioProcessor>();
};

// The window itself on a display (CTest gives each case a virtual one).
struct LibraryWindowOnDesktop : public LibraryWindowFixture
{
    void SetUp() override { ZENTREL_NEEDS_DESKTOP(); }
};
}

TEST_F (LibraryWindowFixture, OpensOnThePresetBankWithTheHostsCurrentProgramSelected)
{
    // The program is set before the content is built, so the page opens with it as the selected
    // row and scrolls it to the top.
    processor->setCurrentProgram (40);
    Lib_Manager_Comp content (*processor);

    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 500, 620));
    EXPECT_EQ (content.getTitle(), "PRESET BANK");
    auto* page = content.getPresetBankPage();
    ASSERT_NE (page, nullptr);
    EXPECT_TRUE (page->isVisible());
    EXPECT_EQ (page->getBounds(), juce::Rectangle<int> (0, 50, 500, 528));

    auto& list = page->getList();
    EXPECT_EQ (list.selectedRow, 40);
    EXPECT_EQ (list.selectedSlot, 40);
    // Row 40 can be the top row because it is not past 113, the last top row for 128 rows with 15
    // visible.
    EXPECT_EQ (list.getTopRow(), 40);

    // The host moved on while the window was elsewhere: showing the page again
    // follows it, near the end the list stops at its last full page.
    processor->setCurrentProgram (120);
    // Pressing the tab re-reads the host's program. Row 120 is past 113, so the list's top stops
    // at 113 while row 120 stays selected.
    content.getTab (0).press();
    EXPECT_EQ (list.selectedRow, 120);
    EXPECT_EQ (list.getTopRow(), 113);

    EXPECT_EQ (content.getToolStrip().getBounds(), juce::Rectangle<int> (480, 6, 18, 22));
    EXPECT_EQ (content.getKeyPlay().getBounds(), juce::Rectangle<int> (100, 4, 200, 20));
    EXPECT_EQ (content.getTab (0).getBounds(), juce::Rectangle<int> (20, 22, 100, 34));
    EXPECT_TRUE (content.getTab (1).isVisible());

    // The screenshot is saved as a side check, and a false return from save fails the test.
    EXPECT_TRUE (Screenshots::save (content, "library_window_preset_bank"));
}

TEST_F (LibraryWindowFixture, TheLibraryTabMakesItsPageOnceAndReadsTheDefaultLibrary)
{
    // A default library of three records.
    juce::MemoryBlock records;

    // Three default records make a file that the library page should count as three entries.
    for (int i = 0; i < 3; ++i)
        records.append (ProgramData::makeDefault().data(), ProgramData::size);

    const auto file = ProgramLibraryFile::build (records);
    // The default library file is overwritten before the content is built, so the library page
    // reads these records when the tab first creates it.
    ASSERT_TRUE (FileMan::getDefaultLibraryFile().replaceWithData (file.getData(), file.getSize()));

    Lib_Manager_Comp content (*processor);
    ToolLog owner;
    content.getToolStrip().addListener (&owner);
    auto* bankPage = content.getPresetBankPage();
    // The library page does not exist until its tab is pressed for the first time.
    EXPECT_EQ (content.getLibraryPage(), nullptr);

    content.getTab (1).press();
    auto* library = content.getLibraryPage();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (content.getTitle(), "LIBRARY");
    EXPECT_TRUE (library->isVisible());
    // The content widens for the page, so that its category selector lies between the
    // list and the buttons, clear of both.
    EXPECT_EQ (content.getWidth(), LibClass::minimumWidth);
    EXPECT_EQ (library->getBounds(), juce::Rectangle<int> (0, 50, 1000, 528));
    const auto selector = library->getCategorySelector().getBounds();
    // The selector must start at or to the right of the list's right edge.
    EXPECT_GE (selector.getX(), library->getList().getRight());

    // Only visible buttons are checked against the selector.
    for (int b = 0; b < 8; ++b)
        if (library->getButton (b).isVisible())
            EXPECT_FALSE (library->getButton (b).getBounds().intersects (selector)) << b;

    EXPECT_EQ (library->getList().getRecordCount(), 3);
    EXPECT_FALSE (bankPage->isVisible());
    // The hidden bank page is parked off-screen at a small size rather than destroyed.
    EXPECT_EQ (bankPage->getBounds(), juce::Rectangle<int> (-1000, -1000, 20, 20));
    EXPECT_TRUE (Screenshots::save (content, "library_window_library"));

    // Switching back and forth keeps both pages.
    content.getTab (0).press();
    EXPECT_EQ (content.getTitle(), "PRESET BANK");
    EXPECT_FALSE (library->isVisible());
    EXPECT_TRUE (bankPage->isVisible());
    content.getTab (1).press();
    // Getting the same pointers back after a round trip shows that neither page was rebuilt.
    EXPECT_EQ (content.getLibraryPage(), library);
    EXPECT_EQ (content.getPresetBankPage(), bankPage);

    // The library page's DONE closes the window too.
    library->getButton (LibClass::doneButton).press();
    // The library page's DONE sends code 122, the same code the bank page's DONE sends in the next
    // test.
    EXPECT_EQ (owner.codes, (std::vector<int> { 122 }));
}

TEST_F (LibraryWindowFixture, DoneAndARowDoubleClickCloseThroughTheToolStrip)
{
    Lib_Manager_Comp content (*processor);
    ToolLog owner;
    content.getToolStrip().addListener (&owner);
    auto* page = content.getPresetBankPage();

    page->getButton (Plugin_Bank::doneIndex).press();
    EXPECT_EQ (owner.codes, (std::vector<int> { 122 }));

    // y = 2 * 34 + 3 falls in row 2, which becomes the host's current program before the
    // double-click sends a second close.
    page->getList().pressAt (30, 2 * 34 + 3, false);
    EXPECT_EQ (processor->getCurrentProgram(), 2);
    page->getList().doubleClick();
    EXPECT_EQ (owner.codes, (std::vector<int> { 122, 122 }));

    // A press on the close tool and a release anywhere closes too.
    content.getToolStrip().pressAt (5, 5);
    // A release far outside the strip still completes the press on the close tool, which adds a
    // third code.
    content.getToolStrip().releaseAt (-300, 900);
    EXPECT_EQ (owner.codes.size(), 3u);
}

TEST_F (LibraryWindowFixture, OnlyTheTitleBandAndTheAuditionStripMoveTheWindow)
{
    Lib_Manager_Comp content (*processor);
    juce::Component window;
    window.setBounds (200, 100, 500, 620);
    content.setWindow (&window);

    // A press at y 10 is inside the title band, so the drag moves the window by the pointer's
    // offset of (+10, +5).
    content.pressAt (250, 10);
    content.dragAt (260, 15);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (210, 105));

    // A press at y 20 does not start a window drag, so the following drag leaves the window where
    // it was.
    content.pressAt (250, 20);
    content.dragAt (300, 60);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (210, 105));
    EXPECT_FALSE (content.isDragging());

    auto& strip = content.getKeyPlay();
    strip.pressAt (5, 5);
    // The audition strip also moves the window: its offset of (+20, +3) takes it from (210, 105)
    // to (230, 108).
    strip.dragAt (25, 8);
    EXPECT_EQ (window.getPosition(), juce::Point<int> (230, 108));
}

TEST_F (LibraryWindowFixture, StatusLineShowsTheDescriptionUnderThePointer)
{
    Lib_Manager_Comp content (*processor);
    auto& save = content.getPresetBankPage()->getButton (Plugin_Bank::saveIndex);
    // The content listens to the button, so it can put the button's description into its status
    // label on enter and clear it on exit.
    save.addListener (&content);

    save.pointerEntered();
    EXPECT_EQ (content.getStatusLabel().getText(), "Save the current preset or preset bank.");
    save.pointerExited();
    EXPECT_EQ (content.getStatusLabel().getText(), "");
    EXPECT_EQ (content.getStatusLabel().getBounds(), juce::Rectangle<int> (100, 590, 400, 24));
}

TEST_F (LibraryWindowOnDesktop, OpensAsARealDesktopWindowAndHidesOnClose)
{
    Lib_Manager_Win window (*processor);

    struct Owner : winToolListener
    {
        explicit Owner (Lib_Manager_Win& w) : win (w) {}
        // Forwards each tool code to the window, so DONE hides it as the real owner would.
        void winToolClicked (WinMovCan*, int code) override { Lib_Manager_Win::applyToolCode (win, code); }
        Lib_Manager_Win& win;
    } owner (window);

    window.getContent().getToolStrip().addListener (&owner);
    window.setTopLeftPosition (60, 40);
    window.setVisible (true);

    ASSERT_TRUE (window.isOnDesktop());
    EXPECT_NE (window.getPeer(), nullptr);
    // The content draws its own title band, so the window has no title bar of its own.
    EXPECT_EQ (window.getTitleBarHeight(), 0);
    EXPECT_EQ (window.getContent().getBounds().getWidth(), 500);
    EXPECT_EQ (window.getContent().getBounds().getHeight(), 620);

    // A click on a row makes that program the host's current one.
    auto* page = window.getContent().getPresetBankPage();
    // y = 7 * 34 + 10 = 248 falls in row 7 while the list is scrolled to its top.
    page->getList().pressAt (30, 7 * 34 + 10, false);
    EXPECT_EQ (processor->getCurrentProgram(), 7);

    EXPECT_TRUE (Screenshots::save (window.getContent(), "library_window_desktop"));

    // A 20-pixel drag in the title band moves the real window from x 60 to x 80.
    window.getContent().pressAt (250, 8);
    window.getContent().dragAt (270, 8);
    EXPECT_EQ (window.getX(), 80);

    page->getButton (Plugin_Bank::doneIndex).press();
    EXPECT_FALSE (window.isVisible());
}
