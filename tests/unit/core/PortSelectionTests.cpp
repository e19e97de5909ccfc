/*
 * Exercises PortSelection against a fake MIDI backend with two inputs and two outputs. Selecting a
 * menu place records the device's name and opens it, feeding incoming messages to the given
 * callback, and closePorts stops the input before closing the output. Chosen names are saved to a
 * ports file holding the input name, the output name and a third field, each closed by its own
 * separator byte. openSavedPorts reads that file back, writing it first when missing, and reopens
 * devices whose names match exactly.
 */
#include "core/synthlink/PortSelection.h"
#include "support/FakeMidiDevices.h"
#include "support/PortsFile.h"

#include <gtest/gtest.h>

#include <atomic>

// Port selection on its own, without a synth link: menu places and devices to names
// and open devices, the ports file's bytes both ways, and reopening by name. The
// same through the synth link, with sending, is MidiPortsTests.

namespace
{
    // Counts messages handed to the input callback; the test reads the count only after
    // waitUntilIdle returns.
    struct CountingInput final : juce::MidiInputCallback
    {
        std::atomic<int> received { 0 };
        void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override  { ++received; }
    };

    class PortSelectionTest : public ::testing::Test
    {
    protected:
        ScopedFakeMidiBackend fake;
        // The order of adding fixes the menu: place 1 is the Other device and place 2 the Tetra
        // one on each side.
        std::shared_ptr<FakeMidiInput> otherIn = fake.backend->addInput ("Other In");
        std::shared_ptr<FakeMidiInput> in = fake.backend->addInput ("Tetra In");
        std::shared_ptr<FakeMidiOutput> otherOut = fake.backend->addOutput ("Other Out");
        std::shared_ptr<FakeMidiOutput> out = fake.backend->addOutput ("Tetra Out");
        CountingInput input;

        // The ports file outlives a test, so it is removed before and after each one to keep a
        // saved choice from reaching the next.
        void SetUp() override     { PortSelection::getPortsFile().deleteFile(); }
        void TearDown() override  { PortSelection::getPortsFile().deleteFile(); }
    };
}

TEST_F (PortSelectionTest, AMenuPlaceNamesAndOpensItsDeviceAndNoneClosesTheSide)
{
    PortSelection ports (input);
    // With no ports file there is nothing to reopen, yet a ports object exists and both sides stay
    // closed.
    ports.openSavedPorts();
    ASSERT_NE (ports.getPorts(), nullptr);
    EXPECT_FALSE (ports.isInputOpen() || ports.isOutputOpen());

    // Place 0 is "NONE", place i the i-th device; a place past the list keeps the
    // name and leaves the side closed.
    const struct { int place; const char* input; const char* output; bool open; } cases[] = {
        { 2, "Tetra In",  "Tetra Out", true },
        { 1, "Other In",  "Other Out", true },
        { 5, "Other In",  "Other Out", false },
        { 2, "Tetra In",  "Tetra Out", true },
        { 0, "NONE",      "NONE",      false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.place);
        ports.selectInputPort (c.place);
        ports.selectOutputPort (c.place);
        EXPECT_EQ (ports.getInputPortName(), c.input);
        EXPECT_EQ (ports.getOutputPortName(), c.output);
        EXPECT_EQ (ports.isInputOpen(), c.open);
        EXPECT_EQ (ports.isOutputOpen(), c.open);
    }

    // After place 0, every device on both sides is closed again, including those opened earlier.
    EXPECT_FALSE (in->isStarted() || otherIn->isStarted() || out->isOpen() || otherOut->isOpen());
}

TEST_F (PortSelectionTest, AnOpenInputDeliversToItsCallbackAndClosesBeforeTheOutput)
{
    PortSelection ports (input);
    ports.openSavedPorts();
    ports.selectInputPort (2);
    ports.selectOutputPort (2);

    // A note-on on the selected input reaches the callback once delivery is done.
    in->deliver ({ 0x90, 60, 100 });
    ASSERT_TRUE (in->waitUntilIdle());
    EXPECT_EQ (input.received.load(), 1);

    ports.closePorts();
    // closePorts also releases the ports object, not just the two sides.
    EXPECT_EQ (ports.getPorts(), nullptr);
    EXPECT_FALSE (ports.isInputOpen() || ports.isOutputOpen());
    EXPECT_FALSE (in->isStarted() || out->isOpen());
    EXPECT_LT (in->getStoppedAt(), out->getClosedAt());

    // Nothing reaches the callback once the ports are gone; the names stay.
    in->deliver ({ 0x90, 61, 100 });
    ASSERT_TRUE (in->waitUntilIdle());
    EXPECT_EQ (input.received.load(), 1);
    EXPECT_EQ (ports.getInputPortName(), "Tetra In");
}

