/*
 * Finds texts that a component tree draws cut off or not at all. collect walks each visible
 * component from the root and paints it alone into a RecordingContext, which discards pixels but
 * keeps the clip, transform and font, and turns the glyphs drawn into runs of text. Alongside, it
 * lists the texts that each known widget type keeps and so should show. cutTexts then reports
 * every run whose ink leaves its clip, and every expected text whose glyphs its drawer never drew
 * in one stretch, as newline-joined lines.
 */
#include "support/librarian/TextProbe.h"

#include "librarian/LibBut.h"
#include "widgets/Check_But.h"
#include "widgets/SimpleLabel.h"
#include "widgets/StBut.h"
#include "widgets/SwitchLED.h"
#include "widgets/VyrBut.h"
#include "widgets/VyrContBase.h"
#include "widgets/VyrLabel.h"

#include <cxxabi.h>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <memory>

namespace
{
    juce::String className (const juce::Component& c)
    {
        // typeid on a reference to a polymorphic Component gives its dynamic type; the demangled
        // name is used when demangling succeeds, the mangled one otherwise.
        const char* mangled = typeid (c).name();
        int status = 0;
        // __cxa_demangle returns malloc'd memory, hence std::free as the deleter.
        std::unique_ptr<char, void (*) (void*)> name (abi::__cxa_demangle (mangled, nullptr, nullptr, &status), std::free);
        return status == 0 && name != nullptr ? juce::String (name.get()) : juce::String (mangled);
    }

    juce::String ownerPath (const juce::Component& c, const juce::Component& root)
    {
        juce::String path;

        // Walks up from c, putting each ancestor in front, and stops at root: a button named
        // "Save" in a panel under root R reads "R < Panel < Button "Save"".
        for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        {
            auto part = className (*p);

            if (p->getName().isNotEmpty())
                part << " \"" << p->getName() << "\"";

            path = path.isEmpty() ? part : part + " < " + path;

            if (p == &root)
                break;
        }

        return path;
    }

    // A software renderer's state (clip, transform, font) that notes every glyph it is
    // asked to draw.
    class RecordingContext : public juce::LowLevelGraphicsContext
    {
    public:
        RecordingContext (const juce::Image& image, std::vector<TextProbe::Run>& runsOut,
                          const juce::Component& drawingComponent, juce::String ownerName)
            : inner (image), runs (runsOut), drawer (&drawingComponent), owner (std::move (ownerName)) {}

        bool isVectorDevice() const override                                 { return false; }
        void setOrigin (juce::Point<int> o) override                         { inner.setOrigin (o); }
        void addTransform (const juce::AffineTransform& t) override          { inner.addTransform (t); }
        float getPhysicalPixelScaleFactor() override                         { return inner.getPhysicalPixelScaleFactor(); }
        bool clipToRectangle (const juce::Rectangle<int>& r) override        { return inner.clipToRectangle (r); }
        bool clipToRectangleList (const juce::RectangleList<int>& r) override { return inner.clipToRectangleList (r); }
        void excludeClipRectangle (const juce::Rectangle<int>& r) override   { inner.excludeClipRectangle (r); }
        void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.clipToPath (p, t); }
        void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override { inner.clipToImageAlpha (i, t); }
        bool clipRegionIntersects (const juce::Rectangle<int>& r) override   { return inner.clipRegionIntersects (r); }
        juce::Rectangle<int> getClipBounds() const override                  { return inner.getClipBounds(); }
        bool isClipEmpty() const override                                    { return inner.isClipEmpty(); }
        void saveState() override                                            { inner.saveState(); }
        void restoreState() override                                         { inner.restoreState(); }
        void beginTransparencyLayer (float opacity) override                 { inner.beginTransparencyLayer (opacity); }
        void endTransparencyLayer() override                                 { inner.endTransparencyLayer(); }
        void setFill (const juce::FillType& f) override                      { inner.setFill (f); }
        void setOpacity (float o) override                                   { inner.setOpacity (o); }
        void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { inner.setInterpolationQuality (q); }
        // What it reads is where each glyph goes and what clips it: the renderer keeps
        // the clip, transform and font, and no pixel is drawn (the screenshots show
        // those). Filling pixels made most of the probe's time, many times over under
        // ThreadSanitizer, which checks every pixel's access.
        void fillRect (const juce::Rectangle<int>&, bool) override           {}
        void fillRect (const juce::Rectangle<float>&) override               {}
        void fillRectList (const juce::RectangleList<float>&) override       {}
        void fillPath (const juce::Path&, const juce::AffineTransform&) override {}
        void drawImage (const juce::Image&, const juce::AffineTransform&) override {}
        void drawLine (const juce::Line<float>&) override                    {}
        void setFont (const juce::Font& f) override                          { inner.setFont (f); }
        const juce::Font& getFont() override                                 { return inner.getFont(); }

