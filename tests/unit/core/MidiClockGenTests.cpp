/*
 * Tests that the MIDI clock generator turns a host transport into clock ticks, stop, song position
 * and continue messages, first as a pure function over scripted blocks, then through the audio
 * processor out to a fake synthesizer port. Each scenario feeds one long-lived generator a
 * sequence of transports, so its expectations depend on what earlier blocks already sent. The
 * processor tests move a fake play head and read back the messages the fake output recorded, with
 * their timing.
 */
#include <gtest/gtest.h>

#include "core/midi/MidiClockGen.h"

#include <optional>

// The clock generator as the pure function it is: transport in, messages out. At
// 44100 Hz and 120 bpm a quarter note is 22050 samples and the clock period 919.
namespace
{
constexpr double rate = 44100.0;
constexpr double samplesPerQuarter = 22050.0;

// One block's host transport; aggregate initialisation fills the fields in order, so `{ 8.1, true
// }` keeps 120 bpm and no loop.
struct Transport
{
    double ppq = 0.0;
    bool playing = false;
    double bpm = 120.0;
    std::optional<std::pair<double, double>> loop {};
};

// Loop points are set only when a loop is given, so the generator sees looping switched off
// otherwise.
juce::AudioPlayHead::PositionInfo positionOf (const Transport& t)
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (t.bpm);
    info.setPpqPosition (t.ppq);
    info.setIsPlaying (t.playing);

    if (t.loop)
    {
        info.setIsLooping (true);
        info.setLoopPoints (juce::AudioPlayHead::LoopPoints { t.loop->first, t.loop->second });
    }

    return info;
}

// Ticks are kept apart from the other messages so that scenarios can check timing and transport
// messages separately.
struct Rendered
{
    std::vector<std::string> events;   // everything but clock ticks, as "FC@0", "F2 21 00@0"
    std::vector<int> clocks;           // sample positions of the ticks
};

// Renders one block of n samples at 44100 Hz and formats each non-clock message as upper-case hex
// bytes plus its sample offset.
Rendered render (MidiClockGen& gen, const Transport& t, int n)
{
    juce::MidiBuffer buffer;
    gen.renderBlock (positionOf (t), buffer, n, rate);

    Rendered out;

    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();

        if (message.isMidiClock())
        {
            out.clocks.push_back (metadata.samplePosition);
            continue;
        }

        juce::String text;

        for (int i = 0; i < message.getRawDataSize(); ++i)
            text << (i > 0 ? " " : "") << juce::String::toHexString (message.getRawData()[i]).paddedLeft ('0', 2).toUpperCase();

        out.events.push_back ((text + "@" + juce::String (metadata.samplePosition)).toStdString());
    }

    return out;
}

// Converts a sample count to quarter notes at 120 bpm, so a step can place the playhead exactly
// where the previous block ended.
double quarters (double samples)   { return samples / samplesPerQuarter; }

struct Step
{
    Transport transport;
    int n;
    std::vector<std::string> events;
    std::vector<int> clocks;
};

struct Scenario
{
    const char* name;
    std::vector<Step> steps;
};

// With playback from 3.5, the third block starts 8192 samples later at about 3.8715 quarters, 2833
// samples before the loop end; the stop at 1914 lies one clock period, 919 samples, earlier.
const std::pair<double, double> loop0to4 { 0.0, 4.0 };

