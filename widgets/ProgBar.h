#pragma once

#include "widgets/VyrBut.h"

// The transfer progress box: a veil over the whole editor with a bar, a label and
// a "CANCEL" button (id 999) that the owner listens to.
class ProgBar : public juce::Component
{
public:
    static constexpr int maxValue = 127;
    static constexpr int cancelId = 999;

    ProgBar (int parentWidth, int parentHeight);
    ~ProgBar() override;

    // Value clamped to 0..127 (the bar fills value * 3 of its 384 pixels); the label
    // shows the text.
    void setProgress (int value, const juce::String& text);

    // A transfer that could not go on says why: the message takes the label's row
    // up to the button, which then reads "OK".
    void showMessage (const juce::String& message);
    bool isShowingMessage() const noexcept          { return showingMessage; }

    int getValue() const noexcept                   { return value; }
    const juce::String& getText() const noexcept    { return text; }
    VyrBut& getCancelButton() noexcept              { return cancel; }
    juce::TextButton& getFillButton() noexcept      { return fill; }
    juce::TextButton& getTrackButton() noexcept     { return track; }
    juce::Label& getLabel() noexcept                { return label; }

    void paint (juce::Graphics&) override;

private:
    int value = 0;
    juce::String text;
    bool showingMessage = false;
    juce::TextButton track, fill;
    juce::Label label;
    VyrBut cancel { "CANCEL", cancelId, VyrBut::darkTextStyle };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProgBar)
};
