#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The split-point strip of a layer: the miniature keyboard with the keys on the
// other layer's side of the split shaded. A click on it reports (code 0); the page
// then offers the split-note choice.
class ZoneKeyClass : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    static constexpr int shadeFromSplitUp = 0;
    static constexpr int shadeBelowSplit = 1;

    ZoneKeyClass();
    ~ZoneKeyClass() override;

    void releaseAt (float x, float y);

    int splitNote = 0;
    int zoneSide = shadeFromSplitUp;
    int eventCode = 0;
    float zoneScale = 1.0f;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    juce::Image keyboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
