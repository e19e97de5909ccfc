/*
 * Tests how MidiCntrState chooses, opens, saves and closes its MIDI ports on a fake backend whose
 * devices record what they get. The choices persist in a ports file holding an input name, byte
 * 0x0F, an output name, byte 0x10, a third name and byte 0x11; at creation the instance reads it
 * and opens only devices whose names match, writing NONE for every name when no file exists.
 * Selecting by menu index counts from 1, with 0 meaning NONE, while getOutputIndex counts listed
 * devices from 0 and gives -1 when closed. The later tests follow what reaches the output across
 * closing, device changes and the queue.
 */
#include <gtest/gtest.h>

#include "support/FakeSynthLink.h"
#include "support/PortsFile.h"

namespace
{
    // Deleting the ports file before and after each test keeps a file written by one test from
    // choosing devices in the next.
    class MidiPorts : public ::testing::Test
    {
    protected:
        void SetUp() override { MidiCntrState::getPortsFile().deleteFile(); }
        void TearDown() override { MidiCntrState::getPortsFile().deleteFile(); }
    };
}

TEST_F (MidiPorts, SavedNamesReopenTheirDevicesAtCreation)
{
    FakeSynthLink f;
    auto& link = *f.link;

    ASSERT_TRUE (link.isInputOpen());
    ASSERT_TRUE (link.isOutputOpen());
    // Device indices count from 0, so 1 is the second listed device; f.in and f.out are the ones
    // started and open, the other devices are not.
    EXPECT_EQ (link.getPorts()->getInputIndex(), 1);
    EXPECT_EQ (link.getPorts()->getOutputIndex(), 1);
    EXPECT_TRUE (f.in->isStarted());
    EXPECT_TRUE (f.out->isOpen());
    EXPECT_FALSE (f.otherIn->isStarted());
    EXPECT_EQ (f.otherOut->getOpenCount(), 0);
    // Nothing is sent while an instance is created.
    EXPECT_TRUE (f.out->getRecorded().empty());
}

TEST_F (MidiPorts, AMissingFileIsWrittenWithTheNameNone)
{
    ScopedFakeMidiBackend fake;
    MidiCntrState link;

    // With no file present, creation writes one naming NONE for all three fields, each followed by
    // its separator byte.
    EXPECT_EQ (portsFileBytes(), textBytes ("NONE\x0FNONE\x10NONE\x11"));
    EXPECT_FALSE (link.isInputOpen());
    EXPECT_FALSE (link.isOutputOpen());
}

TEST_F (MidiPorts, NamesOfDevicesNoLongerPresentOpenNothingAndStay)
{
    ScopedFakeMidiBackend fake;
    // Both devices differ from the saved names, one by a suffix and one by letter case alone, so
    // neither matches.
    fake.backend->addInput ("Tetra In 2");
    fake.backend->addOutput ("tetra out");
    writePortsFileNamed ("Tetra In", "Tetra Out");

    MidiCntrState link;

    EXPECT_FALSE (link.isInputOpen());
    EXPECT_FALSE (link.isOutputOpen());
    // Unmatched names are kept, so a later save still writes the user's choice.
    EXPECT_EQ (link.getInputPortName(), "Tetra In");
    EXPECT_EQ (link.getOutputPortName(), "Tetra Out");
}

