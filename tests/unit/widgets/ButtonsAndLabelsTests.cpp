/*
 * Tests the button and label widgets by driving them through their own press, release, enter and
 * exit methods. Reports are counted with a BroadcastProbe, whose flush gives the reports since the
 * previous flush, so a press and its release can be told apart. Looks are checked by painting into
 * an image and reading single pixels. The file ends by putting every widget, in its main states,
 * on one panel and saving it as screenshots at scales 1 and 2.
 */
#include <gtest/gtest.h>

#include "support/BroadcastProbe.h"
#include "support/Screenshots.h"
#include "widgets/Check_But.h"
#include "widgets/SimpleLabel.h"
#include "widgets/StBut.h"
#include "widgets/SwitchLED.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrLabel.h"

namespace
{
juce::Image paintAt (juce::Component& c, float scale = 1.0f)
{
    return Screenshots::paint (c, scale);
}

// Returns false at the first pixel that differs, and true for an empty area, since the loops then
// never run.
bool allPixelsAre (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != colour)
                return false;
    return true;
}
}

//==============================================================================
TEST (VyrBut, FlatButtonReportsOnPressBeforeTheRelease)
{
    VyrBut button ("COPY", 42, VyrBut::flatStyle);
    button.setup (10, 20, 60, 22, true);
    BroadcastProbe probe (button);

    // The flat style reports on the press itself, so the flush right after it sees one report and
    // the one after the release sees none.
    button.press();
    EXPECT_TRUE (button.isPressed);
    EXPECT_EQ (probe.flush(), 1);

    button.release();
    EXPECT_FALSE (button.isPressed);
    EXPECT_EQ (probe.flush(), 0);
    EXPECT_EQ (button.buttonId, 42);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (10, 20, 60, 22));
    // The flat style has no child button; its own body is painted, which the toggle test reads at
    // 3, 10.
    EXPECT_EQ (button.getChildButton(), nullptr);
}

TEST (VyrBut, TextButtonsReportOnlyWhenTheChildsClickCompletes)
{
    for (const int style : { VyrBut::textStyle, VyrBut::litTextStyle, VyrBut::darkTextStyle })
    {
        // Tags any failure inside the loop with the style that caused it.
        SCOPED_TRACE (style);
        VyrBut button ("OK", 999, style);
        button.setup (0, 0, 60, 20, true);
        BroadcastProbe probe (button);
        ASSERT_NE (button.getChildButton(), nullptr);
        // As the mouse reaches it: through the component's public handlers.
        juce::Component* child = button.getChildButton();

        // The events go straight to the child's handlers, as the mouse would deliver them: the
        // press gives no report and the release gives exactly one.
        child->mouseDown (syntheticMouseEvent (*child, { 10.0f, 10.0f }));
        EXPECT_EQ (probe.flush(), 0) << "nothing on the press";

        child->mouseUp (syntheticMouseEvent (*child, { 10.0f, 10.0f }));
        EXPECT_EQ (probe.flush(), 1) << "one report on the release";
    }
}

TEST (VyrBut, OnlyTheDarkStyleTakesPressesOnItself)
{
    // The dark style's child leaves its bottom rows to the button itself.
    const struct { int style; int reports; } cases[] = {
        { VyrBut::textStyle, 0 }, { VyrBut::litTextStyle, 0 }, { VyrBut::darkTextStyle, 1 }, { VyrBut::flatStyle, 1 },
    };

    for (const auto& c : cases)
    {
        VyrBut button ("X", 1, c.style);
        button.setup (0, 0, 50, 18, true);
        BroadcastProbe probe (button);
        // press() acts on the button, not on its child. Only the dark and flat styles report it,
        // since for the text and lit styles the child covers the whole button.
        button.press();
        EXPECT_EQ (probe.flush(), c.reports) << c.style;
        button.release();
    }
}

