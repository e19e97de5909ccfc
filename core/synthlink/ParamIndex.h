#pragma once

#include "core/synthlink/SynthMode.h"

#include <optional>

// Where the synthesizer's program parameters lie. A ParamIndex is the parameter
// 0..199 of a layer or part plus that layer's or part's base:
//  - a single program (program mode, multi off) has layers A and B, 200 wide, at 0
//    and 200;
//  - a combo, and a program in multi mode, has four parts, 256 wide, at 512, 768,
//    1024 and 1280.
// The synthesizer's NRPN numbers keep the same bases. The host sees the four parts
// one after the other, 200 parameters each (HostParam).
//
// Everything here is inline: the host's parameter changes pass through it on the
// audio thread, a hundred or more in a block.
namespace ParamLayout
{
    inline constexpr int numControls = 200;
    // The first of the 16 parameters that hold a layer's or part's name.
    inline constexpr int firstNameControl = 184;
    inline constexpr int layerWidth = numControls;
    inline constexpr int numParts = 4;
    inline constexpr int firstPartBase = 512;
    inline constexpr int partWidth = 256;
    inline constexpr int partsEnd = firstPartBase + numParts * partWidth;

    // The base of layer A or B of a single program.
    constexpr int baseOfLayer (int layer) noexcept      { return layer * layerWidth; }

    // The base of part 0..3 of a combo or of multi mode.
    constexpr int baseOfPart (int part) noexcept        { return firstPartBase + part * partWidth; }

    // The base of host part 0..3 in this mode: a single program has layer A for part
    // 0 and layer B for every other part; otherwise each part has its own.
    constexpr int partBase (int part, SynthMode mode, bool multi) noexcept
    {
        if (mode == SynthMode::program && ! multi)
            return baseOfLayer (part == 0 ? 0 : 1);

        return baseOfPart (part);
    }

    // The part 0..3 whose 256 numbers hold p, or -1 outside the four parts.
    constexpr int partAt (int p) noexcept
    {
        return p >= firstPartBase && p < partsEnd ? (p - firstPartBase) / partWidth : -1;
    }

    // The largest layer or part base not above p (0 below layer B, part 3's base past
    // the last part).
    constexpr int baseOf (int p) noexcept
    {
        if (p >= partsEnd)
            return baseOfPart (numParts - 1);

        if (p >= firstPartBase)
            return baseOfPart (partAt (p));

        return p >= layerWidth ? baseOfLayer (1) : baseOfLayer (0);
    }

    // Whether b begins a layer or a part.
    constexpr bool isBase (int b) noexcept
    {
        return b == baseOfLayer (0) || b == baseOfLayer (1) || (partAt (b) >= 0 && baseOf (b) == b);
    }

    // Numbers that are no renumbered parameter of a layer or part and keep their own
    // number both ways between ParamIndex and NRPN: layer B from its parameter 184 on
    // (the name) up to the first part, and everything from part 3's parameter 255 on.
    constexpr bool keepsOwnNumber (int p) noexcept
    {
        return (p >= baseOfLayer (1) + firstNameControl && p < firstPartBase) || p >= partsEnd - 1;
    }

    // The host parameter of a ParamIndex: a part's parameter q is host parameter
    // part * 200 + q; the layers of a single program are the first two parts
    // already, and every other number is returned as it is.
    constexpr int hostIndexOf (int p) noexcept
    {
        const auto part = partAt (p);
        return part >= 0 ? part * numControls + (p - baseOfPart (part)) : p;
    }
}

// Three numbers that are easy to mix up, each a type of its own:
//  - ControlIndex: a page control's number, the parameter 0..199 within one part;
//  - ProgramParam: where the synth link keeps that parameter of a part (its
//    ParamIndex): the control's number plus the part's layer base;
//  - HostParam: the host's parameter 0..799, 200 for each of the four parts.
// None is made from a bare number without its check: a host parameter from the
// host's index in range, a program parameter only for a part the mode has on the
// synthesizer, a host parameter of a program parameter only through the layout's
// own conversion.

class ControlIndex
{
public:
    static constexpr int numControls = ParamLayout::numControls;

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
    static std::optional<ProgramParam> ofPart (int part, SynthMode mode, bool multi, ControlIndex control) noexcept
    {
        if (part < 0 || part >= ParamLayout::numParts)
            return std::nullopt;

        if (mode != SynthMode::program && mode != SynthMode::combo)
            return std::nullopt;

        if (mode == SynthMode::program && ! multi && part >= 2)
            return std::nullopt;

        return ProgramParam (ParamLayout::partBase (part, mode, multi), control);
    }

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
    static constexpr int numParts = ParamLayout::numParts;
    static constexpr int numHostParameters = numParts * ControlIndex::numControls;

    // The host's own index, when it is one of its parameters.
    static std::optional<HostParam> fromHost (int index) noexcept
    {
        if (index < 0 || index >= numHostParameters)
            return std::nullopt;

        return HostParam (index);
    }

    // The host parameter of a control of host part 0..3.
    static std::optional<HostParam> inPart (int part, ControlIndex control) noexcept
    {
        if (part < 0 || part >= numParts)
            return std::nullopt;

        return HostParam (part * ControlIndex::numControls + control.number());
    }

    // The host parameter of a ParamIndex of a layer or part, when it has one.
    static std::optional<HostParam> ofParamIndex (int paramIndex) noexcept
    {
        return fromHost (ParamLayout::hostIndexOf (paramIndex));
    }

    int index() const noexcept                  { return value; }
    int part() const noexcept                   { return value / ControlIndex::numControls; }
    ControlIndex controlIndex() const noexcept  { return ControlIndex (value % ControlIndex::numControls); }

    // Where the synth link keeps this parameter in this mode, when the synthesizer
    // has its part (parts 2 and 3 of a single program have none).
    std::optional<ProgramParam> onSynth (SynthMode mode, bool multi) const noexcept
    {
        return ProgramParam::ofPart (part(), mode, multi, controlIndex());
    }

    bool operator== (HostParam other) const noexcept  { return value == other.value; }
    bool operator!= (HostParam other) const noexcept  { return value != other.value; }

private:
    friend class ProgramParam;
    explicit HostParam (int i) noexcept : value (i) {}
    int value;
};

// Every part the mode has lies within the host's 800 parameters.
inline HostParam ProgramParam::host() const noexcept
{
    return HostParam (ParamLayout::hostIndexOf (paramIndex()));
}
