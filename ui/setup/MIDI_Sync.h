#pragma once

#include "widgets/PopupMenus.h"
#include "widgets/RateSlider.h"
#include "widgets/VyrLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The buffer ranges the settings record can keep as its latency mode.
enum LatencyRangeCode : int
{
    latencyUser = 400,
    latencySmall = 401,
    latencyMedium = 402,
    latencyLarge = 403
};

// The "Latency settings:" panel of the MIDI setup page: the host's sample rate and,
// for that rate, the delay in milliseconds by which the plug-in's MIDI output is
// shifted. It edits its own copy of the delay list; its owner hands rangeCode and
// delays to the synth link after each change message.
class MIDI_Sync : public juce::Component,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster
{
public:
    MIDI_Sync();
    ~MIDI_Sync() override;

    int rangeSwitch = 0;
    int rangeCode = latencyUser;
    int rateIndex = 0;
    std::vector<int> delays;

    static juce::String rangeName (int code);
    static juce::String rateName (int index);
    // What the slider shows for entry index of the list: limited to 0..1000, 0 for
    // a negative entry or an index outside the list.
    static int sliderValueFor (const std::vector<int>& delays, int index);
    static PopupItemList rangeMenuItems();

    void loadValues (int rangeSwitch, int rangeCode, int rateIndex, const std::vector<int>& delays);

    // The slider moved to value: stored for the current rate when the list has an
    // entry for it (a rate the panel does not know, or a short list from an old
    // settings file, changes nothing), then reported.
    void sliderMoved (float value);
    // A choice of the range menu (0: dismissed, nothing happens).
    void rangeChosen (int code);
    void showRangeMenu();

    VyrLabel& getRangeLabel() noexcept      { return rangeLabel; }
    VyrLabel& getRateLabel() noexcept       { return rateLabel; }
    RateSlider& getSlider() noexcept        { return slider; }
    juce::Label& getCaption() noexcept      { return caption; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;

private:
    VyrLabel rangeLabel, rateLabel;
    RateSlider slider;
    juce::Label caption;

    void showDelayControls (bool show);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
