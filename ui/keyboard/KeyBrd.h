#pragma once

#include "widgets/PopupMenus.h"
#include "ui/keyboard/PianoPad.h"
#include "widgets/OctaveKeyClass.h"
#include "widgets/VelIndClass.h"
#include "widgets/WheelCnt.h"
#include "widgets/auxCont.h"

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The on-screen keyboard strip along the bottom of the editor: five octaves of keys,
// pitch and modulation wheels, the note velocity, the octave window and the channel
// of the modulation wheel. Its header bar is the handle that pulls the strip up
// (open) or pushes it down (only the header shows).
//
// Notes go straight to the synthesizer through the synth link. Hiding the strip or
// deleting it ends every note that is still held.
class KeyBrd : public juce::Component,
               public juce::ChangeListener,
               public juce::ChangeBroadcaster
{
public:
    static constexpr int stripWidth = 1148, stripHeight = 172, headerHeight = 20;
    static constexpr int collapsedTop = 682, openTop = 530, highestTop = 23;

    explicit KeyBrd (MidiCntrState& midiCntrState);
    ~KeyBrd() override;

    juce::String statusText;
    void setStatusText (const juce::String& text);

    void setScale (float scale);
    float getScale() const noexcept             { return scale; }

    // Where a dragged header puts the strip's top: limited to 23 .. int(682 * scale).
    static int dragTop (int currentTop, float pressY, float pointerY, float scale) noexcept;
    // Where a dropped strip settles: collapsed, open, or where it was dropped.
    static int snapTop (int top, float scale) noexcept;

    // Header input at strip coordinates; the mouse overrides call these.
    void headerPress (float y);
    void headerDrag (float y);
    void headerRelease();

    // The 17 channel items ("Global", "Chn: 1" .. "Chn: 16"), ids 1..17.
    static PopupItemList channelMenuItems();
    // The channel a menu result chooses, -1 when dismissed.
    static int channelFromMenuResult (int result) noexcept;
    // Opens the channel menu at the pointer and hands the chosen channel 0..16, or
    // -1, to onChosen (not called once the strip has gone).
    void showChannelMenu (std::function<void (int)> onChosen);
    // Shows the channel on the selector and makes it the modulation wheel's channel.
    void applyChannel (int channel);

    // Ends every note that a key still holds.
    void releaseAllNotes();

    PianoPad& getPad() noexcept                 { return pad; }
    VelIndClass& getVelocity() noexcept         { return velocity; }
    OctaveKeyClass& getOctaves() noexcept       { return octaves; }
    WheelCnt& getPitchWheel() noexcept          { return pitchWheel; }
    WheelCnt& getModWheel() noexcept            { return modWheel; }
    auxCont& getChannelSelector() noexcept      { return channelSelector; }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void visibilityChanged() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    MidiCntrState& midiCntrState;
    float scale = 1.0f;
    bool draggingHeader = false;
    float dragStartY = 0.0f;

    VelIndClass velocity;
    PianoPad pad;
    OctaveKeyClass octaves;
    WheelCnt pitchWheel, modWheel;
    auxCont channelSelector;

    juce::Image headerImage, wellImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
