/*
 * Tests the main editor component through an EditorRig, which builds a processor with a recording
 * MIDI output, an input that messages can be delivered to, and optionally a simulated synthesizer.
 * The pure rules in MainCompRules are checked directly: how a parameter maps to a page index, part
 * labels and tabs, texts and scale. The other tests open the editor with rig.open() and post
 * synth-link events or run command ids. They then call rig.drain() so the message thread handles
 * what was queued, and compare the recorded output, the settings record, page flags and the texts
 * shown. Hooks such as opener and the on... callbacks take the place of real menus and pages, so
 * each test records which target a command or event reached. Tests that use extra threads deliver
 * input or post events while editors open and close, and they join those threads before checking.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/MainCompRules.h"
#include "ui/editor/AboutPanel.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"
#include "widgets/VyrEventCode.h"

#include <atomic>
#include <thread>

namespace
{
    // Builds the four controller texts of one NRPN in the form the rig records them: number high
    // and low on controllers 99 and 98, then value high and low on 6 and 38, each split at 128.
    // For NRPN 413 with value 2 on channel 3 this gives "cc 3 99 3", "cc 3 98 29", "cc 3 6 0" and
    // "cc 3 38 2".
    std::vector<juce::String> fullNrpn (int channel, int nrpn, int value)
    {
        const auto cc = [channel] (int k, int v) { return "cc " + juce::String (channel) + " " + juce::String (k) + " " + juce::String (v); };
        return { cc (99, nrpn / 128), cc (98, nrpn % 128), cc (6, value / 128), cc (38, value % 128) };
    }

    // Joins several expected message lists into one, in the order given, so that a test can
    // compare the whole recorded output in one check.
    std::vector<juce::String> concat (std::initializer_list<std::vector<juce::String>> parts)
    {
        std::vector<juce::String> all;

        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());

        return all;
    }

    // The exact text of the first request the editor sends at every opening, compared with the
    // recorded output below.
    const juce::String globalsRequest = "F0 01 26 0E F7";
}

//==============================================================================
TEST (MainCompRules, AParameterReachesThePagesOnlyFromTheShownPart)
{
    // Each case gives a parameter number, the layer base of the part on show, and the page index
    // expected, or -1 when the parameter lies outside that part. The cases sit on both edges of
    // each range. With base 200, 200 gives 0 and 383 gives 183, while 384 and layer A's 5 give -1.
    // With base 1280, 1534 gives 254 but 1535 is already out.
    struct Case { int param, layerBase, expected; };
    const Case cases[] = {
        { 0, 0, 0 },        { 199, 0, 199 },     { 5, 200, -1 },
        { 200, 200, 0 },    { 383, 200, 183 },   { 250, 0, -1 },
        { 384, 200, -1 },   { 511, 0, -1 },      { 511, 200, -1 },
        { 512, 512, 0 },    { 767, 512, 255 },   { 600, 768, -1 },
        { 768, 768, 0 },    { 1024, 1024, 0 },   { 1279, 1024, 255 },
        { 1280, 1280, 0 },  { 1534, 1280, 254 }, { 1535, 1280, -1 },
        { 4095, 1280, -1 }, { -1, 0, -1 },
    };

    // The trailer names the parameter and the base, so a failing row can be found in the table.
    for (const auto& c : cases)
        EXPECT_EQ (MainCompRules::shownIndex (c.param, c.layerBase), c.expected) << c.param << " with base " << c.layerBase;
}

TEST (MainCompRules, PartsTheirOffsetsLabelsAndTabs)
{
    using namespace MainCompRules;

    // For each layer base, the table gives the offset expected from offsetOfLayerBase and the part
    // label in program mode, in combo mode, and with multi on and base channel 5. Bases 512 to
    // 1280 step by 256 and map to offsets 0, 200, 400 and 600. In multi they read as channels
    // counted from 5, so base 1024 is "Ch-7".
    struct Case { int base, offset; const char* program; const char* combo; const char* multi; };
    const Case cases[] = {
        { 0, 0, "A", "A", "A" },          { 200, 200, "B", "B", "B" },
        { 512, 0, "V-1", "V-1", "Ch-5" }, { 768, 200, "V-2", "V-2", "Ch-6" },
        { 1024, 400, "V-3", "V-3", "Ch-7" }, { 1280, 600, "V-4", "V-4", "Ch-8" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (offsetOfLayerBase (c.base), c.offset);
        EXPECT_EQ (partLabel (c.base, SynthMode::program, false, 5), c.program);
        EXPECT_EQ (partLabel (c.base, SynthMode::combo, false, 5), c.combo);
        // The third argument turns multi on; the last argument is the base channel that the Ch-
        // labels count from.
        EXPECT_EQ (partLabel (c.base, SynthMode::combo, true, 5), c.multi);
    }

    // Layers C and D of a single program change nothing; every other mode has four parts.
    const int programBases[] = { 0, 200, -1, -1, -1 };
    for (int part = 0; part < 5; ++part)
    {
        EXPECT_EQ (layerBaseOfPart (part, SynthMode::program, false), programBases[part]);
        // With multi on, even program mode has four parts at 512 + 256 * part, so part 2 is at
        // 1024; the fifth index gives -1 in every mode.
        EXPECT_EQ (layerBaseOfPart (part, SynthMode::program, true), part < 4 ? 512 + 256 * part : -1);
        EXPECT_EQ (layerBaseOfPart (part, SynthMode::combo, false), part < 4 ? 512 + 256 * part : -1);
    }

    // The tabs as a single program shows them, with voicesShown false; they are passed as the
    // previous tabs that partTabs starts from.
    const PartTabs start { { "Layer A", "Layer B", "Voice 3", "Voice 4" }, false };
    const auto combo = partTabs (SynthMode::combo, false, 1, start);
    EXPECT_EQ (combo.texts, (std::array<juce::String, 4> { "Voice 1", "Voice 2", "Voice 3", "Voice 4" }));
    EXPECT_TRUE (combo.voicesShown);

    // Multi numbers the tabs from the base channel, here 5, so they read Chan. 5 to Chan. 8 even
    // in program mode.
    const auto multi = partTabs (SynthMode::program, true, 5, start);
    EXPECT_EQ (multi.texts, (std::array<juce::String, 4> { "Chan. 5", "Chan. 6", "Chan. 7", "Chan. 8" }));
    EXPECT_TRUE (multi.voicesShown);

    // Back to a single program: the first two read the layers, 3 and 4 keep their texts.
    const auto single = partTabs (SynthMode::program, false, 5, multi);
    // These tabs are built from the multi tabs. Only the first two texts are rewritten, which is
    // why Chan. 7 and Chan. 8 remain.
    EXPECT_EQ (single.texts, (std::array<juce::String, 4> { "Layer A", "Layer B", "Chan. 7", "Chan. 8" }));
    EXPECT_FALSE (single.voicesShown);
}

TEST (MainCompRules, TextsAndScale)
{
    using namespace MainCompRules;
    // A part letter from the first argument, joined to the second argument plus one: 3 and 127
    // give D:128.
    EXPECT_EQ (progressLabel (0, 0), "A:1");
    EXPECT_EQ (progressLabel (1, 0), "B:1");
    EXPECT_EQ (progressLabel (3, 127), "D:128");

    // Names exist for categories 0 to 25; 26 and -1 fall outside that range and give an empty
    // string.
    EXPECT_EQ (MainCompRules::categoryName (0), "- Not Assigned -");
    EXPECT_EQ (MainCompRules::categoryName (23), "Sound FX");
    EXPECT_EQ (MainCompRules::categoryName (24), "Pads");
    EXPECT_EQ (MainCompRules::categoryName (25), "Arpeggiator");
    EXPECT_EQ (MainCompRules::categoryName (26), "");
    EXPECT_EQ (MainCompRules::categoryName (-1), "");

    // The scale is the width over 1148, so 1148 gives 1 and 574 gives 0.5.
    EXPECT_FLOAT_EQ (scaleForWidth (1148), 1.0f);
    EXPECT_FLOAT_EQ (scaleForWidth (574), 0.5f);
    EXPECT_EQ (juce::String (onlineText()), "DSI:  TETRA ON-LINE");
}

//==============================================================================
TEST (MainCompOpening, AsksForTheGlobalsAndSends413AtEveryOpeningButShowsTheAboutOnce)
{
    // The editor is opened by hand below, so the base channel can be set before anything is sent.
    EditorRig rig ({ .firstOpening = true, .openEditor = false });
    rig.link().setBaseChannel (3);

    {
        // The scope limits this reference to the first editor, which is deleted before the second
        // opening.
        auto& main = rig.open();
        EXPECT_TRUE (rig.link().isEditorCreated());
        EXPECT_TRUE (rig.link().isFirstOpen());
        ASSERT_NE (main.getAboutPanel(), nullptr);
        EXPECT_TRUE (main.pageFlags().aboutShown);
        // The overlay of a first opening closes on its own timer, is modal, and shows the version
        // text it was given.
        EXPECT_TRUE (main.getAboutPanel()->isAutoClosing());
        EXPECT_EQ (main.getAboutPanel()->getVersionText(), "3.1.0");
        EXPECT_TRUE (main.getAboutPanel()->isCurrentlyModal());
        // With no answer to the globals request, the status still reads OFF-LINE after the queued
        // events are handled.
        rig.drain();
        EXPECT_EQ (main.getStatusText(), "OFF-LINE");
    }

    // The globals request goes first, then NRPN 413 with value 2 on the channel set above.
    EXPECT_EQ (rig.sentTexts(), concat ({ { globalsRequest }, fullNrpn (3, 413, 2) }));
    // Deleting the editor and clearing the record isolates what the second opening sends.
    rig.main.reset();
    rig.out->clearRecorded();

    auto& again = rig.open();
    // The second opening shows no overlay, yet it sends the same two messages.
    EXPECT_EQ (again.getAboutPanel(), nullptr);
    EXPECT_FALSE (again.pageFlags().aboutShown);
    EXPECT_EQ (rig.sentTexts(), concat ({ { globalsRequest }, fullNrpn (3, 413, 2) }));
}

TEST (MainCompOpening, SendsNothingWhileTheOutputIsClosed)
{
    // NONE as the saved output leaves the port closed, so nothing can be recorded even though the
    // opening tries to send.
    EditorRig rig ({ .savedOutput = "NONE", .openEditor = false });
    ASSERT_FALSE (rig.link().isOutputOpen());
    auto& main = rig.open();
    rig.drain();
    EXPECT_TRUE (rig.out->getRecorded().empty());
    EXPECT_EQ (main.getStatusText(), "OFF-LINE");
}

TEST (MainCompOpening, GoesOnLineWhenTheSimulatedTetraAnswers)
{
    // The rig's simulated Tetra answers what the editor sends, so the status can reach on-line.
    EditorRig rig ({ .tetra = true, .openEditor = false });
    auto& main = rig.open();

    std::vector<juce::String> keyboard;
    // Records each status the keyboard strip receives, and whether the app bar's text already
    // matched it at that moment, which shows which of the two was told first.
    main.getSetup().onKeyboardStatus = [&] (const juce::String& t) { keyboard.push_back (t + (main.getStatusText() == t ? " after" : " before")); };

    // On failure, the message lists every sent text and the link's on-line state.
    ASSERT_TRUE (rig.drainUntil ([&] { return main.getStatusText() == "DSI:  TETRA ON-LINE"; }))
        << juce::StringArray (rig.sentTexts().data(), (int) rig.sentTexts().size()).joinIntoString (", ")
        << " online " << (int) rig.link().isOnline();
    EXPECT_TRUE (rig.link().isOnline());
    // On-line reaches the app bar first, off-line the keyboard strip first.
    EXPECT_EQ (keyboard.back(), "DSI:  TETRA ON-LINE after");

    // Asked again: off-line until the answer is in.
    keyboard.clear();
    // A fresh globals request sets the status to off-line until the answer comes. The strip sees
    // OFF-LINE before the bar does and ON-LINE after it, two entries in all.
    rig.link().requestGlobals();
    ASSERT_TRUE (rig.drainUntil ([&] { return keyboard.size() == 2; }));
    EXPECT_EQ (keyboard, (std::vector<juce::String> { "OFF-LINE before", "DSI:  TETRA ON-LINE after" }));
}

// The synthesizer's data entries (controllers 6 and 38) change the parameter whose
// number (99 and 98) came last, unless an editor opened in between: then they wait
// for a number sent after the opening.
TEST (MainCompOpening, ADataEntryAfterTheOpeningNeedsANumberSentAfterIt)
{
    // Each case says whether an editor opens between the first NRPN and the next data entry, and
    // whether the parameter number is sent again after that opening.
    struct Case { const char* what; bool opensEditor, numberAgain, changes; };
    const Case cases[] = {
        { "no editor opened", false, false, true },
        { "an editor opened, no number since", true, false, false },
        { "an editor opened, the number sent again", true, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EditorRig rig ({ .openEditor = false });
        ASSERT_TRUE (rig.in->isStarted());
        auto& bank = rig.link().getVirBank();

        // NRPN 114 is program parameter 5.
        for (const auto& cc : { std::array<int, 2> { 99, 0 }, { 98, 114 }, { 6, 0 }, { 38, 10 } })
            rig.in->deliver ({ 0xB0, cc[0], cc[1] });

        // Waits until the input thread has handled every delivered message, so the bank read below
        // sees value 0 * 128 + 10 = 10.
        ASSERT_TRUE (rig.in->waitUntilIdle());
        ASSERT_EQ ((int) bank.getCurrentByte (5), 10);
        // Empties the value notifier, so the later check sees only the changes caused by the
        // second data entry.
        rig.link().getValueNotifier().takeAll();

        if (c.opensEditor)
            rig.open();

        if (c.numberAgain)
        {
            rig.in->deliver ({ 0xB0, 99, 0 });
            rig.in->deliver ({ 0xB0, 98, 114 });
        }

        // The value is 0 * 128 + 77 = 77. It lands on parameter 5 only when the number is known
        // from after any opening.
        rig.in->deliver ({ 0xB0, 6, 0 });
        rig.in->deliver ({ 0xB0, 38, 77 });
        ASSERT_TRUE (rig.in->waitUntilIdle());

        EXPECT_EQ ((int) bank.getCurrentByte (5), c.changes ? 77 : 10);
        // Parameter 5 is announced exactly once when the entry applies, and nothing is announced
        // otherwise.
        EXPECT_EQ (rig.link().getValueNotifier().takeAll().valueIndices, c.changes ? std::vector<int> { 5 } : std::vector<int> {});
    }
}

// The input thread goes on receiving while editors open: an NRPN cut by an opening
// is lost whole, never completed with half a number onto another parameter (and the
// sanitizer builds see the two threads meet).
TEST (MainCompOpening, OpeningWhileTheSynthesizerSendsNrpnsIsSafe)
{
    EditorRig rig ({ .openEditor = false });
    ASSERT_TRUE (rig.in->isStarted());
    // Shared with the sender thread: running stops its loop, and sent counts finished NRPNs, so
    // the loop below keeps opening editors until at least 500 have gone through.
    std::atomic<bool> running { true };
    std::atomic<int> sent { 0 };

    std::thread synth ([&]
    {
        // Alternates between the two parameters and cycles the values from 0 to 99. Waiting for
        // idle after each NRPN keeps the input queue from growing far ahead of the openings.
        for (int v = 0; running; v = (v + 1) % 100, ++sent)
        {
            // Parameter 5 (NRPN 114), parameter 20 (NRPN 15).
            const auto number = v % 2 == 0 ? 114 : 15;
            rig.in->deliver ({ 0xB0, 99, 0 });
            rig.in->deliver ({ 0xB0, 98, number });
            rig.in->deliver ({ 0xB0, 6, 0 });
            rig.in->deliver ({ 0xB0, 38, v });
            rig.in->waitUntilIdle();
        }
    });

    // At least ten openings, and more until 500 NRPNs have been sent, so openings fall at many
    // points inside an NRPN.
    for (int openings = 0; openings < 10 || sent < 500; ++openings)
    {
        rig.open();
        rig.drain();
        rig.main.reset();
    }

    running = false;
    synth.join();
    ASSERT_TRUE (rig.in->waitUntilIdle());

    // Any index other than 5 or 20 would mean an NRPN was finished with another parameter's number
    // or with half a number.
    for (const auto h : rig.link().getValueNotifier().takeAll().valueIndices)
        EXPECT_TRUE (h == 5 || h == 20) << h;

    // The next whole NRPN arrives.
    rig.open();
    // After the race, one whole NRPN with value 123 must apply normally to parameter 5.
    for (const auto& cc : { std::array<int, 2> { 99, 0 }, { 98, 114 }, { 6, 0 }, { 38, 123 } })
        rig.in->deliver ({ 0xB0, cc[0], cc[1] });

    ASSERT_TRUE (rig.in->waitUntilIdle());
    EXPECT_EQ ((int) rig.link().getVirBank().getCurrentByte (5), 123);
}

//==============================================================================
TEST (MainCompEvents, EachKindReachesItsPlace)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    rig.drain();

    std::vector<juce::String> seen;
    // These hooks take the place of the real targets, so each event's arrival is recorded as text.
    main.getSetup().onModWheel = [&] (int v) { seen.push_back ("mod " + juce::String (v)); };
    main.getSetup().onPitchWheel = [&] (int v) { seen.push_back ("bend " + juce::String (v)); };
    main.getTransfers().onFinished = [&] { seen.push_back ("finished"); };
    main.getTransfers().onProgress = [&] (int slot, const juce::String& label) { seen.push_back ("progress " + juce::String (slot) + " " + label); };
    main.getBank().onStored = [&] (bool combo) { seen.push_back (combo ? "combo grid" : "program grid"); };
    main.getHostBox().onFollow = [&] { seen.push_back ("host box"); };
    main.getSetup().onPageStatus = [&] (const juce::String& t) { seen.push_back ("setup " + t); };

    // Each case posts one event with three arguments under the given page flags and expects at
    // most one record; an empty text means nothing is reached. Controller 1 reaches the mod wheel
    // and controller 7 reaches nothing. Stored events reach the grid only while the bank page is
    // shown, and globals reach the setup page only while it is shown. Progress takes the part
    // letter from b and the slot from c: b 3 and c 127 give slot 127, labelled D:128.
    struct Case { MidiCntrEventKind kind; int a, b, c; bool bankPageShown, midiSetupShown; const char* expected; };
    const Case cases[] = {
        { MidiCntrEventKind::noteOn, 1, 60, 100, false, false, "" },
        { MidiCntrEventKind::noteOff, 1, 60, 0, false, false, "" },
        { MidiCntrEventKind::controller, 1, 1, 77, false, false, "mod 77" },
        { MidiCntrEventKind::controller, 1, 7, 77, false, false, "" },
        { MidiCntrEventKind::pitchBend, 1, 0, 90, false, false, "bend 90" },
        { MidiCntrEventKind::transferFinished, 0, 0, 0, false, false, "finished" },
        { MidiCntrEventKind::transferProgress, 0, 1, 0, false, false, "progress 0 B:1" },
        { MidiCntrEventKind::transferProgress, 0, 3, 127, false, false, "progress 127 D:128" },
        { MidiCntrEventKind::programStored, 0, 0, 0, false, false, "" },
        { MidiCntrEventKind::programStored, 0, 0, 0, true, false, "program grid" },
        { MidiCntrEventKind::comboStored, 0, 0, 0, false, false, "" },
        { MidiCntrEventKind::comboStored, 0, 0, 0, true, false, "combo grid" },
        { MidiCntrEventKind::hostProgramSelected, 0, 0, 0, false, false, "host box" },
        { MidiCntrEventKind::globalsReceived, 0, 0, 0, false, false, "" },
        { MidiCntrEventKind::globalsReceived, 0, 0, 0, false, true, "setup DSI:  TETRA ON-LINE" },
    };

    for (const auto& c : cases)
    {
        seen.clear();
        main.pageFlags().bankPageShown = c.bankPageShown;
        main.pageFlags().midiSetupShown = c.midiSetupShown;
        rig.link().postEvent (c.kind, c.a, c.b, c.c);
        rig.drain();
        const auto expected = juce::String (c.expected);
        // Exactly one record when a text is expected, and none otherwise.
        EXPECT_EQ (seen.size(), expected.isEmpty() ? 0u : 1u) << (int) c.kind;
        if (! seen.empty())
            EXPECT_EQ (seen.front(), expected) << (int) c.kind;
    }

    // The flags are cleared so the editor is not left with pages marked as shown.
    main.pageFlags().bankPageShown = false;
    main.pageFlags().midiSetupShown = false;
}

TEST (MainCompEvents, ABurstFromAnotherThreadIsHandledInOneDrainInOrder)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    rig.drain();

    std::vector<int> slots;
    main.getTransfers().onProgress = [&] (int slot, const juce::String&) { slots.push_back (slot); };

    // Events posted from another thread queue up and leave the editor with an update pending until
    // the message thread drains them.
    std::thread poster ([&]
    {
        for (int i = 0; i < 100; ++i)
            rig.link().postEvent (MidiCntrEventKind::transferProgress, 0, 0, i);
    });
    poster.join();

    // The thread has joined, so all 100 events are queued and none has been handled yet.
    EXPECT_TRUE (main.isUpdatePending());
    rig.drain();
    ASSERT_EQ (slots.size(), 100u);
    // The slots arrive in posting order, 0 to 99, all within the single drain.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (slots[(size_t) i], i);

    EXPECT_FALSE (main.isUpdatePending());
}

//==============================================================================
TEST (MainCompModes, ComboAndMultiSetUpThePartsAndTellTheSynthesizer)
{
    EditorRig rig ({ .tetra = true, .openEditor = false });
    auto& main = rig.open();
    // Channel 5 is set after the opening, so the expected NRPNs carry that channel.
    rig.link().setBaseChannel (5);
    rig.drain();
    rig.out->clearRecorded();

    // Id 49 is combo mode. With true as the second argument, the editor sends NRPN 413 with 1,
    // NRPN 407 with 0 and one sysex request, in that order.
    main.setMode (49, true);
    EXPECT_EQ (rig.link().getMode(), SynthMode::combo);
    EXPECT_EQ (rig.link().getLayerBase(), 512);
    EXPECT_EQ (rig.link().getCurrentPart(), 0);
    EXPECT_EQ (main.getPartLabelText(), "V-1");
    EXPECT_TRUE (main.getPartTabs().voicesShown);
    EXPECT_EQ (main.getPartTabs().texts[2], "Voice 3");
    EXPECT_EQ (rig.sentTexts(), concat ({ fullNrpn (5, 413, 1), fullNrpn (5, 407, 0), { "F0 01 26 31 F7" } }));

    rig.out->clearRecorded();
    // Id 100 turns multi on: the part tabs become channels counted from 5, and three NRPNs go out.
    main.setMode (100, true);
    EXPECT_TRUE (rig.link().isMulti());
    EXPECT_EQ (main.getPartTabs().texts, (std::array<juce::String, 4> { "Chan. 5", "Chan. 6", "Chan. 7", "Chan. 8" }));
    EXPECT_EQ (rig.sentTexts(), concat ({ fullNrpn (5, 407, 1), fullNrpn (5, 413, 1), fullNrpn (5, 407, 1) }));

    // Commands from 200 select a part by their offset: 202 is part 2, which is base 1024 in multi
    // and labelled Ch-7.
    main.runCommand (202);
    EXPECT_EQ (rig.link().getCurrentPart(), 2);
    EXPECT_EQ (rig.link().getLayerBase(), 1024);
    EXPECT_EQ (main.getPartLabelText(), "Ch-7");

    // The synthesizer followed every switch.
    ASSERT_TRUE (rig.drainUntil ([&] { return rig.tetra->isMulti() && rig.tetra->getMode() == SimulatedTetra::comboModeOp; }));
}

TEST (MainCompModes, ASingleProgramHasOnlyTwoLayersToSelect)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    ASSERT_EQ (rig.link().getMode(), SynthMode::program);

    // Program mode selects among layers A and B only. 201 selects base 200, and 202 or 203 change
    // the current part index but leave the base and the label at B.
    main.runCommand (201);
    EXPECT_EQ (rig.link().getLayerBase(), 200);
    EXPECT_EQ (main.getPartLabelText(), "B");

    for (int id : { 202, 203 })
    {
        main.runCommand (id);
        EXPECT_EQ (rig.link().getCurrentPart(), id - 200);
        EXPECT_EQ (rig.link().getLayerBase(), 200);
        EXPECT_EQ (main.getPartLabelText(), "B");
    }

    // 200 returns to layer A at base 0.
    main.runCommand (200);
    EXPECT_EQ (rig.link().getLayerBase(), 0);
    EXPECT_EQ (main.getPartLabelText(), "A");
}

TEST (MainCompModes, AModeChangedOnTheSynthesizerIsFollowedWithoutNrpns)
{
    EditorRig rig ({ .tetra = true, .openEditor = false });
    auto& main = rig.open();
    rig.drain();
    main.runCommand (201);
    rig.out->clearRecorded();

    // A mode chosen on the simulated panel reaches the editor as a report. The editor follows it
    // and sends only the single sysex request, with no mode NRPNs.
    rig.tetra->selectModeOnPanel (SimulatedTetra::comboModeOp);
    ASSERT_TRUE (rig.drainUntil ([&] { return rig.link().getMode() == SynthMode::combo; }));
    EXPECT_EQ (rig.link().getLayerBase(), 512);
    EXPECT_EQ (rig.sentTexts(), std::vector<juce::String> { "F0 01 26 31 F7" });
}

TEST (MainCompModes, ASynthesizerThatEchoesModeMessagesCausesNoPingPong)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    rig.drain();

    // Every mode message the editor sends comes straight back as a report.
    std::atomic<int> echoed { 0 };
    // A 5-byte sysex whose fourth byte is 0x30 or 0x31 is echoed to the input as a report and
    // counted. If a report made the editor send its mode again, the count would climb with every
    // round below.
    rig.out->setListener ([&] (const juce::MidiMessage& m)
    {
        const auto* d = m.getRawData();

        if (m.isSysEx() && m.getRawDataSize() == 5 && (d[3] == 0x30 || d[3] == 0x31))
        {
            ++echoed;
            rig.in->deliver ({ 0xf0, 0x01, 0x26, d[3], 0xf7 });
        }
    });

    // The synthesizer reports combo first, before the editor has sent anything.
    rig.in->deliver ({ 0xf0, 0x01, 0x26, 0x31, 0xf7 });

    // The output's own thread writes what the editor sends, so the echo starts there.
    for (int i = 0; i < 50; ++i)
    {
        // Each round lets the output thread write, the input thread handle any echo, and the
        // message thread drain. Fifty rounds give a ping-pong room to show itself.
        rig.out->waitUntilWritten();
        rig.in->waitUntilIdle();
        rig.drain();
    }

    EXPECT_EQ (rig.link().getMode(), SynthMode::combo);
    // The editor's one request after the report was echoed once, and that echo caused no further
    // message.
    EXPECT_EQ (echoed.load(), 1);

    // Command 48 switches to program mode from the editor side; its mode message is echoed once
    // more, for two echoes in all.
    main.runCommand (48);
    for (int i = 0; i < 50; ++i)
    {
        rig.out->waitUntilWritten();
        rig.in->waitUntilIdle();
        rig.drain();
    }

    EXPECT_EQ (rig.link().getMode(), SynthMode::program);
    EXPECT_EQ (echoed.load(), 2);
    // The listener captures locals of this test, so it is removed before they go out of scope.
    rig.out->setListener (nullptr);
}

//==============================================================================
TEST (MainCompCommands, EachIdReachesItsTarget)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    rig.drain();

    std::vector<juce::String> seen;
    // Returns a hook that records the given name when called; it captures seen by reference.
    const auto record = [&] (const char* name) { return [&seen, name] { seen.push_back (name); }; };
    // Menu requests are recorded by kind; kinds not listed here record nothing.
    main.getMenus().opener = [&] (const MainCompMenus::Request& r)
    {
        using M = MainCompMenus::Menu;

        if (r.menu == M::programFile)              seen.push_back ("program file");
        else if (r.menu == M::comboFile)           seen.push_back ("combo file");
        else if (r.menu == M::programClipboard)    seen.push_back ("program clipboard");
        else if (r.menu == M::comboClipboard)      seen.push_back ("combo clipboard");
        else if (r.menu == M::send)                seen.push_back ("send");
    };
    main.getSetup().opener = record ("midi setup");
    main.getWrite().opener = [&] (bool open) { seen.push_back (open ? "write open" : "write close"); };
    main.getHostBox().opener = [&] (bool open, int n) { seen.push_back ("host " + juce::String ((int) open) + " " + juce::String (n)); };
    // 17 is the index that the host box command is expected to pass along.
    rig.link().setHostProgramIndex (17);

    // Each case runs one command id under a mode and page flags, and expects at most one recorded
    // target. Ids 73 and 75 choose the program or combo menu by mode, and 99 toggles the bank
    // page. While the write window is shown, 99 and 729 do nothing and 969 closes the window
    // instead of opening it. Unknown ids and 0 do nothing.
    struct Case { int id, mode; bool bankShown, writeShown; const char* expected; };
    const Case cases[] = {
        { 73, 48, false, false, "program clipboard" }, { 73, 49, false, false, "combo clipboard" },
        { 75, 48, false, false, "program file" },      { 75, 49, false, false, "combo file" },
        { 77, 48, false, false, "midi setup" },        { 701, 49, false, false, "send" },
        { 99, 48, false, false, "bank page open" },    { 99, 48, true, false, "bank page close" },
        { 99, 48, false, true, "" },                   { 729, 48, false, false, "host 1 17" },
        { 729, 48, false, true, "" },                  { 969, 48, false, false, "write open" },
        { 969, 48, false, true, "write close" },       { 12345, 48, false, false, "" },
        { 0, 48, false, false, "" },
    };

    for (const auto& c : cases)
    {
        seen.clear();
        // The mode is built directly from 48 or 49, the same ids that select program and combo as
        // commands.
        rig.link().setMode (SynthMode (c.mode));
        main.pageFlags().bankPageShown = c.bankShown;
        main.pageFlags().writeWindowShown = c.writeShown;
        main.runCommand (c.id);

        // The bank page is this component's own: what it did shows in its flag.
        if (c.id == 99 && main.pageFlags().bankPageShown != c.bankShown)
            seen.push_back (main.pageFlags().bankPageShown ? "bank page open" : "bank page close");

        const auto expected = juce::String (c.expected);
        ASSERT_EQ (seen.size(), expected.isEmpty() ? 0u : 1u) << c.id;
        if (! seen.empty())
            EXPECT_EQ (seen.front(), expected) << c.id;
    }

    // Resets every page flag but keeps started true, so the editor stays in its opened state.
    main.pageFlags() = {};
    main.pageFlags().started = true;
}

TEST (MainCompCommands, RecvAsksForTheEditBufferOfTheMode)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    rig.out->clearRecorded();

    // Three requests are made, in program mode, in combo mode and in the unknown mode 50. Only the
    // first two send anything, each its own edit-buffer request.
    main.runCommand (71);
    rig.link().setMode (SynthMode::combo);
    main.runCommand (71);
    rig.link().setMode (SynthMode (50));
    main.runCommand (71);
    EXPECT_EQ (rig.sentTexts(), (std::vector<juce::String> { "F0 01 26 06 F7", "F0 01 26 38 F7" }));
}

TEST (MainCompCommands, PageVariantFollowsTheProgramAndSequencerButtons)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();
    // A fresh editor is on variant 97; commands 97 and 98 set the variant to their own id.
    EXPECT_EQ (main.pageFlags().pageVariant, 97);
    main.runCommand (98);
    EXPECT_EQ (main.pageFlags().pageVariant, 98);
    main.runCommand (97);
    EXPECT_EQ (main.pageFlags().pageVariant, 97);
}

//==============================================================================
TEST (MainCompLayout, ScalesWithTheWidthAndSavesTheLayout)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();

    struct Case { int width, height; float scale; };
    const Case cases[] = { { 1148, 702, 1.0f }, { 574, 400, 0.5f }, { 1377, 1017, 1377.0f / 1148.0f } };

    for (const auto& c : cases)
    {
        // Each size is kept in the settings record: the width at 20 and the height at 24, while
        // the value at 60 stays 1000.
        main.setBounds (0, 0, c.width, c.height);
        EXPECT_FLOAT_EQ (rig.link().getGuiScale(), c.scale);
        EXPECT_EQ (rig.link().getSettingInt (20), c.width);
        EXPECT_EQ (rig.link().getSettingInt (24), c.height);
        EXPECT_EQ (rig.link().getSettingInt (60), 1000);
    }
}

TEST (MainCompLayout, NothingIsLaidOutOrSavedWhileTheEditorIsBeingBuilt)
{
    EditorRig rig ({ .openEditor = false });
    // A width stored before the opening must survive the constructor's own sizing.
    rig.link().putSettingInt (20, 4321);
    auto& main = rig.open();
    // The constructor sized itself to 1148 x 676 before it had started.
    EXPECT_EQ (main.getWidth(), 1148);
    // The early resize wrote nothing into the settings, so the stored width is still 4321.
    EXPECT_EQ (rig.link().getSettingInt (20), 4321);
}

//==============================================================================
TEST (AboutOverlay, ClosesOnceWhenItsTimeRunsOutAndNotAfterAPress)
{
    {
        // With a timeout of 2000 the overlay starts its auto-close timer; calling the timer
        // callback by hand plays the moment the time runs out.
        AboutPanel panel ("3.1.0", 2000);
        int broadcasts = 0;
        // Counts the panel's change broadcasts; each callback adds one.
        struct Counter : juce::ChangeListener
        {
            int& n;
            explicit Counter (int& count) : n (count) {}
            void changeListenerCallback (juce::ChangeBroadcaster*) override { ++n; }
        } counter (broadcasts);
        panel.addChangeListener (&counter);

        EXPECT_TRUE (panel.isAutoClosing());
        EXPECT_TRUE (panel.isAutoCloseTimerRunning());
        panel.timerCallback();
        panel.dispatchPendingMessages();
        // One broadcast, after which auto-close and its timer are off, so a second timeout cannot
        // close the overlay again.
        EXPECT_EQ (broadcasts, 1);
        EXPECT_FALSE (panel.isAutoClosing());
        EXPECT_FALSE (panel.isAutoCloseTimerRunning());
        panel.removeChangeListener (&counter);
    }

    // A timeout of 0 starts no timer, so this overlay waits for a press.
    AboutPanel untilPressed ("3.1.0", 0);
    EXPECT_FALSE (untilPressed.isAutoClosing());
    EXPECT_FALSE (untilPressed.isAutoCloseTimerRunning());
}

TEST (AboutOverlay, TheMainComponentClosesItOnItsBroadcastAndDeletesItLater)
{
    EditorRig rig ({ .firstOpening = true, .openEditor = false });
    auto& main = rig.open();
    main.setBounds (0, 0, 1300, 800);

    auto* about = main.getAboutPanel();
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (about->getBounds(), main.getLocalBounds());
    EXPECT_TRUE (about->isAlwaysOnTop());

    // The banner sits at fixed pixels whatever the editor's size.
    const auto image = Screenshots::paint (main);
    EXPECT_TRUE (Screenshots::save (image, "maincomp_about_overlay"));
    // A pixel to the left of the banner must be the dark veil, with brightness under 0.2.
    const auto veil = image.getPixelAt (20, 200);
    EXPECT_LT (veil.getBrightness(), 0.2f);

    juce::Component::SafePointer<AboutPanel> watch (about);
    // When the time runs out, the main component takes the overlay off itself at once but leaves
    // the deletion for later. The watch therefore still points at a live panel, which is no longer
    // modal.
    about->timerCallback();
    about->dispatchPendingMessages();

    EXPECT_FALSE (main.pageFlags().aboutShown);
    EXPECT_EQ (main.getAboutPanel(), nullptr);
    EXPECT_EQ (main.getIndexOfChildComponent (watch.getComponent()), -1);
    EXPECT_FALSE (watch->isCurrentlyModal());

    // Reopened from the menu, without auto-close: a press closes it.
    main.showAbout (true, 0);
    ASSERT_NE (main.getAboutPanel(), nullptr);
    EXPECT_FALSE (main.getAboutPanel()->isAutoClosing());
    // With no timer, the press is what closes the overlay.
    main.getAboutPanel()->press();
    main.getAboutPanel()->dispatchPendingMessages();
    EXPECT_EQ (main.getAboutPanel(), nullptr);
}

//==============================================================================
TEST (MainCompTeardown, ClosingWhileAnotherThreadPostsIsSafe)
{
    EditorRig rig ({ .openEditor = false });
    std::atomic<bool> running { true };

    // Posts parameter changes without pause while editors open and close on this thread.
    std::thread poster ([&]
    {
        while (running)
            rig.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 20, 64);
    });

    // Twenty editors are opened, laid out, drained and deleted while posting continues.
    for (int i = 0; i < 20; ++i)
    {
        auto& main = rig.open();
        main.setBounds (0, 0, 900, 600);
        rig.drain();
        rig.main.reset();
    }

    running = false;
    poster.join();

    // Gone from the synth link's listeners: posting now reaches no deleted editor
    // (the sanitizer builds would see it).
    rig.link().postEvent (MidiCntrEventKind::globalsReceived);
    rig.link().postEvent (MidiCntrEventKind::dataChanged);
}

//==============================================================================
TEST (AppBarLayout, ButtonsAndLabelsKeepTheirPixelsAtEveryWidth)
{
    EditorRig rig ({ .openEditor = false });
    auto& main = rig.open();

    // The widths are below, at and above 1148. The bar always spans the full width at height 23,
    // while its children keep fixed pixel bounds.
    for (int width : { 1148, 1500, 574 })
    {
        main.setBounds (0, 0, width, 700);
        auto& bar = main.getAppBar();
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (0, 0, width, 23));

        for (int i = 0; i < AppBar::numButtons; ++i)
        {
            // buttonRows is the table of button bounds and texts; each button must sit at its
            // row's bounds and show its row's text.
            const auto& row = AppBar::buttonRows()[(size_t) i];
            EXPECT_EQ (bar.getButton (i).getBounds(), juce::Rectangle<int> (row.x, row.y, row.width, row.height)) << row.text;
            EXPECT_EQ (bar.getButton (i).buttonText, row.text);
        }

        EXPECT_EQ (bar.getChannelLabel().getBounds(), juce::Rectangle<int> (772, 3, 60, 17));
        EXPECT_EQ (bar.getStatusLabel().getBounds(), juce::Rectangle<int> (852, 2, 300, 15));
        EXPECT_EQ (bar.getLibraryButton().getBounds(), juce::Rectangle<int> (6, -3, 36, 36));
        EXPECT_TRUE (bar.getLibraryButton().isVisible());
    }

    main.setBounds (0, 0, 1148, 702);
    // One shot crops the bar out of the whole editor; the other paints the bar alone at scale 2.
    EXPECT_TRUE (Screenshots::save (Screenshots::paint (main).getClippedImage ({ 0, 0, 1148, 23 }), "maincomp_app_bar"));
    EXPECT_TRUE (Screenshots::save (Screenshots::paint (main.getAppBar(), 2.0f), "maincomp_app_bar_scale2"));
}

TEST (AppBarDispatch, ButtonsLabelsAndTheLibraryOpenerReachTheirTargets)
{
    EditorRig rig ({ .openEditor = false });
    rig.link().setBaseChannel (7);
    auto& main = rig.open();
    rig.drain();
    auto& bar = main.getAppBar();

    // The label texts come from the link: base channel 7 and the off-line status.
    EXPECT_EQ (bar.getChannelLabel().text, "Chan: 7");
    EXPECT_EQ (bar.getStatusLabel().text, "OFF-LINE");

    std::vector<juce::String> seen;
    main.getMenus().opener = [&] (const MainCompMenus::Request& r)
    {
        if (r.menu == MainCompMenus::Menu::channel)
            seen.push_back ("channel menu");
    };
    main.libraryOpener = [&] { seen.push_back ("library"); };
    main.getSetup().opener = [&] { seen.push_back ("midi setup"); };

    // Two presses on the channel label, at x 5 and at x 0; only one of them records a channel
    // menu.
    bar.getChannelLabel().pressAt (5.0f, 5.0f);
    bar.getChannelLabel().dispatchPendingMessages();
    bar.getChannelLabel().pressAt (0.0f, 5.0f);
    bar.getChannelLabel().dispatchPendingMessages();
    bar.getLibraryButton().release();
    bar.getLibraryButton().dispatchPendingMessages();
    // Releasing the library button leaves event code 128 on it, and the main component calls
    // libraryOpener.
    EXPECT_EQ (bar.getLibraryButton().eventCode, 128);
    bar.findButton (77)->sendChangeMessage();
    bar.findButton (77)->dispatchPendingMessages();
    // The bar itself never reports.
    bar.sendChangeMessage();
    bar.dispatchPendingMessages();
    // One record per target, in this order; the bar's own change message adds nothing.
    EXPECT_EQ (seen, (std::vector<juce::String> { "channel menu", "library", "midi setup" }));

    // "COMBO" switches the mode, and the lit buttons follow it.
    const auto lit = [&] (int id)
    {
        // A mode button counts as lit when its child button's colour is 0xFFDCB598.
        return bar.findButton (id)->getChildButton()->findColour (juce::TextButton::buttonColourId) == juce::Colour (0xFFDCB598);
    };
    EXPECT_TRUE (lit (48));
    EXPECT_FALSE (lit (49));
    bar.findButton (49)->sendChangeMessage();
    bar.findButton (49)->dispatchPendingMessages();
    EXPECT_EQ (rig.link().getMode(), SynthMode::combo);
    EXPECT_FALSE (lit (48));
    EXPECT_TRUE (lit (49));
    // Combo alone does not light multi; pressing 100 lights it.
    EXPECT_FALSE (lit (100));
    bar.findButton (100)->sendChangeMessage();
    bar.findButton (100)->dispatchPendingMessages();
    EXPECT_TRUE (lit (100));

    // The arrival of the globals is what turns the status to on-line.
    rig.link().postEvent (MidiCntrEventKind::globalsReceived);
    rig.drain();
    EXPECT_EQ (bar.getStatusLabel().text, "DSI:  TETRA ON-LINE");
}

//==============================================================================
namespace
{
    // An opened editor whose about overlay has been shown before.
    struct OpenedEditor : EditorRig
    {
        EditorPanel& page()     { return main->getEditorPanel(); }
        // The value the program page shows for a control index.
        int shown (int index)   { return page().controls[index]->shownValue; }
    };
}

TEST (MainCompProgramPage, ShowsTheCurrentProgramAndFollowsItsChanges)
{
    OpenedEditor e;
    auto& bank = e.link().getVirBank();

    // Layer A and layer B of the current program, with a name and a category.
    for (int i = 0; i < 117; ++i)
    {
        // Layer A bytes are i % 100 and layer B bytes are 100 - i % 100. So control 20 reads 20 on
        // A and 80 on B, and control 22 reads 78 on B.
        bank.setCurrentByte (i, i % 100);
        bank.setCurrentByte (200 + i, 100 - i % 100);
    }

    // Byte 117 holds the category, and 4 shows as Soft Lead.
    bank.setCurrentByte (117, 4);
    bank.setPartName ("Warm Pad");
    e.link().postEvent (MidiCntrEventKind::dataChanged);
    e.drain();

    EXPECT_EQ (e.shown (20), 20);
    EXPECT_EQ (e.shown (44), 44);
    EXPECT_EQ (e.page().lcd.lcdCategory, 4);
    EXPECT_EQ (e.page().lcd.categoryText, "Soft Lead");
    EXPECT_EQ (e.page().lcd.programName.trim(), "Warm Pad");

    // Parameters of the part on show reach the page; others wait for their part.
    e.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 21, 99);
    // 222 is a layer B parameter, so it does not reach the page while A is on show, and control 22
    // keeps its 22.
    e.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 222, 77);
    e.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 130, 5);
    e.drain();
    EXPECT_EQ (e.shown (21), 99);
    EXPECT_EQ (e.shown (22), 22);

    // Selecting layer B rereads the page from the bank at base 200 and moves the zone strip to
    // side 1.
    e.main->runCommand (201);
    EXPECT_EQ (e.page().partLabel.text, "B");
    EXPECT_EQ (e.page().zoneStrip.zoneSide, 1);
    EXPECT_EQ (e.shown (20), 80);
    // Layer B's bytes as they are in the current program (222 was only announced).
    EXPECT_EQ (e.shown (22), 78);

    // The category menu's choice arrives as a change of parameter 117.
    e.link().postEvent (MidiCntrEventKind::parameterChanged, 0, 117, 12);
    e.drain();
    EXPECT_EQ (e.page().lcd.lcdCategory, 12);
    EXPECT_EQ (e.page().lcd.categoryText, "Brass");

    EXPECT_TRUE (Screenshots::save (*e.main, "maincomp_program_page_layer_b"));
}

TEST (MainCompProgramPage, PartTabsAndControlsFollowTheMode)
{
    OpenedEditor e;
    auto& page = e.page();
    // Joins the four part buttons' texts into one string, marking hidden buttons, for comparison.
    const auto texts = [&]
    {
        juce::StringArray t;
        for (auto* b : page.partButtons)
            t.add (b->buttonText + (b->isVisible() ? "" : " (hidden)"));
        return t.joinIntoString (", ");
    };

    EXPECT_EQ (texts(), "Layer A, Layer B, Voice 3 (hidden), Voice 4 (hidden)");
    EXPECT_TRUE (page.zoneStrip.isVisible());
    EXPECT_TRUE (page.controls[99]->isVisible());

    // Combo shows four voices and hides the zone strip and controls 99 and 100.
    e.main->setMode (49, false);
    EXPECT_EQ (texts(), "Voice 1, Voice 2, Voice 3, Voice 4");
    EXPECT_FALSE (page.zoneStrip.isVisible());
    EXPECT_FALSE (page.controls[99]->isVisible());
    EXPECT_FALSE (page.controls[100]->isVisible());
    EXPECT_EQ (page.partLabel.text, "V-1");

    // A part button reports to the main component, which selects the part.
    page.partButtons[3]->sendChangeMessage();
    page.partButtons[3]->dispatchPendingMessages();
    // Button index 3 is the fourth voice, at base 512 + 3 * 256 = 1280.
    EXPECT_EQ (e.link().getLayerBase(), 1280);
    EXPECT_EQ (page.partLabel.text, "V-4");
    EXPECT_TRUE (Screenshots::save (*e.main, "maincomp_combo_voice4"));

    e.main->setMode (48, false);
    EXPECT_EQ (texts(), "Layer A, Layer B, Voice 3 (hidden), Voice 4 (hidden)");
    EXPECT_TRUE (page.zoneStrip.isVisible());

    // The assign button flips section 9 each time.
    page.assignButton.sendChangeMessage();
    page.assignButton.dispatchPendingMessages();
    EXPECT_TRUE (page.controls[111]->isVisible());
    // The first press shows control 111 and sets the button id to 191; the second press hides 111
    // and shows 96 again.
    EXPECT_EQ (page.assignButton.buttonId, 191);
    page.assignButton.sendChangeMessage();
    page.assignButton.dispatchPendingMessages();
    EXPECT_FALSE (page.controls[111]->isVisible());
    EXPECT_TRUE (page.controls[96]->isVisible());
}

TEST (MainCompProgramPage, TheLcdOpensTheMenusOfItsRegions)
{
    OpenedEditor e;
    std::vector<juce::String> seen;
    // Records each LCD menu request, adding the context for the category menus.
    e.main->getMenus().opener = [&] (const MainCompMenus::Request& r)
    {
        using M = MainCompMenus::Menu;

        if (r.menu == M::programSelect)          seen.push_back ("program select");
        else if (r.menu == M::comboSelect)       seen.push_back ("combo select");
        else if (r.menu == M::programCategory)   seen.push_back ("program category " + juce::String (r.context));
        else if (r.menu == M::comboCategory)     seen.push_back ("combo category " + juce::String (r.context));
    };
    // With category byte 3 set, the category menus get 87 as their context.
    e.link().getVirBank().setCurrentByte (117, 3);

    for (int mode : { 48, 49 })
    {
        e.link().setMode (SynthMode (mode));

        // In each mode, two of the three regions open a menu, the select menu and the category
        // menu of that mode, and the remaining region opens nothing.
        for (int region : { 1, 2, 3 })
        {
            e.page().lcd.lcdRegion = region;
            e.page().lcd.sendChangeMessage();
            e.page().lcd.dispatchPendingMessages();
        }
    }

    EXPECT_EQ (seen, (std::vector<juce::String> { "program select", "program category 87", "combo select", "combo category 87" }));
    // Category 3 reads Strings.
    EXPECT_EQ (e.page().lcd.categoryText, "Strings");
}

TEST (MainCompProgramPage, TheLayoutScalesThePageUnderTheBar)
{
    OpenedEditor e;

    struct Case { int width, height; };
    for (const auto c : { Case { 1148, 702 }, Case { 574, 351 }, Case { 1377, 842 } })
    {
        e.main->setBounds (0, 0, c.width, c.height);
        const auto scale = (float) c.width / 1148.0f;
        // The page ends where the keyboard strip begins.
        const auto pageHeight = (int) (682.0f * scale) - 23;
        // At a width of 574 the scale is 0.5, the keyboard strip starts at 341, and the page runs
        // from 23 to 341, a height of 318. The page's width and height are kept in the settings at
        // 36 and 40.
        EXPECT_EQ (e.page().getBounds(), juce::Rectangle<int> (0, 23, c.width, pageHeight));
        EXPECT_FLOAT_EQ (e.page().getScale(), scale);
        EXPECT_EQ (e.link().getSettingInt (36), c.width);
        EXPECT_EQ (e.link().getSettingInt (40), pageHeight);
    }

    e.main->setBounds (0, 0, 1148, 702);
    // The sequencer page shrinks the program page to a miniature at 680, 223, sized 456 by 264; 97
    // restores the full page, 682 - 23 = 659 high.
    e.main->runCommand (98);
    EXPECT_EQ (e.page().getBounds(), juce::Rectangle<int> (680, 223, 456, 264));
    EXPECT_NEAR (e.page().getScale(), 456.0f / 1148.0f, 1.0e-6);
    e.main->runCommand (97);
    EXPECT_EQ (e.page().getBounds(), juce::Rectangle<int> (0, 23, 1148, 659));

    auto shot = Screenshots::paint (*e.main);
    EXPECT_TRUE (Screenshots::save (shot, "maincomp_program_page"));
    e.main->setBounds (0, 0, 1377, 842);
    EXPECT_TRUE (Screenshots::save (*e.main, "maincomp_program_page_large"));
}

TEST (MainCompEvents, WhatWasQueuedBeforeTheEditorOpenedIsHandledToo)
{
    EditorRig rig ({ .openEditor = false });
    // Posted while no editor listens (or while the editor builds itself).
    rig.link().postEvent (MidiCntrEventKind::modeReported, 0, 0, 49);

    auto& main = rig.open();
    // The event posted before the opening is still queued, so the new editor starts with an update
    // pending and handles it on the first drain.
    EXPECT_TRUE (main.isUpdatePending());
    rig.drain();
    // The reported mode 49 is combo, so the part label becomes the first voice.
    EXPECT_EQ (rig.link().getMode(), SynthMode::combo);
    EXPECT_EQ (main.getPartLabelText(), "V-1");
}
