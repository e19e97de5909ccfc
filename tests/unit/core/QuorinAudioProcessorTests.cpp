/*
 * Drives QuorinAudioProcessor through the calls a plugin host makes and watches what comes back
 * through an AudioProcessorListener and through its MidiCntrState. setParameter turns a normalised
 * value into a byte of the current program, scaled and rounded by the parameter's maximum. It
 * queues an event for the synthesizer only when that parameter exists there in the current mode.
 * Values, gestures and program changes that start outside the host reach it only when the link's
 * notifiers are dispatched or the next processBlock runs. One test runs host, audio and state
 * calls at once on three threads.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"

#include <functional>
#include <limits>
#include <thread>

namespace
{
// Records what the processor tells its host.
class HostListener : public juce::AudioProcessorListener
{
public:
    // Each parameter change in arrival order, as index and normalised value.
    std::vector<std::pair<int, float>> changes;
    std::vector<int> begins, ends;
    std::vector<ChangeDetails> details;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
    // Change details are kept whole so a test can read which of their flags were set.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& d) override { details.push_back (d); }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begins.push_back (index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ends.push_back (index); }
};

struct ProcessorFixture : public ::testing::Test
{
    std::unique_ptr<QuorinAudioProcessor> processor = std::make_unique<QuorinAudioProcessor>();
    // link refers into processor; members are built in declaration order, so the processor exists
    // before this reference is taken.
    MidiCntrState& link = processor->getMidiCntrState();

    // Takes every event queued for the synthesizer so far, leaving the queue empty for the next
    // step.
    std::vector<MidiCntrEvent> drain()
    {
        std::vector<MidiCntrEvent> events;
        link.drainEvents (events);
        return events;
    }

    // Delivers the queued values, gesture begins and gesture ends in that order, so host notices
    // arrive on the test thread before the checks.
    void dispatchNotifiers()
    {
        link.getValueNotifier().dispatchPendingMessages();
        link.getGestureBeginNotifier().dispatchPendingMessages();
        link.getGestureEndNotifier().dispatchPendingMessages();
    }
};
}

TEST_F (ProcessorFixture, IdentityAndFixedAnswers)
{
    EXPECT_EQ (processor->getName(), "Zentrel VST");
    EXPECT_EQ (processor->getNumParameters(), 800);
    EXPECT_EQ (processor->getNumPrograms(), 128);
    EXPECT_EQ (processor->getInputChannelName (0), "1");
    EXPECT_EQ (processor->getOutputChannelName (1), "2");
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (processor->acceptsMidi());
    EXPECT_TRUE (processor->producesMidi());
    EXPECT_FALSE (processor->silenceInProducesSilenceOut());
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor->getLatencySamples(), 0);

    // Indices outside 0 to 799 answer 0 or empty text.
    EXPECT_EQ (processor->getParameter (800), 0.0f);
    EXPECT_EQ (processor->getParameterName (800), "");
    EXPECT_EQ (processor->getParameterText (800), "");
    EXPECT_EQ (processor->getParameter (-1), 0.0f);
}

TEST (ProcessorEditor, IsWhatTheFactoryMakesForThisProcessorAndNoneWithoutAFactory)
{
    // Without a factory, the processor reports no editor and creates none.
    QuorinAudioProcessor bare;
    EXPECT_FALSE (bare.hasEditor());
    EXPECT_EQ (bare.createEditor(), nullptr);

    struct PlainEditor : juce::AudioProcessorEditor
    {
        explicit PlainEditor (juce::AudioProcessor& p) : juce::AudioProcessorEditor (p) {}
    };

    std::vector<QuorinAudioProcessor*> madeFor;
    // Recording the pointer the factory receives shows that createEditor passes its own processor.
    QuorinAudioProcessor processor ([&madeFor] (QuorinAudioProcessor& p) -> std::unique_ptr<juce::AudioProcessorEditor>
    {
        madeFor.push_back (&p);
        return std::make_unique<PlainEditor> (p);
    });
    EXPECT_TRUE (processor.hasEditor());
    // Installing a factory does not call it; an editor is made only by createEditor.
    EXPECT_TRUE (madeFor.empty());

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (dynamic_cast<PlainEditor*> (editor.get()), nullptr);
    EXPECT_EQ (&editor->processor, &processor);
    EXPECT_EQ (madeFor, std::vector<QuorinAudioProcessor*> { &processor });
    // The processor is told the editor is going before the unique_ptr destroys it at the end of
    // scope.
    processor.editorBeingDeleted (editor.get());
}

TEST_F (ProcessorFixture, ParameterReadsTheCurrentProgramNormalised)
{
    // Byte 101 of every part is 30 in the default program; its maximum is 250.
    EXPECT_FLOAT_EQ (processor->getParameter (101), 30.0f / 250.0f);
    // 701 is control 101 in the fourth part, which holds the same default byte.
    EXPECT_FLOAT_EQ (processor->getParameter (701), 30.0f / 250.0f);
    // Byte 0 of the default program is 0, so it reads 0.
    EXPECT_EQ (processor->getParameter (0), 0.0f);
}

TEST_F (ProcessorFixture, SetParameterRoundsTiesToEven)
{
    struct Case { int index; float value; int expected; };
    // Each value is multiplied by the parameter's maximum and rounded to the nearest byte, with
    // halves going to the even neighbour. Index 0 has maximum 120 and index 3 maximum 127, as
    // their 1.0 rows show.
    const Case cases[] = {
        { 13, 0.5f, 2 },    // maximum 3: 1.5 -> 2
        { 14, 0.5f, 2 },    // maximum 5: 2.5 -> 2
        { 25, 0.5f, 127 },  // maximum 254
        { 0, 1.0f, 120 },
        { 0, 0.0f, 0 },
        // Outside 0..1 is clamped first: never a byte past the maximum or below 0.
        { 25, 7.0f, 254 },
        { 25, -3.0f, 0 },
        { 3, 1.0f, 127 },
        { 3, std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (const auto& c : cases)
    {
        processor->setParameter (c.index, c.value);
        // The byte is read back from the current program, not from the value the host gave.
        EXPECT_EQ (link.getVirBank().getCurrentByte (c.index), c.expected) << "index " << c.index;
    }
}

TEST_F (ProcessorFixture, AnEchoOfTheStoredValueDoesNothing)
{
    // 64/127 times maximum 127 is exactly 64, so the second call stores the same byte.
    processor->setParameter (3, 64.0f / 127.0f);
    ASSERT_EQ (drain().size(), 1u);

    processor->setParameter (3, 64.0f / 127.0f);
    // A value that leaves the byte unchanged queues no event for the synthesizer.
    EXPECT_TRUE (drain().empty());
}

TEST_F (ProcessorFixture, HostParametersRouteByModeAndPart)
{
    struct Case { int mode; bool multi; int hostIndex; int expectedParam; }; // -1: stored only
    // In mode 48 without multi, host indices 5 and 205 keep their numbers while 400 and up are
    // only stored. With multi or in mode 49, each index lands at 512 + part * 256 + control. For
    // example, 420 is part 2, control 20, giving 512 + 512 + 20 = 1044.
    const Case cases[] = {
        { 48, false, 5, 5 },
        { 48, false, 205, 205 },
        { 48, false, 400, -1 },
        { 48, false, 799, -1 },
        { 48, true, 0, 512 },
        { 48, true, 205, 773 },
        { 48, true, 420, 1044 },
        { 48, true, 799, 1479 },
        { 49, false, 0, 512 },
        { 49, false, 799, 1479 },
    };

    for (const auto& c : cases)
    {
        link.setMode (SynthMode (c.mode));
        link.setMulti (c.multi);
        // Events from switching mode are dropped, so only the parameter's own event is counted.
        drain();

        const auto before = link.getVirBank().getCurrentByte (c.hostIndex);
        processor->setParameter (c.hostIndex, 1.0f);
        const auto events = drain();

        // The byte is stored in every case, whether or not the synthesizer hears of it.
        EXPECT_NE (link.getVirBank().getCurrentByte (c.hostIndex), before);

        if (c.expectedParam < 0)
        {
            EXPECT_TRUE (events.empty()) << "host index " << c.hostIndex;
        }
        else
        {
            ASSERT_EQ (events.size(), 1u) << "host index " << c.hostIndex;
            EXPECT_EQ (events[0].kind(), 23);
            EXPECT_EQ (events[0].b(), c.expectedParam);
            // The event carries the synthesizer's index and the byte just stored.
            EXPECT_EQ (events[0].c(), link.getVirBank().getCurrentByte (c.hostIndex));
        }

        // Setting back to 0 makes the next write of 1.0 a change again, as host indices 0 and 799
        // recur.
        processor->setParameter (c.hostIndex, 0.0f);
    }
}

TEST_F (ProcessorFixture, SampleRatesChooseTheLatencyEntry)
{
    // Rates map to entries 0 to 5; a rate not in the list, such as 22050 or 0, falls to entry 0.
    const std::pair<int, int> cases[] = { { 44100, 0 }, { 48000, 1 }, { 88200, 2 }, { 96000, 3 },
                                          { 176400, 4 }, { 192000, 5 }, { 22050, 0 }, { 0, 0 } };

    for (auto [rate, index] : cases)
    {
        processor->setSampleRateIndex (rate);
        EXPECT_EQ (link.getSampleRateIndex(), index) << rate;
        // The raw rate is kept as given, whatever entry it chose.
        EXPECT_EQ (link.getSampleRate(), (double) rate);
    }

    link.setDelayList ({ 5, 10, 15, 20, 25, 30 });
    // 96000 picks entry 3, the fourth delay in the list, so the latency is 20 ms.
    processor->prepareToPlay (96000.0, 256);
    EXPECT_EQ (link.getBlockSize(), 256);
    EXPECT_EQ (link.currentLatencyMs(), 20);

    // Latency mode 100 gives 0 ms with the same delay list.
    link.setLatencyMode (100);
    EXPECT_EQ (link.currentLatencyMs(), 0);
}

TEST_F (ProcessorFixture, ProgramSelectionLoadsTheSlotUnlessTheHostProgramWindowIsOpen)
{
    auto& bank = link.getVirBank();
    // 77 is committed to slot 4, then the current program is changed to 1 so a reload shows.
    bank.setCurrentByte (0, 77);
    bank.commitCurrent (4);
    bank.setCurrentByte (0, 1);
    drain();

    // Selecting slot 4 copies it into the current program and queues one event.
    processor->setCurrentProgram (4);
    EXPECT_EQ (processor->getCurrentProgram(), 4);
    EXPECT_EQ (bank.getCurrentByte (0), 77);
    auto events = drain();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].kind(), 33);

    // With the host program window open, selecting a program changes only the number: the current
    // bytes stay 77 and a different event kind is queued.
    link.setHostProgramUpdate (true);
    processor->setCurrentProgram (0);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (bank.getCurrentByte (0), 77);
    events = drain();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].kind(), 49);

    // While that window is open, a rename is ignored and the selection stays; an unnamed slot
    // reads as dashes padded to 16 characters.
    processor->changeProgramName (3, "Ignored");
    EXPECT_EQ (processor->getProgramName (3), "----------      ");
    EXPECT_EQ (processor->getCurrentProgram(), 0);

    link.setHostProgramUpdate (false);
    // Once the window is closed, a rename stores the name padded with spaces to 16 characters,
    // selects that slot and names part 0 of the current program too.
    processor->changeProgramName (3, "Warm Pad");
    EXPECT_EQ (processor->getProgramName (3), "Warm Pad        ");
    EXPECT_EQ (processor->getCurrentProgram(), 3);
    EXPECT_EQ (bank.getPartName (0), "Warm Pad        ");
}

TEST_F (ProcessorFixture, ProgramNumbersOutsideTheBankAreIgnored)
{
    // -1, 128 and 100000 all lie outside the 128 slots; none of them changes the selection, has a
    // name or queues an event.
    for (int bad : { -1, 128, 100000 })
    {
        processor->setCurrentProgram (bad);
        EXPECT_EQ (processor->getCurrentProgram(), 0);
        EXPECT_EQ (processor->getProgramName (bad), "");
        processor->changeProgramName (bad, "x");
        EXPECT_EQ (processor->getCurrentProgram(), 0);
    }
    EXPECT_TRUE (drain().empty());
}

TEST_F (ProcessorFixture, QueuedValuesReachTheHostAndTheModel)
{
    HostListener host;
    processor->addListener (&host);

    // Queued values reach the host in the order appended and are also written into the current
    // program. 0.5 of maximum 254 at 25 and 1.0 of maximum 127 at 3 both give 127.
    link.getValueNotifier().appendValue (25, 0.5f);
    link.getValueNotifier().appendValue (3, 1.0f);
    dispatchNotifiers();

    ASSERT_EQ (host.changes.size(), 2u);
    EXPECT_EQ (host.changes[0].first, 25);
    EXPECT_EQ (host.changes[1].first, 3);
    EXPECT_EQ (link.getVirBank().getCurrentByte (25), 127);
    EXPECT_EQ (link.getVirBank().getCurrentByte (3), 127);

    processor->removeListener (&host);
}

TEST_F (ProcessorFixture, GestureBeginsAndEndsPairUp)
{
    HostListener host;
    processor->addListener (&host);

    // A second begin on an open gesture sends nothing more.
    link.beginGesture (7);
    link.beginGesture (7);
    link.endGesture (9);      // never begun: nothing
    link.beginGesture (900);  // flagged, but no host parameter
    link.beginGesture (1000); // outside the flags
    dispatchNotifiers();

    EXPECT_EQ (host.begins, std::vector<int> { 7 });
    EXPECT_TRUE (host.ends.empty());
    EXPECT_TRUE (processor->isGestureOpen (7));
    EXPECT_TRUE (processor->isGestureOpen (900));

    // Each open gesture ends once; the second end for 7 and the end for 900 send no more host
    // notices.
    link.endGesture (7);
    link.endGesture (7);
    link.endGesture (900);
    dispatchNotifiers();

    EXPECT_EQ (host.ends, std::vector<int> { 7 });
    EXPECT_FALSE (processor->isGestureOpen (7));
    EXPECT_FALSE (processor->isGestureOpen (900));

    processor->removeListener (&host);
}

TEST_F (ProcessorFixture, ABurstOfReceivedChangesIsOneGesturePerParameter)
{
    HostListener host;
    processor->addListener (&host);

    // Repeated changes to one parameter open a single gesture, in the order the parameters were
    // first seen.
    link.noteReceivedParameterChange (20);
    link.noteReceivedParameterChange (3);
    link.noteReceivedParameterChange (20);
    link.noteReceivedParameterChange (3);
    dispatchNotifiers();
    EXPECT_EQ (host.begins, (std::vector<int> { 20, 3 }));
    EXPECT_TRUE (host.ends.empty());

    // The timer's second has passed.
    link.timerCallback();
    dispatchNotifiers();
    // The timer ends every gesture it opened, in the same order.
    EXPECT_EQ (host.ends, (std::vector<int> { 20, 3 }));

    // A later change opens a new gesture.
    link.noteReceivedParameterChange (20);
    dispatchNotifiers();
    EXPECT_EQ (host.begins, (std::vector<int> { 20, 3, 20 }));
    // This closes the third gesture before the listener is removed.
    link.timerCallback();

    processor->removeListener (&host);
}

TEST_F (ProcessorFixture, WithoutAPlayHeadTheTransportIsTheDefault)
{
    juce::AudioBuffer<float> audio (2, 64);
    audio.clear();
    juce::MidiBuffer midi;
    // No play head is set, so processBlock fills the transport with its defaults.
    processor->processBlock (audio, midi);

    const auto t = processor->getTransportCopy();
    EXPECT_EQ (*t.getBpm(), 120.0);
    EXPECT_EQ (t.getTimeSignature()->numerator, 4);
    EXPECT_EQ (t.getTimeSignature()->denominator, 4);
    EXPECT_FALSE (t.getIsPlaying());
    EXPECT_EQ (*t.getPpqPosition(), 0.0);
}

TEST_F (ProcessorFixture, HostThreadsAudioAndStateCallsRunTogether)
{
    std::atomic<bool> stop { false };
    // The processor is prepared before the audio thread starts calling processBlock.
    processor->prepareToPlay (44100.0, 128);

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 128);
        juce::MidiBuffer midi;
        while (! stop)
        {
            buffer.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), 3);
            processor->processBlock (buffer, midi);
        }
    });

    // Sweeps all 800 parameters with values in sevenths, reads other indices and changes program
    // every 100 steps.
    std::thread host ([&] {
        for (int i = 0; i < 2000; ++i)
        {
            processor->setParameter (i % 800, (float) (i % 7) / 7.0f);
            juce::ignoreUnused (processor->getParameter ((i * 13) % 800));
            if (i % 100 == 0)
                processor->setCurrentProgram ((i / 100) % 128);
        }
    });

    juce::MemoryBlock state;
    // Meanwhile this thread saves and restores the whole state and empties the event queue fifty
    // times.
    for (int i = 0; i < 50; ++i)
    {
        processor->getStateInformation (state);
        processor->setStateInformation (state.getData(), (int) state.getSize());
        std::vector<MidiCntrEvent> events;
        link.drainEvents (events);
    }

    host.join();
    // stop is set only after the host thread ends, so audio keeps running for the whole host
    // sweep.
    stop = true;
    audio.join();

    processor->getStateInformation (state);
    // The saved state is the bank chunk followed by the current program tail, whatever the threads
    // did.
    EXPECT_EQ (state.getSize(), (size_t) (QuorinAudioProcessor::bankChunkSize + QuorinAudioProcessor::currentProgramTailSize));
}

// A program change, a preset from the host's list, a state restore and a dump from
// the synthesizer all replace the current program's values without the host: the
// next block tells the host each value that changed (and only those), and the host
// is asked to refresh its display.
TEST_F (ProcessorFixture, ValuesChangedOutsideTheHostReachItInTheNextBlock)
{
    // Slot 5 differs from the current program in three parameters.
    auto& bank = link.getVirBank();
    // Slot 5 starts as a copy of the current program, so only bytes 0, 220 and 799 differ.
    juce::MemoryBlock slot (bank.getCurrent());
    auto* bytes = static_cast<uint8_t*> (slot.getData());
    bytes[0] = 60; bytes[220] = 100; bytes[799] = 65;
    bank.setProgram (5, slot.getData(), slot.getSize());

    juce::MemoryBlock state;
    {
        // A second processor with slot 5 selected yields a state whose current program is that
        // slot.
        QuorinAudioProcessor other;
        other.getMidiCntrState().getVirBank().setProgram (5, slot.getData(), slot.getSize());
        other.setCurrentProgram (5);
        other.getStateInformation (state);
    }

    juce::MemoryBlock programChunk;
    // A program chunk is a 20-byte name, a 10-byte version, then the program bytes.
    programChunk.append (QuorinAudioProcessor::programChunkName(), 20);
    programChunk.append (QuorinAudioProcessor::chunkVersion(), 10);
    programChunk.append (slot.getData(), slot.getSize());

    using Changes = std::vector<std::pair<int, float>>;
    // Each value is the byte over its maximum: 120 for index 0, 164 for 220, which is control 20
    // of part 2, and 127 for 799.
    const Changes all { { 0, 60.0f / 120.0f }, { 220, 100.0f / 164.0f }, { 799, 65.0f / 127.0f } };
    // A program dump carries layers A and B only.
    const Changes layers { all[0], all[1] };

    // programs tells whether the host should hear that the program changed.
    struct Case { const char* what; std::function<void()> change; bool programs; Changes expected; };
    const Case cases[] = {
        { "program change", [&] { processor->setCurrentProgram (5); }, true, all },
        { "preset", [&] { processor->setCurrentProgramStateInformation (programChunk.getData(), (int) programChunk.getSize()); }, true, all },
        { "state restore", [&] { processor->setStateInformation (state.getData(), (int) state.getSize()); }, true, all },
        { "edit buffer from the synthesizer", [&] { link.setEditorCreated(); link.storeProgram (false, 0, 0, slot); }, false, layers },
    };

    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;

    for (const auto& c : cases)
    {
        // Back to the old values, and the host knows them.
        processor->setCurrentProgram (0);
        for (int i : { 0, 220, 799 })
            processor->setParameter (i, 0.0f);
        // The block and the async update report these zeroed values and clear pending notices
        // before the listener is attached.
        processor->processBlock (audio, midi);
        processor->handleAsyncUpdate();

        HostListener host;
        processor->addListener (&host);

        c.change();
        EXPECT_TRUE (host.changes.empty()) << c.what;   // not from this thread, not yet
        // The block reports each changed value once, in the order listed.
        processor->processBlock (audio, midi);

        EXPECT_EQ (host.changes, c.expected) << c.what;

        // Nothing more in the next block.
        host.changes.clear();
        processor->processBlock (audio, midi);
        EXPECT_TRUE (host.changes.empty()) << c.what;

        // The async update tells the host once that parameter info and other state changed, and
        // that the program changed, except for an edit buffer from the synthesizer.
        processor->handleAsyncUpdate();
        ASSERT_EQ (host.details.size(), 1u) << c.what;
        EXPECT_TRUE (host.details[0].parameterInfoChanged) << c.what;
        EXPECT_TRUE (host.details[0].nonParameterStateChanged) << c.what;
        EXPECT_EQ (host.details[0].programChanged, c.programs) << c.what;

        processor->removeListener (&host);
        // Events queued by this case are dropped before the next one.
        drain();
    }
}
