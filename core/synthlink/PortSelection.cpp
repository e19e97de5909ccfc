/*
 * Keeps the chosen input and output device names under a lock, saves them to the ports file with
 * an end byte after each, and opens the devices through the owned MIDI_PORTS_Control.
 * openSavedPorts must run first, since it creates the ports, reads the file and opens the named
 * devices. Until then, selecting and closing do nothing. A chosen name is stored before its device
 * opens, so the next file write records the choice.
 */
#include "core/synthlink/PortSelection.h"
#include "core/model/SettingsFolder.h"

#include <algorithm>
#include <limits>

namespace
{
    constexpr uint8_t inputEnd = 0x0F, outputEnd = 0x10, fileEnd = 0x11;
}

juce::File PortSelection::getPortsFile()
{
    return SettingsFolder::file ("t4plports.dat");
}

void PortSelection::openSavedPorts()
{
    ports = std::make_unique<MIDI_PORTS_Control> (callback);

    // This may write the file: a missing or too short file is replaced with the current names.
    loadPortsFile (readPortsFileMode);

    const auto inName = getInputPortName();
    const auto outName = getOutputPortName();

    // A name of at most two characters skips the lookup and opens index 0, no device.
    openInputDevice (inName.length() > 2 ? ports->findInput (inName) : 0);
    openOutputDevice (outName.length() > 2 ? ports->findOutput (outName) : 0);
}

void PortSelection::closePorts()
{
    if (ports == nullptr)
        return;

    // The input first, so no input callback runs, and sends, while the ports go.
    ports->openInputDevice (0);
    ports.reset();
}

void PortSelection::selectPort (bool input, int menuIndex)
{
    if (ports == nullptr)
        return;

    // The lists are refreshed first, so the index means what the menu showed.
    const auto deviceNames = input ? ports->getInputNames() : ports->getOutputNames();

    {
        const juce::ScopedLock sl (namesLock);
        const auto slot = input ? 0 : 1;

        // Index 0 stores "NONE". An index past the list leaves the stored name as it is, but the
        // index is still passed on to the open below.
        if (menuIndex == 0)
            names.set (slot, noPortName);
        else if (menuIndex >= 1 && menuIndex <= deviceNames.size())
            names.set (slot, deviceNames[menuIndex - 1]);
    }

    if (input)
        openInputDevice (menuIndex);
    else
        openOutputDevice (menuIndex);
}

bool PortSelection::selectPort (bool input, const juce::MidiDeviceInfo& device)
{
    if (ports == nullptr)
        return false;

    // A device with neither identifier nor name stands for "NONE", menu index 0.
    if (device.identifier.isEmpty() && device.name.isEmpty())
    {
        selectPort (input, 0);
        return true;
    }

    const auto menuIndex = input ? ports->findInput (device) : ports->findOutput (device);

    // A result below 1 means the device is no longer listed, and nothing changes.
    if (menuIndex < 1)
        return false;

    selectPort (input, menuIndex);
    return true;
}

juce::String PortSelection::getInputPortName() const
{
    const juce::ScopedLock sl (namesLock);
    return names[0];
}

juce::String PortSelection::getOutputPortName() const
{
    const juce::ScopedLock sl (namesLock);
    return names[1];
}

//==============================================================================
void PortSelection::loadPortsFile (int fileMode)
{
    // Reading writes the file when it is missing or too short.
    if (fileMode == readPortsFileMode)
        readPortsFile();
    else
        writePortsFile();
}

juce::MemoryBlock PortSelection::makePortsFileData() const
{
    juce::MemoryOutputStream out;
    const juce::ScopedLock sl (namesLock);
    out << names[0];
    out.writeByte ((char) inputEnd);
    out << names[1];
    out.writeByte ((char) outputEnd);
    out << names[2];
    out.writeByte ((char) fileEnd);
    return out.getMemoryBlock();
}

bool PortSelection::writePortsFile()
{
    const auto data = makePortsFileData();
    return SettingsFolder::replaceFileWith (getPortsFile(), data.getData(), data.getSize());
}

void PortSelection::readPortsFile()
{
    juce::MemoryBlock data;

    if (! getPortsFile().loadFileAsData (data) || ! readPortsData (data.getData(), data.getSize()))
        writePortsFile();
}

bool PortSelection::readPortsData (const void* data, size_t dataSize)
{
    if (data == nullptr || dataSize < 3)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);
    // Held to the largest int so the scan can use int positions.
    const auto size = (int) juce::jmin (dataSize, (size_t) std::numeric_limits<int>::max());
    int lastInputEnd = -1, lastOutputEnd = -1;

    // The last occurrence of each end byte counts. For "AB", 0x0F, "CD", 0x10, 0x11 the ends are 2
    // and 5, which gives "AB" from bytes 0..1 and "CD" from bytes 3..4.
    for (int i = 0; i < size; ++i)
    {
        if (bytes[i] == inputEnd)   lastInputEnd = i;
        if (bytes[i] == outputEnd)  lastOutputEnd = i;
    }

    // An end byte at position 0, meaning an empty input name, counts as missing.
    if (lastInputEnd < 1 || lastOutputEnd < 1 || lastInputEnd >= lastOutputEnd)
        return true;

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

            // Decoding and re-encoding must give back the same byte count. If they don't, the
            // bytes were not in their shortest form and the name falls through to one character
            // per byte.
            if (encodedLength == (size_t) length)
                return name;
        }

        juce::String latin1;

        // Each byte becomes the character with the same code, 0 to 255.
        for (int i = 0; i < length; ++i)
            latin1 += juce::String::charToString ((juce::juce_wchar) start[i]);

        return latin1;
    };

    const juce::ScopedLock sl (namesLock);
    // The third name is never read back; it keeps its value in memory.
    names.set (0, decode (bytes, lastInputEnd));
    names.set (1, decode (bytes + lastInputEnd + 1, lastOutputEnd - lastInputEnd - 1));
    return true;
}
