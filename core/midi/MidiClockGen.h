#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

// Drives the synthesizer's clock from the host's transport: 24 clocks per quarter
// note while the host plays, a song position pointer and a continue when playback
// starts or jumps, a stop when it stops or reaches the loop end. No start (0xFA) is
// ever sent: the synthesizer resumes with continue from the song position.
//
// The processor renders one block at a time on the audio thread, under its clock
// lock, with the transport it kept from the previous block, so the clock follows the
// host one block late.
class MidiClockGen
{
public:
    MidiClockGen();

    // Adds one block's messages to buffer at sample positions 0..numSamples - 1. A
    // tempo or sample rate of 0 or less, or a clock period below one sample, renders
    // nothing and leaves the state as it was.
    void renderBlock (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer& buffer,
                      int numSamples, double sampleRate);

    // Adds a song position pointer at sample 0: quarterNotes in sixteenths, rounded
    // up and held inside the pointer's 14-bit range.
    void addSongPosition (double quarterNotes, juce::MidiBuffer& buffer);

    // Whether clock ticks are produced. Copied from the clock-on switch when the
    // host prepares or releases the processor; song position, continue and stop
    // follow the transport either way.
    void setEnabled (bool on) noexcept       { enabled = on; }

    static constexpr int clocksPerQuarterNote = 24;

private:
    static constexpr uint8_t continuePending = 2, loopEndStopSent = 1;

    std::atomic<bool> enabled { true };
    bool wasPlaying = false;
    double lastPosition = -999.0;            // quarter notes, last sample rendered
    double tolerance = 0.001;                // seconds: a smaller move is no move
    double nextBoundary = 0.0;               // sixteenth at which a pending continue goes
    uint8_t flags = 0;

    const juce::MidiMessage clockMessage, continueMessage, stopMessage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiClockGen)
};
