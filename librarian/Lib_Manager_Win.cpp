/*
 * Builds the library window around a Lib_Manager_Comp that it owns. It keeps a raw pointer to that
 * content, maps tool codes onto minimise, a full-screen toggle and hide, and releases the
 * content's held audition notes whenever the window stops being visible.
 */
#include "librarian/Lib_Manager_Win.h"
#include "widgets/Palette.h"

Lib_Manager_Win::Lib_Manager_Win (QuorinAudioProcessor& processor)
    : juce::DocumentWindow ({}, Palette::Library::window, 0, true)
{
    setUsingNativeTitleBar (false);
    setTitleBarHeight (0);

    // The raw pointer is taken before ownership passes to the window, and clearContentComponent in
    // the destructor ends its use.
    auto owned = std::make_unique<Lib_Manager_Comp> (processor);
    content = owned.get();
    content->setWindow (this);
    setContentOwned (owned.release(), true);
}

Lib_Manager_Win::~Lib_Manager_Win()
{
    clearContentComponent();
}

void Lib_Manager_Win::applyToolCode (juce::DocumentWindow& window, int toolCode)
{
    switch (toolCode)
    {
        case WinMovCan::minimiseTool:    window.setMinimised (true); break;
        case WinMovCan::fullScreenTool:  window.setFullScreen (! window.isFullScreen()); break;
        case WinMovCan::closeTool:       window.setVisible (false); break;
        default: break;
    }
}

void Lib_Manager_Win::visibilityChanged()
{
    juce::DocumentWindow::visibilityChanged();

    // No note may go on sounding behind a hidden window.
    if (! isVisible() && content != nullptr)
        content->getKeyPlay().releaseHeldNotes();
}