        void drawGlyph (int glyph, const juce::AffineTransform& t) override
        {
            const auto& font = inner.getFont();
            juce::Path outline;
            juce::Typeface::Ptr typeface = font.getTypefacePtr();

            if (typeface != nullptr)
                typeface->getOutlineForGlyph (glyph, outline);

            // Glyph outlines come in units of the font height, so scaling by the height (width
            // also by the horizontal scale) and then by t gives the ink in the context's
            // coordinates. For example, a 12 px font at scale 1 turns a unit box into 12 by 12
            // before t moves it.
            const auto placed = juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(),
                                                              font.getHeight()).followedBy (t);
            const auto ink = outline.getBoundsTransformed (placed);
            const auto clip = inner.getClipBounds();
            const juce::Point<float> origin (t.getTranslationX(), t.getTranslationY());
            // A quarter of a pixel: what round letters overshoot their line by, and less
            // than any visible loss. A glyph wholly out of sight (a folded strip's) is
            // not a cut one.
            const auto whole = outline.isEmpty() || clip.toFloat().expanded (0.25f).contains (ink)
                               || ! clip.toFloat().intersects (ink);

            // A glyph extends the last run only when it has the same drawer, font height and
            // typeface, the same baseline within 0.01 px, and a pen position not left of the
            // previous glyph's. A second line of the same label therefore starts a new run.
            const auto sameRun = ! runs.empty() && runs.back().drawer == drawer && runs.back().fontHeight == font.getHeight()
                                  && runs.back().typeface == typeface
                                  && std::abs (origin.y - lastOrigin.y) < 0.01f && origin.x >= lastOrigin.x;

            if (! sameRun)
            {
                runs.push_back ({});
                runs.back().drawer = drawer;
                runs.back().owner = owner;
                runs.back().fontHeight = font.getHeight();
                runs.back().typeface = typeface;
                runs.back().clip = clip;
            }

            auto& run = runs.back();

            // A gap wider than a fifth of the font height after the previous glyph counts as a
            // space: at 10 px, a pen 2.5 px past the last ink adds one, while 1.5 px does not.
            if (sameRun && origin.x - lastRight > font.getHeight() * 0.2f)
                run.text << ' ';

            // JUCE's own (FreeType) typefaces number glyphs by character.
            run.text << (dynamic_cast<juce::CustomTypeface*> (typeface.get()) != nullptr
                            ? juce::String::charToString ((juce::juce_wchar) glyph) : juce::String ("?"));
            // The glyph numbers, not the text, are what cutTexts compares; the text is only for
            // the report.
            run.glyphs.add (glyph);
            // The run's ink grows as the union of its glyphs' bounds, and once any glyph is cut,
            // the run stays not whole.
            run.ink = run.ink.isEmpty() ? ink : run.ink.getUnion (ink);
            run.clip = run.clip.getUnion (clip);
            run.whole = run.whole && whole;

