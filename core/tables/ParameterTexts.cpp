/*
 * Turns program parameter indices and raw values into the texts the host and editor show. Indices
 * fall into four ranges: 0..110 are named from a table, 111..119 are reserved, 120..183 are
 * sequencer steps and 184..199 are name characters. The two name functions pick their text by
 * range. parameterValueText switches on a display code and hands the value to a list lookup, to a
 * formatter or, for a code it does not know, to the plain number. A list value outside its table
 * falls back to a fixed text instead of reading past the table.
 */
#include "core/tables/ParameterTexts.h"

#include "core/tables/DisplayCode.h"
#include "core/tables/KeyPlayClass.h"

#include <iterator>

namespace
{
    // Row i belongs to parameter i: parameterLongName returns the first text and
    // parameterShortName the second.
    struct Names { const char* longName; const char* shortName; };

    // Parameters 0..110; several long names carry a double blank, as the synthesizer's
    // own documentation prints them.
    constexpr Names namedParameters[] =
    {
        { "OSC1 FREQ", "OSC1 Freq" },
        { "OSC1 Fine Tune", "OSC1 Fine Tune" },
        { "OSC1 Shape", "OSC1 Shape" },
        { "OSC1 Glide", "OSC1 Glide" },
        { "OSC1 Kbd On/Off", "OSC1 Kbd On/Off" },
        { "Sub OSC 1", "Sub OSC 1" },
        { "OSC2 FREQ", "OSC2 Freq" },
        { "OSC2 Fine Tune", "OSC2 Fine Tune" },
        { "OSC2 Shape", "OSC2 Shape" },
        { "OSC2 Glide", "OSC2 Glide" },
        { "OSC2 Kbd On/Off", "OSC2 Kbd On/Off" },
        { "Sub OSC 2", "Sub OSC 2" },
        { "Sync Osc 2->1", "Sync Osc 2->1" },
        { "Glide Mode", "Glide Mode" },
        { "OSC Slop", "OSC Slop" },
        { "P-Bend Range", "P-Bend Range" },
        { "OSC 1->2 Mix", "OSC 1->2 Mix" },
        { "Noise Level", "Noise Level" },
        { "Feedback Volume", "Feedback Vol" },
        { "Feedback Gain", "Feedback Gain" },
        { "Filter Frequency", "Filter Freq" },
        { "Resonance", "Resonance" },
        { "Filter Kbd Amount", "Filt Kbd Amt" },
        { "Filter Audio Mod", "Filt Audio Mod" },
        { "Filter Poles", "Filt Poles" },
        { "Filter Env Amount", "Filt Env Amt" },
        { "Filter Vel Amount", "Filt Vel Amt" },
        { "Filter Env Delay", "Filt Env Dly" },
        { "Filter Env Attack", "Filt Env Attk" },
        { "Filter Env Decay", "Filt Env Dec" },
        { "Filter Env Sustain", "Filt Env Sust" },
        { "Filter Env Release", "Filt Env Rel" },
        { "VCA Level", "VCA Level" },
        { "VCA Env Amount", "VCA Env Amt" },
        { "VCA Vel Amount", "VCA Vel Amt" },
        { "VCA Env Delay", "VCA Env Dly" },
        { "VCA Env Attack", "VCA Env Attk" },
        { "VCA Env Decay", "VCA Env Dec" },
        { "VCA Env Sustain", "VCA Env Sust" },
        { "VCA Env Release", "VCA Env Rel" },
        { "Pan Spread", "Pan Spread" },
        { "Program Volume", "Program Vol" },
        { "LFO 1 Freq", "LFO 1 Freq" },
        { "LFO 1 Shape", "LFO 1 Shape" },
        { "LFO 1 Amount", "LFO 1 Amount" },
        { "LFO 1 Mod  Destin", "LFO 1 Mod Dst" },
        { "LFO 1 Key Sync", "LFO 1 Key Sync" },
        { "LFO 2 Freq", "LFO 2 Freq" },
        { "LFO 2 Shape", "LFO 2 Shape" },
        { "LFO 2 Amount", "LFO 2 Amount" },
        { "LFO 2 Mod  Destin", "LFO 2 Mod Dest" },
        { "LFO 2 Key Sync", "LFO 2 Key Sync" },
        { "LFO 3 Freq", "LFO 3 Freq" },
        { "LFO 3 Shape", "LFO 3 Shape" },
        { "LFO 3 Amount", "LFO 3 Amount" },
        { "LFO 3 Mod  Destin", "LFO 3 Mod Dest" },
        { "LFO 3 Key Sync", "LFO 3 Key Sync" },
        { "LFO 4 Freq", "LFO 4 Freq" },
        { "LFO 4 Shape", "LFO 4 Shape" },
        { "LFO 4 Amount", "LFO 4 Amount" },
        { "LFO 4 Mod  Destin", "LFO 4 Mod Dest" },
        { "LFO 4 Key Sync", "LFO 4 Key Sync" },
        { "Env 3 Mod Destin", "Env 3 Mod Dest" },
        { "Env 3 Amount", "Env 3 Amount" },
        { "Env 3 Vel Amount", "Env 3 Vel Amt" },
        { "Env 3 Delay", "Env 3 Dly" },
        { "Env 3 Attack", "Env 3 Attk" },
        { "Env 3 Decay", "Env 3 Dec" },
        { "Env 3 Sustain", "Env 3 Sust" },
        { "Env 3 Release", "Env 3 Rel" },
        { "Repeat Mode", "Repeat Mode" },
        { "Mod 1 Source", "Mod 1 Src" },
        { "Mod 1 Amount", "Mod 1 Amt" },
        { "Mod 1 Destination", "Mod 1 Dest" },
        { "Mod 2 Source", "Mod 2 Src" },
        { "Mod 2 Amount", "Mod 2 Amt" },
        { "Mod 2 Destination", "Mod 2 Dest" },
        { "Mod 3 Source", "Mod 3 Src" },
        { "Mod 3 Amount", "Mod 3 Amt" },
        { "Mod 3 Destination", "Mod 3 Dest" },
        { "Mod 4 Source", "Mod 4 Src" },
        { "Mod 4 Amount", "Mod 4 Amt" },
        { "Mod 4 Destination", "Mod 4 Dest" },
        { "Mod Wheel Amt", "Mod Wh. Amt" },
        { "Mod Wheel  Dest", "Mod Wh. Dest" },
        { "Pressure Amount", "Press Amt" },
        { "Pressure  Dest", "Press Dest" },
        { "Breath Amount", "Breath Amt" },
        { "Breath  Destin", "Breath Dest" },
        { "Velocity Amount", "Veloc Amt" },
        { "Velocity Dest", "Veloc Dest" },
        { "Foot Cntr Amount", "FootCntr Amt" },
        { "Foot Cntr Dest", "FootCntr Dest" },
        { "Unison Mode", "Unison Mode" },
        { "Unison Assign", "Unison Assign" },
        { "Unison On/Off", "Unison On/Off" },
        { "PushIt Sw Note", "PushIt Sw Note" },
        { "PushIt Sw Velocity", "PushIt Sw Vel" },
        { "PushIt Sw Mode", "PushIt Sw Mode" },
        { "Key Mode", "Key Mode" },
        { "KeyMode Mode", "KeyMode Mode" },
        { "BPM Tempo", "BPM Tempo" },
        { "Clock Divide", "Clock Div" },
        { "Arp Mode", "Arp Mode" },
        { "Arp On/Off", "Arp On/Off" },
        { "Sequencer Trigger", "Sequen Trig" },
        { "Sequencer On/Off", "Sequen On/Off" },
        { "Sequence 1 Dest", "Sequen 1 Dest" },
        { "Sequence 2 Dest", "Sequen 2 Dest" },
        { "Sequence 3 Dest", "Sequen 3 Dest" },
        { "Sequence 4 Dest", "Sequen 4 Dest" },
    };

