#pragma once

#include "librarian/LibraryListeners.h"
#include "widgets/Palette.h"
#include "widgets/SimpleLabel.h"
#include "widgets/StBut.h"

// The library page's category selector: a button for each of the 26 program
// categories and one for "ALL", four to a row, with a label under each in which the
// page writes how many records of that category the library holds. A press reports
// the button's index (0..25, 27 for "ALL") to the CatListeners; the selector keeps
// no selection of its own. Message thread only.
class CatContainer : public juce::Component,
                     public juce::ChangeListener
{
public:
    static constexpr int numButtons = 28;
    static constexpr int hiddenIndex = 26;
    static constexpr int allIndex = 27;
    static constexpr int columns = 4;
    static constexpr int columnPitch = 110;
    static constexpr int rowPitch = 46;
    static constexpr int labelOffset = 18;

    CatContainer();
    ~CatContainer() override;

    void addListener (CatListener* listener)    { listeners.add (listener); }

    // Places the buttons in their grid and the labels under them.
    void layout();

    // Where button k sits: column k % 4, row k / 4.
    static juce::Point<int> buttonPosition (int k) noexcept;

    void paint (juce::Graphics& g) override;

    // A category button was pressed.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // The owner reads and writes the count labels directly.
    juce::OwnedArray<StBut> categoryButtons;
    juce::OwnedArray<SimpleLabel> countLabels;
    juce::Colour backgroundColour { Palette::Library::page };

private:
    LibListenerArray<CatListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CatContainer)
};
