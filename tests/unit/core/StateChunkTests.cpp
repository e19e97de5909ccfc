/*
 * Tests how the processor saves and restores its state as byte chunks. A full state is a bank
 * chunk (16-byte marker, 10-byte version, then the 128 × 1000-byte slot store) followed by a tail
 * that holds the current program. A program chunk is a 30-byte header plus one 1000-byte record;
 * an apply chunk is a different 28-byte header and is not accepted as a program chunk. The fixture
 * owns one processor and holds references into its link and bank. Tests fill the bank first, then
 * compare other instances against the store that allSlots copies out.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"

namespace
{
using QP = QuorinAudioProcessor;

struct ChunkFixture : public ::testing::Test
{
    std::unique_ptr<QP> processor = std::make_unique<QP>();
    // Declared after processor, so these references are bound only once the processor exists; they
    // stay valid as long as the fixture does.
    MidiCntrState& link = processor->getMidiCntrState();
    VirBank& bank = link.getVirBank();

    std::vector<MidiCntrEvent> drain()
    {
        std::vector<MidiCntrEvent> events;
        link.drainEvents (events);
        return events;
    }

    // Gives every slot and the current record recognisable contents.
    void fillBank (int seed)
    {
        // Byte i of slot n is (n*31 + i + seed) & 0x7f, so slot 1 with seed 1 starts 32, 33, …;
        // each test's seed gives its bank different contents.
        for (int n = 0; n < 128; ++n)
        {
            juce::MemoryBlock record (1000);
            for (size_t i = 0; i < 1000; ++i)
                static_cast<uint8_t*> (record.getData())[i] = (uint8_t) ((n * 31 + (int) i + seed) & 0x7f);
            bank.setProgram (n, record.getData(), record.getSize());
        }
    }

    juce::MemoryBlock allSlots() const
    {
        juce::MemoryBlock store;
        bank.appendStoreTo (store);
        return store;
    }

    // The header is always 26 bytes: version must be exactly 10 characters, so a full store makes
    // a 128026-byte chunk.
    static juce::MemoryBlock bankChunk (const juce::MemoryBlock& store, const char* version = "Version100")
    {
        juce::MemoryBlock chunk;
        chunk.append ("Tetra4PluginBank", 16);
        chunk.append (version, 10);
        chunk.append (store.getData(), store.getSize());
        return chunk;
    }
};
}

TEST_F (ChunkFixture, BankStateRoundTripsThroughANewInstance)
{
    fillBank (1);
    bank.loadCurrentFromSlot (9);
    // The current record now differs from slot 9, so the test can tell whether the tail is
    // restored or the slot is reloaded.
    bank.setCurrentByte (3, 111); // an edit not yet stored into slot 9
    link.setHostProgramIndex (9);

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    // The bank chunk as hosts and preset files know it, then the current program.
    ASSERT_EQ (state.getSize(), (size_t) (QP::bankChunkSize + QP::currentProgramTailSize));
    EXPECT_EQ (std::memcmp (state.getData(), "Tetra4PluginBankVersion100", 26), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (state.getData()) + 26, allSlots().getData(), 128000), 0);

    // A second instance stands in for the project being reopened; it shares nothing with the
    // fixture's processor.
    QP other;
    other.setStateInformation (state.getData(), (int) state.getSize());
    juce::MemoryBlock otherStore;
    other.getMidiCntrState().getVirBank().appendStoreTo (otherStore);
    EXPECT_EQ (otherStore, allSlots());

    // The edit survives the project being saved and reopened.
    EXPECT_EQ (other.getCurrentProgram(), 9);
    EXPECT_EQ (other.getMidiCntrState().getVirBank().getCurrent(), bank.getCurrent());
}

TEST_F (ChunkFixture, APlainBankChunkReplacesOnlyTheSlots)
{
    fillBank (2);
    const auto store = allSlots();
    // A fresh instance's current record is the default program; a plain bank chunk must leave it
    // that way.
    const auto currentBefore = juce::MemoryBlock (VirBank::defaultProgram());

    QP other;
    drain();
    auto chunk = bankChunk (store, "Version999");
    // The 500 zero bytes carry no current-program marker, so the program index stays 0 and no tail
    // is applied.
    chunk.append (juce::MemoryBlock (500, true).getData(), 500); // trailing bytes are not used

    other.setStateInformation (chunk.getData(), (int) chunk.getSize());
    juce::MemoryBlock otherStore;
    other.getMidiCntrState().getVirBank().appendStoreTo (otherStore);
    EXPECT_EQ (otherStore, store);
    EXPECT_EQ (other.getMidiCntrState().getVirBank().getCurrent(), currentBefore);
    EXPECT_EQ (other.getCurrentProgram(), 0);

    std::vector<MidiCntrEvent> events;
    other.getMidiCntrState().drainEvents (events);
    // Restoring slots alone puts nothing on the event queue.
    EXPECT_TRUE (events.empty());
}

TEST_F (ChunkFixture, ProgramChunkRoundTripsIntoTheCurrentSlot)
{
    fillBank (3);
    link.setHostProgramIndex (12);
    bank.loadCurrentFromSlot (12);
    bank.setCurrentByte (50, 5);

    juce::MemoryBlock chunk;
    processor->getCurrentProgramStateInformation (chunk);
    // 30 header bytes plus the 1000-byte record.
    ASSERT_EQ (chunk.getSize(), 1030u);
    EXPECT_EQ (std::memcmp (chunk.getData(), "Tetra4PluginSettingsVersion100", 30), 0);
    // Getting the chunk commits the current program.
    EXPECT_EQ (bank.getProgram (12), bank.getCurrent());

    QP other;
    // The receiving instance must have the same host program index, because the chunk is stored
    // into the slot that index selects.
    other.getMidiCntrState().setHostProgramIndex (12);
    other.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (other.getMidiCntrState().getVirBank().getProgram (12), bank.getCurrent());
    EXPECT_EQ (other.getMidiCntrState().getVirBank().getCurrent(), bank.getCurrent());

    std::vector<MidiCntrEvent> events;
    other.getMidiCntrState().drainEvents (events);
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].kind(), 33);
}

TEST_F (ChunkFixture, ApplyChunkHasItsHeaderAndIsNotAPreset)
{
    juce::MemoryBlock record (400);
    record.fillWith (9);
    juce::MemoryBlock chunk;
    QP::buildApplyChunk (record, chunk);

    // 28 header bytes plus 1000 record bytes; the 400-byte record is zero-padded, which the check
    // on byte 400 confirms.
    ASSERT_EQ (chunk.getSize(), 1028u);
    EXPECT_EQ (std::memcmp (chunk.getData(), "Mxv2QuorinSettingsVersion100", 28), 0);
    EXPECT_EQ (static_cast<const uint8_t*> (chunk.getData())[28 + 399], 9);
    EXPECT_EQ (static_cast<const uint8_t*> (chunk.getData())[28 + 400], 0);

    const auto before = bank.getCurrent();
    processor->setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    // The apply header is not a program chunk header, so the current record is left as it was.
    EXPECT_EQ (bank.getCurrent(), before);
}

// Chunks of any length and content leave the state valid and are never read past
// their end (the sanitizer run checks the reading).
TEST_F (ChunkFixture, BadChunksLeaveTheStateValid)
{
    fillBank (4);
    const auto store = allSlots();
    const auto current = bank.getCurrent();

    const auto full = bankChunk (store);
    juce::MemoryBlock program;
    processor->getCurrentProgramStateInformation (program);
    // Getting the program chunk commits the current record into slot 0. Setting it back keeps
    // every case starting from the same current record.
    bank.setCurrent (current);

    struct Case { const char* what; juce::MemoryBlock data; bool bankChanges; };
    std::vector<Case> cases;

    // The length is clamped to the block's size, so asking for more than the block holds just
    // copies the whole block.
    auto prefix = [] (const juce::MemoryBlock& b, size_t n) { return juce::MemoryBlock (b.getData(), juce::jmin (n, b.getSize())); };
    auto foreign = full;
    static_cast<char*> (foreign.getData())[0] = 'X';
    auto garbage = juce::MemoryBlock (200000);
    juce::Random rng (42);
    rng.fillBitsRandomly (garbage.getData(), garbage.getSize());
    auto hugeChunk = full;
    hugeChunk.append (garbage.getData(), garbage.getSize());
    juce::MemoryBlock apply;
    QP::buildApplyChunk (current, apply);
    auto markerOnly = full;
    markerOnly.append (QP::currentProgramMarker(), 16); // marker without what follows it

    cases.push_back ({ "empty", {}, false });
    cases.push_back ({ "1 byte", prefix (full, 1), false });
    cases.push_back ({ "25 bytes", prefix (full, 25), false });
    // The lengths sit on the edges: 25 and 26 bytes fall just short of the bank header and exactly
    // cover it, 1029 and 1030 bytes match the program chunk size, and 128025 is one byte short of
    // a full bank chunk.
    cases.push_back ({ "26 bytes", prefix (full, 26), false });
    cases.push_back ({ "1029 bytes", prefix (full, 1029), false });
    cases.push_back ({ "1030 bytes", prefix (full, 1030), false });
    cases.push_back ({ "128025 bytes", prefix (full, 128025), false });
    cases.push_back ({ "128026 bytes", full, false });
    cases.push_back ({ "huge", hugeChunk, false });
    cases.push_back ({ "marker only", markerOnly, false });
    cases.push_back ({ "foreign header", foreign, false });
    cases.push_back ({ "garbage", garbage, false });
    cases.push_back ({ "apply chunk", apply, false });
    cases.push_back ({ "program chunk 1029", prefix (program, 1029), false });
    cases.push_back ({ "program chunk", program, false });

    for (const auto& c : cases)
    {
        // Each case goes through both entry points, since either one may be handed any bytes.
        processor->setStateInformation (c.data.getData(), (int) c.data.getSize());
        processor->setCurrentProgramStateInformation (c.data.getData(), (int) c.data.getSize());

        // Only what every case must leave behind is checked here: program 0 and a whole 128-slot
        // store.
        EXPECT_EQ (processor->getCurrentProgram(), 0) << c.what;
        juce::MemoryBlock after;
        bank.appendStoreTo (after);
        ASSERT_EQ (after.getSize(), 128000u) << c.what;
    }

    // A bank prefix replaces only the slots it covers.
    QP fresh;
    // Worked example: 26 + 1500 bytes covers all of slot 0 and the first 500 bytes of slot 1. Slot
    // 1 keeps its default second half, and slot 2 onward stay default.
    const auto partial = prefix (full, 26 + 1500);
    fresh.setStateInformation (partial.getData(), (int) partial.getSize());
    auto& freshBank = fresh.getMidiCntrState().getVirBank();
    EXPECT_EQ (freshBank.getProgram (0), juce::MemoryBlock (store.getData(), 1000));
    auto slot1 = freshBank.getProgram (1);
    EXPECT_EQ (std::memcmp (slot1.getData(), static_cast<const char*> (store.getData()) + 1000, 500), 0);
    EXPECT_EQ (std::memcmp (static_cast<const char*> (slot1.getData()) + 500,
                            static_cast<const char*> (VirBank::defaultProgram().getData()) + 500, 500), 0);
    EXPECT_EQ (freshBank.getProgram (2), VirBank::defaultProgram());

    // Null data is ignored too.
    processor->setStateInformation (nullptr, 128026);
    processor->setCurrentProgramStateInformation (nullptr, 1030);
}

TEST_F (ChunkFixture, AMarkedTailWithABadProgramIndexRestoresOnlyTheSlots)
{
    fillBank (5);
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // The tail begins with the 16-byte marker; the fourth byte after it is set to 200 here, which
    // the test treats as the program index.
    auto* tail = static_cast<uint8_t*> (state.getData()) + QP::bankChunkSize + 16;
    tail[3] = 200; // program 200 does not exist

    QP other;
    other.setStateInformation (state.getData(), (int) state.getSize());
    // With the index out of range, the tail is ignored: program 0 and the default current record
    // remain, while the slots are still restored.
    EXPECT_EQ (other.getCurrentProgram(), 0);
    EXPECT_EQ (other.getMidiCntrState().getVirBank().getCurrent(), VirBank::defaultProgram());
    juce::MemoryBlock otherStore;
    other.getMidiCntrState().getVirBank().appendStoreTo (otherStore);
    EXPECT_EQ (otherStore, allSlots());
}
