/*
 * Checks the editor shell against its processor. The processor holds the editor size, a new editor
 * opens at that size, and every resize writes the clamped size back, whether it comes from setSize
 * or from a corner drag through the constrainer. The default size depends on the display width.
 * Each test calls editorBeingDeleted before the editor goes, as a host does.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "plugins/QuorinAudioProcessorEditor.h"
#include "ui/MainComp.h"

TEST (EditorShell, OpensAtTheRememberedSizeAndStoresEveryResize)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    // A fresh processor already reports 1148 by 702, the size defaultEditorSize gives for a wide
    // display or for none at all.
    EXPECT_EQ (processor.getEditorWidth(), 1148);
    EXPECT_EQ (processor.getEditorHeight(), 702);

    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        EXPECT_EQ (editor->getWidth(), 1148);
        EXPECT_EQ (editor->getHeight(), 702);

        editor->setSize (900, 600);
        EXPECT_EQ (processor.getEditorWidth(), 900);
        EXPECT_EQ (processor.getEditorHeight(), 600);

        auto& shell = dynamic_cast<QuorinAudioProcessorEditor&> (*editor);
        EXPECT_EQ (shell.getMainComp().getBounds(), juce::Rectangle<int> (0, 0, 900, 600));
        // The resize corner is 16 by 16 in the bottom right: 900 - 16 = 884 and 600 - 16 = 584.
        EXPECT_EQ (shell.getCorner().getBounds(), juce::Rectangle<int> (884, 584, 16, 16));
        processor.editorBeingDeleted (editor.get());
    }

    // The second editor opens at 900 by 600, so the size outlives the first editor in the
    // processor.
    std::unique_ptr<juce::AudioProcessorEditor> reopened (processor.createEditor());
    EXPECT_EQ (reopened->getWidth(), 900);
    EXPECT_EQ (reopened->getHeight(), 600);
    processor.editorBeingDeleted (reopened.get());
}

TEST (EditorShell, CornerDragsStopAtTheSizeLimits)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    auto& shell = dynamic_cast<QuorinAudioProcessorEditor&> (*editor);

    struct Case { int w, h, expectW, expectH; };
    const Case cases[] = { { 2000, 1500, 1377, 1017 }, { 100, 50, 452, 150 }, { 1000, 700, 1000, 700 } };

    for (const auto& c : cases)
    {
        // The last four flags stretch only bottom and right, as a corner drag does, so the top
        // left stays at 0, 0. Traced: 2000 by 1500 falls to 1377 by 1017, 100 by 50 rises to 452
        // by 150, and 1000 by 700 lies inside the limits and passes unchanged.
        shell.getConstrainer().setBoundsForComponent (&shell, { 0, 0, c.w, c.h }, false, false, true, true);
        EXPECT_EQ (shell.getWidth(), c.expectW);
        EXPECT_EQ (shell.getHeight(), c.expectH);
        EXPECT_EQ (processor.getEditorWidth(), c.expectW);
    }

    processor.editorBeingDeleted (editor.get());
}

TEST (EditorShell, NarrowDisplaysGetTheSmallerDefault)
{
    EXPECT_EQ (QuorinAudioProcessor::defaultEditorSize (1024), juce::Point<int> (975, 596));
    // The cut is the full default's own width: 1147 still gets 975 by 596, and 1148 gets 1148 by
    // 702.
    EXPECT_EQ (QuorinAudioProcessor::defaultEditorSize (1147), juce::Point<int> (975, 596));
    EXPECT_EQ (QuorinAudioProcessor::defaultEditorSize (1148), juce::Point<int> (1148, 702));
    EXPECT_EQ (QuorinAudioProcessor::defaultEditorSize (1920), juce::Point<int> (1148, 702));
    // No display at all (headless hosts, validators).
    EXPECT_EQ (QuorinAudioProcessor::defaultEditorSize (-1), juce::Point<int> (1148, 702));
}

TEST (EditorShell, PaintsItsBackgroundDarkGrey)
{
    QuorinAudioProcessor processor (QuorinAudioProcessorEditor::create);
    // Not the first opening, so no about overlay dims the editor.
    processor.getMidiCntrState().setFirstOpen (true);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    const auto image = editor->createComponentSnapshot ({ 0, 0, 40, 40 });
    EXPECT_EQ (image.getPixelAt (5, 5).getARGB(), 0xFF2E3335u);
    processor.editorBeingDeleted (editor.get());
}
