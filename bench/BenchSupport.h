#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Heap allocations made so far by the calling thread (BenchMain counts every one).
long long benchAllocationCount() noexcept;

// Mutexes the calling thread has locked so far, and how many of those it found held
// by another thread and had to wait for (BenchMain counts every pthread mutex lock,
// JUCE's critical sections and the standard mutexes alike).
long long benchLockCount() noexcept;
long long benchLockWaitCount() noexcept;

// The baseline every plug-in figure is set beside: an empty JUCE instrument whose
// audio passes through untouched and whose MIDI is left as it came. The hosted
// benchmark's empty instrument is this one with parameters.
class PassThroughProcessor : public juce::AudioProcessor
{
public:
    PassThroughProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}

    const juce::String getName() const override                  { return "PassThrough"; }
    void prepareToPlay (double, int) override                    {}
    void releaseResources() override                             {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override                 { return 0.0; }
    bool acceptsMidi() const override                            { return true; }
    bool producesMidi() const override                           { return true; }
    juce::AudioProcessorEditor* createEditor() override          { return nullptr; }
    bool hasEditor() const override                              { return false; }
    int getNumPrograms() override                                { return 1; }
    int getCurrentProgram() override                             { return 0; }
    void setCurrentProgram (int) override                        {}
    const juce::String getProgramName (int) override             { return {}; }
    void changeProgramName (int, const juce::String&) override   {}
    void getStateInformation (juce::MemoryBlock&) override       {}
    void setStateInformation (const void*, int) override         {}
};
