// The library window, as the main component opens and closes it.

#include "ui/MainComp.h"

#include "librarian/Lib_Manager_Win.h"

void MainComp::showLibraryWindow()
{
    if (libraryWindow == nullptr)
    {
        libraryWindow = std::make_unique<Lib_Manager_Win> (processor);
        libraryWindow->getContent().getToolStrip().addListener (this);
        // The content is 1000 x 620; the window around it adds its thin frame.
        libraryWindow->getContent().setSize (1000, 620);
        libraryWindow->centreWithSize (libraryWindow->getWidth(), libraryWindow->getHeight());
    }

    // In front of the host's windows, whether it was hidden or behind them.
    libraryWindow->setAlwaysOnTop (false);
    libraryWindow->setAlwaysOnTop (true);
    libraryWindow->setVisible (true);
}

void MainComp::winToolClicked (WinMovCan* source, int toolCode)
{
    if (libraryWindow == nullptr || source != &libraryWindow->getContent().getToolStrip())
        return;

    // Closing only hides it: its pages, library and selections wait for the next opening.
    Lib_Manager_Win::applyToolCode (*libraryWindow, toolCode);
}