    // The row count must equal firstReserved, since both name functions index this table with any
    // index below 111.
    static_assert (std::size (namedParameters) == 111);

    // Range bounds: 111..119 are reserved, 120..183 hold 64 sequencer steps (four tracks of 16),
    // 184..199 hold 16 name characters, and 200 ends the program.
    constexpr int firstReserved = 111, firstSequencerStep = 120, firstNameCharacter = 184, numParameters = 200;

    // Shape values 0..3 only; from 4 up, oscillatorShapeText shows a pulse width instead.
    constexpr const char* oscillatorShapes[] = { "OFF", "SAW", "TRI", "SAW/TRI" };
    constexpr const char* glideModes[] = { "Fixed Rate", "Fixed Rt Auto", "Fixed Time", "Fixed Tm Auto" };

    // LFO frequencies 151..166 are synced to the clock.
    constexpr int firstSyncedLfoValue = 151;
    // Entry i is value 151 + i: 151 is "32 st" and 166 is "1/16 st".
    constexpr const char* syncedLfoFrequencies[] = { "32 st", "16 st", "8 st", "6 st", "4 st", "3 st", "2 st", "1.5 st",
                                                     "1 st", "2/3 st", "1/2 st", "1/3 st", "1/4 st", "1/6 st", "1/8 st", "1/16 st" };

