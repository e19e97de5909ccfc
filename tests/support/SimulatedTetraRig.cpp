/*
 * Builds a test bench where a MidiCntrState talks to a SimulatedTetra through fake "Tetra In" and
 * "Tetra Out" devices, and drives it as the editor drives a bank receive. The devices, the
 * simulator and the saved ports file come first, and the link is made last, because the link opens
 * the ports that file names when it is created. A test then calls startReceive, waits with
 * waitForEvent or finishReceive, and reads every drained event from events.
 */
#include "support/SimulatedTetraRig.h"

#include "support/FakeSynthLink.h"

SimulatedTetraRig::SimulatedTetraRig (uint32_t seed)
{
    in = fake.backend->addInput ("Tetra In");
    out = fake.backend->addOutput ("Tetra Out");
    tetra = std::make_unique<SimulatedTetra> (out, in, seed);

    writePortsFileNamed ("Tetra In", "Tetra Out");
    link = std::make_unique<MidiCntrState>();

    // Replies come at once unless a test sets a wire: a reply is only given up
    // when it is plainly lost, never because the machine was busy.
    auto timing = link->getTransfer().getTiming();
    timing.minReplyTimeoutMs = 1500.0;
    link->setTransferTiming (timing);
}

SimulatedTetraRig::~SimulatedTetraRig()
{
    link.reset();
    tetra.reset();
}

bool SimulatedTetraRig::startReceive (int command, int bank)
{
    return link->startTransfer (command, bank) == MidiCntrState::TransferStart::started;
}

void SimulatedTetraRig::endTransfer()
{
    link->endTransfer();
}

void SimulatedTetraRig::setWire (double baud, double minReplyTimeoutMs)
{
    setSimulatedWire (*tetra, *link, baud, minReplyTimeoutMs);
}

void SimulatedTetraRig::collectEvents()
{
    link->drainEvents (events);
}

bool SimulatedTetraRig::waitForEvent (MidiCntrEventKind kind, int timeoutMs)
{
    // The unsigned millisecond counter plus the timeout gives the deadline, for example 30000 ms
    // from 1000 gives 31000. Because the check is >, the loop always polls at least once and gives
    // up only after the counter has passed the deadline.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        collectEvents();

        // Counts the whole accumulated events list, so an event of this kind drained by an earlier
        // wait also satisfies this one.
        if (countEvents (kind) > 0)
            return true;

        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (1);
    }
}

int SimulatedTetraRig::countEvents (MidiCntrEventKind kind) const
{
    return (int) std::count_if (events.begin(), events.end(), [kind] (const MidiCntrEvent& e) { return e.kind() == (int) kind; });
}

bool SimulatedTetraRig::finishReceive (int timeoutMs)
{
    // The transfer is ended even when the finish event never came, and the simulator is still
    // given time to fall quiet; the result is true only when both happened.
    const auto finished = waitForEvent (MidiCntrEventKind::transferFinished, timeoutMs);
    endTransfer();
    const auto quiet = tetra->waitUntilQuiet (timeoutMs);
    collectEvents();
    return finished && quiet;
}

void setSimulatedWire (SimulatedTetra& tetra, MidiCntrState& link, double baud, double minReplyTimeoutMs)
{
    tetra.setWireBaud (baud);
    auto timing = link.getTransfer().getTiming();
    timing.baud = baud;
    timing.minReplyTimeoutMs = minReplyTimeoutMs;
    link.setTransferTiming (timing);
}

juce::MemoryBlock simProgramBlock (const SimulatedTetra::Program& p)
{
    auto copy = p;
    std::fill (copy.begin() + SimulatedTetra::programDumpedBytes, copy.end(), (uint8_t) 0);
    return { copy.data(), copy.size() };
}

juce::MemoryBlock simComboBlock (const SimulatedTetra::Combo& c)
{
    return { c.data(), c.size() };
}

juce::MemoryBlock toBlock (const std::vector<uint8_t>& bytes)
{
    return { bytes.data(), bytes.size() };
}
