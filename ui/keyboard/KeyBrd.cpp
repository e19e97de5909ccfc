/*
 * Builds the keyboard strip from its velocity indicator, piano pad, octave window, two wheels and
 * channel selector, and resizes all of them by one scale factor. Dragging the header moves the
 * strip up and down within limits. The release snaps the strip to a resting place and broadcasts a
 * change. Reports from the channel selector set keyboardChannel, either directly or through a
 * popup menu. Held notes end when the strip is hidden or deleted.
 */
#include "ui/keyboard/KeyBrd.h"
#include "widgets/Palette.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/ParameterTexts.h"
#include "widgets/VyrEventCode.h"

#include <ZentrelResources.h>

namespace
{
    // These are the velocity indicator's bounds at scale 1; setScale multiplies them.
    const juce::Rectangle<float> velocityBounds { 27.0f, 38.0f, 70.0f, 120.0f };
}

KeyBrd::KeyBrd (MidiCntrState& link)
    : midiCntrState (link),
      velocity (midiCntrState),
      pad (midiCntrState),
      octaves (midiCntrState),
      pitchWheel (midiCntrState, 64, true),
      modWheel (midiCntrState, 0, false),
      channelSelector (&link)
{
    setOpaque (true);

    headerImage = juce::ImageCache::getFromMemory (ZentrelResources::keyboard_header_png, ZentrelResources::keyboard_header_pngSize);
    wellImage = juce::ImageCache::getFromMemory (ZentrelResources::wheel_well_png, ZentrelResources::wheel_well_pngSize);

    velocity.setBounds (velocityBounds.toNearestInt());
    velocity.setVelocity (midiCntrState.keyboardVelocity.load());
    addAndMakeVisible (velocity);

    addAndMakeVisible (pad);

    // The octave window is drawn at 0.7 times the strip's scale.
    octaves.setScale (0.7f * scale, 269);
    octaves.setStartNote (24);
    addAndMakeVisible (octaves);

    pitchWheel.wheelBounds = { 140.0f, 45.0f, 24.0f, 112.0f };
    pitchWheel.setScale (1.0f);
    // The pitch wheel starts at 64, the middle of the 0..127 range.
    pitchWheel.setValue (64, false);
    addAndMakeVisible (pitchWheel);

    modWheel.wheelBounds = { 190.0f, 45.0f, 24.0f, 112.0f };
    modWheel.setScale (1.0f);
    addAndMakeVisible (modWheel);

    channelSelector.setup ({});
    // The stored channel is clamped to 0..16 so the text lookup always gets a channel the menu
    // offers.
    const int channel = juce::jlimit (0, 16, midiCntrState.keyboardChannel.load());
    channelSelector.shownValue = -1;   // set-up shows 0 without text: force the text
    channelSelector.setValue (channel, midiChannelText (channel));
    addAndMakeVisible (channelSelector);
    channelSelector.addChangeListener (this);

    setBounds (0, collapsedTop, stripWidth, stripHeight);
}

KeyBrd::~KeyBrd()
{
    channelSelector.removeChangeListener (this);
    releaseAllNotes();
}

//==============================================================================
void KeyBrd::setStatusText (const juce::String& text)
{
    if (text == statusText)
        return;

    statusText = text;
    // Only the header band, where the status text is drawn, is repainted.
    repaint (0, 0, getWidth(), (int) (headerHeight * scale));
}

void KeyBrd::setScale (float newScale)
{
    scale = newScale;
    // The top goes back to collapsedTop at the new scale, so rescaling also pushes an opened strip
    // down.
    setBounds ((int) (0.0f * scale), (int) (collapsedTop * scale), (int) (stripWidth * scale), (int) (stripHeight * scale));

    octaves.setScale (0.7f * scale, 269);
    pitchWheel.setScale (scale);
    modWheel.setScale (scale);
    pad.layoutKeys (scale);

    velocity.velScale = scale;
    velocity.setBounds ((velocityBounds * scale).toType<int>());

    channelSelector.scaleFactor = scale;
    channelSelector.setBounds ((channelSelector.unscaledBounds * scale).toType<int>());

    // The strip is kept above the editor's other children so it covers them when pulled up.
    setAlwaysOnTop (true);
    repaint();
}

//==============================================================================
int KeyBrd::dragTop (int currentTop, float pressY, float pointerY, float s) noexcept
{
    // The strip moves by the pointer's offset from where the header was pressed: a top of 682, a
    // press at 10 and a pointer at -40 give 682 - 10 - 40 = 632.
    const int top = (int) ((float) currentTop - pressY + pointerY);
    // The result is clamped between 23, which is not scaled, and int(682 * s): at scale 1, 10
    // becomes 23 and 700 becomes 682.
    return juce::jmax (highestTop, juce::jmin ((int) (collapsedTop * s), top));
}

int KeyBrd::snapTop (int top, float s) noexcept
{
    const int low = (int) (collapsedTop * s);
    const int open = (int) (openTop * s);
    // At scale 1 the targets are low 682, open 530 and half 86. A top of 600 snaps to 682, 500
    // snaps to 530, and 400 stays where it is.
    const int half = (int) (stripHeight * s * 0.5f);

    if (top > low - half)
        return low;

    if (top > open - half)
        return open;

    return top;
}

