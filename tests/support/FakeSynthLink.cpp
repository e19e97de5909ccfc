/*
 * Sets up a synth link on fake MIDI devices. It writes the ports file, then creates the link,
 * which opens the named ports. Raw bytes can be fed in as if from the synthesizer, and the
 * controller messages that were sent can be read back.
 */
#include "support/FakeSynthLink.h"

void writePortsFileNamed (const juce::String& input, const juce::String& output)
{
    juce::MemoryOutputStream file;
    file << input;
    // Each field (input name, output name, "NONE") is followed by its own marker byte, and the
    // data replaces the whole file.
    file.writeByte (0x0F);
    file << output;
    file.writeByte (0x10);
    file << "NONE";
    file.writeByte (0x11);
    MidiCntrState::getPortsFile().replaceWithData (file.getData(), file.getDataSize());
}

FakeSynthLink::FakeSynthLink()
{
    // The "Other" devices are added first, so they come before the Tetra ones in each list.
    otherIn = fake.backend->addInput ("Other In");
    in = fake.backend->addInput ("Tetra In");
    otherOut = fake.backend->addOutput ("Other Out");
    out = fake.backend->addOutput ("Tetra Out");

    // The ports file must be written before the link exists, because the link opens the saved
    // ports when it is created.
    writePortsFileNamed ("Tetra In", "Tetra Out");
    link = std::make_unique<SysexCapturingLink>();
}

FakeSynthLink::~FakeSynthLink()
{
    // The link is destroyed first, closing its ports while the fake devices and backend still
    // exist.
    link.reset();
}

void FakeSynthLink::fromSynth (std::initializer_list<int> bytes)
{
    in->deliver (bytes);
    in->waitUntilIdle();
}

std::vector<std::array<int, 3>> FakeSynthLink::sentControllers() const
{
    std::vector<std::array<int, 3>> result;

    for (const auto& m : out->getSent())
        if (m.isController())
            result.push_back ({ m.getChannel(), m.getControllerNumber(), m.getControllerValue() });

    return result;
}
