/*
 * Out-of-line forms of the checked conversions between host parameters, program parameters and
 * control numbers. Each factory returns nothing for a part or index out of range, and the mappings
 * go through MidiCntrState's partBase and hostParamIndex.
 */
#include "core/synthlink/ParamIndex.h"

#include "core/synthlink/MidiCntrState.h"

std::optional<ProgramParam> ProgramParam::ofPart (int part, SynthMode mode, bool multi, ControlIndex control) noexcept
{
    if (part < 0 || part >= HostParam::numParts)
        return std::nullopt;

    if (mode != SynthMode::program && mode != SynthMode::combo)
        return std::nullopt;

    // In program mode without multi only parts 0 and 1 exist, so part 2 or 3 gives nothing.
    if (mode == SynthMode::program && ! multi && part >= 2)
        return std::nullopt;

    return ProgramParam (MidiCntrState::partBase (part, mode, multi), control);
}

HostParam ProgramParam::host() const noexcept
{
    // Every part the mode has lies within the host's 800 parameters.
    return HostParam (MidiCntrState::hostParamIndex (paramIndex()));
}

std::optional<HostParam> HostParam::fromHost (int index) noexcept
{
    if (index < 0 || index >= numHostParameters)
        return std::nullopt;

    return HostParam (index);
}

std::optional<HostParam> HostParam::inPart (int part, ControlIndex control) noexcept
{
    if (part < 0 || part >= numParts)
        return std::nullopt;

    // Example: part 2 with control 10 gives 2 * 200 + 10 = 410.
    return HostParam (part * ControlIndex::numControls + control.number());
}

std::optional<HostParam> HostParam::ofParamIndex (int paramIndex) noexcept
{
    return fromHost (MidiCntrState::hostParamIndex (paramIndex));
}

ControlIndex HostParam::controlIndex() const noexcept
{
    // Index 410 gives control 10, and part() gives 410 / 200 = 2.
    return ControlIndex (value % ControlIndex::numControls);
}

std::optional<ProgramParam> HostParam::onSynth (SynthMode mode, bool multi) const noexcept
{
    return ProgramParam::ofPart (part(), mode, multi, controlIndex());
}
