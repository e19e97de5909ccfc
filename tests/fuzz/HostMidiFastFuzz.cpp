// The host's MIDI of one block after another straight into the synth link of an
// instance made once, with the synthesizer's thru MIDI waiting for each block. The
// editor gets one event per note, pitch wheel and controller; a program change in
// combo mode makes that combo the current program once the link's replay thread has
// played it, and nothing else changes it; the banks never change; the block comes
// back holding exactly the thru messages of the last half second, in order, inside
// the block.
#include "FuzzFast.h"
#include "FuzzMidi.h"

#include <cstring>

namespace
{
    using FuzzMidi::banksSize;
    using FuzzMidi::copyBanks;
    using FuzzMidi::isPlayedEvent;

    bool isWholeShortMessage (const juce::MidiMessage& m)
    {
        return FuzzMidi::isWholeShortMessage (m.getRawData(), (std::size_t) m.getRawDataSize());
    }

    // The current program after a combo became it: part k from the combo's part k.
    std::vector<uint8_t> withCombo (std::vector<uint8_t> current, const ComboData& combo)
    {
        for (std::size_t part = 0; part < ComboData::numParts; ++part)
            std::memcpy (current.data() + part * VirBank::partSize, combo.data() + part * ComboData::partSize,
                         (std::size_t) VirBank::partSize);

        return current;
    }