TEST (VyrBut, ChildGeometryAndColoursPerStyle)
{
    VyrBut light ("A", 1, VyrBut::textStyle), dark ("B", 2, VyrBut::darkTextStyle), flat ("C", 3, VyrBut::flatStyle);
    light.setup (0, 0, 80, 20, true);
    dark.setup (0, 0, 80, 20, true);
    flat.setup (0, 0, 80, 20, true);

    // The light child overhangs by 3 rows at each end, from -3 to 23 on a 20-high button. The dark
    // child runs from -5 to 18, leaving rows 18 and 19 to the button.
    EXPECT_EQ (light.getChildButton()->getBounds(), juce::Rectangle<int> (0, -3, 80, 26));
    EXPECT_EQ (dark.getChildButton()->getBounds(), juce::Rectangle<int> (0, -5, 80, 23));
    EXPECT_EQ (light.getChildButton()->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFACAAAEu));
    EXPECT_EQ (dark.getChildButton()->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFF5A6163u));
    EXPECT_EQ (light.textColour, juce::Colour (0xFF000000u));
    EXPECT_EQ (dark.textColour, juce::Colour (0xFFFFFFFFu));
    EXPECT_FLOAT_EQ (light.fontHeight, 12.0f);
    EXPECT_FLOAT_EQ (dark.fontHeight, 13.0f);
    EXPECT_EQ (flat.fillColour, juce::Colour (0xFF202D31u));
    EXPECT_EQ (flat.pressedFillColour, juce::Colour (0xFF040405u));

    // Placing is optional: without it the bounds stay as they were.
    VyrBut unplaced ("D", 4, VyrBut::flatStyle);
    unplaced.setup (5, 5, 40, 40, false);
    EXPECT_TRUE (unplaced.getBounds().isEmpty());
}

TEST (VyrBut, ToggleStateOfTheLitStyleIsOnlyTheChildsColour)
{
    VyrBut lit ("SEQ", 7, VyrBut::litTextStyle);
    lit.setup (0, 0, 60, 20, true);

    // Turning the lit style on changes only the child's colour; turning it off gives back
    // 0xFFACAAAE, the same colour as the plain text style's child.
    lit.setToggleState (true);
    EXPECT_FALSE (lit.toggleState);
    EXPECT_EQ (lit.buttonText, "SEQ");
    EXPECT_EQ (lit.getChildButton()->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFDCB598u));
    lit.setToggleState (false);
    EXPECT_EQ (lit.getChildButton()->findColour (juce::TextButton::buttonColourId), juce::Colour (0xFFACAAAEu));

    VyrBut flat ("A", 8, VyrBut::flatStyle);
    flat.setup (0, 0, 40, 20, true);
    // Unlike the lit style, the flat style keeps the state in toggleState.
    flat.setToggleState (true);
    EXPECT_TRUE (flat.toggleState);

    // A toggled flat button looks pressed: its body takes the pressed fill.
    const auto image = paintAt (flat);
    // The point 3, 10 lies inside the 40 by 20 body, away from its edges.
    EXPECT_EQ (image.getPixelAt (3, 10), flat.pressedFillColour);
    flat.setToggleState (false);
    EXPECT_EQ (paintAt (flat).getPixelAt (3, 10), flat.fillColour);
}

//==============================================================================
TEST (StBut, ReportsOnlyAReleaseInsideAfterAPress)
{
    StBut button ("Pads", 24);
    button.loadSkin();
    // loadSkin gives the button its 100 by 18 size at the origin.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, 100, 18));
    BroadcastProbe probe (button);

    // Both edges count as inside: 0, 0 and 100, 18 report. One past either side, or -0.5 above,
    // does not.
    const struct { float x, y; int reports; } releases[] = {
        { 50.0f, 9.0f, 1 }, { 0.0f, 0.0f, 1 }, { 100.0f, 18.0f, 1 },
        { -1.0f, 9.0f, 0 }, { 101.0f, 9.0f, 0 }, { 50.0f, 19.0f, 0 }, { 50.0f, -0.5f, 0 },
    };

    for (const auto& r : releases)
    {
        button.press();
        EXPECT_TRUE (button.isPressed);
        button.releaseAt (r.x, r.y);
        EXPECT_FALSE (button.isPressed);
        EXPECT_EQ (probe.flush(), r.reports) << r.x << ", " << r.y;
    }

    // A release with no press before it is nothing.
    button.releaseAt (50.0f, 9.0f);
    EXPECT_EQ (probe.flush(), 0);
    // The index stays the one given to the constructor.
    EXPECT_EQ (button.index, 24);
}

TEST (StBut, HoverAndPressDarkenTheSkin)
{
    StBut button ("Keys", 1);
    button.loadSkin();
    // Each look is read at the same point, 50, 2, so the brightness order plain, hovered, pressed
    // compares like with like.
    const auto plain = paintAt (button).getPixelAt (50, 2);
    button.enter();
    const auto hovered = paintAt (button).getPixelAt (50, 2);
    button.press();
    const auto pressed = paintAt (button).getPixelAt (50, 2);
    // exit clears the hover even while the button is still pressed.
    button.exit();

    EXPECT_LT (hovered.getBrightness(), plain.getBrightness());
    EXPECT_LT (pressed.getBrightness(), hovered.getBrightness());
    EXPECT_FALSE (button.isHovered);
}

