#pragma once

#include "widgets/VyrBut.h"

// The write window's rename box: a one-line editor for a 16-character sound name
// with "OK" (1111) and "Cancel" (1113). The window listens to both buttons and
// reads the editor's text.
class RenameCnt : public juce::Component
{
public:
    static constexpr int okId = 1111;
    static constexpr int cancelId = 1113;
    static constexpr int maxLength = 16;

    RenameCnt (int x, int y, const juce::String& text);
    ~RenameCnt() override;

    juce::TextEditor& getEditor() noexcept      { return editor; }
    VyrBut& getOkButton() noexcept              { return ok; }
    VyrBut& getCancelButton() noexcept          { return cancel; }

    void paint (juce::Graphics&) override;

private:
    VyrBut ok { "OK", okId, VyrBut::darkTextStyle };
    VyrBut cancel { "Cancel", cancelId, VyrBut::darkTextStyle };
    juce::TextEditor editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RenameCnt)
};