void KeyBrd::headerPress (float y)
{
    toFront (false);
    draggingHeader = false;

    // Only a press inside the header band starts a drag; a press lower on the strip leaves it
    // where it is.
    if (y < headerHeight * scale)
    {
        draggingHeader = true;
        dragStartY = y;
    }
}

void KeyBrd::headerDrag (float y)
{
    if (draggingHeader)
        setTopLeftPosition (0, dragTop (getY(), dragStartY, y, scale));
}

void KeyBrd::headerRelease()
{
    // This runs on every release over the strip, dragged or not, so the snap and the broadcast
    // also follow a press on the body.
    setTopLeftPosition (0, snapTop (getY(), scale));
    draggingHeader = false;
    sendChangeMessage();
}

void KeyBrd::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.position.y < headerHeight * scale ? juce::MouseCursor::UpDownResizeCursor
                                                        : juce::MouseCursor::NormalCursor);
}

void KeyBrd::mouseDown (const juce::MouseEvent& e)  { headerPress (e.position.y); }
void KeyBrd::mouseDrag (const juce::MouseEvent& e)  { headerDrag (e.position.y); }
void KeyBrd::mouseUp (const juce::MouseEvent&)      { headerRelease(); }

//==============================================================================
PopupItemList KeyBrd::channelMenuItems()
{
    PopupItemList items;

    for (int channel = 0; channel <= 16; ++channel)
        items.add (midiChannelText (channel), channel + 1);

    return items;
}

int KeyBrd::channelFromMenuResult (int result) noexcept
{
    // Result 1 gives channel 0 and 17 gives 16; 0 or anything past 17 gives -1.
    return juce::isPositiveAndBelow (result - 1, 17) ? result - 1 : -1;
}

void KeyBrd::showChannelMenu (std::function<void (int)> onChosen)
{
    // The SafePointer makes the callback do nothing if the strip is deleted while the menu is
    // still open.
    juce::Component::SafePointer<KeyBrd> safe (this);

    showPopup (channelMenuItems(), nullptr, [safe, onChosen = std::move (onChosen)] (int result)
    {
        if (safe != nullptr && onChosen)
            onChosen (channelFromMenuResult (result));
    });
}

void KeyBrd::applyChannel (int channel)
{
    // The channel is clamped again because a value the selector reports can lie outside 0..16.
    channel = juce::jlimit (0, 16, channel);
    channelSelector.setValue (channel, midiChannelText (channel));
    midiCntrState.keyboardChannel = channel;
}

void KeyBrd::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &channelSelector)
        return;

    if (channelSelector.eventCode == VyrEventCode::valueChanged || channelSelector.eventCode == VyrEventCode::wheelStep)
    {
        // A typed value or a wheel step is applied straight from the selector's pending value.
        applyChannel (channelSelector.pendingValue);
    }
    else if (channelSelector.eventCode == VyrEventCode::openValueList)
    {
        showChannelMenu ([this] (int channel)
        {
            if (channel >= 0)
            {
                // The pending value is set too, so the selector agrees with the choice made in the
                // menu.
                channelSelector.pendingValue = channel;
                applyChannel (channel);
            }
        });
    }
}

//==============================================================================
void KeyBrd::releaseAllNotes()
{
    pad.releaseAll();
}

void KeyBrd::visibilityChanged()
{
    // Hiding the strip ends every held note, because a hidden key can never see its release.
    if (! isVisible())
        releaseAllNotes();
}

void KeyBrd::paint (juce::Graphics& g)
{
    const float s = scale;
    g.fillAll (Palette::Keyboard::strip);

    if (headerImage.isValid())
        g.drawImage (headerImage, 0, 0, (int) (stripWidth * s), (int) (headerHeight * s),
                     0, 0, headerImage.getWidth(), headerImage.getHeight());

    // The wells sit behind the wheels, one unit left of and two above each wheel's bounds at 140
    // and 190.
    if (wellImage.isValid())
        for (const int x : { 139, 189 })
            g.drawImage (wellImage, (int) ((float) x * s), (int) (43.0f * s), (int) (36.0f * s), (int) (116.0f * s),
                         0, 0, wellImage.getWidth(), wellImage.getHeight());

    g.setColour (Palette::Keyboard::caption);
    g.setFont (arial (11.0f * s));
    WholeText::draw (g, "MIDI Channel:", juce::Rectangle<float> (50.0f * s, 118.0f * s, 75.0f * s, 16.0f * s),
                     juce::Justification::centred, *this);

    g.setColour (Palette::Keyboard::status);
    g.setFont (arial (12.0f * s));
    // Status text longer than the header box is cut short with an ellipsis.
    WholeText::draw (g, statusText, juce::Rectangle<int> { (int) (20.0f * s), 0, (int) (1200.0f * s), (int) (headerHeight * s) },
                     juce::Justification::centredLeft, *this, WholeText::Overflow::ellipsis);
}
