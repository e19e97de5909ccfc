#pragma once

#include "core/synthlink/SynthMode.h"

#include <optional>

// Three numbers that are easy to mix up, each a type of its own:
//  - ControlIndex: a page control's number, the parameter 0..199 within one part;
//  - ProgramParam: where the synth link keeps that parameter of a part (its
//    ParamIndex): the control's number plus the part's layer base;
//  - HostParam: the host's parameter 0..799, 200 for each of the four parts.
// None is made from a bare number without its check: a host parameter from the
// host's index in range, a program parameter only for a part the mode has on the
// synthesizer, a host parameter of a program parameter only through the synth
// link's own conversion.

class ControlIndex
{
public:
    static constexpr int numControls = 200;

    // A control's number, when it is one.
    static std::optional<ControlIndex> of (int number) noexcept
    {
        if (number < 0 || number >= numControls)
            return std::nullopt;

        return ControlIndex (number);
    }

    // A number known where it is written, checked when it is compiled.
    template <int number>
    static constexpr ControlIndex fixed() noexcept
    {
        static_assert (number >= 0 && number < numControls, "not a control's number");
        return ControlIndex (number);
    }

    constexpr int number() const noexcept   { return value; }

    constexpr bool operator== (ControlIndex other) const noexcept  { return value == other.value; }
    constexpr bool operator!= (ControlIndex other) const noexcept  { return value != other.value; }

private:
    friend class HostParam;
    constexpr explicit ControlIndex (int n) noexcept : value (n) {}
    int value;
};

// The program's category (0..25), the byte the category menu changes.
inline constexpr ControlIndex categoryControl = ControlIndex::fixed<117>();

class HostParam;

class ProgramParam
{
public:
    // The parameter of host part 0..3 in this mode, when the synthesizer has the part:
    // a single program in program mode has only parts 0 and 1 (layers A and B).
    static std::optional<ProgramParam> ofPart (int part, SynthMode mode, bool multi, ControlIndex control) noexcept;

    int paramIndex() const noexcept         { return base + control.number(); }
    int layerBase() const noexcept          { return base; }
    ControlIndex controlIndex() const noexcept  { return control; }

    // Where the host sees this parameter.
    HostParam host() const noexcept;

private:
    ProgramParam (int b, ControlIndex c) noexcept : base (b), control (c) {}
    int base;
    ControlIndex control;
};

class HostParam
{
public:
    static constexpr int numParts = 4;
    static constexpr int numHostParameters = numParts * ControlIndex::numControls;

    // The host's own index, when it is one of its parameters.
    static std::optional<HostParam> fromHost (int index) noexcept;

    // The host parameter of a control of host part 0..3.
    static std::optional<HostParam> inPart (int part, ControlIndex control) noexcept;

    // The host parameter of a ParamIndex of a layer or part, when it has one.
    static std::optional<HostParam> ofParamIndex (int paramIndex) noexcept;

    int index() const noexcept                  { return value; }
    int part() const noexcept                   { return value / ControlIndex::numControls; }
    ControlIndex controlIndex() const noexcept;

    // Where the synth link keeps this parameter in this mode, when the synthesizer
    // has its part (parts 2 and 3 of a single program have none).
    std::optional<ProgramParam> onSynth (SynthMode mode, bool multi) const noexcept;

    bool operator== (HostParam other) const noexcept  { return value == other.value; }
    bool operator!= (HostParam other) const noexcept  { return value != other.value; }

private:
    friend class ProgramParam;
    explicit HostParam (int i) noexcept : value (i) {}
    int value;
};
