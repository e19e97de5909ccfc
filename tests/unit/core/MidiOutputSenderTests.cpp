/*
 * Exercises a bounded queue that several threads fill with timed MIDI byte messages and one thread
 * empties, and a sender that writes posted messages to a device in order of their due times. The
 * queue tests push numbered messages whose bytes carry their producer and number, so the consumer
 * can rebuild each expected message and compare it whole. The sender tests record every write with
 * the moment it happened and check both order and earliest time. The last test drives a
 * FakeSynthLink's ports from an audio-like thread and the test thread at once, then parses the
 * recorded bytes as a receiver would.
 */
#include <gtest/gtest.h>

#include "core/midi/MidiOutputQueue.h"
#include "core/midi/MidiOutputSender.h"
#include "support/FakeSynthLink.h"

#include <thread>

// The MIDI output's own thread and its queue: many threads post, one writes, each
// message whole and in time order.

namespace
{
    // A message of `size` bytes that names its producer and number: F0, producer,
    // number (two 7-bit bytes), filler, F7.
    std::vector<uint8_t> numbered (int producer, int number, size_t size)
    {
        // Filler is masked to seven bits, so every byte between F0 and F7 is a data byte and a
        // parser never sees a false status; producer 2, number 100 gives 114. Size must be at
        // least 5, or F7 would overwrite a number byte.
        std::vector<uint8_t> m (size, (uint8_t) ((producer * 7 + number) & 0x7f));
        m.front() = 0xf0;
        m[1] = (uint8_t) producer;
        // Splitting the number into two 7-bit halves lets numbers up to 16383 be encoded; number
        // 2999 gives 55 here and 23 in the next byte.
        m[2] = (uint8_t) (number & 0x7f);
        m[3] = (uint8_t) ((number >> 7) & 0x7f);
        m.back() = 0xf7;
        return m;
    }

    // Records each message the sender writes together with the moment of writing; the mutex is
    // needed because the sender's thread appends while the test thread reads.
    struct ListDevice final : public MidiOutputDevice
    {
        juce::String getName() const override        { return "List"; }
        juce::String getIdentifier() const override  { return "list"; }

        void sendMessageNow (const juce::MidiMessage& m) override
        {
            const std::lock_guard<std::mutex> l (lock);
            // Stamping with MidiOutputSender::now() puts sentMs on the same clock as the due times
            // the tests post, so the two compare directly.
            written.push_back ({ m, MidiOutputSender::now() });
        }

        // Returns a copy taken under the lock, so the caller can inspect it while writes go on.
        std::vector<RecordedMidi> get() const
        {
            const std::lock_guard<std::mutex> l (lock);
            return written;
        }

        mutable std::mutex lock;
        std::vector<RecordedMidi> written;
    };
}

// Four producers push 12000 messages of 5 to 94 bytes through a 256-cell queue, far more than it
// holds at once, so pushes are refused and retried while the test thread pops concurrently.
TEST (MidiOutputQueue, ManyThreadsPushOneTakesEveryMessageWholeAndInEachThreadsOrder)
{
    MidiOutputQueue queue (256);
    constexpr int producers = 4, perProducer = 3000;
    // Only counts how often a push met a full queue; nothing asserts on it.
    std::atomic<int> refused { 0 };

    std::vector<std::thread> threads;

    for (int p = 0; p < producers; ++p)
        threads.emplace_back ([&, p]
        {
            for (int n = 0; n < perProducer; ++n)
            {
                // Sizes cycle through 5 to 94 bytes: producer 1, message 2 gives (26 + 1) % 90 =
                // 27, so 32 bytes.
                const auto m = numbered (p, n, 5 + (size_t) ((n * 13 + p) % 90));

                // A refused push leaves the queue unchanged, so retrying the same message keeps
                // each producer's order; the due time n travels along for the consumer to check.
                while (! queue.push (m.data(), m.size(), (double) n))
                {
                    refused.fetch_add (1);
                    std::this_thread::yield();
                }
            }
        });

    // Holds, per producer, the number expected next; since each producer pushes in order, any
    // reordering within one producer fails the comparison below.
    std::vector<int> next (producers, 0);
    std::vector<uint8_t> buffer (4096);
    int taken = 0;

    while (taken < producers * perProducer)
    {
        MidiOutputQueue::Taken t;

        // An empty pop does not mean the end, since producers may still be pushing; the loop stops
        // only after all 12000 messages are taken.
        if (! queue.pop (buffer.data(), buffer.size(), t))
        {
            std::this_thread::yield();
            continue;
        }

        ASSERT_GE (t.size, 5u);
        const int p = buffer[1];
        // Guards the index into next against a message whose second byte is not a producer.
        ASSERT_LT (p, producers);
        const auto n = next[(size_t) p]++;
        const auto expected = numbered (p, n, 5 + (size_t) ((n * 13 + p) % 90));
        // Comparing whole messages catches bytes from another message mixed in or a message cut
        // short.
        ASSERT_EQ (std::vector<uint8_t> (buffer.begin(), buffer.begin() + (long) t.size), expected) << p << ":" << n;
        ASSERT_EQ (t.dueMs, (double) n);
        ++taken;
    }

    for (auto& t : threads)
        t.join();

    // Once every message is taken and every producer has joined, nothing may remain.
    MidiOutputQueue::Taken t;
    EXPECT_FALSE (queue.pop (buffer.data(), buffer.size(), t));
}

