#include "core/synthlink/MidiCntrState.h"
#include "core/model/SettingsFolder.h"

#include <algorithm>

// The MIDI ports of the synth link: choosing devices, and the ports file
// "t4plports.dat" that remembers them by name:
//   input name, 0x0F, output name, 0x10, third name, 0x11
// with the names in UTF-8, written and read the same way.

namespace
{
    constexpr uint8_t inputEnd = 0x0F, outputEnd = 0x10, fileEnd = 0x11;
}

juce::File MidiCntrState::getPortsFile()
{
    return SettingsFolder::file ("t4plports.dat");
}

void MidiCntrState::openSavedPorts()
{
    ports = std::make_unique<MIDI_PORTS_Control> (*this);

    loadPortsFile (0);

    const auto inName = getInputPortName();
    const auto outName = getOutputPortName();

    openInputDevice (inName.length() > 2 ? ports->findInput (inName) : 0);
    openOutputDevice (outName.length() > 2 ? ports->findOutput (outName) : 0);
}

void MidiCntrState::closePorts()
{
    if (ports == nullptr)
        return;

    // The input first, so no input callback runs, and sends, while the ports go.
    ports->openInputDevice (0);
    ports.reset();
}

void MidiCntrState::selectInputPort (int menuIndex)   { selectPort (true, menuIndex); }
void MidiCntrState::selectOutputPort (int menuIndex)  { selectPort (false, menuIndex); }

void MidiCntrState::selectPort (bool input, int menuIndex)
{
    if (ports == nullptr)
        return;

    // The lists are refreshed first, so the index means what the menu showed.
    const auto names = input ? ports->getInputNames() : ports->getOutputNames();

    {
        const juce::ScopedLock sl (portNamesLock);
        const auto slot = input ? 0 : 1;

        if (menuIndex == 0)
            portNames.set (slot, noPortName);
        else if (menuIndex >= 1 && menuIndex <= names.size())
            portNames.set (slot, names[menuIndex - 1]);
    }

    if (input)
        openInputDevice (menuIndex);
    else
        openOutputDevice (menuIndex);
}

bool MidiCntrState::selectInputPort (const juce::MidiDeviceInfo& device)   { return selectPort (true, device); }
bool MidiCntrState::selectOutputPort (const juce::MidiDeviceInfo& device)  { return selectPort (false, device); }

bool MidiCntrState::selectPort (bool input, const juce::MidiDeviceInfo& device)
{
    if (ports == nullptr)
        return false;

    if (device.identifier.isEmpty() && device.name.isEmpty())
    {
        selectPort (input, 0);
        return true;
    }

    const auto menuIndex = input ? ports->findInput (device) : ports->findOutput (device);

    if (menuIndex < 1)
        return false;

    selectPort (input, menuIndex);
    return true;
}

bool MidiCntrState::openInputDevice (int menuIndex)
{
    return ports != nullptr && ports->openInputDevice (menuIndex);
}

bool MidiCntrState::openOutputDevice (int menuIndex)
{
    if (ports == nullptr)
        return false;

    // Reopening gives the output a new generation, so sendNrpn sends the next NRPN in full.
    return ports->openOutputDevice (menuIndex);
}

juce::String MidiCntrState::getInputPortName() const
{
    const juce::ScopedLock sl (portNamesLock);
    return portNames[0];
}

juce::String MidiCntrState::getOutputPortName() const
{
    const juce::ScopedLock sl (portNamesLock);
    return portNames[1];
}

//==============================================================================
void MidiCntrState::loadPortsFile (int fileMode)
{
    // Reading writes the file when it is missing or too short.
    if (fileMode == 0)
        readPortsFile();
    else
        writePortsFile();
}

bool MidiCntrState::writePortsFile()
{
    juce::MemoryOutputStream out;

    {
        const juce::ScopedLock sl (portNamesLock);
        out << portNames[0];
        out.writeByte ((char) inputEnd);
        out << portNames[1];
        out.writeByte ((char) outputEnd);
        out << portNames[2];
        out.writeByte ((char) fileEnd);
    }

    return SettingsFolder::replaceFileWith (getPortsFile(), out.getData(), out.getDataSize());
}

void MidiCntrState::readPortsFile()
{
    juce::MemoryBlock data;

    if (! getPortsFile().loadFileAsData (data) || data.getSize() < 3)
    {
        writePortsFile();
        return;
    }

    const auto* bytes = static_cast<const uint8_t*> (data.getData());
    const auto size = (int) data.getSize();
    int lastInputEnd = -1, lastOutputEnd = -1;

    for (int i = 0; i < size; ++i)
    {
        if (bytes[i] == inputEnd)   lastInputEnd = i;
        if (bytes[i] == outputEnd)  lastOutputEnd = i;
    }

    if (lastInputEnd < 1 || lastOutputEnd < 1 || lastInputEnd >= lastOutputEnd)
        return;

    // The names were written as UTF-8 and end at a zero byte. A name that is not
    // plain UTF-8 (overlong or broken sequences) is taken one byte a character, so
    // that it reads back the same after it has been written again.
    const auto decode = [] (const uint8_t* start, int length)
    {
        length = (int) (std::find (start, start + length, (uint8_t) 0) - start);
        const auto* text = reinterpret_cast<const char*> (start);

        if (juce::CharPointer_UTF8::isValidString (text, length))
        {
            juce::String name;
            size_t encodedLength = 0;

            for (juce::CharPointer_UTF8 p (text); p.getAddress() < text + length;)
            {
                const auto c = p.getAndAdvance();
                encodedLength += juce::CharPointer_UTF8::getBytesRequiredFor (c);
                name += juce::String::charToString (c);
            }

            if (encodedLength == (size_t) length)
                return name;
        }

        juce::String latin1;

        for (int i = 0; i < length; ++i)
            latin1 += juce::String::charToString ((juce::juce_wchar) start[i]);

        return latin1;
    };

    const juce::ScopedLock sl (portNamesLock);
    portNames.set (0, decode (bytes, lastInputEnd));
    portNames.set (1, decode (bytes + lastInputEnd + 1, lastOutputEnd - lastInputEnd - 1));
}