    void readCurrent (MidiCntrState& link, std::vector<uint8_t>& dest)
    {
        const auto block = link.getVirBank().getCurrent();
        const auto* bytes = static_cast<const uint8_t*> (block.getData());
        dest.assign (bytes, bytes + block.getSize());
    }
}

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    FuzzDevices::get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = []
    {
        auto* l = new MidiCntrState();
        l->setEditorCreated();
        l->setThruToHost (true);
        return l;
    }();

    static std::vector<uint8_t> banksBefore (banksSize), banksAfter (banksSize);
    // The current program before and after each block: only a block changes it, so
    // what one block left is what the next starts from.
    static std::vector<uint8_t> current, currentAfter;

    FuzzedDataProvider in (data, size);

    const auto flags = in.ConsumeIntegral<uint8_t>();
    const auto combo = (flags & 2) != 0;
    link->setForwardingToDevice ((flags & 1) != 0);
    link->setMode (combo ? SynthMode::combo : SynthMode::program);
    link->setDelayList ({ (flags >> 2) & 63 });

    copyBanks (*link, banksBefore.data());
    FuzzMidi::drain (*link);
    link->clearThruBuffer();

    juce::MidiBuffer midi;
    std::vector<MidiCntrEvent> events;
    readCurrent (*link, current);

    // The echo of a combo the last block selected waits among the thru messages.
    auto echoWaiting = false;

    while (in.remaining_bytes() > 0)
    {
        const auto numSamples = in.ConsumeIntegralInRange (1, 2048);
        const auto numEvents = in.ConsumeIntegralInRange (0, 16);
        midi.clear();

        for (int e = 0; e < numEvents && in.remaining_bytes() > 0; ++e)
        {
            // Hosts have been seen to stamp events outside the block.
            const auto position = in.ConsumeIntegralInRange (-4, numSamples + 4);
            const auto bytes = in.ConsumeBool() ? FuzzMidi::framedSysex (in)
                                                : in.ConsumeBytes<uint8_t> (in.ConsumeIntegralInRange<std::size_t> (1, 3));

            if (! bytes.empty())
                midi.addEvent (bytes.data(), (int) bytes.size(), position);
        }

        // The synthesizer's messages waiting for the host, stamped a few milliseconds
        // apart from a clock that may be about to wrap.
        std::vector<std::pair<uint32_t, juce::MidiMessage>> thru;
        auto stamp = in.ConsumeBool() ? 0xffffffffu - in.ConsumeIntegral<uint16_t>() : in.ConsumeIntegral<uint32_t>();
        const auto numThru = in.ConsumeIntegralInRange (0, 6);

        for (int t = 0; t < numThru; ++t)
        {
            stamp += in.ConsumeIntegralInRange<uint32_t> (0, 700);
            const auto message = juce::MidiMessage::noteOn (1 + in.ConsumeIntegralInRange (0, 15), in.ConsumeIntegralInRange (0, 127),
                                                            (juce::uint8) in.ConsumeIntegralInRange (1, 127));
            link->addToThruAt (message, stamp);
            thru.emplace_back (stamp, message);
        }

        // What the block must do: the editor's events, and the combo it selects.
        std::vector<MidiCntrEvent> expectedEvents;
        auto expectedCurrent = current;
        auto expectedCombo = link->getCurrentCombo();
        auto echoed = false;

        for (const auto metadata : midi)
        {
            const auto m = metadata.getMessage();

            if (! isWholeShortMessage (m))
                continue;

            const auto channel = m.getChannel();

            if (m.isNoteOn())
                expectedEvents.push_back (MidiCntrEvent::make (MidiCntrEventKind::noteOn, channel, m.getNoteNumber(), m.getVelocity()));
            else if (m.isNoteOff())
                expectedEvents.push_back (MidiCntrEvent::make (MidiCntrEventKind::noteOff, channel, m.getNoteNumber(), 0));
            else if (m.isPitchWheel())
                expectedEvents.push_back (MidiCntrEvent::make (MidiCntrEventKind::pitchBend, channel, 0, m.getPitchWheelValue() >> 7));
            else if (m.isController() && m.getControllerNumber() != 0 && m.getControllerNumber() != 32)
                expectedEvents.push_back (MidiCntrEvent::make (MidiCntrEventKind::controller, channel, m.getControllerNumber(), m.getControllerValue()));
            else if (m.isProgramChange() && combo)
            {
                expectedCombo = m.getProgramChangeNumber();
                echoed = true;
                expectedCurrent = withCombo (expectedCurrent, link->getComboBank().getCombo (expectedCombo));
            }
        }

        const auto droppedBefore = link->getDroppedEventCount();
        link->processHostMidi (midi, numSamples, 44100);

        // A combo the block selects is replayed by a thread of the link; its echo to
        // the host reaches the next block.
        if (! link->waitForHostProgramChanges())
            std::abort();

        events.clear();
        link->drainEvents (events);
        events.erase (std::remove_if (events.begin(), events.end(), [] (const MidiCntrEvent& e) { return ! isPlayedEvent (e); }),
                      events.end());

        const auto sameEvents = std::equal (events.begin(), events.end(), expectedEvents.begin(), expectedEvents.end(),
                                            [] (const MidiCntrEvent& a, const MidiCntrEvent& b) { return a.word == b.word; });

        readCurrent (*link, currentAfter);

        if ((link->getDroppedEventCount() == droppedBefore && ! sameEvents)
             || currentAfter != expectedCurrent || link->getCurrentCombo() != expectedCombo)
            std::abort();

        std::swap (current, currentAfter);

        // The thru messages no older than half a second than the last, in order. A
        // combo selected by the host is echoed to it as bank select and program
        // change, stamped by the real clock, which may age out the waiting ones.
        FuzzMidi::checkBlock (midi, numSamples);
        std::size_t k = 0;

        const auto echoMayCome = echoed || echoWaiting;

        while (! echoMayCome && k < thru.size() && stamp - thru[k].first > 500)
            ++k;

        for (const auto metadata : midi)
        {
            const auto message = metadata.getMessage();

            if (echoMayCome && (message.isProgramChange() || message.isControllerOfType (32)))
                continue;

            const auto matches = [&] { return k < thru.size() && metadata.numBytes == thru[k].second.getRawDataSize()
                                              && std::memcmp (metadata.data, thru[k].second.getRawData(), (std::size_t) metadata.numBytes) == 0; };

            while (echoMayCome && k < thru.size() && ! matches())
                ++k;

            if (! matches())
                std::abort();

            ++k;
        }

        if (! echoMayCome && k != thru.size())
            std::abort();

        echoWaiting = echoed;

        FuzzMidi::drain (*link);
        FuzzDevices::get().out->forgetRecorded();
    }

    copyBanks (*link, banksAfter.data());

    if (banksAfter != banksBefore)
        std::abort();

    return 0;
}
