/*
 * Checks the category selector: its 28 buttons with their count labels, the captions and indexes
 * they carry, the grid they are laid out in, and how a button press reaches the registered
 * listeners. The buttons are pressed and released directly, and pending messages are dispatched,
 * so each report can be checked without a running message loop.
 */
#include <gtest/gtest.h>

#include "librarian/CatContainer.h"
#include "support/Screenshots.h"

#include <vector>

namespace
{
// Collects the index of every categoryChosen call in order, so a test can compare the whole
// sequence of reports.
struct Chosen : CatListener
{
    std::vector<int> indexes;
    void categoryChosen (int index) override   { indexes.push_back (index); }
};
}

TEST (LibraryCategories, ButtonsCarryTheCategoriesInUpperCaseAndALL)
{
    CatContainer selector;
    ASSERT_EQ (selector.categoryButtons.size(), 28);
    ASSERT_EQ (selector.countLabels.size(), 28);

    EXPECT_EQ (selector.categoryButtons[0]->caption, "-----");
    EXPECT_EQ (selector.categoryButtons[1]->caption, "KEYS");
    EXPECT_EQ (selector.categoryButtons[25]->caption, "ARPEGGIATOR");
    EXPECT_EQ (selector.categoryButtons[26]->caption, "*/*");
    EXPECT_EQ (selector.categoryButtons[27]->caption, "ALL");

    for (int k = 0; k < 28; ++k)
    {
        EXPECT_EQ (selector.categoryButtons[k]->isVisible(), k != 26) << k;
        EXPECT_EQ (selector.countLabels[k]->isVisible(), k != 26) << k;
        EXPECT_EQ (selector.categoryButtons[k]->index, k);
    }
}

TEST (LibraryCategories, TheGridIsFourColumnsOfSevenRowsWithLabelsUnderneath)
{
    CatContainer selector;
    selector.layout();

    struct Case { int k; int x; int y; };
    // The expected positions fit cells 110 wide and 46 tall, with column k % 4 and row k / 4. For
    // k = 13 that gives column 1 and row 3, so x = 110 and y = 138.
    for (const auto& c : { Case { 0, 0, 0 }, Case { 3, 330, 0 }, Case { 4, 0, 46 }, Case { 13, 110, 138 }, Case { 27, 330, 276 } })
    {
        EXPECT_EQ (selector.categoryButtons[c.k]->getBounds(), juce::Rectangle<int> (c.x, c.y, 100, 18)) << c.k;
        EXPECT_EQ (selector.countLabels[c.k]->getBounds(), juce::Rectangle<int> (c.x, c.y + 18, 100, 18)) << c.k;
    }

    juce::Rectangle<int> spanned;
    for (int k = 0; k < 28; ++k)
        if (k != 26)
            spanned = spanned.getUnion (selector.categoryButtons[k]->getBounds().getUnion (selector.countLabels[k]->getBounds()));

    // The last row's label ends at 276 + 18 + 18 = 312, and the fourth column ends at 330 + 100 =
    // 430. The hidden button is left out of the union.
    EXPECT_EQ (spanned, juce::Rectangle<int> (0, 0, 430, 312));
}

TEST (LibraryCategories, APressReportsTheButtonsIndex)
{
    CatContainer selector;
    Chosen first, second;
    selector.addListener (&first);
    selector.addListener (&second);
    // first is added twice, yet it expects each index only once, so adding a listener again does
    // not register it a second time.
    selector.addListener (&first);

    for (int k : { 27, 0, 5 })
    {
        auto& button = *selector.categoryButtons[k];
        button.press();
        // (10, 5) lies inside the 100 by 18 button, so the release counts as a click. Dispatching
        // then delivers the queued report.
        button.releaseAt (10.0f, 5.0f);
        button.dispatchPendingMessages();
    }

    EXPECT_EQ (first.indexes, (std::vector<int> { 27, 0, 5 }));
    EXPECT_EQ (second.indexes, first.indexes);

    // A release outside the button reports nothing.
    selector.categoryButtons[3]->press();
    selector.categoryButtons[3]->releaseAt (150.0f, 5.0f);
    selector.categoryButtons[3]->dispatchPendingMessages();
    EXPECT_EQ (first.indexes.size(), 3u);

    // Only its own buttons count.
    juce::ChangeBroadcaster stranger;
    // The selector maps a broadcaster to an index only when the broadcaster is one of its own
    // buttons.
    selector.changeListenerCallback (&stranger);
    EXPECT_EQ (first.indexes.size(), 3u);
}

TEST (LibraryCategories, Screenshot)
{
    CatContainer selector;
    selector.layout();
    selector.setBounds (0, 0, 440, 380);

    // Every third category gets an empty count and the others get k * 7, so the image shows both
    // kinds of label.
    for (int k = 0; k < 26; ++k)
        selector.countLabels[k]->text = k % 3 == 0 ? juce::String() : juce::String (k * 7);

    selector.countLabels[27]->text = "Size: 412";
    EXPECT_TRUE (Screenshots::save (selector, "library_categories"));
}
