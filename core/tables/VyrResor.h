#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The five images that the synth link shares with every editor of the instance,
// decoded from the PNGs inside the plug-in when the synth link is created:
//  1  1440 x 78, with alpha: the keyboard strip's backdrop (nothing draws it yet);
//  2  25 x 152: a white key of the on-screen keyboard;  3  the same key pressed;
//  4  16 x 100, with alpha: a black key;                 5  the same key pressed.
class VyrResor : public juce::Component
{
public:
    static constexpr int numImages = 5;

    VyrResor();
    ~VyrResor() override;

    // Image 1..5; an invalid image for any other number.
    juce::Image getImage (int number) const;

private:
    std::array<juce::Image, numImages> images;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrResor)
};