//==============================================================================
TEST (Check_But, PressFlipsAndReportsReleaseOnlyLiftsTheBox)
{
    Check_But box;
    EXPECT_EQ (box.getWidth(), 30);
    box.setup ("Send on change", 40, 200, 13.0f);
    // setup sets y to 40 and the width to 200; the x of 20 and the height of 15 come from the box
    // itself.
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (20, 40, 200, 15));
    EXPECT_EQ (box.labelColour, juce::Colours::white);
    BroadcastProbe probe (box);

    box.press();
    EXPECT_TRUE (box.isChecked);
    EXPECT_TRUE (box.isPressed);
    EXPECT_EQ (probe.flush(), 1);
    box.release();
    EXPECT_FALSE (box.isPressed);
    EXPECT_EQ (probe.flush(), 0);

    box.press();
    box.release();
    EXPECT_FALSE (box.isChecked);
    // This one report comes from the press at the start of the second round, since the release
    // adds none.
    EXPECT_EQ (probe.flush(), 1);
}

//==============================================================================
TEST (SwitchLED, OnlyAPressOnTheLedFlipsIt)
{
    SwitchLED led ("Clock", 12.0f);
    // The constructor alone places the LED at 54, 21, 100 by 15.
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> (54, 21, 100, 15));
    BroadcastProbe probe (led);

    // Only presses left of x = 20 flip the LED: 19.9 flips it and 20.0 does not. The presses run
    // in order on one LED, so each is compared with the state the one before it left.
    const struct { float x; bool flips; } presses[] = {
        { 0.0f, true }, { 19.9f, true }, { 20.0f, false }, { 60.0f, false },
    };

    for (const auto& p : presses)
    {
        const bool before = led.isOn;
        led.pressAt (p.x);
        EXPECT_EQ (led.isOn != before, p.flips) << p.x;
        EXPECT_EQ (probe.flush(), p.flips ? 1 : 0) << p.x;
    }
}

//==============================================================================
TEST (VyrLabel, PressOnTheOuterLeftColumnOrTopRowIsIgnored)
{
    VyrLabel label;
    label.setBounds (0, 0, 80, 20);
    BroadcastProbe probe (label);

    // A press counts only for x in [1, 80) and y in [1, 20). The first column, the top row, 0.5
    // and the far edges 80 and 20 are ignored.
    const struct { float x, y; int reports; } presses[] = {
        { 0.0f, 10.0f, 0 }, { 10.0f, 0.0f, 0 }, { 0.5f, 10.0f, 0 },
        { 1.0f, 1.0f, 1 }, { 79.0f, 19.0f, 1 }, { 40.0f, 10.0f, 1 },
        { 80.0f, 10.0f, 0 }, { 40.0f, 20.0f, 0 },
    };

    for (const auto& p : presses)
    {
        label.pressAt (p.x, p.y);
        EXPECT_EQ (probe.flush(), p.reports) << p.x << ", " << p.y;
    }
}

TEST (VyrLabel, FrameStylesFillAndOutline)
{
    VyrLabel label;
    label.setBounds (0, 0, 40, 20);
    label.setup ({}, {}, 12.0f, juce::Colours::white, juce::Font::plain, juce::Justification::centred);
    label.fillColour = juce::Colour (0xFF203040u);
    label.outlineColour = juce::Colour (0xFFFF0000u);

    label.frameStyle = VyrLabel::noFrame;
    // With no frame, nothing is drawn at the centre and the pixel stays fully transparent.
    EXPECT_EQ (paintAt (label).getPixelAt (20, 10).getAlpha(), 0);

    label.frameStyle = VyrLabel::filled;
    auto image = paintAt (label);
    EXPECT_EQ (image.getPixelAt (20, 10), label.fillColour);
    // The fill reaches the corner pixel 0, 0, so no outline is drawn.
    EXPECT_EQ (image.getPixelAt (0, 0), label.fillColour);

    label.frameStyle = VyrLabel::filledAndOutlined;
    image = paintAt (label);
    EXPECT_EQ (image.getPixelAt (20, 10), label.fillColour);
    EXPECT_EQ (image.getPixelAt (0, 10), label.outlineColour);
    // On a 40 by 20 label, 39, 19 is the last pixel, so the outline runs along the bottom right as
    // well as the left.
    EXPECT_EQ (image.getPixelAt (39, 19), label.outlineColour);
}

//==============================================================================
TEST (SimpleLabel, EmptyPaintsOnlyTheBackgroundAndTextStaysInTheTop20Pixels)
{
    const juce::Colour background (0xFF102030u);
    SimpleLabel label (14.0f, background, juce::Font::plain, juce::Justification::centredLeft);
    label.setSize (120, 40);

    // With no text, every pixel of the 120 by 40 label is the background.
    EXPECT_TRUE (allPixelsAre (paintAt (label), label.getLocalBounds(), background));

    label.text = "OFF-LINE";
    const auto image = paintAt (label);
    EXPECT_FALSE (allPixelsAre (image, { 0, 0, 120, 20 }, background)) << "the text shows";
    // The label is 40 high, but the text stays in rows 0 to 19.
    EXPECT_TRUE (allPixelsAre (image, { 0, 20, 120, 20 }, background)) << "nothing below row 20";
}

