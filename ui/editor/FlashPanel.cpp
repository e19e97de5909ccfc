#include "ui/editor/FlashPanel.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/tables/DisplayCode.h"

namespace
{
constexpr int sequencerSection = 8;
constexpr int splitSection = 10;

// Where a control's box corner moves it: 3 right and 4 down from the corner.
constexpr int insetX = 3, insetY = 4;

// The label line of a control lies 16 below its top edge.
constexpr int labelLine = 16;

int labelY (const VyrCont& c) noexcept     { return (int) c.unscaledBounds.getY() + labelLine; }
int leftX (const VyrCont& c) noexcept      { return (int) c.unscaledBounds.getX(); }
}

FlashPanel::FlashPanel (MidiCntrState* link)
    : EditorPanel (link)
{
    layoutExtras();
    setSize (designWidth, designHeight);
}

FlashPanel::~FlashPanel() = default;

void FlashPanel::layoutExtras()
{
    scale = baseZoom;
    guiScale = 1.0f;
    setOpaque (false);
    shownSection = 0;
    shownControls.clear();

    // What belongs to the page as a whole has no place in one section.
    lcd.setVisible (false);
    assignButton.setVisible (false);
    sequencerButton.setVisible (false);
    for (auto* b : partButtons)
        b->setVisible (false);
    partLabel.setVisible (false);

    sectionTitles.set (pushItSection, "PUSH IT!  &  ASSIGN PARAMS");
    sectionTitles.set (sequencerSection, "SEQUENCER");

    // The push-it box takes the four assignable knobs beside its own controls, and
    // the split box the strip at twice its size.
    sectionWidth.set (pushItSection, 280);
    sectionWidth.set (7, 560);

    for (int i = 0; i < sectionTitles.size(); ++i)
    {
        sectionWidth.set (i, sectionWidth[i] + 5);
        sectionHeight.set (i, sectionHeight[i] + 5);
    }

    sectionWidth.set (splitSection, sectionWidth[splitSection] + 200);
    sectionHeight.set (splitSection, sectionHeight[splitSection] + 30);

    // The fourth LFO's amount gets the width of the other three.
    {
        auto& c = *controls[59];
        c.setup (59, c.name, 1073, labelY (c), 65, c.getControlHeight(), c.minValue, c.maxValue,
                 c.controlType, c.displayCode, 65);
    }

    // The split and stack controls sit in a box of their own here.
    controls[99]->setup (99, "Split", 1056, -76, 50, 32, 0, 120, VyrCont::listSelector, DisplayCode::oscillatorNote, 110);
    controls[100]->setup (100, "Stack A/B", 940, -76, 66, 32, 0, 2, VyrCont::listSelector, DisplayCode::layerMode, 120);

    for (int i : { 99, 100 })
    {
        controls[i]->setOpaque (true);
        controls[i]->fillBackground = true;
    }

    for (auto* c : controls)
    {
        c->setVisible (false);

        // The sequence destinations belong to no section and never show here.
        if (juce::isPositiveAndBelow (c->section, sectionTitles.size()))
            c->setPosition (leftX (*c) - sectionX[c->section] + insetX,
                            labelY (*c) - sectionY[c->section] + insetY);

        c->setScale (scale);

        if (c->section == 0)
            shownControls.add (c->paramIndex);
    }

    // The assignable knobs stand beside the push-it controls.
    for (int k = 0; k < 4; ++k)
    {
        auto& c = *controls[111 + k];
        c.setPosition (leftX (c) + 140, labelY (c) + 9 + 3 * k);
    }
}

void FlashPanel::setGuiScale (float newGuiScale)
{
    guiScale = newGuiScale > 0.0f ? newGuiScale : 1.0f;
    scale = baseZoom * guiScale;

    for (auto* c : controls)
        c->setScale (scale);
}

