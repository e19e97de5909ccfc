#include "plugins/QuorinAudioProcessorEditor.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "ui/MainComp.h"
#include "widgets/Palette.h"

QuorinAudioProcessorEditor::QuorinAudioProcessorEditor (QuorinAudioProcessor& p)
    : juce::AudioProcessorEditor (p), owner (p)
{
    mainComp = std::make_unique<MainComp> (p);
    addAndMakeVisible (*mainComp);
    mainComp->setBounds (0, 0, 10, 10);

    corner = std::make_unique<juce::ResizableCornerComponent> (this, &constrainer);
    addAndMakeVisible (*corner);

    constrainer.setSizeLimits (minWidth, minHeight, maxWidth, maxHeight);
    setConstrainer (&constrainer);

    setSize (owner.getEditorWidth(), owner.getEditorHeight());
}

std::unique_ptr<juce::AudioProcessorEditor> QuorinAudioProcessorEditor::create (QuorinAudioProcessor& p)
{
    return std::make_unique<QuorinAudioProcessorEditor> (p);
}

QuorinAudioProcessorEditor::~QuorinAudioProcessorEditor()
{
    // The main component unregisters from the synth link as it goes, before the
    // corner and the tooltip window.
    mainComp.reset();
    corner.reset();
}

void QuorinAudioProcessorEditor::paint (juce::Graphics& g)
{
    // Under the main component, in the colour of the pages it shows.
    g.fillAll (Palette::Page::background);
}

void QuorinAudioProcessorEditor::resized()
{
    if (mainComp != nullptr)
        mainComp->setBounds (mainComp->getX(), mainComp->getY(), getWidth(), getHeight());

    if (corner != nullptr)
        corner->setBounds (getWidth() - cornerSize, getHeight() - cornerSize, cornerSize, cornerSize);

    owner.setEditorSize (getWidth(), getHeight());
}
