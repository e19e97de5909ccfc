#pragma once

#include "librarian/Lib_Manager_Comp.h"
#include "widgets/XQueueWatch.h"

class QuorinAudioProcessor;

// The library window: a desktop window of its own with no system title bar (its
// content draws one and carries the close tool). Whoever owns it listens to the
// content's tool strip and acts on the tool codes (applyToolCode does what each
// means); the window is hidden, never destroyed, until the editor closes.
class Lib_Manager_Win : public juce::DocumentWindow
{
public:
    explicit Lib_Manager_Win (QuorinAudioProcessor& processor);
    ~Lib_Manager_Win() override;

    Lib_Manager_Comp& getContent()                  { return *content; }

    // 120 minimises, 121 toggles full screen, 122 hides the window.
    static void applyToolCode (juce::DocumentWindow& window, int toolCode);

    void visibilityChanged() override;

private:
    Lib_Manager_Comp* content = nullptr;
    XQueueWatch::WindowOpen windowOpen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Win)
};
