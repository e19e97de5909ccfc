/*
 * Tests LCD_Comp, the program display: slotTextFor formats bank and program as a slot label, the
 * setters keep the slot, name and category the owner passes, and regionAt maps a click to one of
 * three regions that press reports through a change broadcast. RegionLog records lcdRegion at each
 * callback; screenshots are saved at scales 1 and 2.
 */
#include <gtest/gtest.h>

#include "widgets/LCD_Comp.h"
#include "core/tables/ProgramCategory.h"
#include "support/Screenshots.h"

namespace
{
struct RegionLog : juce::ChangeListener
{
    explicit RegionLog (LCD_Comp& l) : lcd (l)   { lcd.addChangeListener (this); }
    ~RegionLog() override                        { lcd.removeChangeListener (this); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { regions.push_back (lcd.lcdRegion); }

    LCD_Comp& lcd;
    std::vector<int> regions;
};
}

TEST (LcdComp, SlotTextsHaveThreeDigitsAndCombosHideTheBank)
{
    struct Case { bool combo; int bank, program; const char* text; };
    // Banks 0 to 3 show as A to D and the program shows one-based in three digits, so bank 3,
    // program 127 is D:128; a combo shows Cb: and drops the bank.
    const Case cases[] = {
        { false, 0, 0, "A:001" }, { false, 0, 8, "A:009" }, { false, 0, 9, "A:010" },
        { false, 0, 99, "A:100" }, { false, 3, 127, "D:128" }, { false, 1, 41, "B:042" },
        { true, 0, 11, "Cb:012" }, { true, 3, 127, "Cb:128" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LCD_Comp::slotTextFor (c.combo, c.bank, c.program), juce::String (c.text));
}

TEST (LcdComp, SettersKeepWhatTheOwnerGave)
{
    LCD_Comp lcd;
    EXPECT_EQ (lcd.getBounds(), juce::Rectangle<int> (0, 0, 188, 41));
    EXPECT_TRUE (lcd.slotText.isEmpty() && lcd.programName.isEmpty() && lcd.categoryText.isEmpty());

    // Bank 2, program 63 gives slot C:064; the category index and its name are passed separately
    // and kept as given.
    lcd.setProgram (false, 2, 63, 5, "Glass Pad", categoryName (5));
    EXPECT_EQ (lcd.slotText, "C:064");
    EXPECT_EQ (lcd.programName, "Glass Pad");
    EXPECT_EQ (lcd.categoryText, "Bright Lead");
    EXPECT_EQ (lcd.lcdBank, 2);
    EXPECT_EQ (lcd.lcdProgram, 63);
    EXPECT_EQ (lcd.lcdCategory, 5);

    lcd.setSlot (true, 1, 4);
    EXPECT_EQ (lcd.slotText, "Cb:005");
    EXPECT_EQ (lcd.programName, "Glass Pad") << "the write window changes only the slot";
    EXPECT_EQ (lcd.lcdCategory, 5);

    // Only the category changes; the slot set by setSlot stays.
    lcd.setCategory (24, categoryName (24));
    EXPECT_EQ (lcd.categoryText, "Pads");
    EXPECT_EQ (lcd.slotText, "Cb:005");
}

TEST (LcdComp, EveryClickReportsTheRegionItHit)
{
    struct Case { float scale, x, y; int region; };
    const Case cases[] = {
        { 1, 10, 10, LCD_Comp::numberRegion },
        { 1, 62, 10, LCD_Comp::numberRegion },     // the number region runs up to x = 62
        { 1, 63, 10, LCD_Comp::categoryRegion },
        { 1, 2, 21, LCD_Comp::nameRegion },        // the lower half is the name, also at the far left
        { 1, 150, 20, LCD_Comp::categoryRegion },
        { 2, 120, 30, LCD_Comp::numberRegion },
        { 2, 125, 30, LCD_Comp::categoryRegion },
        { 2, 10, 41, LCD_Comp::nameRegion },
    };

    for (const auto& c : cases)
    {
        // Region boundaries scale with the scale argument: the number region runs to x 62 at scale
        // 1, so at scale 2 x 120 is still number and x 125 category.
        EXPECT_EQ (LCD_Comp::regionAt ({ c.x, c.y }, c.scale), c.region) << c.scale << ": " << c.x << "," << c.y;

        LCD_Comp lcd;
        lcd.lcdScale = c.scale;
        RegionLog log (lcd);
        // press broadcasts asynchronously; dispatchPendingMessages delivers it so exactly one
        // region is logged.
        lcd.press ({ c.x, c.y });
        lcd.dispatchPendingMessages();
        EXPECT_EQ (log.regions, std::vector<int> { c.region });
    }
}

TEST (LcdComp, ScreenshotsOfAProgramAndACombo)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        LCD_Comp lcd;
        lcd.lcdScale = scale;
        lcd.setSize ((int) (188 * scale), (int) (41 * scale));
        lcd.setProgram (false, 0, 41, 24, "Velvet Horizon", categoryName (24));
        // The face is opaque: the white fill under it never shows.
        EXPECT_NE (Screenshots::paint (lcd).getPixelAt ((int) (100 * scale), (int) (30 * scale)), juce::Colours::white);
        EXPECT_TRUE (Screenshots::save (lcd, "lcd_program_scale" + juce::String ((int) scale)));

        lcd.setProgram (true, 0, 11, 0, "Split Keys Combo", categoryName (0));
        EXPECT_TRUE (Screenshots::save (lcd, "lcd_combo_scale" + juce::String ((int) scale)));
    }
}
