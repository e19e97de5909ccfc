/*
 * Turns pointer positions into indices in the pad's key list, which is in note order, and presses
 * or releases those keys. The index of the key held by the pointer is kept in currentKey.
 */
#include "ui/keyboard/KeyOverlay.h"

#include "ui/keyboard/PianoKey.h"

KeyOverlay::KeyOverlay()
{
    setInterceptsMouseClicks (true, false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void KeyOverlay::setKeys (juce::Array<PianoKey*> newKeys, float keyScale)
{
    keys = std::move (newKeys);
    scale = keyScale;
}

int KeyOverlay::keyAt (float x, float y) const
{
    // Right of the last key lies only the pad's floor.
    if (keys.isEmpty() || x >= (float) keys.getLast()->getRight())
        return -1;

    int found = -1;

    // Below the black keys only white keys count, and the last white key that starts at or left of
    // x wins.
    if (y >= (float) PianoKey::blackHeight * scale)
    {
        for (int k = 0; k < keys.size(); ++k)
            if (! keys.getUnchecked (k)->isBlack && (float) keys.getUnchecked (k)->getX() <= x)
                found = k;

        return found;
    }

    // Above that line the last key of either colour whose hitLeft is at or left of x wins. Because
    // a white key's hitLeft is pushed past its black neighbour, the black key takes that extra
    // margin.
    for (int k = 0; k < keys.size(); ++k)
        if ((float) keys.getUnchecked (k)->hitLeft <= x)
            found = k;

    return juce::jmax (0, found);
}

void KeyOverlay::press (float x, float y)
{
    const int k = keyAt (x, y);

    if (juce::isPositiveAndBelow (k, keys.size()))
    {
        keys.getUnchecked (k)->press (y);
        currentKey = k;
    }
}

void KeyOverlay::drag (float x, float y)
{
    const int k = keyAt (x, y);

    if (! juce::isPositiveAndBelow (k, keys.size()) || k == currentKey)
        return;

    // When the pointer crosses onto another key, the held key is released and none is held. The
    // next drag event over a key then presses that key.
    if (currentKey < 0)
    {
        currentKey = k;
        keys.getUnchecked (k)->press (y);
    }
    else
    {
        // operator[] gives nullptr for an index out of range, so a stale index releases nothing.
        if (auto* key = keys[currentKey])
            key->release();

        currentKey = -1;
    }
}

void KeyOverlay::releaseAll()
{
    for (auto* key : keys)
        key->release();

    currentKey = -1;
}

void KeyOverlay::mouseDown (const juce::MouseEvent& e)  { press (e.position.x, e.position.y); }
void KeyOverlay::mouseDrag (const juce::MouseEvent& e)  { drag (e.position.x, e.position.y); }
void KeyOverlay::mouseUp (const juce::MouseEvent&)      { releaseAll(); }
