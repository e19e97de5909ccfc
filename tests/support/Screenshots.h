#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Writes what a test painted as a PNG into the build folder's screenshots/, so a
// person can look at every widget and page in its main states after a test run.
namespace Screenshots
{
inline juce::File folder()
{
   #ifdef ZENTREL_SCREENSHOT_DIR
    juce::File dir (ZENTREL_SCREENSHOT_DIR);
   #else
    auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zentrel-screenshots");
   #endif
    dir.createDirectory();
    return dir;
}

// name without extension, e.g. "knob_scale2_pressed".
inline bool save (const juce::Image& image, const juce::String& name)
{
    const auto file = folder().getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

// Paints the component (and its children) with no display at all.
inline juce::Image paint (juce::Component& component, float scale = 1.0f)
{
    return component.createComponentSnapshot (component.getLocalBounds(), true, scale);
}

inline bool save (juce::Component& component, const juce::String& name, float scale = 1.0f)
{
    return save (paint (component, scale), name);
}
}
