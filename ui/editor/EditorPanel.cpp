/*
 * Builds the program editor page from fixed tables: one control per program parameter 0..116,
 * eleven section boxes, three envelope drawings, a split-zone strip, four part buttons, a part
 * label and an LCD. All are placed at design coordinates, and setScale rescales them. Broadcasts
 * from controls, envelopes and the strip reach changeListenerCallback, which hands them to
 * controlChanged, envelopeChanged or splitStripReleased; these show the new value and report host
 * gestures and changes through the gesture tracker built on the synth link. loadProgram pushes a
 * whole block into the controls and envelopes without going through the tracker. Right-clicks
 * leave a section number plus 100 in panelEvent, and the static background is cached in an image
 * that setScale and setAssignMode drop.
 */
#include "ui/editor/EditorPanel.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/synthlink/MidiCntrState.h"
#include "core/tables/DisplayCode.h"
#include "core/tables/ParameterTexts.h"
#include "widgets/PopupMenus.h"
#include "widgets/VyrEventCode.h"

#include <ZentrelResources.h>

namespace
{
// One table row: the caption, x and y in design pixels, width and height, the value range
// min..max, the control type (one of K, L, T, S), the display code that turns a value into text,
// and the section index a right-click on the control asks for.
struct ControlRow
{
    const char* name;
    int x, y, width, height, min, max, type, display, section;
};

// Short names so each table row fits on one line: knob, list selector, toggle button, switch
// button.
constexpr int K = VyrCont::knob, L = VyrCont::listSelector, T = VyrCont::toggleButton, S = VyrCont::switchButton;

// One row per program parameter 0..116 shown on the page; y is the label line (the
// control starts 16 above it). Section -1: on no section (the sequence destinations,
// kept off-page for the sequencer page's use of the same parameters).
constexpr ControlRow controlTable[EditorPanel::numControls] = {
    { "Osc 1 Freq", 20, 49, 65, 64, 0, 120, K, DisplayCode::oscillatorNote, 0 },
    { "Fine", 85, 49, 65, 64, 0, 100, K, DisplayCode::fineTune, 0 },
    { "Shape/PW", 150, 49, 65, 64, 0, 103, K, DisplayCode::oscillatorShape, 0 },
    { "Glide", 215, 49, 65, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Keyboard", 336, 78, 54, 30, 0, 1, S, DisplayCode::onOff, 0 },
    { "Sub Osc 1", 450, 49, 65, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Osc 2 Freq", 20, 113, 65, 64, 0, 120, K, DisplayCode::oscillatorNote, 0 },
    { "Fine", 85, 113, 65, 64, 0, 100, K, DisplayCode::fineTune, 0 },
    { "Shape/PW", 150, 113, 65, 64, 0, 103, K, DisplayCode::oscillatorShape, 0 },
    { "Glide", 215, 113, 65, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Keyboard", 336, 142, 54, 30, 0, 1, S, DisplayCode::onOff, 0 },
    { "Sub Osc 2", 450, 113, 65, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Sync 2->1", 130, 30, 110, 20, 0, 1, T, DisplayCode::onOff, 0 },
    { "Glide Mode", 382, 32, 80, 32, 0, 3, L, DisplayCode::glideMode, 0 },
    { "Osc Slop", 387, 113, 65, 64, 0, 5, K, DisplayCode::plain, 0 },
    { "Pitch Bend Range", 1023, 140, 100, 32, 0, 12, L, DisplayCode::semitones, 8 },
    { "Mix", 280, 49, 56, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Noise", 280, 113, 56, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Fbk Vol", 515, 49, 60, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Fbk Gain", 515, 113, 60, 64, 0, 127, K, DisplayCode::plain, 0 },
    { "Frequency", 20, 209, 65, 64, 0, 164, K, DisplayCode::plain, 1 },
    { "Resonance", 85, 209, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Key Amount", 280, 209, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Audio Mod", 501, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "4 Pole", 15, 282, 65, 45, 0, 1, S, DisplayCode::onOff, 1 },
    { "Env Amount", 150, 209, 65, 64, 0, 254, K, DisplayCode::signedAmount, 1 },
    { "Velocity", 215, 209, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Delay", 85, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Attack", 150, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Decay", 215, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Sustain", 280, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "Release", 343, 273, 65, 64, 0, 127, K, DisplayCode::plain, 1 },
    { "VCA Level", 20, 372, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Env Amount", 85, 372, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Velocity", 150, 372, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Delay", 20, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Attack", 85, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Decay", 150, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Sustain", 215, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Release", 280, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Pan Spread", 501, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Volume", 438, 436, 65, 64, 0, 127, K, DisplayCode::plain, 2 },
    { "Frequency", 594, 535, 65, 64, 0, 166, K, DisplayCode::lfoFrequency, 7 },
    { "Shape", 596, 597, 115, 32, 0, 4, L, DisplayCode::lfoShape, 7 },
    { "Amount", 659, 535, 65, 64, 0, 127, K, DisplayCode::plain, 7 },
    { "Destination", 596, 631, 115, 32, 0, 47, L, DisplayCode::modDestination, 7 },
    { "Sync", 638, 518, 66, 18, 0, 1, T, DisplayCode::onOff, 7 },
    { "Frequency", 732, 535, 65, 64, 0, 166, K, DisplayCode::lfoFrequency, 7 },
    { "Shape", 734, 597, 115, 32, 0, 4, L, DisplayCode::lfoShape, 7 },
    { "Amount", 797, 535, 65, 64, 0, 127, K, DisplayCode::plain, 7 },
    { "Destination", 734, 631, 115, 32, 0, 47, L, DisplayCode::modDestination, 7 },
    { "Sync", 775, 518, 65, 18, 0, 1, T, DisplayCode::onOff, 7 },
    { "Frequency", 870, 535, 65, 64, 0, 166, K, DisplayCode::lfoFrequency, 7 },
    { "Shape", 872, 597, 115, 32, 0, 4, L, DisplayCode::lfoShape, 7 },
    { "Amount", 935, 535, 65, 64, 0, 127, K, DisplayCode::plain, 7 },
    { "Destination", 872, 631, 115, 32, 0, 47, L, DisplayCode::modDestination, 7 },
    { "Sync", 913, 518, 65, 18, 0, 1, T, DisplayCode::onOff, 7 },
    { "Frequency", 1008, 535, 65, 64, 0, 166, K, DisplayCode::lfoFrequency, 7 },
    { "Shape", 1010, 597, 115, 32, 0, 4, L, DisplayCode::lfoShape, 7 },
    { "Amount", 1075, 535, 60, 64, 0, 127, K, DisplayCode::plain, 7 },
    { "Destination", 1010, 631, 115, 32, 0, 47, L, DisplayCode::modDestination, 7 },
    { "Sync", 1052, 518, 65, 18, 0, 1, T, DisplayCode::onOff, 7 },
    { "Destination", 30, 548, 110, 32, 0, 47, L, DisplayCode::modDestination, 3 },
    { "Amount", 150, 535, 65, 64, 0, 254, K, DisplayCode::signedAmount, 3 },
    { "Velocity", 215, 535, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Delay", 280, 535, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Attack", 85, 599, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Decay", 150, 599, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Sustain", 215, 599, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Release", 280, 599, 65, 64, 0, 127, K, DisplayCode::plain, 3 },
    { "Repeat Mode ", 15, 605, 72, 45, 0, 1, S, DisplayCode::onOff, 3 },
    { "Mod Source", 600, 209, 110, 32, 0, 22, L, DisplayCode::modSource, 4 },
    { "Amount", 722, 209, 60, 64, 0, 254, K, DisplayCode::signedAmount, 4 },
    { "Mod Dest", 600, 241, 110, 32, 0, 47, L, DisplayCode::modDestination, 4 },
    { "Mod Source", 600, 284, 110, 32, 0, 22, L, DisplayCode::modSource, 4 },
    { "Amount", 722, 284, 60, 64, 0, 254, K, DisplayCode::signedAmount, 4 },
    { "Mod Dest", 600, 316, 110, 32, 0, 47, L, DisplayCode::modDestination, 4 },
    { "Mod Source", 600, 358, 110, 32, 0, 22, L, DisplayCode::modSource, 4 },
    { "Amount", 722, 358, 60, 64, 0, 254, K, DisplayCode::signedAmount, 4 },
    { "Mod Dest", 600, 390, 110, 32, 0, 47, L, DisplayCode::modDestination, 4 },
    { "Mod Source", 600, 432, 110, 32, 0, 22, L, DisplayCode::modSource, 4 },
    { "Amount", 722, 432, 60, 64, 0, 254, K, DisplayCode::signedAmount, 4 },
    { "Mod Dest", 600, 464, 110, 32, 0, 47, L, DisplayCode::modDestination, 4 },
    { "Amount", 931, 195, 60, 62, 0, 254, K, DisplayCode::signedAmount, 5 },
    { "Mod Wheel Destination", 810, 216, 110, 32, 0, 47, L, DisplayCode::modDestination, 5 },
    { "Amount", 931, 256, 60, 62, 0, 254, K, DisplayCode::signedAmount, 5 },
    { "Pressure Destination", 810, 278, 110, 32, 0, 47, L, DisplayCode::modDestination, 5 },
    { "Amount", 931, 317, 60, 62, 0, 254, K, DisplayCode::signedAmount, 5 },
    { "Breath Destination", 810, 339, 110, 32, 0, 47, L, DisplayCode::modDestination, 5 },
    { "Amount", 931, 378, 60, 62, 0, 254, K, DisplayCode::signedAmount, 5 },
    { "Velocity Destination", 810, 400, 110, 32, 0, 47, L, DisplayCode::modDestination, 5 },
    { "Amount", 931, 439, 60, 62, 0, 254, K, DisplayCode::signedAmount, 5 },
    { "Foot Destination", 810, 461, 110, 32, 0, 47, L, DisplayCode::modDestination, 5 },
    { "Mode", 1020, 425, 105, 32, 0, 4, L, DisplayCode::unisonMode, 6 },
    { "Assign", 1020, 461, 105, 32, 0, 5, L, DisplayCode::keyAssignment, 6 },
    { "", 1020, 404, 107, 16, 0, 1, T, DisplayCode::onOff, 6 },
    { "", 1084, 218, 45, 32, 0, 127, L, DisplayCode::noteName, 9 },
    { "Note Vel", 1019, 212, 65, 60, 0, 127, K, DisplayCode::plain, 9 },
    { "Play Sw Mode", 1024, 276, 95, 32, 0, 1, L, DisplayCode::pushItMode, 9 },
    { "S/P", 816, 122, 50, 32, 0, 120, L, DisplayCode::oscillatorNote, 10 },
    { "Stack A/B", 740, 122, 66, 32, 0, 2, L, DisplayCode::layerMode, 10 },
    { "Tempo", 1040, 34, 65, 64, 30, 250, K, DisplayCode::tempo, 8 },
    { "Clock Divide", 904, 99, 102, 32, 0, 12, L, DisplayCode::clockDivision, 8 },
    { "Arpeggiator", 921, 140, 85, 32, 0, 14, L, DisplayCode::arpeggiatorMode, 8 },
    { "", 890, 141, 28, 16, 0, 1, T, DisplayCode::onOff, 8 },
    { "Sequencer Trigger", 1023, 99, 100, 32, 0, 5, L, DisplayCode::sequencerTrigger, 8 },
    { "Sequencer", 890, 76, 110, 18, 0, 1, T, DisplayCode::onOff, 8 },
    { "Sequence 1 Dest", -1160, 38, 110, 32, 0, 47, L, DisplayCode::modDestination, -1 },
    { "Sequence 2 Dest", -1160, 73, 110, 32, 0, 48, L, DisplayCode::sequencer2Destination, -1 },
    { "Sequence 3 Dest", -1160, 103, 110, 32, 0, 47, L, DisplayCode::modDestination, -1 },
    { "Sequence 4 Dest", -1160, 144, 110, 32, 0, 48, L, DisplayCode::sequencer4Destination, -1 },
    { "Knob 1", 1017, 209, 115, 32, 0, 200, L, DisplayCode::parameterName, 9 },
    { "Knob 2", 1017, 243, 115, 32, 0, 200, L, DisplayCode::parameterName, 9 },
    { "Knob 3", 1017, 275, 115, 32, 0, 200, L, DisplayCode::parameterName, 9 },
    { "Knob 4", 1017, 305, 115, 32, 0, 200, L, DisplayCode::parameterName, 9 },
    { "Wav1 Reset", 336, 48, 54, 30, 0, 1, S, DisplayCode::onOff, 0 },
    { "Wav2 Reset", 336, 112, 54, 30, 0, 1, S, DisplayCode::onOff, 0 },
};

// A titled rounded box on the background. Its index in sectionTable is the section number that
// controls, envelopes and right-clicks use, so reordering rows renumbers the sections.
struct SectionBox { const char* title; int x, y, width, height; };

// Sections 8 and 10 have no title. The PUSH IT! title is the one setAssignMode replaces at run
// time.
constexpr SectionBox sectionTable[EditorPanel::numSections] = {
    { "OSCILLATORS", 13, 11, 562, 154 },
    { "LOW PASS FILTER", 13, 174, 562, 154 },
    { "AMP", 13, 337, 562, 154 },
    { "ENVELOPE 3", 13, 500, 562, 154 },
    { "MODULATORS", 587, 174, 200, 317 },
    { "CONTROLS", 798, 174, 200, 317 },
    { "UNISON", 1008, 366, 128, 124 },
    { "LFO", 587, 500, 549, 154 },
    { "", 885, 11, 250, 154 },
    { "PUSH IT!", 1008, 174, 128, 183 },
    { "", 885, -98, 282, 62 },   // above the page: controls 99 and 100 sit on the background
};

// Design-pixel bounds of the children kept outside the control table. The constructor uses them as
// they are and setScale scales each one again, so editing a value here moves that child at every
// scale.
const juce::Rectangle<int> envelopeBounds[3] = { { 342, 176, 226, 82 }, { 342, 339, 226, 82 }, { 342, 502, 226, 82 } };
const juce::Rectangle<int> zoneStripBounds { 598, 142, 269, 18 };
const juce::Rectangle<int> assignButtonBounds { 1025, 329, 95, 18 };
const juce::Rectangle<int> sequencerButtonBounds { 910, 20, 96, 24 };
const juce::Rectangle<int> partLabelBounds { 583, 62, 90, 34 };
const juce::Rectangle<int> lcdBounds { 674, 56, 188, 41 };
const juce::Rectangle<int> pushItTitleArea { 1016, 160, 115, 30 };

// Voice 3 and Voice 4 are created but start hidden. All four buttons sit at y 106 and are 60 x 20,
// numbers that setScale repeats.
struct PartButton { const char* text; int x; bool visible; };
constexpr PartButton partButtonTable[4] = { { "Layer A", 606, true }, { "Layer B", 671, true },
                                            { "Voice 3", 736, false }, { "Voice 4", 801, false } };

// The four controls (attack, decay, sustain, release) each envelope drives.
constexpr int envelopeFirstControl[3] = { 28, 36, 66 };

// Controls 99 ("S/P") and 100 ("Stack A/B") belong to the whole program, not a layer.
bool isProgramWide (int index) noexcept  { return index == 99 || index == 100; }
}

//==============================================================================
EditorPanel::EditorPanel (MidiCntrState* link)
    : midiCntrState (link)
{
    // gestures exists only when there is a synth link. Every path that uses it checks
    // midiCntrState first, so with no link the panel still shows values but reports nothing.
    if (midiCntrState != nullptr)
        gestures = std::make_unique<GestureTracker> (*midiCntrState);

    // The panel is opaque because paint covers every pixel with the cached background image.
    setOpaque (true);
    nameLogo = juce::ImageCache::getFromMemory (ZentrelResources::editor_name_logo_png, ZentrelResources::editor_name_logo_pngSize);
    makerLogo = juce::ImageCache::getFromMemory (ZentrelResources::editor_maker_logo_png, ZentrelResources::editor_maker_logo_pngSize);

    // The controls are made before the listeners and section numbers below, which index into
    // controls.
    createControls();

    for (int i = 0; i < 3; ++i)
    {
        // Each envelope is told its index; envelopeChanged uses it to find its four controls and
        // its section, 1 + index.
        auto* e = envelopes.add (new Envel());
        e->envelopeIndex = i;
        e->setBounds (envelopeBounds[i]);
        addAndMakeVisible (e);
    }

    zoneStrip.setBounds (zoneStripBounds);
    addAndMakeVisible (zoneStrip);

    assignButton.setup (assignButtonBounds.getX(), assignButtonBounds.getY(),
                        assignButtonBounds.getWidth(), assignButtonBounds.getHeight(), true);
    addAndMakeVisible (assignButton);
    sequencerButton.setup (sequencerButtonBounds.getX(), sequencerButtonBounds.getY(),
                           sequencerButtonBounds.getWidth(), sequencerButtonBounds.getHeight(), true);
    addAndMakeVisible (sequencerButton);

    for (int i = 0; i < 4; ++i)
    {
        const auto& row = partButtonTable[i];
        // The part buttons get ids firstPartId to firstPartId + 3. The panel adds no listener to
        // them, nor to the assign and sequencer buttons.
        auto* b = partButtons.add (new VyrBut (row.text, firstPartId + i, VyrBut::flatStyle));
        b->setup (row.x, 106, 60, 20, true);
        // Added hidden and then shown as the table says, so Voice 3 and Voice 4 stay out of sight.
        addChildComponent (b);
        b->setVisible (row.visible);
    }

    partLabel.setup ("A", "Arial", 30.0f, Palette::Page::partLetter, juce::Font::bold, juce::Justification::centred);
    partLabel.setBounds (partLabelBounds);
    addAndMakeVisible (partLabel);

    lcd.setBounds (lcdBounds);
    addAndMakeVisible (lcd);

    for (auto* c : controls)
        c->addChangeListener (this);
    for (auto* e : envelopes)
        e->addChangeListener (this);
    zoneStrip.addChangeListener (this);

    // Copied into parallel arrays so a title can change at run time while positions stay as in the
    // table. paintBackground and sectionAt read these arrays, not sectionTable.
    for (const auto& box : sectionTable)
    {
        sectionTitles.add (box.title);
        sectionX.add (box.x);
        sectionY.add (box.y);
        sectionWidth.add (box.width);
        sectionHeight.add (box.height);
    }

    // The section decides which box a right-click on the control asks for; the sequence
    // destinations have -1 and ask for none.
    for (int i = 0; i < numControls; ++i)
        controls[i]->section = controlTable[i].section;

    setSize (designWidth, designHeight);
}

EditorPanel::~EditorPanel()
{
    // The controls go first, then every other child with the members.
    controls.clear();
}

void EditorPanel::createControls()
{
    // Clearing first makes a second call rebuild the controls rather than add to them. Controls
    // made by a later call lack the listeners and section numbers the constructor adds after its
    // own call.
    controls.clear();

    for (int i = 0; i < numControls; ++i)
    {
        const auto& row = controlTable[i];
        // Each control gets the synth link pointer, which may be null, and setup receives the row
        // index i.
        auto* c = controls.add (new VyrCont (midiCntrState));
        addChildComponent (c);
        c->setup (i, row.name, row.x, row.y, row.width, row.height, row.min, row.max, row.type, row.display, row.width);
    }

    for (auto* c : controls)
    {
        // Controls 99 and 100 sit on the bare background, every other one on a section.
        const auto onBackground = isProgramWide (c->paramIndex);
        // Controls on a section are opaque and filled with the section colour. Controls 99 and 100
        // sit on the bare page background, so they stay transparent and unfilled.
        c->setOpaque (! onBackground);
        c->fillBackground = ! onBackground;
        c->fillColour = Palette::Section::fill;
        // The Knob 1..4 rows (111..114) start hidden and 96..98 visible. This matches what
        // setAssignMode leaves for any id other than assignParamsId.
        c->setVisible (c->paramIndex < 111 || c->paramIndex > 114);
    }
}

//==============================================================================
void EditorPanel::setScale (float newScale)
{
    scale = newScale;
    // The cached background is dropped so the next paint redraws it. The scale alone does not
    // change the image size that paint checks.
    background = {};

    for (auto* c : controls)
        c->setScale (scale);

    for (int i = 0; i < envelopes.size(); ++i)
    {
        auto* e = envelopes[i];
        e->envScale = scale;
        // Each child is scaled from its design bounds, not from its current bounds, so repeated
        // calls do not add up rounding errors.
        e->setBounds (scaled (envelopeBounds[i]));
        e->rebuildPath();   // also when the bounds happen to stay the same
    }

    zoneStrip.zoneScale = scale;
    zoneStrip.setBounds (scaled (zoneStripBounds));
    zoneStrip.repaint();

    lcd.lcdScale = scale;
    lcd.setBounds (scaled (lcdBounds));

    // Font heights follow the same factor: at scale 1.5 the part letter is 45 high and the assign
    // button's text 18.
    partLabel.fontHeight = 30.0f * scale;
    partLabel.setBounds (scaled (partLabelBounds));
    partLabel.repaint();

    assignButton.fontHeight = 12.0f * scale;
    assignButton.setBounds (scaled (assignButtonBounds));
    sequencerButton.fontHeight = 13.0f * scale;
    sequencerButton.setBounds (scaled (sequencerButtonBounds));

    for (int i = 0; i < partButtons.size(); ++i)
    {
        partButtons[i]->fontHeight = 12.0f * scale;
        // Repeats the constructor's y of 106 and its 60 x 20 size; the two must stay in step.
        partButtons[i]->setBounds (scaled (juce::Rectangle<int> (partButtonTable[i].x, 106, 60, 20)));
    }

    lcd.repaint();
    repaint();
}

//==============================================================================
int EditorPanel::paramIndexFor (const VyrCont& control) const noexcept
{
    // Controls stand for one layer's parameters. The synth link's layer base is added to every
    // control index except 99 and 100, which name the same parameter in every layer. With base b,
    // control 20 maps to b + 20 while 99 stays 99; with no link the base is 0.
    if (isProgramWide (control.paramIndex))
        return control.paramIndex;

    return layerBase() + control.paramIndex;
}

int EditorPanel::envelopeControl (int envelope, int stage) noexcept
{
    // Both arguments are clamped: envelope 1, stage 2 gives 36 + 2 = 38 (the amp Sustain row), and
    // a stage of 7 is treated as 3.
    return envelopeFirstControl[juce::jlimit (0, 2, envelope)] + juce::jlimit (0, 3, stage);
}

void EditorPanel::refreshEnvelope (Envel& e)
{
    // The path is always rebuilt. While painting is held back the repaint is only marked, and
    // resumeRepaints carries it out later.
    e.rebuildPath();

    if (e.paintEnabled)
        e.repaint();
    else
        e.repaintPending = true;
}

void EditorPanel::setEnvelopeStage (int envelope, int stage, int value)
{
    auto& e = *envelopes[envelope];
    // Values are clamped to 0..127 before they reach the envelope, so 200 draws as 127.
    const auto v = (float) juce::jlimit (0, 127, value);

    switch (stage)
    {
        case 0:  e.envAttack = v; break;
        case 1:  e.envDecay = v; break;
        case 2:  e.envSustain = v; break;
        // Stage 3, and any stage outside 0..2, sets release.
        default: e.envRelease = v; break;
    }

    refreshEnvelope (e);
}

void EditorPanel::showControlValue (VyrCont& control, int value)
{
    // The control gets the value and its display text. The drawings that mirror a control are then
    // updated from the control's shownValue after setValue, not from value.
    control.setValue (value, parameterValueText (control.displayCode, value));

    const auto index = control.paramIndex;

    // Example: index 37 lies in 36..39, so envelope 1 stage 1 (decay) moves.
    for (int k = 0; k < 3; ++k)
        if (index >= envelopeFirstControl[k] && index < envelopeFirstControl[k] + 4)
            setEnvelopeStage (k, index - envelopeFirstControl[k], control.shownValue);

    // Control 99 also drives the zone strip's split note.
    if (index == 99)
    {
        zoneStrip.splitNote = control.shownValue;
        zoneStrip.repaint();
    }
}

void EditorPanel::showControlValue (int controlIndex, int value)
{
    // An index outside 0..116 gives nullptr from the array and is ignored.
    if (auto* c = controls[controlIndex])
        showControlValue (*c, value);
}

void EditorPanel::loadProgram (const juce::uint8* values, int numValues)
{
    // The block is read by control index, not by the layer-based parameter index. A null block, or
    // an index at or past numValues, reads as 0: with a 100-byte block, controls 100..116 load 0.
    const auto valueAt = [values, numValues] (int i) -> int
    {
        return values != nullptr && juce::isPositiveAndBelow (i, numValues) ? (int) values[i] : 0;
    };

    for (auto* c : controls)
    {
        const auto v = valueAt (c->paramIndex);
        // -1 lies below every range in the table, so the previous shown value can never equal the
        // value set next.
        c->shownValue = -1;
        c->setValue (v, parameterValueText (c->displayCode, v));
    }

    // The split strip follows the block's byte 99 only when the layer base is 0.
    if (layerBase() == 0)
    {
        zoneStrip.splitNote = valueAt (99);
        zoneStrip.repaint();
    }

    // loadProgram does not go through showControlValue, so the envelopes are set here from the
    // same bytes as their twelve controls, keeping the drawings and the knobs in agreement.
    for (int k = 0; k < 3; ++k)
        for (int stage = 0; stage < 4; ++stage)
            setEnvelopeStage (k, stage, valueAt (envelopeFirstControl[k] + stage));
}

void EditorPanel::loadProgram (const juce::MemoryBlock& values)
{
    // An empty block has size 0, so every control loads 0.
    loadProgram (static_cast<const juce::uint8*> (values.getData()), (int) values.getSize());
}

//==============================================================================
int EditorPanel::layerBase() const noexcept
{
    return midiCntrState != nullptr ? midiCntrState->getLayerBase() : 0;
}

void EditorPanel::sectionRequested (int section)
{
    // Requests reach the owner as section + 100: a right-click on the AMP box (section 2) leaves
    // 102 in panelEvent.
    panelEvent = section + 100;
    sendChangeMessage();
}

void EditorPanel::controlChanged (VyrCont& control)
{
    if (midiCntrState == nullptr)
        return;

    // link is the gesture tracker. p is the parameter index change() takes; h is the host
    // parameter index derived from p, which begin() and end() take.
    auto& link = *gestures;
    const auto p = paramIndexFor (control);
    const auto h = MidiCntrState::hostParamIndex (p);
    const auto show = [&] { showControlValue (control, control.pendingValue); };
    const auto change = [&] { gestures->change (p, control.shownValue); };

    switch (control.eventCode)
    {
        // A value step gets neither begin nor end here; those come with gestureStart and
        // gestureEnd.
        case VyrEventCode::valueChanged:
            show();
            change();
            break;

        case VyrEventCode::toggle:
            link.begin (h);
            show();
            change();
            break;

        // A wheel step is a whole gesture of its own: begin, show, change and end in one call.
        case VyrEventCode::wheelStep:
            link.begin (h);
            show();
            change();
            link.end (h);
            break;

        case VyrEventCode::gestureEnd:
            link.end (h);
            break;

        case VyrEventCode::gestureStart:
            link.begin (h);
            break;

        case VyrEventCode::openValueList:
        {
            // The menu answers later. The SafePointers make the callback do nothing if the panel
            // or the control has been deleted by then.
            juce::Component::SafePointer<EditorPanel> safeThis (this);
            juce::Component::SafePointer<VyrCont> safeControl (&control);

            control.showValueMenu ([safeThis, safeControl] (int value)
            {
                if (safeThis != nullptr && safeControl != nullptr)
                    safeThis->applyValueListChoice (*safeControl, value);
            });
            break;
        }

        case VyrEventCode::rightClick:
            // Controls with section -1 ask for nothing.
            if (control.section >= 0)
                sectionRequested (control.section);
            break;

        default:
            break;
    }
}

void EditorPanel::applyValueListChoice (VyrCont& control, int value)
{
    // A negative value is ignored, and so is any value when there is no synth link.
    if (value < 0 || midiCntrState == nullptr)
        return;

    const auto p = paramIndexFor (control);
    const auto h = MidiCntrState::hostParamIndex (p);

    // One menu choice makes a complete gesture: begin, show, change, end. pendingValue is set as a
    // drag would set it, and the value sent is the control's shownValue.
    control.pendingValue = value;
    gestures->begin (h);
    showControlValue (control, control.pendingValue);
    gestures->change (p, control.shownValue);
    gestures->end (h);
}

void EditorPanel::envelopeChanged (Envel& envelope)
{
    const auto k = envelope.envelopeIndex;

    // Only indexes 0..2 are handled, because envelopeControl would clamp any other index onto a
    // real envelope's controls.
    if (! juce::isPositiveAndBelow (k, 3))
        return;

    // Visits the envelope's four controls in the order attack, decay, sustain, release.
    const auto forEachStage = [this, k] (auto&& action)
    {
        for (int stage = 0; stage < 4; ++stage)
            action (*controls[envelopeControl (k, stage)]);
    };

    switch (envelope.eventCode)
    {
        case VyrEventCode::rightClick:
            // Envelope 0 asks for section 1 (LOW PASS FILTER), 1 for AMP and 2 for ENVELOPE 3.
            sectionRequested (1 + k);
            break;

        case VyrEventCode::gestureStart:
        case VyrEventCode::gestureEnd:
            // Dragging an envelope moves four parameters, so one envelope gesture begins or ends a
            // host gesture on each of the four.
            if (midiCntrState != nullptr)
            {
                const auto begin = envelope.eventCode == VyrEventCode::gestureStart;

                forEachStage ([&] (VyrCont& c)
                {
                    const auto h = MidiCntrState::hostParamIndex (paramIndexFor (c));
                    begin ? gestures->begin (h) : gestures->end (h);
                });
            }
            break;

        case VyrEventCode::valueChanged:
        {
            // The stage values in the same order forEachStage visits, truncated to int when passed
            // on.
            const float values[4] = { envelope.envAttack, envelope.envDecay, envelope.envSustain, envelope.envRelease };
            int stage = 0;
            // Each control whose value differs reports 1 on its own, and that report
            // changes the parameter.
            forEachStage ([&] (VyrCont& c) { c.changeValue ((int) values[stage++]); });
            break;
        }

        default:
            break;
    }
}

void EditorPanel::splitStripReleased()
{
    juce::Component::SafePointer<EditorPanel> safeThis (this);

    // Opens a note menu on the strip. The choice arrives later and is applied only if the panel
    // still exists.
    notePopup (&zoneStrip, [safeThis] (int note)
    {
        if (safeThis != nullptr)
            safeThis->applySplitNote (note);
    });
}

void EditorPanel::applySplitNote (int note)
{
    // A negative note, meaning no choice was made, changes nothing.
    if (note < 0)
        return;

    // The note goes through control 99, not the strip, and is clamped to 120, the top of that
    // control's range: a choice of 127 becomes 120.
    controls[99]->changeValue (juce::jmin (note, 120));
}

void EditorPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Sources are checked in order: controls, then envelopes, then the strip. The first match
    // handles the broadcast.
    for (auto* c : controls)
    {
        if (source == c)
        {
            // The sequence destinations 107..110 belong to the sequencer page.
            if (c->paramIndex < 107 || c->paramIndex > 110)
                controlChanged (*c);
            return;
        }
    }

    for (auto* e : envelopes)
    {
        if (source == e)
        {
            envelopeChanged (*e);
            return;
        }
    }

    if (source == &zoneStrip)
        splitStripReleased();
}

//==============================================================================
void EditorPanel::setAssignMode (int id)
{
    // assignParamsId switches to the Assign Params view: Knob 1..4 (111..114) are shown, 96..98
    // hidden, the button offers pushItId as "Push It!", and the title reads ASSIGN PARAMS.
    // pushItId does the reverse. Any other id leaves the button and title as they are but still
    // shows 96..98 and hides 111..114.
    const auto assignView = id == assignParamsId;

    if (id == assignParamsId || id == pushItId)
    {
        assignButton.buttonId = assignView ? pushItId : assignParamsId;
        assignButton.buttonText = assignView ? "Push It!" : "Assign Params";
        assignButton.repaint();
        sectionTitles.set (pushItSection, assignView ? "ASSIGN PARAMS" : "PUSH IT!");
        // The title is part of the cached background, so the image is dropped and only the title
        // area is repainted.
        background = {};
        repaint (scaled (pushItTitleArea));
    }

    for (int i = 111; i <= 114; ++i)
        controls[i]->setVisible (assignView);
    for (int i = 96; i <= 98; ++i)
        controls[i]->setVisible (! assignView);
}

void EditorPanel::resumeRepaints()
{
    // Turns painting back on for every control and envelope, then carries out each repaint marked
    // while it was off, once.
    for (auto* c : controls)
    {
        c->paintEnabled = true;
        if (c->repaintPending)
        {
            c->repaint();
            c->repaintPending = false;
        }
    }

    for (auto* e : envelopes)
    {
        e->paintEnabled = true;
        if (e->repaintPending)
        {
            e->repaint();
            e->repaintPending = false;
        }
    }
}

int EditorPanel::sectionAt (int x, int y) const noexcept
{
    // The first box in table order that strictly contains the point wins, so a point on an edge is
    // outside. At scale 1, (20, 20) is in section 0 and (13, 20) is in none; at scale 2, section 0
    // starts past x 26, so (20, 20) returns -1.
    for (int i = 0; i < sectionTitles.size(); ++i)
    {
        const auto fx = (float) x, fy = (float) y;
        if (fx > (float) sectionX[i] * scale && fx < (float) (sectionX[i] + sectionWidth[i]) * scale
            && fy > (float) sectionY[i] * scale && fy < (float) (sectionY[i] + sectionHeight[i]) * scale)
            return i;
    }

    return -1;
}

void EditorPanel::press (juce::Point<int> position, bool rightButton)
{
    // Left presses do nothing here; only a right press on a section asks for it.
    if (! rightButton)
        return;

    if (const auto i = sectionAt (position.x, position.y); i >= 0)
        sectionRequested (i);
}

void EditorPanel::mouseDown (const juce::MouseEvent& e)
{
    press (e.getPosition(), e.mods.isRightButtonDown());
}

void EditorPanel::paint (juce::Graphics& g)
{
    // The background (rings, boxes, titles, marks) changes only with the scale, the
    // size or a title, but drawing it through the holes its opaque controls leave in
    // the clip costs more than a frame: draw it once into an image at the display's
    // pixel density and copy that.
    const auto density = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Example: a 1000 x 700 panel at density 2 caches a 2000 x 1400 image. jmax keeps density at
    // least 1 and each side at least 1 pixel.
    const auto w = juce::jmax (1, juce::roundToInt ((float) getWidth() * density));
    const auto h = juce::jmax (1, juce::roundToInt ((float) getHeight() * density));

    // The image is rebuilt when it was dropped (by setScale or setAssignMode) or when the panel
    // size or display density changed its pixel size.
    if (! background.isValid() || background.getWidth() != w || background.getHeight() != h)
    {
        // The image has no alpha: paintBackground first fills every pixel with the page colour.
        background = juce::Image (juce::Image::RGB, w, h, false);
        juce::Graphics bg (background);
        bg.addTransform (juce::AffineTransform::scale (density));
        paintBackground (bg);
    }

    // Drawn back at 1 / density, so each image pixel lands on one device pixel.
    g.drawImageTransformed (background, juce::AffineTransform::scale (1.0f / density));
}

void EditorPanel::paintBackground (juce::Graphics& g)
{
    const auto s = scale;

    g.fillAll (Palette::Page::background);

    g.setColour (Palette::Page::guideLines);
    // Fourteen rings, diameters 300 to 1600 in steps of 100, all centred on design point (600,
    // 600) and scaled.
    for (int d = 300; d <= 1600; d += 100)
        g.drawEllipse ((600.0f - (float) d / 2.0f) * s, (600.0f - (float) d / 2.0f) * s,
                       (float) d * s, (float) d * s, 2.0f * s);

    g.setFont (juce::Font ("Arial", 14.0f * s, juce::Font::bold));

    const auto box = [&] (int i)
    {
        return juce::Rectangle<float> ((float) sectionX[i] * s, (float) sectionY[i] * s,
                                       (float) sectionWidth[i] * s, (float) sectionHeight[i] * s);
    };

    // All fills are drawn before any outline, and all outlines before any title, so no box's fill
    // covers another box's outline or title.
    g.setColour (Palette::Section::fill);
    for (int i = 0; i < sectionTitles.size(); ++i)
        g.fillRoundedRectangle (box (i), 10.0f * s);

    g.setColour (Palette::Section::outline);
    for (int i = 0; i < sectionTitles.size(); ++i)
        g.drawRoundedRectangle (box (i), 10.0f * s, 2.0f * s);

    g.setColour (Palette::Section::title);
    // Title positions are truncated to whole pixels. Sections 8 and 10 draw an empty title.
    for (int i = 0; i < sectionTitles.size(); ++i)
        WholeText::drawLine (g, sectionTitles[i], (float) (int) ((float) (sectionX[i] + 8) * s),
                             (float) (int) ((float) (sectionY[i] + 16) * s), *this);

    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // The name logo keeps its own pixel size, scaled. The maker logo is drawn at 179 x 52 design
    // pixels, whatever its image size.
    g.drawImage (nameLogo, scaled (615), scaled (15), scaled (nameLogo.getWidth()), scaled (nameLogo.getHeight()),
                 0, 0, nameLogo.getWidth(), nameLogo.getHeight());
    g.drawImage (makerLogo, scaled (368), scaled (590), scaled (179), scaled (52),
                 0, 0, makerLogo.getWidth(), makerLogo.getHeight());
}