TEST_F (MidiPorts, ShortOrMalformedFilesAreHandledSafely)
{
    struct Case { const char* what; juce::MemoryBlock file; juce::String in, out; bool rewritten; };

    // Only the two-byte file is replaced by the default; the others are left as they are even
    // where no name can be read from them. A name runs up to the last separator of its kind: a,
    // 0x0F, b, 0x0F, c, 0x10, d, 0x10, e yields the input name up to the second 0x0F and the
    // output name from there to the last 0x10. An empty output name stays empty rather than
    // becoming NONE.
    const Case cases[] = {
        { "two bytes", textBytes ("AB"), "NONE", "NONE", true },
        { "separators swapped", textBytes ("In\x10Out\x0F" "x\x11"), "NONE", "NONE", false },
        { "no input name", textBytes ("\x0FOut\x10NONE\x11"), "NONE", "NONE", false },
        { "no separators", textBytes ("just some text"), "NONE", "NONE", false },
        { "empty output name", textBytes ("In\x0F\x10NONE\x11"), "In", "", false },
        { "last separators count", textBytes ("a\x0F" "b\x0F" "c\x10" "d\x10" "e"), "a\x0F" "b", "c\x10" "d", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedFakeMidiBackend fake;
        // Writing raw bytes lets each case put any content, well formed or not, in the file before
        // creation.
        ASSERT_TRUE (MidiCntrState::getPortsFile().replaceWithData (c.file.getData(), c.file.getSize()));

        MidiCntrState link;

        EXPECT_EQ (link.getInputPortName(), c.in);
        EXPECT_EQ (link.getOutputPortName(), c.out);
        // Comparing with the default tells whether creation rewrote the file.
        EXPECT_EQ (portsFileBytes() == textBytes ("NONE\x0FNONE\x10NONE\x11"), c.rewritten);
    }
}

TEST_F (MidiPorts, ChosenPortsAreSavedAndReopenedByNameIncludingNonAsciiNames)
{
    // Both names hold multibyte UTF-8 characters, which the file must store as their UTF-8 bytes.
    const juce::String inName = juce::CharPointer_UTF8 ("Tetra \xc3\xa9 In"), outName = juce::CharPointer_UTF8 ("T\xc3\xb6ne Out");

    ScopedFakeMidiBackend fake;
    fake.backend->addInput ("Other In");
    auto in = fake.backend->addInput (inName);
    auto out = fake.backend->addOutput (outName);

    {
        MidiCntrState link;
        // Menu index 2 is the second input, after "Other In"; menu index 1 is the only output.
        link.selectInputPort (2);
        link.selectOutputPort (1);
        EXPECT_TRUE (in->isStarted());
        EXPECT_TRUE (link.isOutputOpen());
        link.loadPortsFile (1);
    }

    // Destroying the instance at the end of the block stopped the input and closed the output.
    EXPECT_FALSE (in->isStarted());
    EXPECT_FALSE (out->isOpen());

    auto expected = juce::MemoryBlock (inName.toRawUTF8(), inName.getNumBytesAsUTF8());
    expected.append ("\x0F", 1);
    expected.append (outName.toRawUTF8(), outName.getNumBytesAsUTF8());
    // The third field is never set here, so it stays NONE.
    expected.append ("\x10NONE\x11", 6);
    EXPECT_EQ (portsFileBytes(), expected);

    // A fresh instance reads the saved names back and reopens the same devices.
    MidiCntrState again;
    EXPECT_EQ (again.getInputPortName(), inName);
    EXPECT_EQ (again.getOutputPortName(), outName);
    EXPECT_TRUE (in->isStarted());
    EXPECT_TRUE (out->isOpen());
}

TEST_F (MidiPorts, ChoosingNoneClosesTheOutputAndNothingIsSentAfterwards)
{
    FakeSynthLink f;
    auto& link = *f.link;

    // Menu index 0 means NONE and closes the output.
    link.selectOutputPort (0);

    EXPECT_FALSE (link.isOutputOpen());
    EXPECT_EQ (link.getOutputPortName(), "NONE");
    EXPECT_FALSE (f.out->isOpen());

    // Every send path is tried, parameter, NRPN, controller, sysex and timed block, and none may
    // reach the closed device.
    link.setAndSendParameter (5, 64);
    link.sendFullNrpn (413, 2);
    link.getPorts()->sendController (1, 7, 100);
    link.getPorts()->sendSysex (std::vector<uint8_t> (600, 0).data(), 600);
    juce::MidiBuffer clock;
    clock.addEvent (juce::MidiMessage::midiClock(), 0);
    link.getPorts()->sendTimed (clock, 10.0, 44100.0);

    EXPECT_TRUE (f.out->getRecorded().empty());
    // The host program still takes the value.
    EXPECT_EQ (link.getVirBank().getCurrentByte (5), 64);
}

TEST_F (MidiPorts, ADeviceThatFailsToOpenLeavesItsSideClosed)
{
    ScopedFakeMidiBackend fake;
    auto in = fake.backend->addInput ("In");
    auto out = fake.backend->addOutput ("Out");
    // Makes both fake devices refuse to open.
    in->failOpen = true;
    out->failOpen = true;

    MidiCntrState link;
    link.selectInputPort (1);
    link.selectOutputPort (1);

    EXPECT_FALSE (link.isInputOpen());
    EXPECT_FALSE (link.isOutputOpen());
    // A failed open leaves no device index, while the chosen name is kept.
    EXPECT_EQ (link.getPorts()->getOutputIndex(), -1);
    // The name is the user's choice and stays for the ports file.
    EXPECT_EQ (link.getOutputPortName(), "Out");

    // A menu index past the list changes neither the name nor anything else.
    link.selectOutputPort (7);
    EXPECT_EQ (link.getOutputPortName(), "Out");
}

TEST_F (MidiPorts, AnUnchangedDeviceListKeepsTheOpenDevice)
{
    FakeSynthLink f;
    auto& ports = *f.link->getPorts();

    // Listing twice with no change must not reopen the device, so its open count stays at 1.
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ({ "Other Out", "Tetra Out" }));
    EXPECT_EQ (ports.getOutputNames(), juce::StringArray ({ "Other Out", "Tetra Out" }));
    EXPECT_EQ (f.out->getOpenCount(), 1);
    EXPECT_TRUE (ports.isOutputOpen());

    // A device that appears is listed at once.
    f.fake.backend->addOutput ("New Out");
    EXPECT_EQ (ports.getOutputNames().size(), 3);
    // findOutput returns a menu index, so the third listed device is 3.
    EXPECT_EQ (ports.findOutput ("New Out"), 3);
}

