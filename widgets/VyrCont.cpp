/*
 * Adapts a control-table row to VyrContBase: setup and setPosition move the row's y up by 16 into
 * the unscaled bounds, setScale reapplies them, and changeValue routes outside requests through
 * requestValue. The value menu is built from the parameter value texts, and its results are mapped
 * back to values.
 */
#include "widgets/VyrCont.h"

#include "core/tables/ParameterTexts.h"
#include "widgets/VyrEventCode.h"

VyrCont::VyrCont (MidiCntrState* synthLink)
    : VyrContBase (synthLink)
{
}

void VyrCont::setup (int index, const juce::String& controlName, int x, int y, int width, int height,
                     int minimum, int maximum, int type, int display, int labelWidth)
{
    configure (index, controlName,
               { (float) x, (float) (y - 16), (float) width, (float) height },
               minimum, maximum, type, display, labelWidth);
}

void VyrCont::changeValue (int value)
{
    requestValue (value, VyrEventCode::valueChanged);
}

void VyrCont::setScale (float scale)
{
    scaleFactor = scale;
    applyScaledBounds();
}

void VyrCont::setPosition (int x, int y)
{
    unscaledBounds.setPosition ((float) x, (float) (y - 16));
    applyScaledBounds();
}

PopupItemList VyrCont::valueMenuItems (int display, int maximum)
{
    PopupItemList items;

    for (int value = 0; value <= maximum; ++value)
    {
        const auto text = parameterValueText (display, value);

        if (text != "*/*")
            items.add (text, value + 1);
    }

    return items;
}

int VyrCont::valueFromMenuResult (int result) noexcept
{
    return result > 0 ? result - 1 : -1;
}

void VyrCont::showValueMenu (std::function<void (int)> onChosen)
{
    juce::Component::SafePointer<VyrCont> safeThis (this);

    showPopup (valueMenuItems(), this, [safeThis, onChosen = std::move (onChosen)] (int result)
    {
        if (safeThis != nullptr && onChosen != nullptr)
            onChosen (valueFromMenuResult (result));
    });
}
