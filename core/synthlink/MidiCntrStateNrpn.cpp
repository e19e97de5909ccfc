#include "core/synthlink/MidiCntrState.h"

// Parameter numbering (program parameter, ParamIndex, NRPN number, host parameter),
// the central parameter change, the NRPN sender with its cache, the receiver and the
// replays of whole programs and combos.

namespace
{
    // The largest layer or part base not above p: 0, 200, 512, 768, 1024 or 1280.
    int baseOf (int p) noexcept
    {
        if (p >= 1280) return 1280;
        if (p >= 1024) return 1024;
        if (p >= 768)  return 768;
        if (p >= 512)  return 512;
        if (p >= 200)  return 200;
        return 0;
    }

    // Layer B from its parameter 184 on (the name) and everything past the last
    // part keeps its own number.
    bool keepsOwnNumber (int p) noexcept
    {
        return (p >= 384 && p < 512) || p >= 1535;
    }
}

int MidiCntrState::paramToNrpn (int p) const noexcept
{
    if (p < 0)
        return 0;

    if (keepsOwnNumber (p))
        return p;

    const auto base = baseOf (p);
    const auto q = p - base;

    // Past parameter 199 of a part there is no parameter.
    return q < 200 ? orderTables.order[(size_t) q] + base : p;
}

int MidiCntrState::nrpnToParam (int n) const noexcept
{
    if (n < 0)
        return 0;

    if (keepsOwnNumber (n))
        return n;

    const auto base = baseOf (n);
    return orderTables.inverse[(size_t) (n - base)] + base;
}

int MidiCntrState::layerOf (int p) const noexcept
{
    if (multi.load() && p >= 512 && p < 1536)
        return (p - 512) / 256;

    return 0;
}

//==============================================================================
void MidiCntrState::changeParameter (int p, int value, bool sendMidi, bool queueForHost, bool notify)
{
    const auto layer = layerOf (p);
    const auto h = hostParamIndex (p);

    if (queueForHost)
    {
        if (const auto host = HostParam::ofParamIndex (p))
        {
            const auto max = limitTables.maxOf (host->controlIndex().number());
            valueNotifier->appendValue (host->index(), max > 0 ? (float) value / (float) max : 0.0f);
        }
    }
    else
    {
        virBank.setCurrentByte (h, value);
        noteValuesChangedOutsideHost();
    }

    if (sendMidi)
        sendNrpn (layer, paramToNrpn (p), value, 0, 0.0);

    if (notify)
        postEvent (MidiCntrEventKind::parameterChanged, 0, p, value);
}

//==============================================================================
void MidiCntrState::sendNrpn (int layer, int n, int value, int latencyMs, double rate)
{
    value = juce::jlimit (0, 16383, value);

    const juce::ScopedLock sl (sendLock);

    auto* p = getPorts();

    if (p == nullptr || ! p->isOutputOpen())
        return;

    const auto channel = baseChannel.load() + layer;

    // Past channel 16 a part has no channel of its own; a clamped one would belong
    // to another part.
    if (channel < 1 || channel > 16)
        return;

    if (multi.load() && n >= 512)
        n -= partBase (juce::jlimit (0, 3, layer), mode.load(), true);

    if (n < 0 || n > 16383)
        return;

    if (p->getOutputGeneration() != nrpnCache.outputGeneration)
    {
        nrpnCache = {};
        nrpnCache.outputGeneration = p->getOutputGeneration();
    }

    const auto vMsb = (value / 128) & 127, vLsb = value % 128;

    nrpnBuffer.clear();
    const auto add = [this, channel] (int controller, int v) { addNrpnController (channel, controller, v); };

    if (n != nrpnCache.number || channel != nrpnCache.channel)
    {
        addFullNrpn (channel, n, value);
        nrpnCache.number = n;
        nrpnCache.channel = channel;
        nrpnCache.msb = vMsb;
    }
    else if (vMsb == nrpnCache.msb)
    {
        if (vLsb == nrpnCache.lsb)
            return;

        add (38, vLsb);
    }
    else
    {
        add (6, vMsb);
        add (38, vLsb);
        nrpnCache.msb = vMsb;
    }

    nrpnCache.lsb = vLsb;

    if (latencyMs > 0)
        p->sendTimed (nrpnBuffer, (double) latencyMs, rate);
    else
        p->sendNow (nrpnBuffer);
}

// One controller of an NRPN into the buffer that goes out at once (send lock held).
void MidiCntrState::addNrpnController (int channel, int controller, int value)
{
    nrpnBuffer.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value & 127), 0);
}

