/*
 * Creates 28 buttons and their count labels and places them on a four-column grid. It forwards
 * each button's change message to the CatListeners as that button's index.
 */
#include "librarian/CatContainer.h"

#include "core/tables/ProgramCategory.h"

CatContainer::CatContainer()
{
    for (int k = 0; k < numButtons; ++k)
    {
        auto* button = categoryButtons.add (std::make_unique<StBut> (juce::String(), k));
        addChildComponent (button);
        button->addChangeListener (this);
        button->caption = k == 0 ? juce::String ("-----") : categoryLabel (k).toUpperCase();

        auto* label = countLabels.add (std::make_unique<SimpleLabel> (12.0f, backgroundColour, juce::Font::plain,
                                                                     juce::Justification::centred));
        addChildComponent (label);

        // Button 26 stays hidden and unskinned and its label unsized, yet it is still listened to.
        if (k == hiddenIndex)
            continue;

        button->loadSkin();
        button->setVisible (true);
        label->setSize (100, 18);
        label->setVisible (true);
    }

    // Overrides the caption that the loop gave the last button.
    categoryButtons[allIndex]->caption = "ALL";
    setBufferedToImage (true);
}

CatContainer::~CatContainer()
{
    // Members die after this body, so each button is still alive here to drop this listener.
    for (auto* button : categoryButtons)
        button->removeChangeListener (this);
}

juce::Point<int> CatContainer::buttonPosition (int k) noexcept
{
    // For k = 5 this gives column 1, row 1: (110, 46), and its label sits 18 lower at (110, 64).
    return { columnPitch * (k % columns), rowPitch * (k / columns) };
}

void CatContainer::layout()
{
    for (int k = 0; k < numButtons; ++k)
    {
        const auto at = buttonPosition (k);
        categoryButtons[k]->setTopLeftPosition (at);
        countLabels[k]->setTopLeftPosition (at.translated (0, labelOffset));
    }
}

void CatContainer::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void CatContainer::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int k = 0; k < numButtons; ++k)
    {
        // The sender is matched by pointer, and the first match reports its index and stops.
        if (categoryButtons[k] == source)
        {
            listeners.call ([k] (CatListener& l) { l.categoryChosen (k); });
            return;
        }
    }
}