            lastOrigin = origin;
            // A glyph without an outline ends at its pen position, others at the further of pen
            // and right ink edge, which is where the next gap is measured from.
            lastRight = outline.isEmpty() ? origin.x : juce::jmax (origin.x, ink.getRight());
        }

        // Returning false makes JUCE fall back to drawing the layout glyph by glyph, which brings
        // laid-out text through drawGlyph as well.
        bool drawTextLayout (const juce::AttributedString&, const juce::Rectangle<float>&) override { return false; }

    private:
        juce::LowLevelGraphicsSoftwareRenderer inner;
        std::vector<TextProbe::Run>& runs;
        const juce::Component* drawer;
        juce::String owner;
        juce::Point<float> lastOrigin;
        float lastRight = 0.0f;
    };

    // Where c may draw, in its own coordinates: its area, cut by each parent's up to root.
    juce::Rectangle<int> visibleArea (const juce::Component& c, const juce::Component& root)
    {
        auto area = c.getLocalBounds();

        for (auto* p = c.getParentComponent(); p != nullptr; p = p->getParentComponent())
        {
            // getLocalArea maps each ancestor's bounds into c's coordinates, so every cut is made
            // in c's space: a 100 px wide child at x 80 in a 150 px parent keeps x 0 to 70.
            area = area.getIntersection (c.getLocalArea (p, p->getLocalBounds()));

            if (p == &root)
                break;
        }

        return area;
    }

    void paintOne (juce::Component& c, juce::Component& root, float scale, std::vector<TextProbe::Run>& runs)
    {
        const auto area = visibleArea (c, root);

        if (area.isEmpty())
            return;

        // The image covers c's whole area at the physical scale, at least 1 by 1 so that a
        // zero-sized side still gives a valid image; at scale 2, a 40 by 10 component gets 80 by
        // 20.
        juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt (c.getWidth() * scale)),
                           juce::jmax (1, juce::roundToInt (c.getHeight() * scale)), true,
                           juce::SoftwareImageType());
        RecordingContext context (image, runs, c, ownerPath (c, root));
        juce::Graphics g (context);

        if (scale != 1.0f)
            g.addTransform (juce::AffineTransform::scale (scale));

        // Clipping to the visible area makes glyphs that spill past any ancestor's edge count as
        // cut, not only those past c's own.
        g.reduceClipRegion (area);
        {
            // What paint leaves in the graphics state is undone before paintOverChildren; children
            // are not painted here, since walk paints each on its own.
            juce::Graphics::ScopedSaveState state (g);
            c.paint (g);
        }
        c.paintOverChildren (g);
    }

    // The texts a widget keeps and draws itself; a check box's label is drawn by its owner.
    void addExpected (const juce::Component& c, const juce::Component& root, std::vector<TextProbe::Expected>& expected)
    {
        juce::StringArray texts;
        const juce::Component* drawer = &c;

        if (auto* control = dynamic_cast<const VyrContBase*> (&c))
        {
            texts.add (control->name);

            // Toggles and switches show their state by their lamp only.
            if (control->controlType == VyrContBase::knob || control->controlType == VyrContBase::listSelector)
                texts.add (control->valueText);
        }
        else if (auto* button = dynamic_cast<const VyrBut*> (&c))
            texts.add (button->buttonText);
        else if (auto* st = dynamic_cast<const StBut*> (&c))
            texts.add (st->caption);
        else if (auto* lib = dynamic_cast<const LibBut*> (&c))
            texts.add (lib->caption);
        else if (auto* label = dynamic_cast<const VyrLabel*> (&c))
            texts.add (label->text);
        else if (auto* simple = dynamic_cast<const SimpleLabel*> (&c))
            texts.add (simple->text);
        else if (auto* led = dynamic_cast<const SwitchLED*> (&c))
            texts.add (led->labelText);
        else if (auto* check = dynamic_cast<const Check_But*> (&c))
        {
            texts.add (check->labelText);
            // The check box's label is looked for among its parent's runs; a check box without a
            // parent adds nothing, by the check below.
            drawer = c.getParentComponent();
        }
        else if (auto* juceLabel = dynamic_cast<const juce::Label*> (&c))
        {
            // While the label is being edited, it is not itself expected to draw its text, so
            // nothing is added for it.
            if (! juceLabel->isBeingEdited())
                texts.add (juceLabel->getText());
        }
        else if (auto* textButton = dynamic_cast<const juce::TextButton*> (&c))
            texts.add (textButton->getButtonText());

        if (drawer == nullptr)
            return;

        // Blank texts are never expected, and one widget may expect several, as a knob's name and
        // its value text.
        for (const auto& t : texts)
            if (t.trim().isNotEmpty())
                expected.push_back ({ drawer, ownerPath (*drawer, root), t });
    }

    void walk (juce::Component& c, juce::Component& root, float scale, TextProbe::Findings& findings)
    {
        // The root need not be on screen; what is inside it shows only when visible.
        if (&c != &root && ! c.isVisible())
            return;

        paintOne (c, root, scale, findings.runs);

        // Only what shows must read whole.
        if (! visibleArea (c, root).isEmpty())
            addExpected (c, root, findings.expected);

        for (auto* child : c.getChildren())
            walk (*child, root, scale, findings);
    }
}

