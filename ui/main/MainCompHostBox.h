#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MidiCntrState;
class ClosedComponents;
class UpdHostCont;

// The editor's host-program box: while it is open a host program change only moves
// the box to that slot, and "OK" stores the current program there. It listens to the
// box's own buttons; closing deletes the box from a later message.
class MainCompHostBox : private juce::ChangeListener
{
public:
    // host: where the box sits; closed: where a closed box waits for its deletion;
    // afterOpen runs once the box is up (the editor keeps its app bar in front).
    MainCompHostBox (juce::Component& host, MidiCntrState& link, ClosedComponents& closed,
                     std::function<void()> afterOpen);
    ~MainCompHostBox() override;

    void show (bool open, int hostProgram);
    // What the editor's command asks for: show, or opener when a test set one.
    void request (bool open, int hostProgram);
    // "OK": the current program into the box's slot, and the box closes.
    void chosen();
    // A host program change while the box is open moves it to that slot.
    void follow();
    void layout (int width, int height);

    UpdHostCont* getBox() const noexcept    { return box.get(); }

    // What a command opens instead, when set (a test's stand-in).
    std::function<void (bool open, int hostProgram)> opener;
    // Told after a host program change was followed.
    std::function<void()> onFollow;

private:
    juce::Component& host;
    MidiCntrState& link;
    ClosedComponents& closed;
    std::function<void()> afterOpen;
    std::unique_ptr<UpdHostCont> box;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE (MainCompHostBox)
};