// All four controllers of an NRPN: number MSB and LSB, value MSB and LSB (send lock held).
void MidiCntrState::addFullNrpn (int channel, int nrpn, int value)
{
    addNrpnController (channel, 99, nrpn / 128);
    addNrpnController (channel, 98, nrpn % 128);
    addNrpnController (channel, 6, value / 128);
    addNrpnController (channel, 38, value % 128);
}

void MidiCntrState::sendFullNrpn (int nrpn, int value)
{
    const juce::ScopedLock sl (sendLock);

    auto* p = getPorts();

    if (p == nullptr || ! p->isOutputOpen())
        return;

    const auto channel = baseChannel.load();

    nrpnBuffer.clear();
    addFullNrpn (channel, nrpn, value);
    p->sendNow (nrpnBuffer);

    nrpnCache = {};
    nrpnCache.outputGeneration = p->getOutputGeneration();
}

//==============================================================================
bool MidiCntrState::isProgramParameterOfMode (int p) const noexcept
{
    const auto base = baseOf (p);

    if (p - base >= 200)
        return false;

    if (mode.load() == SynthMode::program && ! multi.load())
        return base == 0 || base == 200;

    return base >= 512;
}

void MidiCntrState::forgetReceivedNrpnNumber() noexcept
{
    // The input thread may be between controllers of an NRPN right now: it takes
    // this before its next controller rather than have the bytes change under it.
    nrpnRxNumberToForget = true;
}

void MidiCntrState::handleNrpnData (int channel, int dataLsb)
{
    auto n = nrpnRxNumberMsb * 128 + nrpnRxNumberLsb;
    const auto v = nrpnRxDataMsb * 128 + (dataLsb & 127);

    // The mode message; the protocol handles what the synthesizer reports.
    if (n == 413)
        return;

    if (multi.load())
    {
        const auto d = channel - baseChannel.load();

        // Each part speaks layer-A numbers on its own channel; anything else would
        // land on another part.
        if (! juce::isPositiveAndBelow (d, 4) || n >= 200)
            return;

        n += partBase (d, mode.load(), true);
    }

    const auto p = nrpnToParam (n);
    const auto host = HostParam::ofParamIndex (p);

    // Only program parameters of the current mode reach the host; the multi flag
    // (407) and unknown numbers are not parameters.
    if (! host || ! isProgramParameterOfMode (p))
        return;

    const auto h = host->index();

    noteReceivedParameterChange (h);

    // The synthesizer already holds the value: it is stored and shown to the host
    // and the editor, never sent back. An echo would leave with the current latency
    // and pull a knob that is still being turned back to where it was.
    virBank.setCurrentByte (h, v);

    const auto max = limitTables.maxOf (host->controlIndex().number());
    valueNotifier->appendValue (h, max > 0 ? (float) v / (float) max : 0.0f);
    postEvent (MidiCntrEventKind::parameterChanged, 0, p, v);
}

//==============================================================================
int MidiCntrState::partBase (int part, SynthMode m, bool isMulti) noexcept
{
    if (m == SynthMode::program && ! isMulti)
        return part == 0 ? 0 : 200;

    return 512 + 256 * part;
}

void MidiCntrState::announcePart (int part, const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return;

    int offset = 0;

    switch (size)
    {
        case 400:
        case 1000: offset = part * 200; break;
        case 1024: offset = part * 256; break;
        default:   return;
    }

    const auto byteAt = [&] (int q) -> int
    {
        const auto i = offset + q;
        return juce::isPositiveAndBelow (i, (int) size) ? data[i] : 0;
    };

    const auto base = partBase (part, mode.load(), multi.load());
    const auto toHost = [&] (int q) { changeParameter (base + q, byteAt (q), ParameterRoute::toHost); };
    const auto toSynthAndEditor = [&] (int q) { changeParameter (base + q, byteAt (q), ParameterRoute::toSynthAndEditor); };

    for (int q = 0; q <= 101; ++q)
        toHost (q);

    toSynthAndEditor (117);

    for (int q = 184; q <= 199; ++q)
        toSynthAndEditor (q);

    for (int q = 120; q <= 183; ++q)
        toHost (q);

    if (mode.load() == SynthMode::program && part == 0)
    {
        toHost (118);
        toHost (119);
    }
}

void MidiCntrState::announceProgram (const uint8_t* data, size_t size)
{
    announcePart (0, data, size);
    announcePart (1, data, size);

    if (multi.load())
    {
        announcePart (2, data, size);
        announcePart (3, data, size);
    }
}

void MidiCntrState::announceCombo (const uint8_t* data, size_t size)
{
    for (int part = 0; part < 4; ++part)
        announcePart (part, data, size);
}
