/*
 * Checks the index types that map the 800 host parameters onto the synthesizer's parameters.
 * ControlIndex names one of 200 parameters within a part, HostParam places that control in one of
 * four parts, and ProgramParam is its address on the synthesizer for a given mode and multi
 * setting. The tables trace each conversion with concrete numbers. The last test walks every host
 * parameter through onSynth and back, counting how many exist in each mode.
 */
#include <gtest/gtest.h>

#include "core/synthlink/MidiCntrState.h"
#include "core/synthlink/ParamIndex.h"

TEST (ParamIndex, ControlIndexIsAParameterOfOnePart)
{
    // Only 0 to 199 are accepted; -1 and 200 sit just outside each end.
    const std::pair<int, bool> cases[] = { { -1, false }, { 0, true }, { 117, true }, { 199, true }, { 200, false } };

    for (const auto& [number, valid] : cases)
    {
        const auto control = ControlIndex::of (number);
        ASSERT_EQ (control.has_value(), valid) << number;

        if (control)
            EXPECT_EQ (control->number(), number);
    }

    // categoryControl is a fixed control index, number 117.
    EXPECT_EQ (categoryControl.number(), 117);
}

TEST (ParamIndex, ProgramParameterOfAPartFollowsTheModeAndHasItsHostParameter)
{
    constexpr int none = -1;

    struct Case
    {
        int part;
        SynthMode mode;
        bool multi;
        int control;
        int paramIndex;   // none: the synthesizer has no such part in this mode
        int host;
    };

    // The rows fit two layouts. A single program puts part p at p * 200, with only parts 0 and 1,
    // while multi or combo puts part p at 512 + p * 256. For example, part 2 control 10 gives 512
    // + 512 + 10 = 1034. In every row the host index is part * 200 + control, so that row maps to
    // 410.
    const Case cases[] = {
        { 0, SynthMode::program, false, 0,   0,    0 },
        { 0, SynthMode::program, false, 117, 117,  117 },
        { 1, SynthMode::program, false, 0,   200,  200 },
        { 1, SynthMode::program, false, 199, 399,  399 },
        { 2, SynthMode::program, false, 0,   none, none },
        { 3, SynthMode::program, false, 199, none, none },
        { 0, SynthMode::program, true,  0,   512,  0 },
        { 1, SynthMode::program, true,  5,   773,  205 },
        { 3, SynthMode::program, true,  199, 1479, 799 },
        { 0, SynthMode::combo,   false, 117, 629,  117 },
        { 2, SynthMode::combo,   false, 10,  1034, 410 },
        { 3, SynthMode::combo,   false, 199, 1479, 799 },
        { 3, SynthMode::combo,   true,  0,   1280, 600 },
        { -1, SynthMode::combo,  false, 0,   none, none },
        { 4, SynthMode::combo,   false, 0,   none, none },
        { 4, SynthMode::program, true,  0,   none, none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.part) + " " + juce::String (numberOf (c.mode)) + " " + juce::String ((int) c.multi)
                      + " " + juce::String (c.control));

        const auto control = ControlIndex::of (c.control);
        ASSERT_TRUE (control.has_value());

        const auto param = ProgramParam::ofPart (c.part, c.mode, c.multi, *control);
        ASSERT_EQ (param.has_value(), c.paramIndex != none);

        if (! param)
            continue;

        EXPECT_EQ (param->paramIndex(), c.paramIndex);
        // layerBase must agree with ParamLayout::partBase for the same part, mode and multi, so
        // both ways of finding a part's start give one answer.
        EXPECT_EQ (param->layerBase(), ParamLayout::partBase (c.part, c.mode, c.multi));
        EXPECT_EQ (param->controlIndex(), *control);
        EXPECT_EQ (param->host().index(), c.host);
        // hostParamIndex works from the synthesizer index alone, with no part or mode, and must
        // land on the same host index.
        EXPECT_EQ (param->host().index(), MidiCntrState::hostParamIndex (c.paramIndex));
    }
}

TEST (ParamIndex, HostParameterIsOneOfEightHundredInFourParts)
{
    struct Case
    {
        int index;
        bool valid;
        int part;
        int control;
    };

    // 517 splits as 2 * 200 + 117, giving part 2 and control 117; 800 is one past the last host
    // parameter.
    const Case cases[] = { { -1, false, 0, 0 }, { 0, true, 0, 0 }, { 199, true, 0, 199 }, { 200, true, 1, 0 },
                           { 517, true, 2, 117 }, { 799, true, 3, 199 }, { 800, false, 0, 0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        const auto host = HostParam::fromHost (c.index);
        ASSERT_EQ (host.has_value(), c.valid);

        if (! host)
            continue;

        EXPECT_EQ (host->index(), c.index);
        EXPECT_EQ (host->part(), c.part);
        EXPECT_EQ (host->controlIndex().number(), c.control);
        EXPECT_EQ (HostParam::inPart (c.part, host->controlIndex()), host);
    }

    EXPECT_FALSE (HostParam::inPart (-1, categoryControl).has_value());
    EXPECT_FALSE (HostParam::inPart (4, categoryControl).has_value());
    // Part 3 with control 117 gives 3 * 200 + 117 = 717.
    EXPECT_EQ (HostParam::inPart (3, categoryControl)->index(), 717);

    // 1479 is 512 + 3 * 256 + 199, part 3's last control, so it maps to host 799; 1480 is one past
    // it.
    EXPECT_EQ (HostParam::ofParamIndex (1479)->index(), 799);
    EXPECT_FALSE (HostParam::ofParamIndex (1480).has_value());
    EXPECT_FALSE (HostParam::ofParamIndex (-1).has_value());
}

// Every host parameter goes to the synthesizer and back to itself, except parts 3
// and 4 of a single program, which the synthesizer does not have.
TEST (ParamIndex, EveryHostParameterRoundTripsThroughTheSynthLink)
{
    const std::pair<SynthMode, bool> modes[] = { { SynthMode::program, false }, { SynthMode::program, true },
                                                 { SynthMode::combo, false } };

    for (const auto& [mode, multi] : modes)
    {
        // Counts the host parameters the synthesizer has in this mode.
        int onSynth = 0;

        for (int i = 0; i < HostParam::numHostParameters; ++i)
        {
            const auto host = HostParam::fromHost (i);
            ASSERT_TRUE (host.has_value());

            const auto param = host->onSynth (mode, multi);
            // A single program exposes only parts 0 and 1; multi and combo expose all four.
            EXPECT_EQ (param.has_value(), multi || mode == SynthMode::combo || host->part() < 2) << i;

            if (! param)
                continue;

            ++onSynth;
            EXPECT_EQ (param->host(), *host) << i;
            EXPECT_EQ (HostParam::ofParamIndex (param->paramIndex()), host) << i;
        }

        // 400 is two parts of 200 controls; 800 is all four.
        EXPECT_EQ (onSynth, mode == SynthMode::program && ! multi ? 400 : 800);
    }
}
