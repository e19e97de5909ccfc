/*
 * Checks the text tables shown to a host. Each of the 200 parameters in a part has a long name and
 * a possibly empty short name, and parameterValueText turns a byte into text by a display kind.
 * KeyPlayClass and midiChannelText name notes and channels. The last tests tie these to
 * ParamLimitTables, whose maxima every value list must cover. They also tie them to the processor,
 * whose host parameter names put a part label before the short name and whose value texts read the
 * current program byte under that parameter's kind.
 */
#include <gtest/gtest.h>

#include "core/tables/KeyPlayClass.h"
#include "core/synthlink/ParamTables.h"
#include "core/tables/ParameterTexts.h"
#include "core/plugin/QuorinAudioProcessor.h"

#include <set>

namespace
{
// Expected long and short names for one parameter index; an empty text means no name.
struct NameCase { int index; const char* longName; const char* shortName; };

// Reserved slots 111 to 119 and name characters 184 to 199 have a long name but no short one. 200
// and -1 lie outside a part and have neither. Doubled spaces inside long names are expected as
// they stand.
const NameCase nameCases[] =
{
    { 0, "OSC1 FREQ", "OSC1 Freq" },
    { 18, "Feedback Volume", "Feedback Vol" },
    { 45, "LFO 1 Mod  Destin", "LFO 1 Mod Dst" },
    { 50, "LFO 2 Mod  Destin", "LFO 2 Mod Dest" },
    { 60, "LFO 4 Mod  Destin", "LFO 4 Mod Dest" },
    { 83, "Mod Wheel Amt", "Mod Wh. Amt" },
    { 84, "Mod Wheel  Dest", "Mod Wh. Dest" },
    { 86, "Pressure  Dest", "Press Dest" },
    { 88, "Breath  Destin", "Breath Dest" },
    { 110, "Sequence 4 Dest", "Sequen 4 Dest" },
    { 111, "  Reserved", "" },
    { 117, "  Reserved", "" },
    { 119, "  Reserved", "" },
    { 120, "Seq 1 Step 1", "Seq 1 Stp 1" },
    { 135, "Seq 1 Step 16", "Seq 1 Stp 16" },
    { 136, "Seq 2 Step 1", "Seq 2 Stp 1" },
    { 167, "Seq 3 Step 16", "Seq 3 Stp 16" },
    { 168, "Seq 4 Step 1", "Seq 4 Stp 1" },
    { 183, "Seq 4 Step 16", "Seq 4 Stp 16" },
    { 184, "Name Character 1", "" },
    { 199, "Name Character 16", "" },
    { 200, "", "" },
    { -1, "", "" },
};

// One display kind, a stored byte and the text expected for it.
struct ValueCase { int kind; int value; const char* text; };

const ValueCase valueCases[] =
{
    { 2, 0, "OFF" }, { 2, 3, "SAW/TRI" }, { 2, 4, "PW 00" }, { 2, 13, "PW 09" }, { 2, 14, "PW 10" }, { 2, 103, "PW 99" },
    { 11, 0, "Fixed Rate" }, { 11, 3, "Fixed Tm Auto" }, { 11, 4, "*/*" },
    { 37, 150, "150" }, { 37, 151, "32 st" }, { 37, 158, "1.5 st" }, { 37, 166, "1/16 st" }, { 37, 167, "167" },
    { 38, 0, "Triangle" }, { 38, 3, "Pulse (square)" }, { 38, 5, "*/*" },
    { 40, 0, "Off" }, { 40, 17, "LFO 4 Freq" }, { 40, 21, "LFO 3 Amt" }, { 40, 22, "LFO 4 Amt" }, { 40, 23, "LFO All Amt" },
    { 40, 47, "Feedback Gain" }, { 40, 48, "" }, { 40, -1, "" },
    { 65, 0, "Off" }, { 65, 13, "Mod Wheel" }, { 65, 22, "Peak Hold" }, { 65, 23, "*/*" },
    { 92, 0, "Half Note" }, { 92, 12, "64th N T" }, { 92, 13, "*/*" },
    { 93, 12, "Semitones 12" },
    { 94, 5, "Feedback Vol" }, { 94, 6, "*/*" },
    { 95, 4, "All Detune 3" }, { 95, 5, "*/*" },
    { 96, 0, "Low Note " }, { 96, 2, "High Note " }, { 96, 5, "Last Note Hit RT" }, { 96, 6, "*/*" },
    { 97, 0, "Up" }, { 97, 14, "3 Oct Random" }, { 97, 15, "*/*" },
    { 105, 0, "OSC1 FREQ" }, { 105, 113, "  Reserved" }, { 105, 200, "" },
    { 111, 60, "C5" },
    { 113, 0, "Normal" }, { 113, 1, "Toggle" }, { 113, 2, "*/*" },
    { 119, 2, "Split" }, { 119, 3, "*/*" },
    { 222, 127, "127" },
    { 333, 0, "OFF" }, { 333, 1, "ON" }, { 333, 255, "ON" },
    { 444, 120, "120 bpm" },
    { 555, 0, "-127" }, { 555, 127, "0" }, { 555, 254, "127" },
    { 777, 0, "C0" }, { 777, 61, "C#5" }, { 777, 127, "G10" },
    { 888, 0, "-50" }, { 888, 100, "50" },
    { 40108, 48, "Seq 1 Stew" }, { 40108, 47, "Feedback Gain" }, { 40108, 49, "" },
    { 40110, 48, "Seq 3 Stew" }, { 40110, 47, "Feedback Gain" }, { 40110, 22, "LFO 4 Amt" },
    { 0, 5, "5" }, { 567, 126, "126" }, { 1190, 2, "2" }, { 8888, 300, "300" },
};
}