// Song position bytes are least significant first, in sixteenths: 8.1 quarters is 32.4 sixteenths,
// rounded up to 33, sent as 21 00. Continue waits for 8.25 quarters, (8.25 - 8.1) * 22050 =
// 3307.5, so sample 3308. Ticks fall on absolute multiples of 919 samples: 8.1 * 22050 = 178605,
// and the next multiple is 195 * 919 = 179205, offset 600.
const Scenario scenarios[] =
{
    { "stopped at 0 from the start: stop and song position once",
      { { { 0.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} },
        { { 0.0, false }, 512, {}, {} },
        { { 0.0, false }, 512, {}, {} } } },

    { "play from 0: no song position, continue at once, a tick every 919 samples",
      { { { 0.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} },
        { { 0.0, true }, 2048, { "FB@0" }, { 0, 919, 1838 } },
        { { quarters (2048), true }, 2048, {}, { 709, 1628 } } } },

    { "moving the stopped playhead: stop and the song position rounded up to a sixteenth",
      { { { 0.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} },
        { { 8.1, false }, 512, { "FC@0", "F2 21 00@0" }, {} },
        { { 8.1, false }, 512, {}, {} },
        { { 8.1, true }, 4096, { "FB@3308" }, { 600, 1519, 2438, 3357 } } } },

    { "jumps while playing: stop, song position, continue at the next sixteenth, ticks back in phase",
      { { { 0.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} },
        { { 0.0, true }, 2048, { "FB@0" }, { 0, 919, 1838 } },
        { { 16.0, true }, 1024, { "FC@0", "F2 40 00@0", "FB@0" }, { 96, 1015 } },
        { { 16.0 + quarters (1024), true }, 4096, {}, { 910, 1829, 2748, 3667 } },
        { { 20.1, true }, 4096, { "FC@0", "F2 51 00@0", "FB@3308" }, { 672, 1591, 2510, 3429 } } } },

    { "a loop: one stop near the loop end, then song position and continue without a second stop",
      { { { 3.5, false, 120.0, loop0to4 }, 512, { "FC@0", "F2 0E 00@0" }, {} },
        { { 3.5, true, 120.0, loop0to4 }, 4096, { "FB@0" }, { 21, 940, 1859, 2778, 3697 } },
        { { 3.5 + quarters (4096), true, 120.0, loop0to4 }, 4096, {}, { 520, 1439, 2358, 3277 } },
        { { 3.5 + quarters (8192), true, 120.0, loop0to4 }, 4096, { "FC@1914" }, { 100, 1019, 1938, 2857, 3776 } },
        { { 0.0, true, 120.0, loop0to4 }, 2048, { "F2 00 00@0", "FB@0" }, { 0, 919, 1838 } } } },

    { "no tempo renders nothing and changes nothing",
      { { { 0.0, true, 0.0 }, 512, {}, {} },
        { { 4.0, false, -10.0 }, 512, {}, {} },
        { { 0.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} } } },

    { "the first block already playing gets song position and continue",
      { { { 8.0, true }, 1024, { "F2 20 00@0", "FB@0" }, { 48, 967 } } } },

    { "song position is held inside its 14-bit range",
      { { { 5000.0, false }, 512, { "FC@0", "F2 7F 7F@0" }, {} },
        { { 4095.8, false }, 512, { "FC@0", "F2 7F 7F@0" }, {} },
        { { 4095.7, false }, 512, { "FC@0", "F2 7F 7F@0" }, {} },
        { { 4095.5, false }, 512, { "FC@0", "F2 7E 7F@0" }, {} },
        { { -1.0, false }, 512, { "FC@0", "F2 00 00@0" }, {} } } },
};
}

// A fresh generator per scenario keeps one scenario's state from changing the first block of the
// next; the 14-bit cases clamp at 16383 (7F 7F) and at 0, and 4095.5 quarters gives 16382, sent as
// 7E 7F.
TEST (MidiClockGen, TransportScenarios)
{
    for (const auto& scenario : scenarios)
    {
        MidiClockGen gen;
        int stepIndex = 0;

        for (const auto& step : scenario.steps)
        {
            const auto out = render (gen, step.transport, step.n);
            EXPECT_EQ (out.events, step.events) << scenario.name << ", block " << stepIndex;
            EXPECT_EQ (out.clocks, step.clocks) << scenario.name << ", block " << stepIndex;
            ++stepIndex;
        }
    }
}

TEST (MidiClockGen, WithoutTicksTheTransportMessagesStillGo)
{
    MidiClockGen gen;
    // Disabling drops only the ticks; stop, song position and continue still follow the transport.
    gen.setEnabled (false);

    EXPECT_EQ (render (gen, { 0.0, false }, 512).events, (std::vector<std::string> { "FC@0", "F2 00 00@0" }));

    const auto playing = render (gen, { 0.0, true }, 2048);
    EXPECT_EQ (playing.events, std::vector<std::string> { "FB@0" });
    EXPECT_TRUE (playing.clocks.empty());

    gen.setEnabled (true);
    // Re-enabled ticks come back on the absolute grid: 919 * 3 = 2757 and 919 * 4 = 3676, less
    // 2048, give 709 and 1628.
    EXPECT_EQ (render (gen, { quarters (2048), true }, 2048).clocks, (std::vector<int> { 709, 1628 }));
}

