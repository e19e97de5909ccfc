/*
 * Builds lookup tables from compact run lists. ParamOrderTables gets each program parameter's NRPN
 * number, plus an inverse from received numbers back to parameters. ParamLimitTables gets each
 * parameter's largest raw value and display kind. Each build expands its runs, first to last
 * inclusive, into one entry per parameter, so a table stays empty until build has run. The runs
 * are ordered by parameter and together cover 0 to 199 without gaps.
 */
#include "core/synthlink/ParamTables.h"

#include "core/tables/DisplayCode.h"

namespace
{
    // Parameters first to last, inclusive, take consecutive NRPN numbers counting up from
    // firstNrpn; a run whose first equals its last places a single parameter out of sequence.
    struct OrderRun { int first, last, firstNrpn; };

    // Runs of program parameters and the NRPN numbers they take, in parameter order.
    constexpr OrderRun orderRuns[] =
    {
        { 0, 4, 0 },
        { 5, 5, 114 },
        { 6, 10, 5 },
        { 11, 11, 115 },
        { 12, 14, 10 },
        { 15, 15, 93 },
        { 16, 17, 13 },
        { 18, 18, 116 },
        { 19, 19, 110 },
        { 20, 32, 15 },
        { 33, 39, 30 },
        { 40, 41, 28 },
        { 42, 69, 37 },
        { 70, 70, 98 },
        { 71, 82, 65 },
        { 83, 92, 81 },
        { 93, 94, 95 },
        { 95, 95, 99 },
        { 96, 98, 111 },
        { 99, 100, 118 },
        { 101, 102, 91 },
        { 103, 103, 97 },
        { 104, 104, 100 },
        { 105, 105, 94 },
        { 106, 106, 101 },
        { 107, 110, 77 },
        { 111, 114, 105 },
        { 115, 116, 102 },
        { 117, 199, 117 },
    };

    // Parameters first to last, inclusive, share one largest raw value and one DisplayCode kind.
    struct LimitRun { int first, last, maximum, displayKind; };

