#include "core/synthlink/MidiCntrState.h"

// Parameter numbering (program parameter, ParamIndex, NRPN number, host parameter;
// where each layer and part lies is ParamLayout's), the central parameter change, the
// NRPN sender with its cache, the receiver and the replays of whole programs and
// combos.

int MidiCntrState::paramToNrpn (int p) const noexcept
{
    if (p < 0)
        return 0;

    if (ParamLayout::keepsOwnNumber (p))
        return p;

    const auto base = ParamLayout::baseOf (p);
    const auto q = p - base;

    // Past parameter 199 of a part there is no parameter.
    return q < ParamLayout::numControls ? orderTables.order[(size_t) q] + base : p;
}

int MidiCntrState::nrpnToParam (int n) const noexcept
{
    if (n < 0)
        return 0;

    if (ParamLayout::keepsOwnNumber (n))
        return n;

    const auto base = ParamLayout::baseOf (n);
    return orderTables.inverse[(size_t) (n - base)] + base;
}

int MidiCntrState::layerOf (int p) const noexcept
{
    const auto part = ParamLayout::partAt (p);
    return multi.load() && part >= 0 ? part : 0;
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
    // Every host parameter change comes this way, on the audio thread: with the output
    // closed nothing leaves, and nothing is locked to find that out. An output that
    // opens or closes meanwhile is looked at again under the lock.
    if (! isOutputOpen())
        return;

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

    if (multi.load() && n >= ParamLayout::firstPartBase)
        n -= ParamLayout::baseOfPart (juce::jlimit (0, ParamLayout::numParts - 1, layer));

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
    const auto base = ParamLayout::baseOf (p);

    if (p - base >= ParamLayout::numControls)
        return false;

    // A single program's layers lie below the first part.
    const auto isLayer = base < ParamLayout::firstPartBase;
    return mode.load() == SynthMode::program && ! multi.load() ? isLayer : ! isLayer;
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
        if (! juce::isPositiveAndBelow (d, ParamLayout::numParts) || n >= ParamLayout::numControls)
            return;

        n += ParamLayout::baseOfPart (d);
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
void MidiCntrState::announcePart (int part, const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return;

    int offset = 0;

    // The records keep their parts one after the other: a program's two layers and a
    // host program's four parts 200 bytes apart, a combo's parts 256 apart.
    static_assert (ProgramData::layerSize == VirBank::partSize);
    switch (size)
    {
        case ProgramData::size:
        case VirBank::programSize: offset = part * VirBank::partSize; break;
        case ComboData::size:      offset = part * (int) ComboData::partSize; break;
        default:                   return;
    }

    const auto byteAt = [&] (int q) -> int
    {
        const auto i = offset + q;
        return juce::isPositiveAndBelow (i, (int) size) ? data[i] : 0;
    };

    const auto base = ParamLayout::partBase (part, mode.load(), multi.load());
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
