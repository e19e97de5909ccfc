/*
 * Builds the box that asks which host program slot to store into: a label showing the slot as "n:
 * name", OK and CANCEL buttons, and a painted rounded box with two fixed captions, kept centred
 * over the whole area it covers. showSlot changes the stored index and the label together, so the
 * two always agree. The owner listens to the two buttons and reads hostProgramIndex when OK
 * arrives.
 */
#include "ui/dialogs/UpdHostCont.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

UpdHostCont::UpdHostCont (int index, const juce::String& name, int width, int height)
    : hostProgramIndex (index)
{
    // The label gets its text from slotText, the same formatting showSlot uses later, so the first
    // slot shown and later slots look alike.
    programLabel = std::make_unique<juce::Label> (juce::String(), slotText (index, name));
    programLabel->setFont (juce::Font ("Arial", 18.0f, juce::Font::plain));
    programLabel->setJustificationType (juce::Justification::centred);
    programLabel->setEditable (false, false, false);
    programLabel->setColour (juce::Label::textColourId, Palette::Dialog::valueText);
    programLabel->setColour (juce::TextEditor::textColourId, Palette::Text::whileEditing);
    programLabel->setColour (juce::TextEditor::backgroundColourId, Palette::Text::editingBackground);
    addAndMakeVisible (*programLabel);

    okButton = std::make_unique<VyrBut> ("OK", 999, 140);
    cancelButton = std::make_unique<VyrBut> ("CANCEL", 999, 140);
    addAndMakeVisible (*okButton);
    addAndMakeVisible (*cancelButton);
    // Placed at 0,0 with their 60 by 24 size only; resized gives them their real positions inside
    // the box.
    okButton->setup (0, 0, 60, 24, true);
    cancelButton->setup (0, 0, 60, 24, true);

    // Places the box and its children (resized).
    setBounds (0, 0, width, height);
}

// The box is centred on every resize. Example: covering 1000 x 700 puts the box at (250, 250). An
// area narrower than 500 gives a negative x, e.g. 400 wide gives -50.
void UpdHostCont::resized()
{
    // Centred over whatever it covers, at every size the editor takes while it is
    // open: an editor made smaller must not leave its buttons out of reach.
    box = { (getWidth() - boxWidth) / 2, (getHeight() - boxHeight) / 2, boxWidth, boxHeight };
    programLabel->setBounds (box.getX(), box.getY() + 50, boxWidth, 24);
    // OK sits to the right of CANCEL, both 164 below the box top: CANCEL spans 280..340 and OK
    // 368..428 of the 500-pixel box.
    okButton->setTopLeftPosition (box.getX() + 368, box.getY() + 164);
    cancelButton->setTopLeftPosition (box.getX() + 280, box.getY() + 164);
}

UpdHostCont::~UpdHostCont() = default;

juce::String UpdHostCont::slotText (int index, const juce::String& name)
{
    // The stored index is zero-based and is shown one-based: index 0 with name "Pad" reads "1:
    // Pad".
    return juce::String (index + 1) + ": " + name;
}

void UpdHostCont::showSlot (int index, const juce::String& name)
{
    hostProgramIndex = index;
    // Index and label change together. dontSendNotification keeps the label from broadcasting a
    // change of its own.
    programLabel->setText (slotText (index, name), juce::dontSendNotification);
}

void UpdHostCont::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Veil::underBox);

    const auto b = box.toFloat();
    g.setColour (Palette::Dialog::hostBoxShadow);
    // The shadow is the box shape moved 10 pixels right and down, drawn first so the box covers it
    // except along its offset edges.
    g.fillRoundedRectangle (b.translated (10.0f, 10.0f), 10.0f);

    g.setColour (Palette::Dialog::hostBoxFill);
    g.fillRoundedRectangle (b, 10.0f);
    g.setColour (Palette::Dialog::hostBoxOutline);
    g.drawRoundedRectangle (b, 10.0f, 2.0f);

    g.setColour (Palette::Text::onDark);
    g.setFont (juce::Font ("Arial", 18.0f, juce::Font::plain));
    WholeText::draw (g, "Current Host FX program:", juce::Rectangle<int> { box.getX(), box.getY() + 15, boxWidth, 24 }, juce::Justification::centred,
                     *this, WholeText::Overflow::ellipsis);
    WholeText::draw (g, "Select the Host FX Program slot to be updated!", juce::Rectangle<int> { box.getX(), box.getY() + 85, boxWidth, 24 },
                     juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
}