void FlashPanel::showSection (int section, int width)
{
    if (! juce::isPositiveAndBelow (section, sectionTitles.size()))
        return;

    const auto zoom = scale;
    setVisible (false);
    shownSection = section;
    boxTop = (int) ((float) boxTopEdge * guiScale);
    boxLeft = (int) (((float) width - (float) sectionWidth[section] * zoom) * 0.5f);

    for (auto i : shownControls)
        controls[i]->setVisible (false);
    for (auto* e : envelopes)
        e->setVisible (false);
    zoneStrip.setVisible (false);
    shownControls.clear();

    for (auto* c : controls)
    {
        if (c->section != section)
            continue;

        shownControls.add (c->paramIndex);
        // Placed by its unscaled corner, keeping its zoomed size.
        c->setTopLeftPosition ((int) (zoom * c->unscaledBounds.getX() + (float) boxLeft),
                               (int) (zoom * c->unscaledBounds.getY() + (float) boxTop));
        c->setVisible (true);
    }

    if (section >= 1 && section <= 3)
    {
        auto& e = *envelopes[section - 1];
        e.envScale = zoom;
        e.setBounds ((int) (330.0f * zoom + (float) boxLeft), (int) (4.0f * zoom + (float) boxTop),
                     (int) (226.0f * zoom), (int) (82.0f * zoom));
        e.rebuildPath();
        e.setVisible (true);
    }

    if (section == splitSection)
    {
        shadeSplitStrip();

        const auto f = (float) (1.7 * (double) zoom);
        zoneStrip.zoneScale = f;
        zoneStrip.setBounds ((int) (18.0f * zoom + (float) boxLeft), (int) (50.0f * zoom + (float) boxTop),
                             (int) (269.0f * f), (int) (18.0f * f));
        zoneStrip.setVisible (true);
    }
}

void FlashPanel::updateControl (int controlIndex, int value)
{
    if (shownControls.contains (controlIndex))
        showControlValue (controlIndex, value);
}

void FlashPanel::reloadShownControls (const juce::uint8* values, int numValues)
{
    for (auto i : shownControls)
    {
        auto& c = *controls[i];
        c.shownValue = -1;
        showControlValue (c, values != nullptr && juce::isPositiveAndBelow (i, numValues) ? (int) values[i] : 0);
    }

    // Another layer on show: the strip shades that layer's side of the split.
    if (shownSection == splitSection)
        shadeSplitStrip();
}

void FlashPanel::shadeSplitStrip()
{
    zoneStrip.zoneSide = layerBase() != 0 ? ZoneKeyClass::shadeBelowSplit : ZoneKeyClass::shadeFromSplitUp;
    zoneStrip.repaint();
}

void FlashPanel::suspendRepaints()
{
    for (auto* c : controls)
    {
        if (c->repaintPending)
        {
            c->repaint();
            c->repaintPending = false;
        }

        c->paintEnabled = false;
    }

    for (auto* e : envelopes)
    {
        if (e->repaintPending)
        {
            e->repaint();
            e->repaintPending = false;
        }

        e->paintEnabled = false;
    }
}

//==============================================================================
juce::Rectangle<float> FlashPanel::boxBounds() const noexcept
{
    const auto zoom = scale;
    return { (float) boxLeft, (float) boxTop,
             (float) sectionWidth[shownSection] * zoom, (float) sectionHeight[shownSection] * zoom };
}

bool FlashPanel::isInsideBox (juce::Point<float> position) const noexcept
{
    // Both edges belong to the box.
    const auto box = boxBounds();
    return position.x >= box.getX() && position.x <= box.getRight()
        && position.y >= box.getY() && position.y <= box.getBottom();
}

void FlashPanel::pressAt (juce::Point<float> position)
{
    // Controls and envelopes on the box take their own presses; the bare box keeps
    // the view open.
    if (! isInsideBox (position))
        sendChangeMessage();
}

void FlashPanel::mouseDown (const juce::MouseEvent& e)
{
    pressAt (e.position);
}

void FlashPanel::paint (juce::Graphics& g)
{
    const auto zoom = scale;
    g.fillAll (Palette::Veil::underZoomedSection);

    const auto box = boxBounds();
    g.setColour (Palette::Section::fill);
    g.fillRoundedRectangle (box, 10.0f * zoom);
    g.setColour (Palette::Section::outline);
    g.drawRoundedRectangle (box, 10.0f * zoom, 2.0f * zoom);

    g.setColour (Palette::Section::title);
    g.setFont (juce::Font ("Arial", 14.0f * zoom, juce::Font::bold));
    WholeText::drawLine (g, sectionTitles[shownSection], (float) (int) (8.0f * zoom + (float) boxLeft),
                         (float) (int) (18.0f * zoom + (float) boxTop), *this);
}