//==============================================================================
namespace
{
// An owner that draws a check box's label, as pages do.
struct CheckOwner : juce::Component
{
    CheckOwner()
    {
        on.setup ("Send clock", 6, 30, 13.0f);
        off.setup ("Thru to host", 26, 30, 13.0f);
        off.setTopLeftPosition (20, 26);
        // One box checked and one not, so both states show.
        on.isChecked = true;
        addAndMakeVisible (on);
        addAndMakeVisible (off);
        setSize (180, 48);
    }
    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xFF1C1F23u));
        // The boxes do not draw their labels themselves; their owner calls paintLabel from its own
        // paint, after its fill.
        on.paintLabel (g);
        off.paintLabel (g);
    }
    Check_But on, off;
};

// Every button and label of this family on one panel, in its main states.
struct ButtonPanel : juce::Component
{
    ButtonPanel()
        : flat ("MIDI", 1, VyrBut::flatStyle), flatDown ("SETUP", 2, VyrBut::flatStyle),
          text ("OK", 999, VyrBut::textStyle), lit ("SEQ", 3, VyrBut::litTextStyle),
          litOn ("ARP", 4, VyrBut::litTextStyle), dark ("Cancel", 1113, VyrBut::darkTextStyle),
          cat ("Bright Lead", 5), catDown ("Pads", 6),
          ledOff ("Clock out", 12.0f), ledOn ("Thru", 12.0f),
          simple (13.0f, juce::Colour (0xFF24282Eu), juce::Font::plain, juce::Justification::centredLeft)
    {
        flat.setup (10, 10, 70, 22, true);
        flatDown.setup (90, 10, 70, 22, true);
        // Toggled, the flat button paints with its pressed fill.
        flatDown.setToggleState (true);
        text.setup (170, 12, 60, 18, true);
        lit.setup (240, 12, 60, 18, true);
        litOn.setup (310, 12, 60, 18, true);
        litOn.setToggleState (true);
        dark.setup (380, 12, 60, 18, true);
        cat.loadSkin();
        cat.setTopLeftPosition (10, 44);
        catDown.loadSkin();
        catDown.setTopLeftPosition (120, 44);
        // Entering before pressing gives the darkest skin, as the hover test shows.
        catDown.enter();
        catDown.press();
        ledOff.setTopLeftPosition (230, 44);
        ledOn.setTopLeftPosition (330, 44);
        // A press at x = 5 lies inside the 20-pixel LED area, so ledOn turns on.
        ledOn.pressAt (5.0f);
        label.setBounds (10, 72, 120, 20);
        label.setup ("DSI:  TETRA ON-LINE", "Arial", 13.0f, juce::Colour (0xFFF2A33Au), juce::Font::bold,
                     juce::Justification::centred);
        label.frameStyle = VyrLabel::filledAndOutlined;
        label.fillColour = juce::Colour (0xFF101214u);
        label.outlineColour = juce::Colour (0xFF3B424Bu);
        simple.setBounds (140, 72, 160, 20);
        simple.text = "Program 001";
        // The check owner, 180 by 48 at 300, 66, ends at 480, 114, inside the 480 by 118 panel.
        checks.setTopLeftPosition (300, 66);

        for (juce::Component* c : std::initializer_list<juce::Component*> {
                 &flat, &flatDown, &text, &lit, &litOn, &dark, &cat, &catDown, &ledOff, &ledOn, &label, &simple, &checks })
            addAndMakeVisible (c);
        setSize (480, 118);
    }
    void paint (juce::Graphics& g) override  { g.fillAll (juce::Colour (0xFF1C1F23u)); }

    VyrBut flat, flatDown, text, lit, litOn, dark;
    StBut cat, catDown;
    SwitchLED ledOff, ledOn;
    VyrLabel label;
    SimpleLabel simple;
    CheckOwner checks;
};
}

TEST (ButtonsAndLabels, Screenshots)
{
    ButtonPanel panel;
    // The same panel is saved at scales 1 and 2, so the widgets' drawing can be compared at both.
    EXPECT_TRUE (Screenshots::save (panel, "buttons_and_labels_scale1", 1.0f));
    EXPECT_TRUE (Screenshots::save (panel, "buttons_and_labels_scale2", 2.0f));
}