TEST (ParameterTexts, LongAndShortNames)
{
    for (const auto& c : nameCases)
    {
        EXPECT_EQ (parameterLongName (c.index), juce::String (c.longName)) << "parameter " << c.index;
        EXPECT_EQ (parameterShortName (c.index), juce::String (c.shortName)) << "parameter " << c.index;
    }
}

TEST (ParameterTexts, EveryNamedParameterHasADistinctShortName)
{
    // A host lists the 800 parameters by these names: two alike would be two
    // knobs the musician cannot tell apart in an automation lane.
    std::set<juce::String> seen;

    for (int p = 0; p < 200; ++p)
    {
        const auto name = parameterShortName (p);
        // Short names exist below 111 and from 120 up to 183; the rest of the part has none.
        const auto named = p < 111 || (p >= 120 && p < 184);

        EXPECT_EQ (name.isNotEmpty(), named) << "parameter " << p;
        // Every index in a part still has a long name, even where the short one is empty.
        EXPECT_FALSE (parameterLongName (p).isEmpty()) << "parameter " << p;

        if (named)
        {
            EXPECT_TRUE (seen.insert (name).second) << "duplicate short name " << name;
        }
    }
}

TEST (ParameterTexts, ValueTextsByDisplayKind)
{
    for (const auto& c : valueCases)
        EXPECT_EQ (parameterValueText (c.kind, c.value), juce::String (c.text)) << "kind " << c.kind << " value " << c.value;
}

TEST (ParameterTexts, EveryValueInRangeOfEveryParameterIsNamed)
{
    // The limit tables and the value lists must agree: a value the synthesizer
    // accepts is never shown as unnamed.
    ParamLimitTables limits;
    // The tables are built before maxOf or kindOf is read.
    limits.build();

    // Each value from 0 up to and including the parameter's maximum is checked.
    for (int p = 0; p < 200; ++p)
        for (int v = 0; v <= limits.maxOf (p); ++v)
            EXPECT_NE (parameterValueText (limits.kindOf (p), v), "*/*") << "parameter " << p << " value " << v;
}

TEST (ParameterTexts, NoteNamesAndMidiChannels)
{
    // A note's octave is note / 12, so 127 = 10 * 12 + 7 gives G10 and 13 gives C#1. Negative
    // notes get a number rather than a name.
    const std::pair<int, const char*> notes[] = { { 0, "C0" }, { 11, "B0" }, { 13, "C#1" }, { 36, "C3" }, { 60, "C5" },
                                                  { 127, "G10" }, { -1, "0" }, { -13, "-1" } };

    for (const auto& [note, name] : notes)
        EXPECT_EQ (KeyPlayClass::getNoteName (note), juce::String (name)) << "note " << note;

    // Channel 0 prints as Global; 1 to 16 print their number after the prefix.
    EXPECT_EQ (midiChannelText (0), "Global");
    EXPECT_EQ (midiChannelText (1), "Chn: 1");
    EXPECT_EQ (midiChannelText (16), "Chn: 16");
}

TEST (ParameterTexts, HostParameterNamesAndTextsOfTheProcessor)
{
    QuorinAudioProcessor processor;

    // Each host name is a part label V1 to V4, from index / 200 + 1, followed by the control's
    // short name. For example, 205 is part 2, control 5.
    EXPECT_EQ (processor.getParameterName (0), "V1 OSC1 Freq");
    EXPECT_EQ (processor.getParameterName (205), "V2 Sub OSC 1");
    EXPECT_EQ (processor.getParameterName (520), "V3 Seq 1 Stp 1");
    // Without a short name, the long name stands after the part.
    EXPECT_EQ (processor.getParameterName (111), "V1 Reserved");
    EXPECT_EQ (processor.getParameterName (384), "V2 Name Character 1");
    EXPECT_EQ (processor.getParameterName (799), "V4 Name Character 16");
    // 800 is past the fourth part, so it has no name.
    EXPECT_EQ (processor.getParameterName (800), "");

    // Stored bytes are shown under their parameter's display kind.
    auto& bank = processor.getMidiCntrState().getVirBank();
    // The bytes go straight into the current program for the texts to read. 202 is control 2 under
    // label V2 and 663 is control 63 under V4, and they give the same texts as kinds 2 and 555 in
    // the value cases.
    bank.setCurrentByte (0, 60);
    bank.setCurrentByte (202, 14);
    bank.setCurrentByte (663, 0);

    EXPECT_EQ (processor.getParameterText (0), "C5");
    EXPECT_EQ (processor.getParameterText (202), "PW 10");
    EXPECT_EQ (processor.getParameterText (663), "-127");
    EXPECT_EQ (processor.getParameterText (800), "");
}
