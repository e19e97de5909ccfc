// The synthesizer's MIDI input of a synth link made once, fed straight to its MIDI
// callback: a stream of any bytes as a driver would cut it up, system exclusive
// messages in pieces cut anywhere with real-time bytes between them, in program or
// combo mode, with or without thru to the host, during a bank receive or not (a
// real one, started for the input, whose replies move it on).
//
// What must come out: each complete dump lands in exactly the bank slot (or the
// current program) its own bytes name, holding what they decode to, and no other
// slot changes; a message cut off by another status byte or too long changes
// nothing, and a stray end byte after it finishes nothing; the editor gets one
// event per note, pitch wheel and modulation wheel; thru to the host carries
// exactly the messages it should, in order.
//
// Each input starts from a link collecting nothing and running no transfer, so a
// failing input fails again on its own.
#include "FuzzFast.h"
#include "FuzzDumps.h"
#include "FuzzMidi.h"
#include "FuzzWire.h"

#include <cstring>

namespace
{
    using FuzzMidi::banksSize;
    using FuzzMidi::comboBankAt;
    using FuzzMidi::copyBanks;
    using FuzzMidi::isPlayedEvent;
    using FuzzMidi::isWholeShortMessage;
    using FuzzMidi::programBankBytes;

    constexpr std::size_t numProgramBanks = (std::size_t) MidiCntrState::numProgramBanks;
    constexpr std::size_t currentSize = (std::size_t) VirBank::programSize;

    // What the link should hold once the input has been delivered: its banks and
    // current program, each byte known or left open (a change the input may make in
    // more than one right way, such as a parameter change from an NRPN).
    struct Expected
    {
        std::vector<uint8_t> banks = std::vector<uint8_t> (banksSize);
        std::vector<bool> bankKnown = std::vector<bool> (numProgramBanks * 128 + (std::size_t) Bank_Combo::numSlots, true);
        std::array<uint8_t, currentSize> current {};
        std::array<bool, currentSize> currentKnown {};

        std::vector<MidiCntrEvent> events;
        std::vector<std::vector<uint8_t>> thru;
        // A program selected on the synthesizer is echoed to the host as bank select
        // and program change.
        bool echoPossible = false;

        static std::size_t programSlot (std::size_t bank, std::size_t slot) noexcept  { return bank * 128 + slot; }
        static std::size_t comboSlot (std::size_t slot) noexcept                      { return numProgramBanks * 128 + slot; }

        void setProgram (std::size_t bank, std::size_t slot, const ProgramData& record)
        {
            std::memcpy (banks.data() + bank * programBankBytes + slot * ProgramData::size, record.data(), ProgramData::size);
        }

        void setCombo (std::size_t slot, const ComboData& record)
        {
            std::memcpy (banks.data() + comboBankAt + slot * ComboData::size, record.data(), ComboData::size);
        }

        void currentFromProgram (const ProgramData& record)
        {
            for (std::size_t i = 0; i < ProgramData::size; ++i)
            {
                current[i] = record.bytes[i];
                currentKnown[i] = true;
            }
        }

        void currentFromCombo (const ComboData& record)
        {
            for (std::size_t part = 0; part < ComboData::numParts; ++part)
                for (std::size_t i = 0; i < (std::size_t) VirBank::partSize; ++i)
                {
                    current[part * VirBank::partSize + i] = record.bytes[part * ComboData::partSize + i];
                    currentKnown[part * VirBank::partSize + i] = true;
                }
        }

        void forgetCurrent()  { currentKnown.fill (false); }
    };

    struct Flags
    {
        bool thru, combo, multi, bankReceive;
        int part, receiveCommand, receiveBank;
    };

    constexpr int receiveCommands[] = { MidiCntrState::receiveAllProgramBanks, MidiCntrState::receiveProgramBank,
                                        MidiCntrState::receiveComboBank, MidiCntrState::receiveAllProgramBanks };