TEST (MidiOutputQueue, AFullQueueRefusesAndTakesAgainOnceEmptied)
{
    MidiOutputQueue queue (8);
    const auto small = numbered (0, 1, 16);      // one cell
    const auto large = numbered (0, 2, 100);     // seven cells

    // Seven cells plus one cell fill all eight, so the next push of even one cell is refused at
    // once.
    ASSERT_TRUE (queue.push (large.data(), large.size(), 0.0));
    EXPECT_TRUE (queue.push (small.data(), small.size(), 0.0));
    EXPECT_FALSE (queue.push (small.data(), small.size(), 0.0)) << "no room: refused, never waits";
    EXPECT_FALSE (queue.push (large.data(), 200, 0.0)) << "longer than the whole queue";

    std::vector<uint8_t> buffer (256);
    MidiOutputQueue::Taken t;
    // Popping returns the oldest message first and frees its seven cells, leaving only the small
    // message queued.
    ASSERT_TRUE (queue.pop (buffer.data(), buffer.size(), t));
    EXPECT_EQ (std::vector<uint8_t> (buffer.begin(), buffer.begin() + (long) t.size), large);
    EXPECT_TRUE (queue.push (large.data(), large.size(), 0.0)) << "the freed cells take it, across the end";
}

// Five notes are posted out of time order; the expected order sorts them by due time and keeps the
// two notes due at 10 ms in posting order. Controllers are encoded as 100 plus their number, so
// the NRPN block reads 199, 198, 106, 138.
TEST (MidiOutputSender, WritesInTimeOrderAndNotBeforeTheirTime)
{
    auto device = std::make_shared<ListDevice>();
    MidiOutputSender sender (device);

    const auto now = MidiOutputSender::now();
    const std::pair<int, double> posts[] = { { 1, 30.0 }, { 2, 10.0 }, { 3, 20.0 }, { 4, 10.0 }, { 5, 0.0 } };

    for (auto [note, offset] : posts)
        ASSERT_TRUE (sender.post (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), now + offset));

    // An NRPN's controllers, posted as one block, stay together.
    juce::MidiBuffer nrpn;
    for (auto [cc, v] : { std::pair { 99, 0 }, { 98, 5 }, { 6, 0 }, { 38, 7 } })
        nrpn.addEvent (juce::MidiMessage::controllerEvent (1, cc, v), 0);
    ASSERT_TRUE (sender.post (nrpn, now + 15.0, 1000.0));

    ASSERT_TRUE (sender.flush (2000));
    // Sleeping 60 ms outlasts the latest due time of 30 ms, so by the second flush every posted
    // message has become due.
    juce::Thread::sleep (60);
    ASSERT_TRUE (sender.flush (2000));

    const auto written = device->get();
    std::vector<int> order;
    for (const auto& w : written)
        order.push_back (w.message.isNoteOn() ? w.message.getNoteNumber() : 100 + w.message.getControllerNumber());

    EXPECT_EQ (order, (std::vector<int> { 5, 2, 4, 199, 198, 106, 138, 3, 1 }));

    const double dues[] = { 0.0, 10.0, 10.0, 15.0, 15.0, 15.0, 15.0, 20.0, 30.0 };
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_GE (written[i].sentMs, now + dues[i] - 0.5) << i;

    EXPECT_EQ (sender.getDroppedCount(), 0u);
}

TEST (MidiOutputSender, FinishingLetsWhatIsDueSoonLeaveAndDropsTheRest)
{
    auto device = std::make_shared<ListDevice>();
    MidiOutputSender sender (device);
    const auto now = MidiOutputSender::now();

    // Due in 40 ms, within the 1000 ms given to finish, so it is written before finish returns.
    sender.post (juce::MidiMessage::noteOff (1, 60), now + 40.0);
    // Due in 5000 ms, past that window, so it is dropped rather than written.
    sender.post (juce::MidiMessage::noteOff (1, 61), now + 5000.0);
    sender.finish (1000.0);

    const auto written = device->get();
    ASSERT_EQ (written.size(), 1u);
    EXPECT_EQ (written[0].message.getNoteNumber(), 60);
    // After finish, post refuses even a message due now.
    EXPECT_FALSE (sender.post (juce::MidiMessage::noteOff (1, 62), now)) << "nothing is taken after finishing";
}

