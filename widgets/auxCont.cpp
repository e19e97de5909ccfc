#include "widgets/auxCont.h"

#include "core/tables/DisplayCode.h"

auxCont::auxCont (MidiCntrState* synthLink)
    : VyrContBase (synthLink)
{
}

void auxCont::setup (const juce::String& controlName)
{
    // Unlike a page's control, its y is where it starts: no 16-pixel label offset.
    configure (0, controlName, { 60.0f, 137.0f, 50.0f, 20.0f }, 0, 16, listSelector, DisplayCode::midiChannel, 0);
}