TEST (MidiClockGen, TicksFollowTheRoundedPeriodAtOtherRatesAndTempi)
{
    // 48 kHz at 100 bpm: 1200 samples per tick exactly; 96 kHz at 140 bpm: 1714.28
    // rounds to 1714.
    const struct { double rate, bpm; int period; } cases[] = { { 48000.0, 100.0, 1200 }, { 96000.0, 140.0, 1714 } };

    for (const auto& c : cases)
    {
        MidiClockGen gen;
        juce::MidiBuffer buffer;
        auto position = positionOf ({ 0.0, false, c.bpm });
        // A stopped block first, so the second block is a start rather than the generator's first
        // block ever.
        gen.renderBlock (position, buffer, 256, c.rate);

        buffer.clear();
        position.setIsPlaying (true);
        gen.renderBlock (position, buffer, 4 * c.period, c.rate);

        std::vector<int> ticks;

        for (const auto metadata : buffer)
            if (metadata.getMessage().isMidiClock())
                ticks.push_back (metadata.samplePosition);

        EXPECT_EQ (ticks, (std::vector<int> { 0, c.period, 2 * c.period, 3 * c.period })) << c.rate << " Hz";
    }
}

//==============================================================================
// End to end: the processor renders the clock from its play head, one block late,
// and hands it to the synthesizer's output with the block's sample timing.
#include "core/plugin/QuorinAudioProcessor.h"
#include "support/FakeSynthLink.h"

namespace
{
// The processor asks this for the position each block, so setting transport before processBlock
// decides what the block sees.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    Transport transport;
    juce::Optional<PositionInfo> getPosition() const override { return positionOf (transport); }
};

// Timing is taken relative to the block's first message because the recorded due times are in
// milliseconds from an unknown origin.
struct SentBlock
{
    std::vector<std::string> kinds;      // "clock", "continue", "stop", "spp 33"
    std::vector<double> samplesFromFirst; // each message's distance from the block's first, in samples
};

std::string kindOf (const juce::MidiMessage& m)
{
    if (m.isMidiClock())          return "clock";
    if (m.isMidiContinue())       return "continue";
    if (m.isMidiStop())           return "stop";
    if (m.isSongPositionPointer()) return "spp " + std::to_string (m.getSongPositionPointerMidiBeat());
    return "other";
}

// A processor whose synthesizer output is a fake device, with a play head the test
// moves, processing blocks of 4096 samples at 44100 Hz.
struct ClockedProcessor : public ::testing::Test
{
    static constexpr int n = 4096;

    ScopedFakeMidiBackend fake;
    std::shared_ptr<FakeMidiOutput> out = fake.backend->addOutput ("Tetra Out");
    std::unique_ptr<QuorinAudioProcessor> processor;
    FakePlayHead head;

    void SetUp() override
    {
        // The processor opens the named output while constructing, so the ports file must be
        // written before it is made.
        writePortsFileNamed ("NONE", "Tetra Out");
        processor = std::make_unique<QuorinAudioProcessor>();
        ASSERT_TRUE (link().isOutputOpen());
        // Only the play head given here is read, so tests steer the transport through
        // head.transport alone.
        processor->setPlayHead (&head);
        processor->setRateAndBufferSizeDetails (rate, n);
    }

    void TearDown() override
    {
        processor.reset();
    }

    // Holds the clock switch the tests turn on and off, and reports whether the synthesizer output
    // is open.
    MidiCntrState& link()    { return processor->getMidiCntrState(); }

