#pragma once

#include "core/midi/MidiClockGen.h"
#include "core/synthlink/MidiCntrState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

// The object the host creates for each instance: an instrument that makes no sound
// of its own. Audio passes through untouched; its work is MIDI and sound data,
// done by the synth link it embeds. Towards the host it has 800 automatable
// parameters (four parts of 200 program parameters) and 128 programs.
//
// Parameters are index based: the host's parameter i is byte i of the current host
// program, normalised by the program parameter's maximum.
//
// The processor does not know its editor: the core sits below the editor and must
// build without it. Whoever creates a processor hands in the factory that makes its
// editor: the plug-in's entry point gives the editor shell, while the core's tests and
// the fuzz targets (which sanitizer and fuzz builds make without any editor code,
// ZENTREL_UI=OFF) make processors with none.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

class QuorinAudioProcessor : public juce::AudioProcessor,
                             private juce::ChangeListener,
                             private HostValuesListener,
                             private juce::AsyncUpdater
{
public:
    static constexpr int numHostParameters = HostParam::numHostParameters;
    static constexpr int numGestureFlags = 1000;

    // Makes the editor the host shows for this processor.
    using EditorFactory = std::function<std::unique_ptr<juce::AudioProcessorEditor> (QuorinAudioProcessor&)>;

    // Without a factory the processor has no editor.
    explicit QuorinAudioProcessor (EditorFactory editorFactory = {});
    ~QuorinAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override                      { return "Zentrel VST"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int) const override                { return true; }
    bool isOutputChannelStereoPair (int) const override               { return true; }

    bool acceptsMidi() const override                                 { return true; }
    bool producesMidi() const override                                { return true; }
    bool isMidiEffect() const override                                { return false; }
    bool silenceInProducesSilenceOut() const override                 { return false; }
    double getTailLengthSeconds() const override                      { return 0.0; }

    bool hasEditor() const override                                   { return editorFactory != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    //==============================================================================
    int getNumParameters() override                                   { return numHostParameters; }
    float getParameter (int index) override;
    void setParameter (int index, float value) override;
    // A host value (0..1, clamped) into the current program and out to the synthesizer.
    void applyHostParameter (int index, float value);
    const juce::String getParameterName (int index) override;
    const juce::String getParameterText (int index) override;
    using juce::AudioProcessor::getParameterName;
    using juce::AudioProcessor::getParameterText;
    bool isParameterAutomatable (int) const override                  { return true; }
    bool isMetaParameter (int) const override                         { return false; }
    float getParameterDefaultValue (int) override                     { return 0.0f; }

    //==============================================================================
    int getNumPrograms() override                                     { return VirBank::numPrograms; }
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    //==============================================================================
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    void getCurrentProgramStateInformation (juce::MemoryBlock& destData) override;
    void setCurrentProgramStateInformation (const void* data, int sizeInBytes) override;

    // The chunk the library's apply button builds: its header and the first 1000
    // bytes of block.
    static void buildApplyChunk (const juce::MemoryBlock& block, juce::MemoryBlock& destData);

    //==============================================================================
    void setSampleRateIndex (int rate);
    void endParameterGesture (int index);

    // Drains the synth link's notifiers; runs on the message thread.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    MidiCntrState& getMidiCntrState() noexcept                        { return midiCntrState; }

    // The editor's size, remembered for the next editor of this instance.
    int getEditorWidth() const noexcept                               { return editorWidth.load(); }
    int getEditorHeight() const noexcept                              { return editorHeight.load(); }
    void setEditorSize (int w, int h) noexcept                        { editorWidth = w; editorHeight = h; }

    // The default editor size for a main display whose user area is this wide.
    static juce::Point<int> defaultEditorSize (int userAreaWidth) noexcept;

    // The host's transport as it was at the end of the last block.
    juce::AudioPlayHead::PositionInfo getTransportCopy() const;
    static juce::AudioPlayHead::PositionInfo defaultTransport();

    bool isGestureOpen (int index) const noexcept;

    // Values changed other than through the host reach it at the start of the next
    // block (as parameter changes of the plug-in, which a VST3 host takes from the
    // processor), and the host is asked to refresh its display on the message thread.
    void handleAsyncUpdate() override;

    static const char* bankChunkName()      { return "Tetra4PluginBank"; }
    static const char* programChunkName()   { return "Tetra4PluginSettings"; }
    static const char* applyChunkName()     { return "Mxv2QuorinSettings"; }
    static const char* chunkVersion()       { return "Version100"; }

    // Follows the bank chunk's 128000 program bytes, so that a project also keeps
    // the current host program and its index.
    static const char* currentProgramMarker() { return "ZentrelCurrentV1"; }

    static constexpr int bankChunkHeaderSize = 26;
    static constexpr int bankChunkSize = bankChunkHeaderSize + VirBank::storeSize;
    static constexpr int programChunkHeaderSize = 30;
    static constexpr int programChunkSize = programChunkHeaderSize + VirBank::programSize;
    static constexpr int currentProgramTailSize = 16 + 4 + VirBank::programSize;

private:
    const EditorFactory editorFactory;
    MidiCntrState midiCntrState;

    // The synthesizer's MIDI clock. Rendered on the audio thread under the clock lock,
    // which is never held together with the synth link's thru lock; gone before the
    // synth link is.
    juce::CriticalSection clockLock;
    MidiClockGen clockGen;
    juce::MidiBuffer clockBuffer;

    void renderClock (int numSamples);
    void copyClockSwitch();

    std::array<std::atomic<uint8_t>, numGestureFlags> gestureFlags {};

    juce::CriticalSection transportLock;
    juce::AudioPlayHead::PositionInfo transport;

    std::atomic<int> editorWidth { 1148 }, editorHeight { 702 };

    void storeTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position);

    // What the host was last told, or gave, of each parameter.
    std::array<std::atomic<float>, numHostParameters> hostValues {};
    std::atomic<bool> hostValuesStale { false }, hostProgramsStale { false };

    void currentValuesChangedOutsideHost (bool programsChanged) override;
    void tellHostChangedValues();
    void handleBeginGestures (const std::vector<int>& indices);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorinAudioProcessor)
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
