#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Win.h"
#include "support/BareXServer.h"
#include "support/FakeSynthLink.h"
#include "support/MessagePump.h"
#include "support/Screenshots.h"
#include "ui/MainComp.h"
#include "ui/editor/AppBar.h"

// The main component's side of the library window: it is a real desktop window, so
// these tests need a display (CTest gives each case a virtual one).
namespace
{
    struct LibraryOpenerOnDesktop : public ::testing::Test
    {
        void SetUp() override
        {
            ZENTREL_NEEDS_DESKTOP();

            processor = std::make_unique<QuorinAudioProcessor>();
            processor->getMidiCntrState().setFirstOpen (true);
            main = std::make_unique<MainComp> (*processor);
            main->setBounds (0, 0, 1148, 676);
        }

        void TearDown() override
        {
            main.reset();
            runPendingMessages();
            processor.reset();
        }

        // The app bar's three-bar button, as a click on it reaches the main component.
        void pressLibraryButton()
        {
            auto& button = main->getAppBar().getLibraryButton();
            button.release();
            button.dispatchPendingMessages();
        }

        std::unique_ptr<QuorinAudioProcessor> processor;
        std::unique_ptr<MainComp> main;
    };
}

TEST_F (LibraryOpenerOnDesktop, TheAppBarOpensItOnceCentredAndItComesBackWhereItWas)
{
    EXPECT_EQ (main->getLibraryWindow(), nullptr);
    pressLibraryButton();

    auto* window = main->getLibraryWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isAlwaysOnTop());
    EXPECT_EQ (window->getContent().getBounds().getWidth(), 1000);
    EXPECT_EQ (window->getContent().getBounds().getHeight(), 620);
    EXPECT_GE (window->getWidth(), 1000);
    EXPECT_LE (window->getWidth(), 1010);

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_EQ (window->getBounds().getCentre(), area.getCentre());

    // The user moves it and goes to the library page, then closes it with its tool.
    auto& content = window->getContent();
    content.getTab (1).press();
    ASSERT_NE (content.getLibraryPage(), nullptr);
    window->setTopLeftPosition (70, 50);
    EXPECT_TRUE (Screenshots::save (content, "library_window_from_the_app_bar"));

    content.getToolStrip().pressAt (5, 5);
    content.getToolStrip().releaseAt (5, 5);
    EXPECT_FALSE (window->isVisible());
    EXPECT_EQ (main->getLibraryWindow(), window);

    // The second opening shows the same window, page and place.
    pressLibraryButton();
    EXPECT_EQ (main->getLibraryWindow(), window);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getPosition(), juce::Point<int> (70, 50));
    EXPECT_EQ (content.getTitle(), "LIBRARY");
    EXPECT_TRUE (content.getLibraryPage()->isVisible());

    // DONE on a page closes it through the same tool code.
    content.getLibraryPage()->getButton (LibClass::doneButton).press();
    EXPECT_FALSE (window->isVisible());
}

TEST_F (LibraryOpenerOnDesktop, OnlyItsOwnToolStripActsAndTheEditorTakesItAlong)
{
    main->showLibraryWindow();
    auto* window = main->getLibraryWindow();
    ASSERT_NE (window, nullptr);

    WinMovCan elsewhere (false, false, true);
    main->winToolClicked (&elsewhere, WinMovCan::closeTool);
    main->winToolClicked (nullptr, WinMovCan::closeTool);
    EXPECT_TRUE (window->isVisible());

    main->winToolClicked (&window->getContent().getToolStrip(), 0);
    EXPECT_TRUE (window->isVisible());

    main->winToolClicked (&window->getContent().getToolStrip(), WinMovCan::closeTool);
    EXPECT_FALSE (window->isVisible());

    // Closing the editor takes the window with it.
    juce::Component::SafePointer<juce::Component> alive (window);
    main.reset();
    EXPECT_EQ (alive.getComponent(), nullptr);
}
