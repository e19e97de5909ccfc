/*
 * Checks the shared lookup tables and assets: category names and labels by index, the popup
 * look-and-feel colours, and the five images VyrResor hands out by number, including that a
 * MidiCntrState holds them as soon as it is constructed.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/PopupLook.h"
#include "core/tables/ProgramCategory.h"
#include "core/tables/VyrResor.h"

TEST (ProgramCategories, NamesAndLabels)
{
    const struct { int index; const char* name; const char* label; } cases[] =
    {
        { 0, "- Not Assigned -", "- Not Assigned -" },
        { 1, "Keys", "Keys" },
        { 12, "Brass", "Brass" },
        { 23, "Sound FX", "Sound FX" },
        { 25, "Arpeggiator", "Arpeggiator" },
        { 26, "", "*/*" },
        { 200, "", "*/*" },
        { -1, "", "*/*" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (categoryName (c.index), juce::String (c.name)) << "category " << c.index;
        EXPECT_EQ (categoryLabel (c.index), juce::String (c.label)) << "category " << c.index;
    }
}

TEST (Popups, LookIsWhiteOnBlackWithGreyHighlight)
{
    const auto look = makePopupLookAndFeel();
    ASSERT_NE (dynamic_cast<juce::LookAndFeel_V2*> (look.get()), nullptr);

    // Each expected value has a full alpha byte: opaque black background, opaque white text and
    // headers, and a mid grey highlight.
    EXPECT_EQ (look->findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff000000u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::textColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xffffffffu);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff808080u);
    EXPECT_EQ (look->findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffffffffu);
}

TEST (SharedImages, FiveImagesWithTheirSizesAndAlpha)
{
    const struct { int number, width, height; bool alpha; } expected[] =
    {
        { 1, 1440, 78, true },
        { 2, 25, 152, false },
        { 3, 25, 152, false },
        { 4, 16, 100, true },
        { 5, 16, 100, true },
    };

    VyrResor resor;

    for (const auto& e : expected)
    {
        // Images are numbered from 1; getImage (0) and getImage (6) are checked at the end to be
        // invalid.
        const auto image = resor.getImage (e.number);
        ASSERT_TRUE (image.isValid()) << "image " << e.number;
        EXPECT_EQ (image.getWidth(), e.width) << "image " << e.number;
        EXPECT_EQ (image.getHeight(), e.height) << "image " << e.number;
        EXPECT_EQ (image.hasAlphaChannel(), e.alpha) << "image " << e.number;
    }

    // A pressed key looks different from a released one.
    EXPECT_NE (resor.getImage (2).getPixelAt (12, 70), resor.getImage (3).getPixelAt (12, 70));
    EXPECT_NE (resor.getImage (4).getPixelAt (8, 50), resor.getImage (5).getPixelAt (8, 50));

    // A black key's lower corners are see-through, its body opaque.
    EXPECT_EQ (resor.getImage (4).getPixelAt (0, 99).getAlpha(), 0);
    // Pixel (0, 99) is the bottom-left corner of the 16 by 100 image, and (8, 50) is its centre.
    EXPECT_EQ (resor.getImage (4).getPixelAt (8, 50).getAlpha(), 255);

    EXPECT_FALSE (resor.getImage (0).isValid());
    EXPECT_FALSE (resor.getImage (6).isValid());
}

TEST (SharedImages, TheSynthLinkHoldsThemFromCreation)
{
    // Nothing is loaded here explicitly, so the link must already have its images when it is
    // constructed.
    MidiCntrState link;
    EXPECT_EQ (link.getResor().getImage (2).getWidth(), 25);
    EXPECT_EQ (link.getResor().getImage (5).getHeight(), 100);
}
