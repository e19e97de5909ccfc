/*
 * Gives one accessor per widget image, and each passes its resource's data pointer and byte size
 * to a single helper that loads it through JUCE's image cache. A resource that fails to decode
 * comes back as an invalid juce::Image.
 */
#include "widgets/WidgetImages.h"

#include <ZentrelResources.h>

namespace
{
// The one place the loading happens, so every accessor goes through the same cache.
juce::Image decode (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
}

namespace WidgetImages
{
juce::Image knobStrip()     { return decode (ZentrelResources::knob_strip_png, ZentrelResources::knob_strip_pngSize); }
juce::Image listBody()      { return decode (ZentrelResources::list_body_png, ZentrelResources::list_body_pngSize); }
juce::Image listArrow()     { return decode (ZentrelResources::list_arrow_png, ZentrelResources::list_arrow_pngSize); }
juce::Image listOverlay()   { return decode (ZentrelResources::list_overlay_png, ZentrelResources::list_overlay_pngSize); }
juce::Image toggleSwitch()  { return decode (ZentrelResources::toggle_switch_png, ZentrelResources::toggle_switch_pngSize); }
juce::Image envelopeGrid()  { return decode (ZentrelResources::envelope_grid_png, ZentrelResources::envelope_grid_pngSize); }
juce::Image glassOverlay()  { return decode (ZentrelResources::glass_overlay_png, ZentrelResources::glass_overlay_pngSize); }
juce::Image lcdFace()       { return decode (ZentrelResources::lcd_face_png, ZentrelResources::lcd_face_pngSize); }
}
