/*
 * Lays out and runs a dialog whose whole state comes from open: the message, the editor text,
 * which buttons show and whether a category box shows. resized places the buttons according to
 * what open made visible, and paint draws the box. A press inside the box opens a popup whose
 * choice updates category and boxText. Button clicks go straight back to the listeners along with
 * the stored context and stage.
 */
#include "librarian/TextInputCont.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/tables/ProgramCategory.h"

TextInputCont::TextInputCont()
{
    editor.setMultiLine (false);
    editor.setReadOnly (false);
    editor.setFont (juce::Font ("Arial", 16.0f, juce::Font::plain));
    addAndMakeVisible (editor);

    messageLabel.setFont (juce::Font ("Arial", 24.0f, juce::Font::plain));
    messageLabel.setJustificationType (juce::Justification::centred);
    messageLabel.setEditable (false, false, false);
    messageLabel.setColour (juce::Label::textColourId, Palette::Library::dialogText);
    addAndMakeVisible (messageLabel);

    // All three buttons start hidden, and open decides which of them show; only OK is visible
    // before the first open.
    for (auto* b : { &okButton, &cancelButton, &noButton })
    {
        addChildComponent (b);
        b->addListener (this);
    }

    okButton.setVisible (true);
    setSize (600, 400);
}

TextInputCont::~TextInputCont() = default;

void TextInputCont::open (const juce::String& message, const juce::String& editorText,
                          const juce::String& cancelText, const juce::String& okText, const juce::String& noText,
                          int categoryIndex, int contextCode, int stageCode)
{
    messageLabel.setText (message, juce::dontSendNotification);
    editor.setText (editorText, true);

    context = contextCode;
    stage = stageCode;
    category = categoryIndex;

    boxShown = categoryIndex >= 0;

    if (boxShown)
        boxText = categoryLabel (categoryIndex).toUpperCase();

    const std::pair<LibBut*, const juce::String*> buttons[] = { { &cancelButton, &cancelText },
                                                                 { &okButton, &okText },
                                                                 { &noButton, &noText } };
    for (auto [button, text] : buttons)
    {
        if (text->isNotEmpty())
        {
            button->caption = *text;
            button->setVisible (true);
            button->repaint();
        }
        else
        {
            button->setVisible (false);
        }
    }

    // Layout is redone here because the button set and the box have just changed, and that moves
    // the buttons even when the size stays the same.
    resized();
    repaint();
}

void TextInputCont::hideDialog (juce::Component& dialog)
{
    dialog.setVisible (false);
    // The dialog is also moved off its area, so it holds no on-screen bounds until the page places
    // it again.
    dialog.setBounds (-100, -100, 50, 50);
}

void TextInputCont::libButClicked (LibBut*, int id)
{
    // These are copied first, so every listener gets the context and stage of this click even if
    // one listener reopens the dialog during the call.
    const auto c = context, s = stage;

    if (id == LibButId::ok)
        listeners.call ([c, s] (textmsgListener& l) { l.textMsgOk (c, s); });
    else if (id == LibButId::no)
        listeners.call ([c, s] (textmsgListener& l) { l.textMsgNo (c, s); });
    else if (id == LibButId::cancel)
        listeners.call ([c, s] (textmsgListener& l) { l.textMsgCancel (c, s); });
}

juce::Rectangle<int> TextInputCont::getCategoryBox() const
{
    return { (getWidth() - boxWidth) / 2, boxY, boxWidth, boxHeight };
}

void TextInputCont::resized()
{
    const auto w = getWidth();

    editor.setBounds ((w - 280) / 2, 64, 280, 24);

    auto y = 116;

    // These box values remain after a later open without a box; until a box is first shown,
    // getCategoryBox uses the default width 150 and y 0.
    if (boxShown)
    {
        y = 136;
        boxWidth = 280;
        boxY = 94;
        boxHeight = 30;
    }

    messageLabel.setBounds (20, 24, w - 40, 30);

    // With w = 600, three buttons sit at x 130, 250 and 370, and two sit at x 190 and 310; all of
    // them move down from y 116 to 136 when the box shows.
    if (noButton.isVisible())
    {
        const auto x0 = (w - 340) / 2;
        okButton.setPosition (x0, y);
        noButton.setPosition (x0 + 120, y);
        cancelButton.setPosition (x0 + 240, y);
    }
    else
    {
        okButton.setPosition ((w - 220) / 2, y);
        cancelButton.setPosition ((w - 220) / 2 + 120, y);
    }
}

void TextInputCont::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Library::dialog);

    if (! boxShown)
        return;

    const auto box = getCategoryBox();
    g.setColour (Palette::Library::categoryBox);
    g.fillRect (box);
    g.setColour (Palette::Library::categoryBoxText);
    g.setFont (juce::Font ("Arial", boxFontHeight, juce::Font::plain));
    WholeText::draw (g, boxText, box, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
}

PopupItemList TextInputCont::categoryItems()
{
    PopupItemList items;

    for (int k = 0; k < ProgramCategory::numCategories; ++k)
        items.add (categoryLabel (k), k + 1);

    return items;
}

void TextInputCont::categoryMenuResult (int result)
{
    // A result out of range, including 0, leaves the category as it was.
    if (result < 1 || result > ProgramCategory::numCategories)
        return;

    category = result - 1;
    boxText = categoryLabel (category).toUpperCase();
    repaint (getCategoryBox());
}

bool TextInputCont::hitsCategoryBox (int x, int y) const
{
    const auto box = getCategoryBox();
    // The tests are strict, so a press on the box's edge pixels does not count.
    return boxShown && x > box.getX() && x < box.getRight() && y > box.getY() && y < box.getBottom();
}

void TextInputCont::pressAt (int x, int y)
{
    if (! hitsCategoryBox (x, y))
        return;

    // The menu result arrives later, and the SafePointer drops it if the dialog has been deleted
    // by then.
    showPopup (categoryItems(), &editor,
               [safe = juce::Component::SafePointer<TextInputCont> (this)] (int result)
               {
                   if (safe != nullptr)
                       safe->categoryMenuResult (result);
               });
}
