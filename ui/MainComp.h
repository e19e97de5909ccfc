#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class QuorinAudioProcessor;

// The editor's main component. It lays out its pages by the editor's width.
class MainComp : public juce::Component
{
public:
    explicit MainComp (QuorinAudioProcessor& processor);
    ~MainComp() override;

private:
    QuorinAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
