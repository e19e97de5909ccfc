#pragma once

#include <juce_core/juce_core.h>

// Names of the Tetra's program parameters 0..199 and the texts that show their
// values. The processor builds the host's parameter names and value displays from
// them; the editor's controls and value menus show the same texts. All are pure.

// The long name of program parameter index; empty outside 0..199.
juce::String parameterLongName (int index);

// The short name; the host's parameter names are built from it. Empty for the
// reserved bytes, the name characters and outside 0..199.
juce::String parameterShortName (int index);

// The text of value under a display code (DisplayCode, as the parameter tables and
// the page controls carry it). A value that its list does not name is "*/*"; an
// unknown modulation destination is empty.
juce::String parameterValueText (int displayKind, int value);

// "Global" for 0, otherwise "Chn: " followed by the channel.
juce::String midiChannelText (int channel);
