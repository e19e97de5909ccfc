#pragma once

#include "widgets/VyrBut.h"
#include "widgets/VyrLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The three-bar button that opens the library window. It reports the release of
// every press that began on it, wherever the release happens.
class AppSetBarBut : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    static constexpr int openLibraryCode = 128;

    AppSetBarBut();

    void paint (juce::Graphics&) override;
    void mouseUp (const juce::MouseEvent&) override;
    // What a release does: code 128, then the broadcast.
    void release();

    int eventCode = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};

// The 23-pixel bar across the top of the editor: the main command buttons, the MIDI
// channel label and the connection status. The bar does nothing with its children;
// the main component listens to them, runs the buttons' commands and writes the
// labels. Its children keep fixed pixel positions at every editor size.
class AppBar : public juce::Component,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int barHeight = 23;

    struct ButtonRow
    {
        const char* text;
        int commandId, style, x, y, width, height;
    };
    static constexpr int numButtons = 11;
    static const std::array<ButtonRow, numButtons>& buttonRows();

    AppBar();
    ~AppBar() override;

    void paint (juce::Graphics&) override;

    // The command buttons in the order of the table.
    VyrBut& getButton (int index)                   { return *buttons[index]; }
    VyrBut* findButton (int commandId) const;
    bool isButton (const juce::ChangeBroadcaster* source) const;

    VyrLabel& getChannelLabel() noexcept             { return channelLabel; }
    VyrLabel& getStatusLabel() noexcept              { return statusLabel; }
    AppSetBarBut& getLibraryButton() noexcept        { return libraryButton; }

private:
    AppSetBarBut libraryButton;
    juce::OwnedArray<VyrBut> buttons;
    VyrLabel channelLabel, statusLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppBar)
};
