#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The look every menu of the plug-in has: white text on black, a mid-grey highlight.
// Whoever gives it to a menu keeps it alive until that menu has closed.
std::unique_ptr<juce::LookAndFeel> makePopupLookAndFeel();