    constexpr const char* lfoShapes[] = { "Triangle", "Reverse Sawtooth", "Sawtooth", "Pulse (square)", "Random" };

    constexpr const char* modDestinations[] =
    {
        "Off", "Osc 1 Freq", "Osc 2 Freq", "Osc All Freq", "Osc Mix", "Noise Level", "Osc 1 Pulse Width",
        "Osc 2 Pulse Width", "Osc All PW", "Low Pass", "Resonance", "Audio Mod", "VCA Level", "Output Pan",
        "LFO 1 Freq", "LFO 2 Freq", "LFO 3 Freq", "LFO 4 Freq", "LFO All Freq",
        "LFO 1 Amt", "LFO 2 Amt", "LFO 3 Amt", "LFO 4 Amt", "LFO All Amt",
        "Env 1 Amt", "Env 2 Amt", "Env 3 Amt", "Env All Amounts",
        "Env 1 Attack", "Env 2 Attack", "Env 3 Attack", "Env All Attacks",
        "Env 1 Decay", "Env 2 Decay", "Env 3 Decay", "Env All Decays",
        "Env 1 Release", "Env 2 Release", "Env 3 Release", "Env All Releases",
        "Mod 1 Amt", "Mod 2 Amt", "Mod 3 Amt", "Mod 4 Amt", "Feedback Vol", "Sub Osc 1", "Sub Osc 2", "Feedback Gain",
    };

    // This pins the table to destinations 0..47, which leaves 48 free for the extra text of the
    // sequencer destinations.
    static_assert (std::size (modDestinations) == 48);

    constexpr const char* modSources[] =
    {
        "Off", "Sequence Track 1", "Sequence Track 2", "Sequence Track 3", "Sequence Track 4",
        "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Filter Envelope", "Amp Envelope", "Envelope 3",
        "Pitch Bend", "Mod Wheel", "Pressure", "MIDI Breath", "MIDI Foot", "MIDI Expression",
        "Velocity", "Note Number", "Noise", "Env Follow", "Peak Hold",
    };

    static_assert (std::size (modSources) == 23);

    constexpr const char* clockDivisions[] = { "Half Note", "Quarter Note", "8th Note", "8th N 1/2S", "8th N FS", "8th N T",
                                               "16th N", "16th N 1/2S", "16th N S", "16th N T", "32nd N", "32nd N T", "64th N T" };

    constexpr const char* sequencerTriggers[] = { "Normal", "No Reset", "No Gate", "No G/R", "Key Step", "Feedback Vol" };
    constexpr const char* unisonModes[] = { "1 Voice", "All Voices", "All Detune 1", "All Detune 2", "All Detune 3" };
    constexpr const char* keyAssignments[] = { "Low Note ", "Low Note RT", "High Note ", "High Note RT", "Last Note Hit", "Last Note Hit RT" };

    constexpr const char* arpeggiatorModes[] = { "Up", "Down", "Up/Down", "Assign", "Random",
                                                 "2 Oct Up", "2 Oct Down", "2 Oct Up/Down", "2 Oct Assign", "2 Oct Random",
                                                 "3 Oct Up", "3 Oct Down", "3 Oct Up/Down", "3 Oct Assign", "3 Oct Random" };

    constexpr const char* pushItModes[] = { "Normal", "Toggle" };
    constexpr const char* layerModes[] = { "Normal", "Stack", "Split" };

    // The shared lookup: value must lie in 0..N-1, and anything else, negatives included, returns
    // unnamed. The array reference takes N from the table itself, so a table can never be indexed
    // past its end.
    template <size_t N>
    juce::String listText (const char* const (&list)[N], int value, const char* unnamed = "*/*")
    {
        return juce::isPositiveAndBelow (value, (int) N) ? juce::String (list[value]) : juce::String (unnamed);
    }

    juce::String modDestinationText (int value)
    {
        return listText (modDestinations, value, "");
    }

    juce::String oscillatorShapeText (int value)
    {
        if (value < 4)
            return listText (oscillatorShapes, value);

        const auto width = value - 4;
        // Widths below 10 get a leading zero: value 4 gives "PW 00", 13 gives "PW 09" and 14 gives
        // "PW 10".
        return (width < 10 ? "PW 0" : "PW ") + juce::String (width);
    }

    juce::String lfoFrequencyText (int value)
    {
        const auto synced = value - firstSyncedLfoValue;

        // Only 151..166 reach the synced table; for example 160 gives index 9, "2/3 st". 150 gives
        // -1 and shows "150", as does any value past 166.
        if (juce::isPositiveAndBelow (synced, (int) std::size (syncedLfoFrequencies)))
            return syncedLfoFrequencies[synced];

        return juce::String (value);
    }