    // One block with the play head at t; what it sent to the synthesizer.
    SentBlock processWith (const Transport& t)
    {
        // Clears earlier recordings so each result holds only this block's messages.
        out->clearRecorded();
        head.transport = t;
        juce::AudioBuffer<float> audio (2, n);
        audio.clear();
        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        SentBlock block;
        const auto recorded = out->getRecorded();

        for (const auto& r : recorded)
        {
            block.kinds.push_back (kindOf (r.message));
            // Milliseconds back to samples: a gap of 20.839 ms is 919 samples at 44100 Hz.
            block.samplesFromFirst.push_back ((r.dueMs - recorded.front().dueMs) * rate / 1000.0);
        }

        return block;
    }
};

using Kinds = std::vector<std::string>;
}

TEST_F (ClockedProcessor, SendsTheClockOfItsPlayHeadToTheSynthesizer)
{
    // The switch is turned on before prepareToPlay, so ticks are sent from the start.
    link().setClockOn (true);
    processor->prepareToPlay (rate, n);

    // The first block goes out with the default transport: stopped at 0.
    EXPECT_EQ (processWith ({ 0.0, false }).kinds, (Kinds { "stop", "spp 0" }));

    // The playhead moves to quarter note 8.1: the synthesizer hears it a block later,
    // in sixteenths rounded up.
    EXPECT_TRUE (processWith ({ 8.1, false }).kinds.empty());
    // The move to 8.1 shows up only in the block after it happened, because output runs one block
    // behind the play head.
    EXPECT_EQ (processWith ({ 8.1, false }).kinds, (Kinds { "stop", "spp 33" }));

    // Play from there: the continue waits for the next sixteenth (8.25, sample 3308),
    // the ticks fall on the absolute multiples of 919 samples (600, 1519, ...).
    EXPECT_TRUE (processWith ({ 8.1, true }).kinds.empty());

    // This block carries what was rendered for the first playing block: ticks at 600, 1519, 2438,
    // the continue at 3308 and a tick at 3357.
    const auto starting = processWith ({ 8.1 + quarters (n), true });
    EXPECT_EQ (starting.kinds, (Kinds { "clock", "clock", "clock", "continue", "clock" }));
    ASSERT_EQ (starting.samplesFromFirst.size(), 5u);
    EXPECT_NEAR (starting.samplesFromFirst[1], 919.0, 1.0e-6);
    EXPECT_NEAR (starting.samplesFromFirst[2], 1838.0, 1.0e-6);
    // Distances are from the first tick at 600, so the continue at 3308 appears at 2708.
    EXPECT_NEAR (starting.samplesFromFirst[3], 3308.0 - 600.0, 1.0e-6);
    EXPECT_NEAR (starting.samplesFromFirst[4], 3357.0 - 600.0, 1.0e-6);

    // A steady block of 4096 samples holds 4 or 5 ticks of 919; this one holds five.
    EXPECT_EQ (processWith ({ 8.1 + quarters (2 * n), true }).kinds, (Kinds (5, "clock")));

    // Switching the clock off stops all sending at once, before the next prepare.
    link().setClockOn (false);
    // Turning the switch off silences the very next block, including the block still waiting from
    // before.
    EXPECT_TRUE (processWith ({ 8.1 + quarters (3 * n), true }).kinds.empty());
    EXPECT_TRUE (processWith ({ 30.0, false }).kinds.empty());
}

TEST_F (ClockedProcessor, TicksWaitForThePrepareAfterTheSwitchIsTurnedOn)
{
    // Here prepare sees the switch off, so this test checks that ticks need a later prepare.
    processor->prepareToPlay (rate, n);    // the switch is still off here
    link().setClockOn (true);

    EXPECT_EQ (processWith ({ 0.0, true }).kinds, (Kinds { "stop", "spp 0" }));
    // Transport messages flow as soon as the switch is on, but no ticks go out before the next
    // prepare.
    EXPECT_EQ (processWith ({ quarters (n), true }).kinds, (Kinds { "continue" }));
    EXPECT_TRUE (processWith ({ quarters (2 * n), true }).kinds.empty());

    processor->prepareToPlay (rate, n);
    // After the second prepare, full blocks of ticks are sent.
    EXPECT_EQ (processWith ({ quarters (3 * n), true }).kinds, (Kinds (5, "clock")));
}
