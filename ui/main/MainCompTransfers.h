#pragma once

#include "core/synthlink/MidiCntrEvent.h"
#include "widgets/PopupMenus.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;
class ClosedComponents;
class ProgBar;

// Bank transfers of the editor: the transfer menu's items and choices, and the
// progress box that covers the editor while a receive or transmit runs, until the
// transfer ends or "CANCEL" ends it. A transfer that cannot go on leaves the box up
// with the reason, until its "OK".
class MainCompTransfers : private juce::ChangeListener
{
public:
    struct Choice { int command = -1, bank = 0; };

    // host: where the box sits (and how big it is); closed: where a closed box waits
    // for its deletion; beforeStart runs before a box opens (the editor takes its
    // about overlay down, which would hide what the box says).
    MainCompTransfers (juce::Component& host, MidiCntrState& link, ClosedComponents& closed,
                       std::function<void()> beforeStart);
    ~MainCompTransfers() override;

    // The menu's items (with its two submenus), and the transfer an item starts
    // (command -1 for a dismissed menu or an unknown id).
    static PopupItemList menu();
    static Choice choice (int menuId) noexcept;

    // "A:001" for bank 0 and program 0, "B:128" for bank 1 and program 127.
    static juce::String slotLabel (int bank, int program);
    // What the box says when a transfer stops short (TransferEnd's value and where).
    static juce::String stopText (int how, bool combo, int bank, int slot);
    static juce::String outputClosedText()    { return "No MIDI output open: choose one in MIDI setup"; }

    // Starts what a menu item names; nothing for an unknown id.
    void menuChosen (int menuId);
    void start (int command, int bank);
    void end();

    // The synth link's events of a transfer, and the check after a drain: a transfer
    // that ended without its event reaching this editor (dropped from a flooded
    // queue) ends the box all the same.
    void progress (MidiCntrEvent e);
    void ended (MidiCntrEvent e);
    void checkEnded();

    ProgBar* getProgressBox() const noexcept    { return progressBox.get(); }

    // Told of every progress event, with the slot and its padded label.
    std::function<void (int slot, const juce::String& label)> onProgress;
    // Told when a transfer's end event has been handled.
    std::function<void()> onFinished;

private:
    juce::Component& host;
    MidiCntrState& link;
    ClosedComponents& closed;
    std::function<void()> beforeStart;

    std::unique_ptr<ProgBar> progressBox;
    bool isCombo = false;

    void showMessage (const juce::String& message);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE (MainCompTransfers)
};
