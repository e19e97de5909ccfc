/*
 * Computes five outline points from the four envelope values, turns them into a scaled filled
 * path, and paints that path over a grid image with a glass overlay. A mouse press finds a handle
 * near those points. Each drag then changes one or two values by whole steps counted from the
 * press, rebuilds the path and reports. A left release starts a timer whose tick reports the end
 * of the gesture. The values, the snapshot taken at press and the dragged handle are shared by
 * press, drag and release; a drag changes nothing unless a press found a handle first.
 */
#include "widgets/Envel.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "widgets/VyrEventCode.h"
#include "widgets/WidgetImages.h"

#include <cmath>

Envel::Envel()
    : grid (WidgetImages::envelopeGrid()),
      glass (WidgetImages::glassOverlay())
{
    rebuildPath();
}

Envel::~Envel()
{
    stopTimer();
}

Envel::Points Envel::pointsFor (float attack, float decay, float sustain, float release) noexcept
{
    // With the starting values of 30, k times 30 is about 11.3, giving P1 about (27.3, 16), P2
    // (38.7, 58.7), P3 (76.5, 58.7) and P4 (87.8, 70).
    const auto k = unitsToPixels;
    Points p;
    p[0] = { originX, bottomY };
    p[1] = { p[0].x + k * attack, topY };
    p[2] = { p[1].x + k * decay, bottomY - k * sustain };
    // The plateau always has a fixed width of 100 units, about 37.8 pixels, whatever the values.
    p[3] = { p[2].x + k * plateauUnits, bottomY - k * sustain };
    p[4] = { p[3].x + k * release, bottomY };
    return p;
}

void Envel::rebuildPath()
{
    points = pointsFor (envAttack, envDecay, envSustain, envRelease);

    path.clear();
    // The points stay unscaled and only the path is multiplied by envScale, so a change of
    // envScale shows only after the next rebuild.
    path.startNewSubPath (points[0] * envScale);
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo (points[i] * envScale);
    path.closeSubPath();
}

Envel::Handle Envel::handleAt (const Points& p, juce::Point<float> pos, float s) noexcept
{
    const auto t = handleTolerance;
    const auto around = [&] (juce::Point<float> left, juce::Point<float> right)
    {
        // The point and the tolerance are both scaled: at scale 1 the attack handle at (27.3, 16)
        // takes x in 20.3..34.3 and y in 9..23. The plateau test uses P2's height, which always
        // equals P3's.
        return pos.x > (left.x - t) * s && pos.x < (right.x + t) * s
            && pos.y > (left.y - t) * s && pos.y < (left.y + t) * s;
    };

    // Tested first, so where the attack and plateau boxes overlap (a short decay), attack wins.
    if (around (p[1], p[1]))  return attackHandle;
    if (around (p[4], p[4]))  return releaseHandle;
    if (around (p[2], p[3]))  return sustainHandle;
    return noHandle;
}

void Envel::report (int code)
{
    eventCode = code;
    sendChangeMessage();
}

//==============================================================================
void Envel::move (juce::Point<float> position)
{
    setMouseCursor (handleAt (position) != noHandle ? juce::MouseCursor::CrosshairCursor
                                                     : juce::MouseCursor::NormalCursor);
}

void Envel::press (juce::Point<float> position, bool rightButton)
{
    // As for the parameter controls: the last release's 66 must not land in the
    // middle of this gesture.
    stopTimer();
    showValue = false;

    if (rightButton)
    {
        dragHandle = noHandle;
        report (VyrEventCode::rightClick);
        return;
    }

    // A press away from every handle starts no gesture, and later drags then do nothing.
    dragHandle = handleAt (position);

    if (dragHandle == noHandle)
        return;

    // The values at press are kept so each drag step counts from the press, not from the last
    // move.
    pressPosition = lastDrag = position;
    pressAttack = envAttack;
    pressDecay = envDecay;
    pressSustain = envSustain;
    pressRelease = envRelease;
    showValue = true;
    report (VyrEventCode::gestureStart);
}