// The audio thread streams clock ticks and notes while the message thread sends long
// dumps to the same output. The device's byte stream, parsed as a MIDI receiver
// would, holds every message whole: no dump torn by a tick, no tick inside a dump,
// each stream in its own order.
TEST (MidiOutputSender, LongDumpsAndTheAudioThreadsStreamShareTheWireWhole)
{
    FakeSynthLink f;
    auto& ports = *f.link->getPorts();
    constexpr int blocks = 300, dumps = 24;

    std::thread audio ([&]
    {
        juce::MidiBuffer block;

        for (int b = 0; b < blocks; ++b)
        {
            block.clear();
            block.addEvent (juce::MidiMessage::midiClock(), 0);
            // Velocity 1 + b / 128 tells repeated note numbers apart after 128 blocks: block 130
            // sends note 2 at velocity 2.
            block.addEvent (juce::MidiMessage::noteOn (1, b % 128, (juce::uint8) (1 + b / 128)), 10);
            block.addEvent (juce::MidiMessage::midiClock(), 200);
            block.addEvent (juce::MidiMessage::noteOff (1, b % 128), 300);
            ports.sendTimed (block, 1.0, 44100.0);
            // The pause spreads the blocks over time, so they interleave with the dumps sent
            // below.
            std::this_thread::sleep_for (std::chrono::microseconds (500));
        }
    });

    for (int d = 0; d < dumps; ++d)
    {
        // Dumps alternate between 1177 and 446 bytes and carry producer 9 and their number, so
        // each can be rebuilt and checked.
        const auto dump = numbered (9, d, d % 2 == 0 ? 1177 : 446);
        ports.sendSysex (dump.data(), dump.size());
    }

    audio.join();
    ASSERT_TRUE (ports.flushOutput (5000));
    juce::Thread::sleep (20);
    ASSERT_TRUE (ports.flushOutput (5000));

    std::vector<uint8_t> wire;
    // Concatenating the raw bytes of every write gives the stream a receiver sees, where the
    // boundaries between writes are gone.
    for (const auto& m : f.out->getSent())
        wire.insert (wire.end(), m.getRawData(), m.getRawData() + m.getRawDataSize());

    int clocks = 0, nextDump = 0, nextNoteOn = 0, nextNoteOff = 0;

    for (size_t i = 0; i < wire.size();)
    {
        const auto status = wire[i];
        // Each parse step must start on a status byte; a data byte here means an earlier message
        // was cut short or split.
        ASSERT_GE (status, 0x80) << "a data byte where a message should begin, at " << i;

        if (status == 0xf0)
        {
            // Scans data bytes up to the next status byte; in a whole dump that byte is F7, while
            // a clock or note status there means something was written inside the dump.
            size_t end = i + 1;
            while (end < wire.size() && wire[end] < 0x80)
                ++end;

            // Running out of bytes means the last dump never ended.
            ASSERT_LT (end, wire.size());
            ASSERT_EQ (wire[end], 0xf7) << "dump torn by byte " << (int) wire[end] << " at " << end;
            const std::vector<uint8_t> dump (wire.begin() + (long) i, wire.begin() + (long) end + 1);
            ASSERT_EQ (dump, numbered (9, nextDump, nextDump % 2 == 0 ? 1177 : 446)) << "dump " << nextDump;
            ++nextDump;
            i = end + 1;
        }
        else if (status == 0xf8)
        {
            // A clock is a single status byte with no data.
            ++clocks;
            ++i;
        }
        else
        {
            // Every other message here is a three-byte note-on or note-off, whose two data bytes
            // must be below 0x80.
            ASSERT_LE (i + 3, wire.size());
            ASSERT_LT (wire[i + 1], 0x80);
            ASSERT_LT (wire[i + 2], 0x80);

            if (status == 0x90)
            {
                // Notes must arrive in block order, matching the note number and velocity that
                // block sent.
                EXPECT_EQ (wire[i + 1], nextNoteOn % 128);
                EXPECT_EQ (wire[i + 2], 1 + nextNoteOn / 128);
                ++nextNoteOn;
            }
            else
            {
                ASSERT_EQ (status, 0x80);
                EXPECT_EQ (wire[i + 1], nextNoteOff % 128);
                ++nextNoteOff;
            }

            i += 3;
        }
    }

    // The fake output counts writes that began while another was still in progress.
    EXPECT_EQ (f.out->overlappingWrites.load(), 0) << "one writer to the port at a time";
    EXPECT_EQ (nextDump, dumps);
    // Each block sent two clocks, so all of them must be found outside the dumps.
    EXPECT_EQ (clocks, 2 * blocks);
    EXPECT_EQ (nextNoteOn, blocks);
    EXPECT_EQ (nextNoteOff, blocks);
    EXPECT_EQ (ports.getDroppedOutputCount(), 0u);
}
