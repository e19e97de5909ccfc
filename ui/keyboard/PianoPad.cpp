/*
 * Creates the pad's keys in note order, lays them out at a given scale and puts a KeyOverlay over
 * them to handle all pointer input. White keys sit side by side. Each black key is placed by its
 * note's offset within the octave plus the octave's seven white widths.
 */
#include "ui/keyboard/PianoPad.h"
#include "widgets/Palette.h"

namespace
{
    constexpr bool blackPattern[12] = { false, true, false, true, false, false, true, false, true, false, true, false };
    constexpr int offsetPattern[12] = { 25, 15, 25, 44, 25, 25, 90, 25, 116, 25, 142, 25 };
}

bool PianoPad::isBlackKey (int key) noexcept
{
    // The double modulo maps negative keys into 0..11, so -1 maps to 11.
    return blackPattern[((key % 12) + 12) % 12];
}

int PianoPad::keyOffset (int key) noexcept
{
    // Only the entries at black positions are read, because white keys take their x from whiteX
    // instead.
    return offsetPattern[((key % 12) + 12) % 12];
}

PianoPad::PianoPad (MidiCntrState& midiCntrState)
{
    setOpaque (true);

    for (int k = 0; k < numKeys; ++k)
    {
        auto* key = keys.add (new PianoKey (midiCntrState, k, isBlackKey (k)));
        addAndMakeVisible (key);
    }

    addAndMakeVisible (overlay);
    layoutKeys (1.0f);
}

PianoPad::~PianoPad()
{
    releaseAll();
}

void PianoPad::layoutKeys (float s)
{
    const int wk = (int) (25.0f * s);
    const int hk = (int) (152.0f * s);
    setBounds ((int) (250.0f * s), (int) (20.0f * s), whiteKeySlots * wk, (int) (151.0f * s));

    int whiteX = 0;
    int nextWhiteHitLeft = -1;

    for (auto* key : keys)
    {
        key->setKeyScale (s);

        if (! key->isBlack)
        {
            key->setBounds (whiteX, 0, wk, hk);
            // A white key that follows a black key starts its pointer zone 2 * s past the black
            // key's right edge. At s 1, note 1 sits at 15 with width 16, so note 2 is placed at 25
            // but its zone starts at 33.
            key->hitLeft = nextWhiteHitLeft >= 0 ? nextWhiteHitLeft : whiteX;
            nextWhiteHitLeft = -1;
            whiteX += wk;
        }
        else
        {
            const int octave = key->note / 12;
            const int x = (int) ((float) keyOffset (key->note) * s + (float) (octave * 7 * wk));
            key->setBounds (x, 0, (int) (16.0f * s), (int) (100.0f * s));
            key->hitLeft = x;
            nextWhiteHitLeft = (int) ((float) (x + (int) (16.0f * s)) + 2.0f * s);
            // Black keys are kept above the white keys they overlap.
            key->setAlwaysOnTop (true);
        }
    }

    overlay.setBounds (0, 0, getWidth(), hk);
    // The overlay gets plain pointers to the pad's keys; keyAt depends on them staying in note
    // order.
    overlay.setKeys (juce::Array<PianoKey*> (keys.begin(), keys.size()), s);
    overlay.setAlwaysOnTop (true);
    // The overlay is raised above even the always-on-top black keys so every press reaches it.
    overlay.toFront (false);
}

void PianoPad::releaseAll()
{
    // Releasing goes through the overlay so its currentKey is reset along with the keys.
    overlay.releaseAll();
}

int PianoPad::countPressed() const
{
    int n = 0;

    for (auto* key : keys)
        n += key->pressed ? 1 : 0;

    return n;
}

void PianoPad::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Keyboard::pad);
}