    // Ordered by parameter and covering every parameter from 0 to 199 exactly once, so build
    // overwrites both default fills everywhere. Repeated groups give the same limits to blocks
    // laid out alike, such as the four five-parameter blocks starting at 42, 47, 52 and 57.
    constexpr LimitRun limitRuns[] =
    {
        { 0, 0, 120, DisplayCode::oscillatorNote },
        { 1, 1, 100, DisplayCode::fineTune },
        { 2, 2, 103, DisplayCode::oscillatorShape },
        { 3, 3, 127, DisplayCode::plain },
        { 4, 4, 1, DisplayCode::onOff },
        { 5, 5, 127, DisplayCode::plain },
        { 6, 6, 120, DisplayCode::oscillatorNote },
        { 7, 7, 100, DisplayCode::fineTune },
        { 8, 8, 103, DisplayCode::oscillatorShape },
        { 9, 9, 127, DisplayCode::plain },
        { 10, 10, 1, DisplayCode::onOff },
        { 11, 11, 127, DisplayCode::plain },
        { 12, 12, 1, DisplayCode::onOff },
        { 13, 13, 3, DisplayCode::glideMode },
        { 14, 14, 5, DisplayCode::plain },
        { 15, 15, 12, DisplayCode::semitones },
        { 16, 19, 127, DisplayCode::plain },
        { 20, 20, 164, DisplayCode::plain },
        { 21, 23, 127, DisplayCode::plain },
        { 24, 24, 1, DisplayCode::onOff },
        { 25, 25, 254, DisplayCode::signedAmount },
        { 26, 41, 127, DisplayCode::plain },
        { 42, 42, 166, DisplayCode::lfoFrequency },
        { 43, 43, 4, DisplayCode::lfoShape },
        { 44, 44, 127, DisplayCode::plain },
        { 45, 45, 47, DisplayCode::modDestination },
        { 46, 46, 1, DisplayCode::onOff },
        { 47, 47, 166, DisplayCode::lfoFrequency },
        { 48, 48, 4, DisplayCode::lfoShape },
        { 49, 49, 127, DisplayCode::plain },
        { 50, 50, 47, DisplayCode::modDestination },
        { 51, 51, 1, DisplayCode::onOff },
        { 52, 52, 166, DisplayCode::lfoFrequency },
        { 53, 53, 4, DisplayCode::lfoShape },
        { 54, 54, 127, DisplayCode::plain },
        { 55, 55, 47, DisplayCode::modDestination },
        { 56, 56, 1, DisplayCode::onOff },
        { 57, 57, 166, DisplayCode::lfoFrequency },
        { 58, 58, 4, DisplayCode::lfoShape },
        { 59, 59, 127, DisplayCode::plain },
        { 60, 60, 47, DisplayCode::modDestination },
        { 61, 61, 1, DisplayCode::onOff },
        { 62, 62, 47, DisplayCode::modDestination },
        { 63, 63, 254, DisplayCode::signedAmount },
        { 64, 69, 127, DisplayCode::plain },
        { 70, 70, 1, DisplayCode::onOff },
        { 71, 71, 22, DisplayCode::modSource },
        { 72, 72, 254, DisplayCode::signedAmount },
        { 73, 73, 47, DisplayCode::modDestination },
        { 74, 74, 22, DisplayCode::modSource },
        { 75, 75, 254, DisplayCode::signedAmount },
        { 76, 76, 47, DisplayCode::modDestination },
        { 77, 77, 22, DisplayCode::modSource },
        { 78, 78, 254, DisplayCode::signedAmount },
        { 79, 79, 47, DisplayCode::modDestination },
        { 80, 80, 22, DisplayCode::modSource },
        { 81, 81, 254, DisplayCode::signedAmount },
        { 82, 82, 47, DisplayCode::modDestination },
        { 83, 83, 254, DisplayCode::signedAmount },
        { 84, 84, 47, DisplayCode::modDestination },
        { 85, 85, 254, DisplayCode::signedAmount },
        { 86, 86, 47, DisplayCode::modDestination },
        { 87, 87, 254, DisplayCode::signedAmount },
        { 88, 88, 47, DisplayCode::modDestination },
        { 89, 89, 254, DisplayCode::signedAmount },
        { 90, 90, 47, DisplayCode::modDestination },
        { 91, 91, 254, DisplayCode::signedAmount },
        { 92, 92, 47, DisplayCode::modDestination },
        { 93, 93, 4, DisplayCode::unisonMode },
        { 94, 94, 5, DisplayCode::keyAssignment },
        { 95, 95, 1, DisplayCode::onOff },
        { 96, 96, 127, DisplayCode::noteName },
        { 97, 97, 127, DisplayCode::plain },
        { 98, 98, 1, DisplayCode::pushItMode },
        { 99, 99, 120, DisplayCode::oscillatorNote },
        { 100, 100, 2, DisplayCode::layerModeNumber },
        { 101, 101, 250, DisplayCode::tempo },
        { 102, 102, 12, DisplayCode::clockDivision },
        { 103, 103, 14, DisplayCode::arpeggiatorMode },
        { 104, 104, 1, DisplayCode::onOff },
        { 105, 105, 5, DisplayCode::sequencerTrigger },
        { 106, 106, 1, DisplayCode::onOff },
        { 107, 107, 47, DisplayCode::modDestination },
        { 108, 108, 48, DisplayCode::sequencer2Destination },
        { 109, 109, 47, DisplayCode::modDestination },
        { 110, 110, 48, DisplayCode::sequencer4Destination },
        { 111, 114, 200, DisplayCode::parameterName },
        { 115, 115, 1, DisplayCode::onOff },
        { 116, 116, 1, DisplayCode::unshown },
        { 117, 119, 127, DisplayCode::unshown },
        { 120, 135, 127, DisplayCode::sequencerStep },
        { 136, 184, 126, DisplayCode::sequencerStep },
        { 185, 199, 127, DisplayCode::unshown },
    };
}

void ParamOrderTables::build()
{
    // Each run expands into consecutive numbers: parameter 7 falls in the run 6..10 starting at 5,
    // so order[7] = 5 + (7 - 6) = 6. The last run starts at 117 with 117, so every parameter from
    // 117 on maps to its own number.
    for (const auto& run : orderRuns)
        for (int q = run.first; q <= run.last; ++q)
            order[(std::size_t) q] = run.firstNrpn + (q - run.first);

    // Received numbers map back through the inverse; parameters past 116 keep their
    // own numbers, so NRPN 118 and 119 stay with parameters 99 and 100.
    for (int n = 0; n < 256; ++n)
        inverse[(std::size_t) n] = n;

    // Only parameters 0 to 116 write here. Together they take 117 distinct numbers between 0 and
    // 119, which leaves 104, 109 and 117 at their identity values. Running to 199 would let
    // parameters 118 and 119 overwrite the entries written for parameters 99 and 100.
    for (int q = 0; q <= 116; ++q)
        inverse[(std::size_t) order[(std::size_t) q]] = q;
}

void ParamLimitTables::build()
{
    // Defaults for any parameter no run covers: largest value 127 and display kind 0.
    maximum.fill (127);
    displayKind.fill (0);

    for (const auto& run : limitRuns)
        for (int q = run.first; q <= run.last; ++q)
        {
            maximum[(std::size_t) q] = (int16_t) run.maximum;
            // The kind passes through uint16_t before it is stored in the int16_t array, and
            // kindOf reads it back through uint16_t.
            displayKind[(std::size_t) q] = (int16_t) (uint16_t) run.displayKind;
        }
}
