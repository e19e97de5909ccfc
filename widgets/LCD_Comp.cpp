/*
 * Stores the text of a small synth display, paints it over a face image and maps clicks to one of
 * three regions. The setters store numbers and labels and repaint. A click goes through press,
 * which stores regionAt's answer in lcdRegion before it broadcasts.
 */
#include "widgets/LCD_Comp.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "widgets/WidgetImages.h"

LCD_Comp::LCD_Comp()
    : face (WidgetImages::lcdFace()),
      glass (WidgetImages::glassOverlay())
{
    setSize (188, 41);
}

LCD_Comp::~LCD_Comp() = default;

juce::String LCD_Comp::slotTextFor (bool isCombo, int bank, int program)
{
    // The bank becomes a letter counted from A, and a combo ignores the bank. The program shows
    // from 1, padded to three digits: bank 2, program 4 gives "C:005".
    const auto prefix = isCombo ? juce::String ("Cb:")
                                : juce::String::charToString ((juce::juce_wchar) ('A' + bank)) + ":";
    return prefix + juce::String (program + 1).paddedLeft ('0', 3);
}

void LCD_Comp::setProgram (bool isCombo, int bank, int program, int categoryIndex,
                           const juce::String& name, const juce::String& categoryLabel)
{
    lcdProgram = program;
    lcdBank = bank;
    lcdCategory = categoryIndex;
    slotText = slotTextFor (isCombo, bank, program);
    programName = name;
    categoryText = categoryLabel;
    repaint();
}

void LCD_Comp::setSlot (bool isCombo, int bank, int program)
{
    // Only the slot changes; the name and category keep their last values.
    lcdProgram = program;
    lcdBank = bank;
    slotText = slotTextFor (isCombo, bank, program);
    repaint();
}

void LCD_Comp::setCategory (int categoryIndex, const juce::String& categoryLabel)
{
    lcdCategory = categoryIndex;
    categoryText = categoryLabel;
    repaint();
}

LCD_Comp::Region LCD_Comp::regionAt (juce::Point<float> position, float scale) noexcept
{
    // Below y = 20 (unscaled) the whole width is the name; above it, x = 62 splits number from
    // category. At scale 2, a click at (130, 10) is past 124, so it gives categoryRegion.
    if (position.y > 20.0f * scale)
        return nameRegion;

    return position.x > 62.0f * scale ? categoryRegion : numberRegion;
}

void LCD_Comp::press (juce::Point<float> position)
{
    // The region is stored before the broadcast, so a listener that reads lcdRegion sees this
    // click.
    lcdRegion = regionAt (position, lcdScale);
    sendChangeMessage();
}

void LCD_Comp::mouseDown (const juce::MouseEvent& e)
{
    press (e.position);
}

void LCD_Comp::paint (juce::Graphics& g)
{
    const auto s = lcdScale;
    // Scales an unscaled rectangle and truncates each value: at scale 1.5, (12, 3, 104, 14)
    // becomes (18, 4, 156, 21).
    const auto box = [s] (int x, int y, int w, int h)
    {
        return juce::Rectangle<int> ((int) ((float) x * s), (int) ((float) y * s),
                                     (int) ((float) w * s), (int) ((float) h * s));
    };
    const auto draw = [&g, this] (const juce::String& text, juce::Rectangle<int> area)
    {
        WholeText::draw (g, text, area, juce::Justification::centredLeft, *this, WholeText::Overflow::ellipsis);
    };

    g.fillAll (Palette::Lcd::backing);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.setOpacity (1.0f);
    const auto panel = box (0, 0, 188, 41);
    g.drawImage (face, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight(), 0, 0, 188, 41);

    g.setColour (Palette::Lcd::text);
    g.setFont (juce::Font ("Arial", 13.0f * s, juce::Font::plain));
    draw (slotText, box (12, 3, 104, 14));
    draw (categoryText, box (62, 3, 108, 13));
    g.setFont (juce::Font ("Arial", 18.0f * s, juce::Font::bold));
    draw (programName, box (12, 20, 170, 12));

    g.setOpacity (0.5f);
    // Drawn last at half opacity, so the glass tints the texts as well as the face.
    g.drawImage (glass, panel.getX(), panel.getY(), panel.getWidth(), panel.getHeight(), 0, 0, 210, 65);
}
