// "t4plports.dat" as it may be found. Reading it must name devices that are written
// back the same way and read again unchanged, and open them when they exist.
#include "FuzzMidi.h"

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    auto& devices = FuzzDevices::get();
    devices.fake.backend->addInput ("Other In");
    devices.fake.backend->addOutput ("Other Out");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static auto* link = new MidiCntrState();

    MidiCntrState::getPortsFile().replaceWithData (data, size);
    link->openSavedPorts();

    const auto input = link->getInputPortName();
    const auto output = link->getOutputPortName();

    if ((input == "Tetra In") != link->isInputOpen() || (output == "Tetra Out") != link->isOutputOpen())
        std::abort();

    if (! link->writePortsFile())
        std::abort();

    link->readPortsFile();

    if (link->getInputPortName() != input || link->getOutputPortName() != output)
        std::abort();

    return 0;
}