    // The sequencer-destination kinds name one extra value, 48, after the list.
    constexpr int sequencerDestinationExtra = 48;
}

juce::String parameterLongName (int index)
{
    // isPositiveAndBelow rejects negatives, which then fall through to the tests below.
    if (juce::isPositiveAndBelow (index, firstReserved))
        return namedParameters[index].longName;

    // Reached for 111..119 and for negatives; only the reserved bytes get the text, which begins
    // with two blanks.
    if (index < firstSequencerStep)
        return index >= 0 ? "  Reserved" : "";

    if (index < firstNameCharacter)
    {
        const auto step = index - firstSequencerStep;
        // Sixteen steps to a track: index 137 is step 17, "Seq 2 Step 2", and 183 is "Seq 4 Step
        // 16".
        return "Seq " + juce::String (step / 16 + 1) + " Step " + juce::String (step % 16 + 1);
    }

    if (index < numParameters)
        return "Name Character " + juce::String (index - firstNameCharacter + 1);

    // Index 200 and above.
    return {};
}

juce::String parameterShortName (int index)
{
    if (juce::isPositiveAndBelow (index, firstReserved))
        return namedParameters[index].shortName;

    if (index >= firstSequencerStep && index < firstNameCharacter)
    {
        const auto step = index - firstSequencerStep;
        // Steps use the shorter "Stp". Reserved bytes, name characters, negatives and indices past
        // the steps all fall through to empty.
        return "Seq " + juce::String (step / 16 + 1) + " Stp " + juce::String (step % 16 + 1);
    }

    return {};
}

juce::String parameterValueText (int displayKind, int value)
{
    // Codes with no case here reach default and show the value itself: plain, sequencerStep,
    // layerModeNumber, midiChannel, unshown and any unnamed number.
    switch (displayKind)
    {
        case DisplayCode::oscillatorShape:       return oscillatorShapeText (value);
        case DisplayCode::glideMode:             return listText (glideModes, value);
        case DisplayCode::lfoFrequency:          return lfoFrequencyText (value);
        case DisplayCode::lfoShape:              return listText (lfoShapes, value);
        case DisplayCode::modDestination:        return modDestinationText (value);
        case DisplayCode::modSource:             return listText (modSources, value);
        case DisplayCode::clockDivision:         return listText (clockDivisions, value);
        // No range check here: any value, negative included, is shown after the word.
        case DisplayCode::semitones:             return "Semitones " + juce::String (value);
        case DisplayCode::sequencerTrigger:      return listText (sequencerTriggers, value);
        case DisplayCode::unisonMode:            return listText (unisonModes, value);
        case DisplayCode::keyAssignment:         return listText (keyAssignments, value);
        case DisplayCode::arpeggiatorMode:       return listText (arpeggiatorModes, value);
        // The value is itself a parameter index and shows that parameter's long name, so 0 shows
        // "OSC1 FREQ" and 150 shows empty.
        case DisplayCode::parameterName:         return parameterLongName (value);
        // Note 60 shows "C5"; oscillatorNote uses the same naming.
        case DisplayCode::noteName:              return KeyPlayClass::getNoteName (value);
        case DisplayCode::pushItMode:            return listText (pushItModes, value);
        case DisplayCode::layerMode:             return listText (layerModes, value);
        // Any nonzero value counts as on.
        case DisplayCode::onOff:                 return value == 0 ? "OFF" : "ON";
        case DisplayCode::tempo:                 return juce::String (value) + " bpm";
        // A stored 127 is zero: 0 shows "-127" and 254 shows "127".
        case DisplayCode::signedAmount:          return juce::String (value - 127);
        case DisplayCode::oscillatorNote:        return KeyPlayClass::getNoteName (value);
        // A stored 50 is zero: 0 shows "-50" and 100 shows "50".
        case DisplayCode::fineTune:              return juce::String (value - 50);
        // 48 sits just past the destination list; 49 and beyond show empty through
        // modDestinationText.
        case DisplayCode::sequencer2Destination: return value == sequencerDestinationExtra ? "Seq 1 Stew" : modDestinationText (value);
        case DisplayCode::sequencer4Destination: return value == sequencerDestinationExtra ? "Seq 3 Stew" : modDestinationText (value);
        default:                                 return juce::String (value);
    }
}

juce::String midiChannelText (int channel)
{
    // No range check: channel 16 gives "Chn: 16", and a negative number is shown as it is.
    return channel == 0 ? juce::String ("Global") : "Chn: " + juce::String (channel);
}