TEST_F (MidiPorts, ClosingTheInstanceStopsTheInputBeforeTheOutputCloses)
{
    FakeSynthLink f;
    f.link.reset();

    // Both events must have happened before their order is compared.
    ASSERT_GT (f.in->getStoppedAt(), 0);
    ASSERT_GT (f.out->getClosedAt(), 0);
    EXPECT_LT (f.in->getStoppedAt(), f.out->getClosedAt());
}

TEST_F (MidiPorts, OutputQueuedBeforeADeviceChangeStillLeaves)
{
    FakeSynthLink f;
    auto& ports = *f.link->getPorts();

    juce::MidiBuffer noteOff;
    noteOff.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    // The note-off is still waiting for its due time when the output is switched to menu index 1.
    ports.sendTimed (noteOff, 40.0, 44100.0);

    f.link->selectOutputPort (1);

    // Closing let it leave first, at its time.
    const auto recorded = f.out->getRecorded();
    ASSERT_EQ (recorded.size(), 1u);
    EXPECT_TRUE (recorded[0].message.isNoteOff());
    // The old device wrote it no earlier than its due time, allowing half a millisecond.
    EXPECT_GE (recorded[0].sentMs, recorded[0].dueMs - 0.5);
    // Menu index 1 is the other output, which is now the open one.
    EXPECT_TRUE (f.otherOut->isOpen());
}

