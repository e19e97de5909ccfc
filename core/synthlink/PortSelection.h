#pragma once

#include "core/midi/MIDI_PORTS_Control.h"

#include <memory>

// The MIDI devices the user picks inside the plug-in: chosen by their place in a
// port menu or as a menu showed them, remembered by name in the ports file
// "t4plports.dat" and reopened by name when an instance is created. It owns the
// MIDI ports (MIDI_PORTS_Control) from openSavedPorts to closePorts; every sender
// of the synth link reaches them through getPorts.
//
// The ports file holds the input name, 0x0F, the output name, 0x10, the third name
// and 0x11, the names in UTF-8, written and read the same way.
//
// Threads: devices are chosen on the message thread; openSavedPorts runs on the host
// thread that creates the instance and closePorts on the one that destroys it. The
// names are read from any thread. Locks: the names lock guards the three port names
// and is innermost, held only to copy names in or out; device changes are serialised
// inside the ports, which take no lock of the synth link while an input stops.
class PortSelection
{
public:
    // The name of no device.
    static constexpr const char* noPortName = "NONE";

    // Opened inputs deliver their messages to inputCallback.
    explicit PortSelection (juce::MidiInputCallback& inputCallback) noexcept : callback (inputCallback) {}
    ~PortSelection()  { closePorts(); }

    MIDI_PORTS_Control* getPorts() noexcept   { return ports.get(); }
    bool isOutputOpen() const noexcept        { return ports != nullptr && ports->isOutputOpen(); }
    bool isInputOpen() const noexcept         { return ports != nullptr && ports->isInputOpen(); }

    static juce::File getPortsFile();

    // Makes the ports, reads the ports file and opens the devices it names, each found
    // by its exact name in the current lists.
    void openSavedPorts();
    // Closes the input, then the output; no input callback runs afterwards.
    void closePorts();

    // Menu index 0 is "NONE", index i the i-th device of the current list; a larger
    // index keeps the name. The device that was open on that side closes first.
    void selectInputPort (int menuIndex)      { selectPort (true, menuIndex); }
    void selectOutputPort (int menuIndex)     { selectPort (false, menuIndex); }
    bool openInputDevice (int menuIndex)      { return ports != nullptr && ports->openInputDevice (menuIndex); }
    // Reopening gives the output a new generation, so the next NRPN goes out in full.
    bool openOutputDevice (int menuIndex)     { return ports != nullptr && ports->openOutputDevice (menuIndex); }

    // A device as a menu showed it, found again in the current list by its
    // identifier (or its name). An empty device is "NONE" and closes the side; a
    // device that is gone changes nothing and gives false.
    bool selectInputPort (const juce::MidiDeviceInfo& device)   { return selectPort (true, device); }
    bool selectOutputPort (const juce::MidiDeviceInfo& device)  { return selectPort (false, device); }

    // Reads the ports file, or writes it; reading writes a missing or too short file.
    static constexpr int readPortsFileMode = 0;
    static constexpr int writePortsFileMode = 1;
    void loadPortsFile (int fileMode);
    bool writePortsFile();
    void readPortsFile();
    // The ports file's bytes, as written and as read: false, changing nothing, for
    // data too short to be a ports file. Data without both separators in order
    // leaves the names as they are.
    juce::MemoryBlock makePortsFileData() const;
    bool readPortsData (const void* data, size_t size);

    juce::String getInputPortName() const;
    juce::String getOutputPortName() const;

private:
    juce::MidiInputCallback& callback;
    std::unique_ptr<MIDI_PORTS_Control> ports;

    mutable juce::CriticalSection namesLock;
    juce::StringArray names { noPortName, noPortName, noPortName };

    void selectPort (bool input, int menuIndex);
    bool selectPort (bool input, const juce::MidiDeviceInfo& device);

    JUCE_DECLARE_NON_COPYABLE (PortSelection)
};
