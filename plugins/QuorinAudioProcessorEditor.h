#pragma once

#include "widgets/XQueueWatch.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class QuorinAudioProcessor;
class MainComp;

// The window content the host shows: the main component, a tooltip window and a
// resizable corner, kept within fixed size limits. Its size is remembered in the
// processor so the next editor of the instance opens at the same size. It lives in
// the plug-in, the one place that knows both the processor and the editor's pages.
class QuorinAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr int minWidth = 452, maxWidth = 1377;
    static constexpr int minHeight = 150, maxHeight = 1017;
    static constexpr int cornerSize = 16;

    explicit QuorinAudioProcessorEditor (QuorinAudioProcessor& processor);
    ~QuorinAudioProcessorEditor() override;

    // The editor factory the plug-in gives its processors (QuorinAudioProcessor::EditorFactory).
    static std::unique_ptr<juce::AudioProcessorEditor> create (QuorinAudioProcessor& processor);

    void paint (juce::Graphics& g) override;
    void resized() override;

    MainComp& getMainComp() noexcept                              { return *mainComp; }
    juce::ComponentBoundsConstrainer& getConstrainer() noexcept    { return constrainer; }
    juce::ResizableCornerComponent& getCorner() noexcept           { return *corner; }
    juce::TooltipWindow& getTooltipWindow() noexcept               { return tooltipWindow; }

private:
    QuorinAudioProcessor& owner;
    XQueueWatch::WindowOpen windowOpen;
    juce::TooltipWindow tooltipWindow { nullptr, 200 };
    juce::ComponentBoundsConstrainer constrainer;
    std::unique_ptr<MainComp> mainComp;
    std::unique_ptr<juce::ResizableCornerComponent> corner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorinAudioProcessorEditor)
};
