#pragma once

#include "widgets/PopupMenus.h"
#include "librarian/LibBut.h"

#include <memory>

// The one dialog of the library pages for questions, messages and the entry of a
// name with a category: a message, an optional one-line editor, an optional
// category box and up to three buttons. It decides nothing: each button reports to
// the page with the context and stage the page opened it with, and the page hides
// it. The page places it over itself and shows it before opening it.
class TextInputCont : public juce::Component,
                      public LibButListener,
                      public juce::ChangeBroadcaster
{
public:
    TextInputCont();
    ~TextInputCont() override;

    void addListener (textmsgListener* listener)    { listeners.add (listener); }

    // An empty button text hides that button (which keeps its caption); a
    // category below 0 hides the category box.
    void open (const juce::String& message, const juce::String& editorText,
               const juce::String& cancelText, const juce::String& okText, const juce::String& noText,
               int category, int context, int stage);

    // A page hides its dialog this way.
    static void hideDialog (juce::Component& dialog);

    void libButClicked (LibBut* button, int id) override;
    void libButMouseEnter (LibBut*, int) override {}
    void libButMouseExit (LibBut*, int) override {}

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override  { pressAt (e.x, e.y); }

    // Whether (x, y) lies strictly inside the shown category box, where a press
    // opens the category menu.
    bool hitsCategoryBox (int x, int y) const;
    void pressAt (int x, int y);

    // The category menu: items 1..26 for categories 0..25; and what choosing item
    // `result` (0 = dismissed) does.
    static PopupItemList categoryItems();
    void categoryMenuResult (int result);

    juce::Rectangle<int> getCategoryBox() const;
    bool isCategoryBoxShown() const noexcept        { return boxShown; }
    juce::String getBoxText() const                 { return boxText; }
    juce::String getMessage() const                 { return messageLabel.getText(); }
    int getContext() const noexcept                 { return context; }
    int getStage() const noexcept                   { return stage; }

    // Read by the page after OK.
    int category = -1;
    juce::TextEditor editor;

    LibBut okButton { "OK", LibButId::ok, 12.0f };
    LibBut cancelButton { "Cancel", LibButId::cancel, 12.0f };
    LibBut noButton { "NO", LibButId::no, 12.0f };

private:
    LibListenerArray<textmsgListener> listeners;
    juce::Label messageLabel;

    int boxY = 0, boxWidth = 150, boxHeight = 30;
    bool boxShown = false;
    juce::String boxText;
    float boxFontHeight = 15.0f;
    int context = 0, stage = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputCont)
};
