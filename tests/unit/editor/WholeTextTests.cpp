/*
 * Checks that editor text is drawn in full and never cut off. The first test lays out fixed cases
 * with WholeText::arrange and compares them with the plain drawText layout. Text that fits must
 * come out the same, and text that would be cut must be moved, narrowed or shrunk until it stays
 * inside its bounds. The second test opens every page, overlay and library window at three sizes.
 * TextProbe collects each drawn text, every scene's cut texts are gathered into one failure
 * report, and screenshots are saved along the way. The last test checks which typeface Arial and
 * the default font resolve to.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/LibClass.h"
#include "librarian/Lib_Manager_Comp.h"
#include "librarian/Plugin_Bank.h"
#include "support/ScopedSettingsFolder.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "support/librarian/TextProbe.h"
#include "ui/MainComp.h"
#include "ui/MainCompRules.h"
#include "ui/sequencer/SeqPanel.h"
#include "ui/setup/MIDI_Setup.h"
#include "widgets/EditorLook.h"
#include "widgets/WholeText.h"

#include <functional>

namespace
{
//==============================================================================
// WholeText's layout on its own.
struct FitCase
{
    // Label for SCOPED_TRACE, and also the key the checks below use to pick their extra
    // expectations.
    const char* what;
    juce::String text;
    // area is where the text is asked to go; bounds is the component's extent, which every glyph
    // must end up inside.
    juce::Rectangle<float> area, bounds;
    juce::Justification justification;
};

juce::Font arial (float height) { return juce::Font ("Arial", height, juce::Font::plain); }

TEST (WholeText, KeepsWhatFitsAndMovesOrNarrowsOnlyWhatWouldBeCut)
{
    EditorLook::Scope look;
    const auto font = arial (12.0f);
    const auto width = [&font] (const juce::String& s) { return font.getStringWidthFloat (s); };
    // Each case breaks a different limit. The area ends at y 40 but the bounds end at 30. The area
    // starts at x 4 and runs past the right edge. The area is 80% or 40% of the text's width. The
    // bounds are only 8 tall for a 20-tall area.
    const FitCase cases[] = {
        { "fits", "Mode", { 0, 0, 100, 20 }, { 0, 0, 100, 20 }, juce::Justification::centred },
        { "descent below the bottom", "Arpeggiator", { 0, 10, 100, 30 }, { 0, 0, 100, 30 }, juce::Justification::centred },
        { "area past the right edge", "Wav1 Reset", { 4, 0, width ("Wav1 Reset") + 2, 20 }, { 0, 0, width ("Wav1 Reset") + 2, 20 }, juce::Justification::centred },
        { "a little wider", "Mod Wheel Destination", { 0, 0, width ("Mod Wheel Destination") * 0.8f, 20 },
          { 0, 0, width ("Mod Wheel Destination") * 0.8f, 20 }, juce::Justification::centred },
        { "far wider", "Mod Wheel Destination", { 0, 0, width ("Mod Wheel Destination") * 0.4f, 20 },
          { 0, 0, width ("Mod Wheel Destination") * 0.4f, 20 }, juce::Justification::centredLeft },
        { "taller than its component", "Gate", { 0, 0, 60, 20 }, { 0, 0, 60, 8 }, juce::Justification::centred },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto glyphs = WholeText::arrange (font, c.text, c.area, c.justification, c.bounds);
        // Every character must still have a glyph, so nothing was curtailed or replaced with an
        // ellipsis.
        ASSERT_EQ (glyphs.getNumGlyphs(), c.text.length());
        const auto box = glyphs.getBoundingBox (0, -1, false);
        // The 0.01 margin allows for float rounding in the glyph positions.
        EXPECT_TRUE (c.bounds.expanded (0.01f).contains (box)) << box.toString() << " in " << c.bounds.toString();

        // What fits is laid out exactly as drawText lays it out.
        juce::GlyphArrangement plain;
        // The reference layout: one curtailed line, then justified into the area, which is the
        // layout drawText produces.
        plain.addCurtailedLineOfText (font, c.text, 0, 0, c.area.getWidth(), false);
        plain.justifyGlyphs (0, plain.getNumGlyphs(), c.area.getX(), c.area.getY(), c.area.getWidth(),
                             c.area.getHeight(), c.justification);
        const auto plainBox = plain.getBoundingBox (0, -1, false);

        // The layouts are compared only when the reference keeps every glyph inside the bounds,
        // because those are the cases WholeText must leave untouched.
        if (plain.getNumGlyphs() == c.text.length() && c.bounds.contains (plainBox))
            EXPECT_EQ (box, plainBox);

        // How much narrower and smaller than the text at its own font.
        const auto size = box.getHeight() / font.getHeight();
        const auto squeeze = box.getWidth() / (width (c.text) * size);

        if (juce::String (c.what) == "a little wider")
        {
            EXPECT_NEAR (squeeze, 0.8f, 0.01f);   // narrowed, same height
            EXPECT_NEAR (size, 1.0f, 0.001f);
        }
        else if (juce::String (c.what) == "far wider")
        {
            // Once narrowing reaches the limit, the rest comes from a smaller font, so squeeze
            // times size still gives the 40% width of the area.
            EXPECT_NEAR (squeeze, WholeText::minimumHorizontalScale, 0.01f);   // narrowed to the limit, then smaller
            EXPECT_NEAR (size * squeeze, 0.4f, 0.01f);
        }
        else if (juce::String (c.what) == "descent below the bottom")
        {
            EXPECT_NEAR (squeeze, 1.0f, 0.001f);
            // Raised by whole pixels, no more than needed: its descent ends in the last row.
            EXPECT_LE (box.getBottom(), 30.0f);
            EXPECT_GT (box.getBottom(), 29.0f);
            EXPECT_EQ (box.getX(), plainBox.getX());
        }
    }
}
}

//==============================================================================
// Every text of every page, overlay and window, as the editor really draws it.
namespace
{
struct EditorSize
{
    const char* name;
    int width, height;
    float physicalScale;
};

// The third size uses the default dimensions but is probed and captured at a physical scale of 2.
constexpr EditorSize sizes[] = {
    { "small", 975, 596, 1.0f },
    { "default", 1148, 702, 1.0f },
    { "default at 2x", 1148, 702, 2.0f },
};

// A scene's editor or library window, on a processor with no MIDI devices. The about
// overlay of the first opening belongs to a scene of its own.
struct TextRig : EditorRig
{
    // The editor is not opened here, so each scene opens it through open(size) at the size under
    // test.
    TextRig() : EditorRig ({ .devices = false, .openEditor = false }) {}

    MainComp& open (const EditorSize& size)
    {
        auto& opened = EditorRig::open();
        opened.setSize (size.width, size.height);
        return opened;
    }

    // Owns the library window a scene builds, so the reference that scene returns stays valid for
    // as long as the rig exists.
    std::unique_ptr<Lib_Manager_Comp> library;
};

struct Scene
{
    const char* name;
    std::function<juce::Component& (TextRig&, const EditorSize&)> show;
};

// Opens the editor at the given size and then applies the optional step that brings up the page or
// overlay being probed.
juce::Component& editorScene (TextRig& rig, const EditorSize& size, std::function<void (MainComp&)> then = {})
{
    auto& main = rig.open (size);

    if (then)
        then (main);

    return main;
}

std::vector<Scene> scenes()
{
    std::vector<Scene> list {
        { "program page", [] (TextRig& r, const EditorSize& s) -> juce::Component& { return editorScene (r, s); } },
        { "combo mode", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.setMode (numberOf (SynthMode::combo), false); }); } },
        { "about overlay", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.showAbout (true, 0); }); } },
        { "MIDI setup and latency", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.showMidiSetup(); }); } },
        { "sequencer page", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.runCommand (MainComp::sequencerPage); }); } },
        { "sequencer track", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.runCommand (MainComp::sequencerPage);
                                                           m.getSeqPanel().showTrackView (1); m.layoutPanels(); }); } },
        { "bank page", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.showBankPage (true); }); } },
        { "write window", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.showWriteWindow (true); }); } },
        { "host-program box", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.showHostProgramWindow (true, 5); }); } },
        { "transfer box", [] (TextRig& r, const EditorSize& s) -> juce::Component&
          { return editorScene (r, s, [] (MainComp& m) { m.startBankTransfer (MidiCntrState::receiveProgramBank, 0); }); } },
    };

    // Ten zoomed views, shown through showFlashPanel(100 + section). Only sections 1 and 5 get
    // their own names, because the rest share "zoomed view", which the screenshot filter skips.
    for (int section = 1; section <= 10; ++section)
        list.push_back ({ section == 1 ? "zoomed view 1" : section == 5 ? "zoomed view 5" : "zoomed view", [section] (TextRig& r, const EditorSize& s) -> juce::Component&
                          { return editorScene (r, s, [section] (MainComp& m) { m.showFlashPanel (100 + section); }); } });

    // The library window keeps its own size whatever the editor's.
    const auto libraryScene = [] (std::function<void (Lib_Manager_Comp&)> then)
    {
        return [then] (TextRig& r, const EditorSize&) -> juce::Component&
        {
            r.library = std::make_unique<Lib_Manager_Comp> (*r.processor);
            then (*r.library);
            return *r.library;
        };
    };

    list.push_back ({ "preset bank page", libraryScene ([] (Lib_Manager_Comp&) {}) });
    list.push_back ({ "preset bank rename", libraryScene ([] (Lib_Manager_Comp& l) { l.getPresetBankPage()->showRenameDialog(); }) });
    list.push_back ({ "preset bank set current", libraryScene ([] (Lib_Manager_Comp& l) { l.getPresetBankPage()->showSetCurrentDialog(); }) });
    list.push_back ({ "library page", libraryScene ([] (Lib_Manager_Comp& l) { l.showLibrary(); }) });
    list.push_back ({ "library question", libraryScene ([] (Lib_Manager_Comp& l) { l.showLibrary(); l.getLibraryPage()->clearAll(); }) });
    list.push_back ({ "library add current", libraryScene ([] (Lib_Manager_Comp& l) { l.showLibrary(); l.getLibraryPage()->askAddCurrent(); }) });

    return list;
}
}

TEST (WholeText, EveryTextOfEveryPageReadsWholeAtEverySize)
{
    ScopedSettingsFolder settings ("zentrel-whole-text-");
    juce::StringArray failures;
    int runs = 0;

    // Each size is crossed with each scene.
    for (const auto& size : sizes)
    {
        for (const auto& scene : scenes())
        {
            // A new rig for every scene and size, so no page state carries over from one run into
            // the next.
            TextRig rig;
            auto& root = scene.show (rig, size);
            const auto texts = TextProbe::collect (root, size.physicalScale);
            runs += (int) texts.runs.size();

            // Pictures to look at: every page at the three sizes (a few of the zoomed views).
            if (juce::String (scene.name) != "zoomed view")
                Screenshots::save (root, "text_" + juce::String (scene.name).replaceCharacter (' ', '_') + "_"
                                             + juce::String (size.name).replace (" ", "_"), size.physicalScale);

            // cutTexts returns a description only when some text is cut. Failures are collected
            // rather than asserted, so a single run lists every cut text.
            if (const auto cut = TextProbe::cutTexts (texts); cut.isNotEmpty())
                failures.add (juce::String (scene.name) + " at " + size.name + ":\n" + cut);
        }
    }

    // A lower bound on the number of texts probed, so the test cannot pass just because the probe
    // found nothing.
    EXPECT_GT (runs, 1000);   // the probe saw the pages' texts
    EXPECT_TRUE (failures.isEmpty()) << failures.joinIntoString ("\n").toStdString();
}

TEST (EditorLook, ArialAndTheDefaultFontAreLiberationSansWhereTheSystemHasNoArial)
{
    // Whether the system has Arial decides which family the fonts are expected to resolve to.
    const auto systemHasArial = juce::Font::findAllTypefaceNames().contains ("Arial");
    EditorLook::Scope look;
    EXPECT_EQ (EditorLook::usesEmbeddedFont(), ! systemHasArial);

    struct Case { juce::Font font; const char* style; };
    const Case cases[] = {
        { juce::Font ("Arial", 12.0f, juce::Font::plain), "Regular" },
        { juce::Font ("Arial", 14.0f, juce::Font::bold), "Bold" },
        { juce::Font (15.0f), "Regular" },                             // a JUCE label's font
        { juce::Font (17.0f, juce::Font::bold), "Bold" },
    };

    for (const auto& c : cases)
    {
        auto* typeface = c.font.getTypefacePtr().get();
        ASSERT_NE (typeface, nullptr);
        // Windows names a typeface made from memory by its full name ("Liberation
        // Sans Bold") and gives it no style.
        const auto nameAndStyle = typeface->getName() + " " + typeface->getStyle();
        // The name and style are joined, so the check holds whether the style is reported
        // separately or only inside the name.
        EXPECT_TRUE (nameAndStyle.startsWith (systemHasArial ? "Arial" : "Liberation Sans")) << nameAndStyle;
        // Bold must appear exactly when the case asks for bold, and never on the regular cases.
        EXPECT_EQ (nameAndStyle.contains ("Bold"), juce::String (c.style) == "Bold") << nameAndStyle;
    }

    // Arial's metrics: a line of 12-pixel text is as wide as it is on Windows.
    if (! systemHasArial)
        EXPECT_NEAR (juce::Font ("Arial", 12.0f, juce::Font::plain).getStringWidthFloat ("Mod Wheel Destination"), 113.0f, 3.0f);
}