TEST_F (MidiPorts, LongSysexGoesOutWholeAndLeavesTheQueueAlone)
{
    std::vector<uint8_t> dump (1177, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;

    FakeSynthLink f;
    auto& ports = *f.link->getPorts();

    // A delayed note-off queued before the dump must survive it.
    juce::MidiBuffer noteOff;
    noteOff.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    ports.sendTimed (noteOff, 500.0, 44100.0);

    // The dump is sent while the note-off still waits for its due time.
    ports.sendSysex (dump.data(), dump.size());

    // The dump first, whole, then the note-off at its time.
    const auto recorded = f.out->getRecorded();
    ASSERT_EQ (recorded.size(), 2u);
    // The dump arrives as one write of all 1177 bytes, ahead of the note-off queued before it.
    EXPECT_EQ (std::vector<uint8_t> (recorded[0].message.getRawData(), recorded[0].message.getRawData() + recorded[0].message.getRawDataSize()), dump);
    EXPECT_TRUE (recorded[1].message.isNoteOff());
}

TEST_F (MidiPorts, ShortSysexAndSingleMessagesGoOutAtOnceThroughTheQueue)
{
    FakeSynthLink f;
    auto& ports = *f.link->getPorts();

    const uint8_t request[] = { 0xF0, 0x01, 0x26, 0x0E, 0xF7 };
    ports.sendSysex (request, sizeof (request));
    ports.sendController (0, 7, 300);     // channel 0 is taken as 1, the value masked
    ports.sendController (17, 7, 1);      // past channel 16: nothing
    ports.sendProgramChange (3, 128);     // no such program: nothing
    ports.sendPitchWheel (2, 8192);

    const auto sent = f.out->getSent();
    // Of the five calls, the two out of range send nothing, leaving three writes in call order.
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (juce::MemoryBlock (sent[0].getRawData(), (size_t) sent[0].getRawDataSize()), juce::MemoryBlock (request, sizeof (request)));
    EXPECT_TRUE (sent[1].isControllerOfType (7));
    EXPECT_EQ (sent[1].getChannel(), 1);
    // The value 300 is masked to seven bits: 300 - 256 = 44.
    EXPECT_EQ (sent[1].getControllerValue(), 300 & 127);
    EXPECT_TRUE (sent[2].isPitchWheel());
    EXPECT_EQ (sent[2].getPitchWheelValue(), 8192);
}

// A menu keeps the devices it showed; when one is plugged in or out before the
// choice arrives, the chosen device is still the one opened, found by its identifier.
TEST_F (MidiPorts, AChosenDeviceIsFoundByIdentifierWhenTheListChangedMeanwhile)
{
    ScopedFakeMidiBackend fake;
    fake.backend->addOutput ("Other Out", "id-other");
    auto tetra = fake.backend->addOutput ("Tetra Out", "id-tetra");
    auto twin = fake.backend->addOutput ("Tetra Out", "id-twin");
    auto spare = fake.backend->addOutput ("Spare Out", "id-spare");

    MidiCntrState link;
    // A snapshot of the four outputs as a menu would show them, identifiers included.
    const auto shown = link.getPorts()->getOutputDevices();
    ASSERT_EQ (shown.size(), 4);

    fake.backend->removeOutput ("Other Out");   // every later device moves up one place

    // After the removal, position 2 of the live list is "Spare Out", yet the identifier in
    // shown[2] opens the twin.
    EXPECT_TRUE (link.selectOutputPort (shown[2]));   // the second "Tetra Out"
    EXPECT_EQ (twin->getOpenCount(), 1);
    EXPECT_EQ (tetra->getOpenCount(), 0);
    EXPECT_EQ (spare->getOpenCount(), 0);
    EXPECT_EQ (link.getOutputPortName(), "Tetra Out");

    // A device known only by its name is found by the name.
    EXPECT_TRUE (link.selectOutputPort (juce::MidiDeviceInfo ("Spare Out", {})));
    EXPECT_EQ (spare->getOpenCount(), 1);

    // A device that is gone changes nothing; an empty one is "NONE".
    EXPECT_FALSE (link.selectOutputPort (shown[0]));
    EXPECT_TRUE (link.isOutputOpen());
    EXPECT_EQ (link.getOutputPortName(), "Spare Out");

    // An empty MidiDeviceInfo selects NONE and succeeds.
    EXPECT_TRUE (link.selectOutputPort (juce::MidiDeviceInfo()));
    EXPECT_FALSE (link.isOutputOpen());
    EXPECT_EQ (link.getOutputPortName(), "NONE");
}
