#pragma once

#include "widgets/VyrBut.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The box laid over the whole editor that asks into which host program slot the
// program being edited goes. The user picks the slot in the host's own program
// list; the main component keeps hostProgramIndex and the label in step with the
// host, listens to the two buttons and stores the program on "OK".
class UpdHostCont : public juce::Component,
                    public juce::ChangeBroadcaster
{
public:
    static constexpr int boxWidth = 500, boxHeight = 200;

    // name: the host program's name; width, height: the area to cover.
    UpdHostCont (int hostProgramIndex, const juce::String& name, int width, int height);
    ~UpdHostCont() override;

    // The slot and its name as the box shows them ("12: Name").
    void showSlot (int index, const juce::String& name);
    static juce::String slotText (int index, const juce::String& name);

    void paint (juce::Graphics&) override;
    void resized() override;

    int hostProgramIndex = 0;
    std::unique_ptr<juce::Label> programLabel;
    std::unique_ptr<VyrBut> okButton, cancelButton;
    juce::Rectangle<int> box;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UpdHostCont)
};