juce::String TextProbe::Run::describe() const
{
    return "\"" + text + "\" (" + juce::String (fontHeight, 1) + " px) drawn by " + owner
           + ": ink " + ink.toString() + " outside " + clip.toString();
}

TextProbe::Findings TextProbe::collect (juce::Component& root, float physicalScale)
{
    Findings findings;
    walk (root, root, physicalScale, findings);
    return findings;
}

juce::String TextProbe::cutTexts (const Findings& findings)
{
    juce::StringArray lines;

    for (const auto& run : findings.runs)
        if (! run.whole)
            lines.addIfNotAlreadyThere (run.describe());

    // Compared as glyphs, which every platform's typefaces give (not every one numbers
    // them by character), and without blanks, which are not drawn.
    const auto glyphsOf = [] (juce::Typeface& typeface, const juce::String& text)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions (text.removeCharacters (" \t\r\n"), glyphs, offsets);
        return glyphs;
    };
    const auto contains = [] (const juce::Array<int>& drawn, const juce::Array<int>& wanted)
    {
        // Looks for wanted as one unbroken stretch of drawn; an empty wanted matches at start 0.
        for (int start = 0; start + wanted.size() <= drawn.size(); ++start)
            if (std::equal (wanted.begin(), wanted.end(), drawn.begin() + start))
                return true;

        return false;
    };

    for (const auto& e : findings.expected)
    {
        // Glyph numbers mean something only within one typeface, so they are grouped per typeface.
        // The drawer's runs in one typeface are joined in drawing order, so a text split over two
        // runs is still found.
        std::map<juce::Typeface*, juce::Array<int>> drawnIn;
        juce::String drawnText;

        for (const auto& run : findings.runs)
        {
            if (run.drawer != e.drawer || run.typeface == nullptr)
                continue;

            drawnIn[run.typeface.get()].addArray (run.glyphs);
            drawnText << run.text;
        }

        // The text counts as drawn whole when the glyphs of any one typeface contain it, shaped in
        // that same typeface.
        const auto whole = std::any_of (drawnIn.begin(), drawnIn.end(), [&] (const auto& entry)
        {
            return contains (entry.second, glyphsOf (*entry.first, e.text));
        });

        if (! whole)
            lines.addIfNotAlreadyThere ("\"" + e.text + "\" is not drawn whole by " + e.owner
                                        + " (it drew \"" + drawnText + "\")");
    }

    // An empty string when nothing was cut or missing.
    return lines.joinIntoString ("\n");
}
