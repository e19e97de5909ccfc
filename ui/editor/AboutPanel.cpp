/*
 * Draws the about overlay and turns a click, or the end of its timer, into a change broadcast.
 * Closing and deleting the panel is left to the listener.
 */
#include "ui/editor/AboutPanel.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "ZentrelResources.h"

AboutPanel::AboutPanel (const juce::String& version, int autoCloseMs)
    : versionText (version),
      banner (juce::ImageCache::getFromMemory (ZentrelResources::about_banner_png, ZentrelResources::about_banner_pngSize)),
      logo (juce::ImageCache::getFromMemory (ZentrelResources::about_logo_png, ZentrelResources::about_logo_pngSize))
{
    // With autoCloseMs at 0 or below, no timer starts and only a press asks to close.
    if (autoCloseMs > 0)
    {
        autoClosing = true;
        startTimer (autoCloseMs);
    }
}

AboutPanel::~AboutPanel()
{
    // The timer is stopped before the panel's members go away.
    stopTimer();
}

void AboutPanel::stopAutoClose()
{
    autoClosing = false;
    stopTimer();
}

void AboutPanel::timerCallback()
{
    // The timer is stopped before broadcasting, so it asks to close once even if the owner does
    // not delete the panel right away.
    stopAutoClose();
    sendChangeMessage();
}

void AboutPanel::mouseDown (const juce::MouseEvent&)
{
    press();
}

void AboutPanel::press()
{
    sendChangeMessage();
}

void AboutPanel::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Veil::underOverlay);

    // The banner is stretched to 382 x 200 at (boxX, boxY), whatever its own pixel size.
    g.drawImage (banner, boxX, boxY, 382, 200, 0, 0, banner.getWidth(), banner.getHeight());

    g.setColour (Palette::Text::onDark);
    g.setFont (juce::Font ("Arial", 13.0f, juce::Font::plain));
    WholeText::draw (g, "Version " + versionText, juce::Rectangle<int> { boxX + 30, boxY + 5, 300, 30 }, juce::Justification::left, *this,
                     WholeText::Overflow::ellipsis);

    g.drawImage (logo, boxX + 15, boxY + 250, 350, 145, 0, 0, logo.getWidth(), logo.getHeight());
}