TEST_F (PortSelectionTest, ChosenDevicesAreSavedAndReopenedByTheirExactNames)
{
    {
        PortSelection ports (input);
        ports.openSavedPorts();

        // A missing file is written at once, with no device.
        EXPECT_EQ (portsFileBytes(), textBytes ("NONE\x0FNONE\x10NONE\x11"));

        // Input place 2 and output place 1 pick Tetra In and Other Out. Writing the file then
        // records those names, with the third field still NONE.
        ports.selectInputPort (2);
        ports.selectOutputPort (1);
        ports.loadPortsFile (PortSelection::writePortsFileMode);
        EXPECT_EQ (portsFileBytes(), textBytes ("Tetra In\x0FOther Out\x10NONE\x11"));
    }

    // A new selection reading the saved file opens exactly the two named devices and leaves the
    // others closed.
    PortSelection again (input);
    again.openSavedPorts();
    EXPECT_EQ (again.getInputPortName(), "Tetra In");
    EXPECT_EQ (again.getOutputPortName(), "Other Out");
    EXPECT_TRUE (in->isStarted() && otherOut->isOpen());
    EXPECT_FALSE (otherIn->isStarted() || out->isOpen());
    again.closePorts();

    // A name that differs only in case finds no device, and stays.
    const auto file = textBytes ("tetra in\x0FTetra Out\x10NONE\x11");
    // replaceWithData overwrites the file, so openSavedPorts sees these bytes instead of the saved
    // choice.
    ASSERT_TRUE (PortSelection::getPortsFile().replaceWithData (file.getData(), file.getSize()));
    PortSelection caseDiffers (input);
    caseDiffers.openSavedPorts();
    EXPECT_FALSE (caseDiffers.isInputOpen());
    // The output name still matches exactly, so only that side opens.
    EXPECT_TRUE (caseDiffers.isOutputOpen());
    EXPECT_EQ (caseDiffers.getInputPortName(), "tetra in");
}

TEST_F (PortSelectionTest, PortsFileDataIsReadByItsLastSeparatorsAndWrittenBackToTheSameNames)
{
    // Each row feeds raw bytes to readPortsData and states whether they are accepted and which
    // names follow. Data too short is rejected, and accepted data without the separators in order
    // leaves both names at NONE. In the last-separators row the input runs up to the last 0x0F and
    // the output from there to the last 0x10, so a, 0x0F, b is the input and c, 0x10, d the
    // output. Valid UTF-8 decodes as such, and the lone byte 0xE9 becomes the character of that
    // value.
    const struct { const char* what; juce::MemoryBlock data; bool accepted; juce::String in, out; } cases[] = {
        { "too short",            textBytes ("A\x0F"),                                false, "NONE", "NONE" },
        { "no separators",        textBytes ("just some text"),                      true,  "NONE", "NONE" },
        { "separators swapped",   textBytes ("In\x10Out\x0F" "x\x11"),               true,  "NONE", "NONE" },
        { "last separators",      textBytes ("a\x0F" "b\x0F" "c\x10" "d\x10" "e"),   true,  "a\x0F" "b", "c\x10" "d" },
        { "UTF-8 names",          textBytes ("T\xc3\xa9tra\x0F\xc3\x96ut\x10NONE\x11"), true,
                                  juce::CharPointer_UTF8 ("T\xc3\xa9tra"), juce::CharPointer_UTF8 ("\xc3\x96ut") },
        { "not UTF-8",            textBytes ("T\xe9tra\x0FOut\x10NONE\x11"),        true,  "T" + juce::String::charToString ((juce::juce_wchar) 0xe9) + "tra", "Out" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PortSelection ports (input);
        EXPECT_EQ (ports.readPortsData (c.data.getData(), c.data.getSize()), c.accepted);
        EXPECT_EQ (ports.getInputPortName(), c.in);
        EXPECT_EQ (ports.getOutputPortName(), c.out);

        // What is written from the names reads back as the same names.
        if (c.accepted && c.in != "NONE")
        {
            PortSelection copy (input);
            const auto written = ports.makePortsFileData();
            ASSERT_TRUE (copy.readPortsData (written.getData(), written.getSize()));
            EXPECT_EQ (copy.getInputPortName(), c.in);
            EXPECT_EQ (copy.getOutputPortName(), c.out);
        }
    }
}
