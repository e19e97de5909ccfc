#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The about overlay: a dimming veil over the whole editor with the synthesizer's
// banner, the plug-in's version and its maker's logo. It never closes itself: a
// press, or the end of its auto-close time, broadcasts, and the owner closes it.
// Positions are fixed pixels; the overlay does not scale with the editor.
class AboutPanel : public juce::Component,
                   public juce::ChangeBroadcaster,
                   private juce::Timer
{
public:
    static constexpr int boxX = 383, boxY = 150;

    // autoCloseMs above 0 starts the timer that asks to close once.
    AboutPanel (const juce::String& versionText, int autoCloseMs);
    ~AboutPanel() override;

    void mouseDown (const juce::MouseEvent&) override;
    // A press anywhere, with any button: asks to close.
    void press();
    void paint (juce::Graphics&) override;

    // The auto-close time ran out: stops the timer and asks to close. Public so a
    // test can fire it by hand.
    void timerCallback() override;

    bool isAutoClosing() const noexcept             { return autoClosing; }
    bool isAutoCloseTimerRunning() const noexcept   { return isTimerRunning(); }
    // Stops a running auto-close timer (the owner does this before deleting).
    void stopAutoClose();

    const juce::String& getVersionText() const noexcept   { return versionText; }

private:
    juce::String versionText;
    juce::Image banner, logo;
    bool autoClosing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};
