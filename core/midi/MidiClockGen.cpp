#include "core/midi/MidiClockGen.h"

#include <cmath>

namespace
{
    double roundHalfUp (double x) noexcept    { return std::floor (x + 0.5); }

    // The next sixteenth-note boundary at or after q.
    double sixteenthAtOrAfter (double q) noexcept    { return std::ceil (q * 4.0) / 4.0; }
}

MidiClockGen::MidiClockGen()
    : clockMessage (juce::MidiMessage::midiClock()),
      continueMessage (juce::MidiMessage::midiContinue()),
      stopMessage (juce::MidiMessage::midiStop())
{
}

void MidiClockGen::addSongPosition (double quarterNotes, juce::MidiBuffer& buffer)
{
    // Clamped, never wrapped: a position beyond the pointer's range must not send the
    // synthesizer back to the start of its song.
    const auto sixteenths = juce::jlimit (0.0, 16383.0, std::ceil (quarterNotes * 4.0));
    buffer.addEvent (juce::MidiMessage::songPositionPointer ((int) sixteenths), 0);
}

void MidiClockGen::renderBlock (const juce::AudioPlayHead::PositionInfo& position, juce::MidiBuffer& buffer,
                                int numSamples, double rate)
{
    const auto bpm = position.getBpm().orFallback (0.0);
    const auto q = position.getPpqPosition().orFallback (0.0);

    if (! (bpm > 0.0) || ! (rate > 0.0) || ! std::isfinite (bpm) || ! std::isfinite (rate) || ! std::isfinite (q))
        return;

    const auto period = std::nearbyint (rate * 60.0 / (bpm * clocksPerQuarterNote));

    if (! (period >= 1.0) || ! (std::abs (rate * 60.0 / bpm * q) < 1.0e15))
        return;

    const auto beatsPerSample = bpm / 60.0 / rate;
    const auto window = rate * tolerance * beatsPerSample;
    const auto near = q >= lastPosition - window && q <= lastPosition + window;

    if (! (position.getIsPlaying() || position.getIsRecording()))
    {
        // Playback has just stopped, or the stopped playhead was moved.
        if (wasPlaying || ! near)
        {
            buffer.addEvent (stopMessage, 0);
            addSongPosition (q, buffer);
        }

        lastPosition = q;
        flags = continuePending;
        wasPlaying = false;
        return;
    }

    if (! wasPlaying)
    {
        // Playback starts: the continue set pending when the transport stopped goes
        // out at the next sixteenth. An instance whose first block already plays has
        // seen no stop; it needs the continue too, or the synthesizer would follow
        // the clock without ever running.
        nextBoundary = sixteenthAtOrAfter (q);

        if (! near)
        {
            addSongPosition (nextBoundary, buffer);
            flags |= continuePending;
        }
    }
    else if (! near)
    {
        // A jump while playing, a loop jump among them. The stop is left out when the
        // loop end already sent one, or a continue is still waiting.
        nextBoundary = sixteenthAtOrAfter (q);

        if (flags == 0)
            buffer.addEvent (stopMessage, 0);

        addSongPosition (q, buffer);
        flags = continuePending;
    }

    const auto clockPeriod = (int64_t) period;
    const auto startSample = (int64_t) roundHalfUp (rate * 60.0 / bpm * q);

    const auto loop = position.getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints {});
    const auto looping = position.getIsLooping() && loop.ppqEnd != loop.ppqStart;

    for (int i = 0; i < numSamples; ++i)
    {
        lastPosition = q + i * beatsPerSample;

        if (lastPosition >= nextBoundary)
        {
            if ((flags & continuePending) != 0)
            {
                buffer.addEvent (continueMessage, i);
                flags &= (uint8_t) ~continuePending;
            }

            if (looping && (flags & loopEndStopSent) == 0
                 && roundHalfUp (std::abs (loop.ppqEnd - lastPosition) * 60.0 / bpm * rate) <= period)
            {
                buffer.addEvent (stopMessage, i);
                flags |= loopEndStopSent;
            }
        }

        if (enabled.load (std::memory_order_relaxed) && (startSample + i) % clockPeriod == 0)
            buffer.addEvent (clockMessage, i);
    }

    wasPlaying = true;
}
