#pragma once

#include "widgets/VyrContBase.h"
#include "widgets/PopupMenus.h"

#include <functional>

// The on-screen control of one synthesizer parameter on the editor pages: a knob,
// list selector, toggle or switch, set up from a row of its page's control table
// and placed by the page at the page's scale.
class VyrCont : public VyrContBase
{
public:
    explicit VyrCont (MidiCntrState* link = nullptr);

    // Stores the row and places the control at its unscaled bounds (x, y - 16, width,
    // height): the y of a row names the label line, the control starts 16 above it.
    void setup (int index, const juce::String& controlName, int x, int y, int width, int height,
                int minimum, int maximum, int type, int display, int labelWidth);

    // Asks for value from elsewhere (the envelope graph moves the envelope knobs this
    // way): clamped into pendingValue, reported as 1 when it differs from the value shown.
    void changeValue (int value);

    void setScale (float scale);
    void setPosition (int x, int y);

    // The value list: an item for each value 0..max (from 0, whatever the minimum),
    // id value + 1, named by its value text; a value whose text is "*/*" has no item.
    static PopupItemList valueMenuItems (int displayCode, int maxValue);
    PopupItemList valueMenuItems() const        { return valueMenuItems (displayCode, maxValue); }

    // The value a menu result chooses, or -1 when the menu was dismissed.
    static int valueFromMenuResult (int result) noexcept;

    // Opens the value list at the control in the shared popup look and hands the
    // chosen value, or -1 when dismissed, to onChosen. Returns at once; the control
    // itself does not change. onChosen is not called when the control has gone.
    void showValueMenu (std::function<void (int)> onChosen);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrCont)
};
