#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;
class ClosedComponents;
class KeyBrd;
class MIDI_Setup;

// The editor's MIDI setup page and its on-screen keyboard strip: the strip is made
// with the editor and stays; the page opens over the editor and closes again. It
// listens to the page, the page's latency panel and the strip itself.
class MainCompSetup : private juce::ChangeListener
{
public:
    // host: where the strip and the page sit; closed: where a closed page waits for
    // its deletion; shown: the editor's flag for the open page; statusText: what the
    // editor's status labels read; beforeOpen runs before the page opens (the editor
    // takes its about overlay down, which would show through the page).
    MainCompSetup (juce::Component& host, MidiCntrState& link, ClosedComponents& closed, bool& shown,
                   const juce::String& statusText, std::function<void()> beforeOpen);
    ~MainCompSetup() override;

    void createKeyboard();
    void destroy();
    void layout();

    // Opens the page when closed, else closes it (or runs opener when a test set one).
    void toggle();
    // A close leaves the page at once and deletes it from a later message, as it may
    // be the page's own broadcast that closes it.
    void close();
    // A report of the page: its code and value.
    void pageEvent (int code, int value);

    void setKeyboardStatus (const juce::String& text);
    void setPageStatus (const juce::String& text);
    // The synthesizer's own wheel moves are shown, never sent back.
    void showModWheel (int value);
    void showPitchWheel (int value);

    MIDI_Setup* getPage() const noexcept     { return page.get(); }
    KeyBrd* getKeyboard() const noexcept     { return keyboard.get(); }

    // What opens the page instead, when set (a test's stand-in).
    std::function<void()> opener;
    // Told after the strip or the page was given a status text, and after a wheel move
    // was shown.
    std::function<void (const juce::String&)> onKeyboardStatus, onPageStatus;
    std::function<void (int value)> onModWheel, onPitchWheel;

private:
    juce::Component& host;
    MidiCntrState& link;
    ClosedComponents& closed;
    bool& shown;
    const juce::String& statusText;
    std::function<void()> beforeOpen;

    std::unique_ptr<KeyBrd> keyboard;
    std::unique_ptr<MIDI_Setup> page;

    void open();
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE (MainCompSetup)
};