    // A whole dump of the synthesizer, by its operation and length together. A dump
    // whose operation and length disagree may be taken either way or refused, so
    // what it could touch is left open.
    void expectSysex (const std::vector<uint8_t>& m, const Flags& flags, bool lateReplyPossible, Expected& expected)
    {
        using namespace FuzzDumps;

        if (m.size() < 4 || m[1] != 0x01 || m[2] != 0x26)
            return;

        const auto op = m[3];
        const auto size = m.size();
        const auto* bytes = m.data();
        const auto numberedGoesToCurrent = ! flags.bankReceive && ! lateReplyPossible;
        const auto numberedMayGoToCurrent = ! flags.bankReceive;

        if (op == programDump.operation || op == programEditDump.operation)
        {
            if (size == programEditDump.length)
            {
                if (op == programEditDump.operation)
                    expected.currentFromProgram (decodeProgram (bytes, programEditDump));
                else
                    expected.forgetCurrent();
            }
            else if (size == programDump.length && m[4] < numProgramBanks && m[5] < 128)
            {
                if (op == programDump.operation)
                {
                    const auto record = decodeProgram (bytes, programDump);
                    expected.setProgram (m[4], m[5], record);

                    if (numberedGoesToCurrent)
                        expected.currentFromProgram (record);
                    else if (numberedMayGoToCurrent)
                        expected.forgetCurrent();
                }
                else
                {
                    expected.bankKnown[Expected::programSlot (m[4], m[5])] = false;
                    expected.forgetCurrent();
                }
            }
        }
        else if (op == comboDump.operation || op == comboEditDump.operation)
        {
            if (size == comboEditDump.length)
            {
                if (op == comboEditDump.operation)
                    expected.currentFromCombo (decodeCombo (bytes, comboEditDump));
                else
                    expected.forgetCurrent();
            }
            else if (size == comboDump.length && m[4] < 128)
            {
                if (op == comboDump.operation)
                {
                    const auto record = decodeCombo (bytes, comboDump);
                    expected.setCombo (m[4], record);

                    if (numberedGoesToCurrent)
                        expected.currentFromCombo (record);
                    else if (numberedMayGoToCurrent)
                        expected.forgetCurrent();
                }
                else
                {
                    expected.bankKnown[Expected::comboSlot (m[4])] = false;
                    expected.forgetCurrent();
                }
            }
        }
    }

    // A whole short message: thru, an event for the editor, or a change of program
    // or parameter whose effect on the current program is left open.
    void expectShortMessage (const uint8_t* m, std::size_t size, const Flags& flags, Expected& expected)
    {
        const juce::MidiMessage message (m, (int) size);
        const auto isController = message.isController();
        const auto controller = isController ? message.getControllerNumber() : -1;
        const auto bridge = controller == 0 || controller == 6 || controller == 32 || controller == 38
                             || controller == 98 || controller == 99;

        if (flags.thru && ! message.isProgramChange() && ! bridge)
        {
            expected.thru.emplace_back (m, m + size);
            return;
        }

        const auto channel = message.getChannel();

        if (message.isNoteOn())
            expected.events.push_back (MidiCntrEvent::make (MidiCntrEventKind::noteOn, channel, message.getNoteNumber(), message.getVelocity()));
        else if (message.isNoteOff())
            expected.events.push_back (MidiCntrEvent::make (MidiCntrEventKind::noteOff, channel, message.getNoteNumber(), 0));
        else if (message.isPitchWheel())
            expected.events.push_back (MidiCntrEvent::make (MidiCntrEventKind::pitchBend, channel, 0, message.getPitchWheelValue() >> 7));
        else if (controller == 1)
            expected.events.push_back (MidiCntrEvent::make (MidiCntrEventKind::controller, channel, 1, message.getControllerValue()));
        else if (controller == 32 || controller == 38 || message.isProgramChange())
            expected.forgetCurrent();

        if (controller == 32 || message.isProgramChange())
            expected.echoPossible = true;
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

        // A receive's replies come from the input, never from a clock: no request
        // is asked again and no receive gives up while an input is delivered.
        MidiCntrState::TransferTiming timing;
        timing.minReplyTimeoutMs = 1.0e9;
        l->setTransferTiming (timing);
        return l;
    }();

    // A numbered dump arriving within two seconds of a receive's last request goes
    // only into the bank; the harness keeps its own time of the last receive.
    static double lastReceiveMs = -1.0e12;
    static Expected expected;
    static std::vector<uint8_t> held (banksSize);

    if (size < 2)
        return 0;

    const auto f = data[0];
    const Flags flags { (f & 1) != 0, (f & 2) != 0, (f & 4) != 0, (f & 32) != 0, (f >> 3) & 3,
                        receiveCommands[(f >> 6) & 3], (f >> 3) & 3 };
    FuzzWire::Cuts cuts (data[1]);

    // Nothing half collected from the last input: an empty message ends it.
    const uint8_t empty[] = { 0xf0, 0xf7 };
    link->handleIncomingMidiMessage (nullptr, juce::MidiMessage (empty, 2));
    link->endTransfer();

    link->setThruToHost (flags.thru);
    link->setMode (flags.combo ? SynthMode::combo : SynthMode::program);
    link->setMulti (flags.multi);
    link->setCurrentPart (flags.part);

    if (flags.bankReceive && link->startTransfer (flags.receiveCommand, flags.receiveBank) != MidiCntrState::TransferStart::started)
        std::abort();

    const auto now = juce::Time::getMillisecondCounterHiRes();
    const auto lateReplyPossible = now - lastReceiveMs < 2500.0;

    FuzzMidi::drain (*link);
    const auto droppedBefore = link->getDroppedEventCount();