void Envel::drag (juce::Point<float> position)
{
    if (dragHandle == noHandle)
        return;

    // Turns travel in pixels into whole value steps: 15 pixels gives 10 steps, and 2 pixels gives
    // 1.
    const auto steps = [] (float travel) { return (float) juce::roundToInt (travel / pixelsPerStep); };
    const auto limit = [] (float v) { return juce::jlimit (0.0f, maxValue, v); };
    bool changed = false;

    // Reset on every step, so a step that changes only sustain shows a blank, a comma and the
    // sustain value.
    valueText = " ";

    if (position.x != lastDrag.x)
    {
        const auto d = steps (position.x - pressPosition.x);
        // The plateau handle moves decay horizontally and sustain vertically.
        float* value = dragHandle == attackHandle ? &envAttack
                     : dragHandle == sustainHandle ? &envDecay
                                                   : &envRelease;
        const auto atPress = dragHandle == attackHandle ? pressAttack
                           : dragHandle == sustainHandle ? pressDecay
                                                         : pressRelease;
        // For example, attack 30 at press dragged 15 pixels right becomes 40; travel far enough
        // stops it at 0 or 127.
        const auto v = limit (atPress + d);

        if (v != *value)
        {
            *value = v;
            valueText = juce::String ((int) v);
            changed = true;
        }
    }

    if (position.y != lastDrag.y && dragHandle == sustainHandle)
    {
        // Moving up makes the pixel difference positive, which raises sustain.
        const auto v = limit (pressSustain + steps (pressPosition.y - position.y));

        if (v != envSustain)
        {
            envSustain = v;
            valueText << " , " << juce::String ((int) v);
            changed = true;
        }
    }

    // Kept even when nothing changed: the next step compares against it, and paint places the
    // value text beside it.
    lastDrag = position;

    if (changed)
    {
        // Values written by the page may hold fractions, so all four are cut to whole numbers
        // before the path is rebuilt.
        for (auto* v : { &envAttack, &envDecay, &envSustain, &envRelease })
            *v = std::trunc (*v);

        rebuildPath();
        repaint();
        report (VyrEventCode::valueChanged);
    }
}

void Envel::release (juce::Point<float>, bool rightButton)
{
    // A right release sends nothing, because the right press already reported.
    if (rightButton)
        return;

    dragHandle = noHandle;
    // The end report comes from timerCallback after 100 ms, unless a new press stops the timer
    // first.
    startTimer (releaseDelayMs);
}

void Envel::timerCallback()
{
    stopTimer();
    report (VyrEventCode::gestureEnd);
}

//==============================================================================
void Envel::mouseMove (const juce::MouseEvent& e)
{
    move (e.position);
}

void Envel::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        press (e.position, true);
    else if (e.mods.isLeftButtonDown())
        press (e.position, false);
}

void Envel::mouseDrag (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown())
        drag (e.position);
}

void Envel::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        release (e.position, true);
    else if (e.mods.isLeftButtonDown())
        release (e.position, false);
}

void Envel::resized()
{
    rebuildPath();
}

void Envel::paint (juce::Graphics& g)
{
    const auto s = envScale;
    // Turns the unscaled artwork layout into pixel positions at the current scale, cut toward
    // zero.
    const auto sc = [s] (float v) { return (int) (v * s); };

    g.fillAll (Palette::Envelope::background);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (grid, sc (4), sc (5), sc (218), sc (73), 0, 0, 218, 73);

    g.setColour (Palette::Envelope::area);
    g.fillPath (path);
    g.setColour (Palette::Envelope::line);
    g.strokePath (path, juce::PathStrokeType (1.1f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (showValue)
    {
        g.setColour (Palette::Envelope::valueText);
        g.setFont (juce::Font ("Arial", 11.0f, juce::Font::plain));
        // The value text sits 5 pixels right of the last drag point and at least 15 pixels down,
        // which keeps it inside near the top edge.
        WholeText::draw (g, valueText,
                         juce::Rectangle<float> (lastDrag.x + 5.0f, juce::jmax (lastDrag.y, 15.0f), 200.0f * s, 20.0f * s),
                         juce::Justification::left, *this);
    }

    g.setOpacity (0.5f);
    // The glass image's 208 by 73 pixels are stretched over a 216 by 78 area at half opacity.
    g.drawImage (glass, sc (4), sc (5), sc (216), sc (78), 0, 0, 208, 73);
}
