#pragma once

#include "core/synthlink/SynthMode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class MainComp;
class MainCompMenus;
class MainCompSetup;
class MidiCntrState;
class ClosedComponents;
class WriteWIN;

// The editor's write window: it picks the slot the current program or combo is
// written to. "WRITE" stores it in that slot of the plug-in's bank and, with the
// output open, sends it numbered so the synthesizer stores it too. It listens to the
// window's own buttons, grids and LCD; closing deletes the window from a later message.
class MainCompWrite : private juce::ChangeListener
{
public:
    // editor: where the window sits and what it shows; setup: whose keyboard strip
    // follows the scale; menus: the category menus the window's LCD and bank buttons
    // open; closed: where a closed window waits for its deletion; shown: the editor's
    // flag for an open window; status: what the status labels say when WRITE could
    // not reach the synthesizer (notSentText).
    MainCompWrite (MainComp& editor, MidiCntrState& link, MainCompSetup& setup, MainCompMenus& menus,
                   ClosedComponents& closed, bool& shown, std::function<void (const juce::String&)> status);
    ~MainCompWrite() override;

    void show (bool open);
    // What the editor's command asks for: show, or opener when a test set one.
    void request (bool open);
    void writeProgramToSlot (const juce::String& name, uint8_t category, int bank, int program);
    void writeComboToSlot (const juce::String& name, uint8_t category, int slot);
    // A bank button of the window (code 200).
    void windowEvent (int code);
    // The category menus' choice: 89 the window's LCD category, 90 its grid shows it.
    void categoryChosen (int context, int category);
    void layout (int width, int height);
    // The window goes at once, with the editor.
    void destroy();

    WriteWIN* getWindow() const noexcept    { return window.get(); }

    // What the status labels say when WRITE could not reach the synthesizer.
    static juce::String notSentText()       { return "WRITE: stored in the plug-in only - MIDI output closed"; }

    // What a command opens instead, when set (a test's stand-in).
    std::function<void (bool open)> opener;

private:
    MainComp& editor;
    MidiCntrState& link;
    MainCompSetup& setup;
    MainCompMenus& menus;
    ClosedComponents& closed;
    bool& shown;
    std::function<void (const juce::String&)> status;
    std::unique_ptr<WriteWIN> window;

    // What the window's grids listed when it last closed, so a category view chosen
    // there is there again at the next opening.
    struct GridFilter { int mode = 0, value = 0; };
    GridFilter programFilter, comboFilter;
    // The mode the window was opened in.
    SynthMode openedMode = SynthMode::program;

    void fill();
    void finish();
    void sendDump (const uint8_t* dump, size_t size);
    void listen (bool on);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE (MainCompWrite)
};