    copyBanks (*link, expected.banks.data());
    std::fill (expected.bankKnown.begin(), expected.bankKnown.end(), true);
    const auto current = link->getVirBank().getCurrent();
    std::memcpy (expected.current.data(), current.getData(), currentSize);
    expected.currentKnown.fill (true);
    expected.events.clear();
    expected.thru.clear();
    expected.echoPossible = false;

    // Thru: exactly the messages that should reach the host, in order, inside the
    // blocks. The host takes a block every few messages, as an audio thread does
    // while the wire delivers them (the link keeps at most half a second of thru,
    // which the wire fills with a few hundred messages, not a whole input's worth).
    // Entries older than half a second are dropped on purpose, so a block that
    // comes very late (a loaded machine) is only held to the order of what arrived.
    static juce::MidiBuffer block;
    std::size_t k = 0, sinceBlock = 0;
    auto blockAt = now;
    auto sawSlowBlock = false;

    const auto takeBlock = [&]
    {
        const auto t = juce::Time::getMillisecondCounterHiRes();
        const auto slow = t - blockAt > 400.0;
        sawSlowBlock = sawSlowBlock || slow;
        blockAt = t;
        sinceBlock = 0;

        block.clear();
        link->processHostMidi (block, 256, 44100);
        FuzzMidi::checkBlock (block, 256);

        for (const auto metadata : block)
        {
            const auto message = metadata.getMessage();

            if (expected.echoPossible && (message.isProgramChange() || message.isControllerOfType (32)))
                continue;

            const auto matches = [&] { return k < expected.thru.size() && (std::size_t) metadata.numBytes == expected.thru[k].size()
                                              && std::memcmp (metadata.data, expected.thru[k].data(), expected.thru[k].size()) == 0; };

            while (slow && k < expected.thru.size() && ! matches())
                ++k;

            if (! matches())
                std::abort();

            ++k;
        }
    };

    FuzzWire::deliver (data + 2, size - 2, cuts,
        [&] (const uint8_t* m, std::size_t n)
        {
            if (isWholeShortMessage (m, n))
                expectShortMessage (m, n, flags, expected);

            link->handleIncomingMidiMessage (nullptr, juce::MidiMessage (m, (int) n));

            if (++sinceBlock == 32)
                takeBlock();
        },
        [&] (const FuzzWire::Sysex& sysex)
        {
            if (sysex.terminated && sysex.bytes.size() <= MidiCntrState::maxSysexSize)
                expectSysex (sysex.bytes, flags, lateReplyPossible, expected);
        });

    // The link's last request went out during the delivery at the latest.
    if (flags.bankReceive)
    {
        lastReceiveMs = juce::Time::getMillisecondCounterHiRes();
        link->endTransfer();
    }

    // The banks: every slot as its dumps left it.
    copyBanks (*link, held.data());

    for (std::size_t s = 0; s < expected.bankKnown.size(); ++s)
    {
        const auto at = s < numProgramBanks * 128 ? s * ProgramData::size
                                                  : comboBankAt + (s - numProgramBanks * 128) * ComboData::size;
        const auto length = s < numProgramBanks * 128 ? ProgramData::size : ComboData::size;

        if (expected.bankKnown[s] && std::memcmp (held.data() + at, expected.banks.data() + at, length) != 0)
            std::abort();
    }

    const auto after = link->getVirBank().getCurrent();
    const auto* afterBytes = static_cast<const uint8_t*> (after.getData());

    for (std::size_t i = 0; i < currentSize; ++i)
        if (expected.currentKnown[i] && afterBytes[i] != expected.current[i])
            std::abort();

    // The editor's events for what was played.
    std::vector<MidiCntrEvent> events;
    link->drainEvents (events);
    events.erase (std::remove_if (events.begin(), events.end(), [] (const MidiCntrEvent& e) { return ! isPlayedEvent (e); }),
                  events.end());

    const auto sameEvents = std::equal (events.begin(), events.end(), expected.events.begin(), expected.events.end(),
                                        [] (const MidiCntrEvent& a, const MidiCntrEvent& b) { return a.word == b.word; });

    if (link->getDroppedEventCount() == droppedBefore && ! sameEvents)
        std::abort();

    takeBlock();

    if (! sawSlowBlock && k != expected.thru.size())
        std::abort();

    if (! juce::isPositiveAndBelow (link->getCurrentCombo(), 128)
         || ! juce::isPositiveAndBelow (link->getProgramOfPart (link->getCurrentPart()), 128)
         || ! juce::isPositiveAndBelow (link->getBankOfPart (link->getCurrentPart()), 128))
        std::abort();

    FuzzMidi::drain (*link);
    FuzzDevices::get().out->forgetRecorded();
    return 0;
}
