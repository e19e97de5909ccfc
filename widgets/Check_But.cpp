/*
 * Draws an image check box and, for its owner, the label beside it. A mouse press flips the
 * checked state and sends a change message, and the release only clears the pressed look.
 */
#include "widgets/Check_But.h"
#include "widgets/WholeText.h"

#include <ZentrelResources.h>

Check_But::Check_But()
{
    checkedImage = juce::ImageCache::getFromMemory (ZentrelResources::check_box_on_png, ZentrelResources::check_box_on_pngSize);
    uncheckedImage = juce::ImageCache::getFromMemory (ZentrelResources::check_box_off_png, ZentrelResources::check_box_off_pngSize);
    pressedImage = juce::ImageCache::getFromMemory (ZentrelResources::check_box_pressed_png, ZentrelResources::check_box_pressed_pngSize);
    // setup later sets the real bounds, a row 15 pixels high.
    setSize (30, 30);
}

Check_But::~Check_But() = default;

void Check_But::setup (const juce::String& text, int y, int width, float fontHeight)
{
    labelColour = Palette::Text::onDark;
    labelText = text;
    labelFontHeight = fontHeight;
    setBounds (20, y, width, 15);
}

void Check_But::paintLabel (juce::Graphics& g) const
{
    g.setColour (labelColour);
    g.setFont (juce::Font ("Arial", labelFontHeight, juce::Font::plain));
    // The owner draws the label, so it is the owner's edges it must stay inside.
    if (auto* owner = getParentComponent())
        WholeText::draw (g, labelText, juce::Rectangle<int> { getX() + 30, getY(), 300, 15 }, juce::Justification::centredLeft, *owner,
                         WholeText::Overflow::ellipsis);
}

void Check_But::press()
{
    isPressed = true;
    // The state flips on press, not on release, so a press dragged off the box still counts.
    isChecked = ! isChecked;
    repaint();
    sendChangeMessage();
}

void Check_But::release()
{
    isPressed = false;
    repaint();
}

void Check_But::mouseDown (const juce::MouseEvent&)  { press(); }
void Check_But::mouseUp (const juce::MouseEvent&)    { release(); }

void Check_But::paint (juce::Graphics& g)
{
    // While the box is held the pressed image shows whatever the state; otherwise the checked or
    // unchecked image shows.
    const auto& image = isPressed ? pressedImage : (isChecked ? checkedImage : uncheckedImage);
    g.drawImage (image, 2, 2, 20, 11, 0, 0, image.getWidth(), image.getHeight());
}
