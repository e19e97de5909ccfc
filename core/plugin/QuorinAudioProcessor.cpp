#include "core/plugin/QuorinAudioProcessor.h"
#include "core/tables/ParameterTexts.h"

#include <cmath>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    bool hasName (const void* data, int size, const char* name)
    {
        const auto len = (int) std::strlen (name);
        return size >= len && std::memcmp (data, name, (size_t) len) == 0;
    }

    void appendText (juce::MemoryBlock& dest, const char* text)
    {
        dest.append (text, std::strlen (text));
    }

    int userAreaWidthOfMainDisplay()
    {
        // Validators, render servers and CI run without a display; they get the
        // full-size default. So does an instance a host creates off its message
        // thread: JUCE's desktop may only be created and asked there.
        if (! juce::MessageManager::existsAndIsCurrentThread())
            return -1;

        if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea.getWidth();

        return -1;
    }
}

QuorinAudioProcessor::QuorinAudioProcessor (EditorFactory factory)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      editorFactory (std::move (factory))
{
    midiCntrState.getValueNotifier().addChangeListener (this);
    midiCntrState.getGestureEndNotifier().addChangeListener (this);
    midiCntrState.getGestureBeginNotifier().addChangeListener (this);

    for (int i = 0; i < numHostParameters; ++i)
        hostValues[(size_t) i] = getParameter (i);

    midiCntrState.setHostValuesListener (this);
    midiCntrState.setHostParameterApplier ([this] (int index, float value) { applyHostParameter (index, value); });

    const auto size = defaultEditorSize (userAreaWidthOfMainDisplay());
    setEditorSize (size.x, size.y);

    clockBuffer.ensureSize (2048);

    transport = defaultTransport();
    setLatencySamples (0);
}

QuorinAudioProcessor::~QuorinAudioProcessor()
{
    // First: the replay thread calls back into this processor.
    midiCntrState.stopHostProgramReplays();
    midiCntrState.setHostValuesListener (nullptr);
    cancelPendingUpdate();

    midiCntrState.getValueNotifier().removeChangeListener (this);
    midiCntrState.getGestureEndNotifier().removeChangeListener (this);
    midiCntrState.getGestureBeginNotifier().removeChangeListener (this);
}

juce::Point<int> QuorinAudioProcessor::defaultEditorSize (int userAreaWidth) noexcept
{
    if (userAreaWidth >= 0 && userAreaWidth < 1148)
        return { 975, 596 };

    return { 1148, 702 };
}

juce::AudioPlayHead::PositionInfo QuorinAudioProcessor::defaultTransport()
{
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (120.0);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setTimeInSamples (0);
    info.setTimeInSeconds (0.0);
    info.setPpqPosition (0.0);
    info.setPpqPositionOfLastBarStart (0.0);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { 0.0, 0.0 });
    info.setIsPlaying (false);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

juce::AudioPlayHead::PositionInfo QuorinAudioProcessor::getTransportCopy() const
{
    const juce::ScopedLock sl (transportLock);
    return transport;
}

void QuorinAudioProcessor::storeTransport (const juce::Optional<juce::AudioPlayHead::PositionInfo>& position)
{
    const juce::ScopedLock sl (transportLock);
    transport = position.hasValue() ? *position : defaultTransport();
}

//==============================================================================
bool QuorinAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

const juce::String QuorinAudioProcessor::getInputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

const juce::String QuorinAudioProcessor::getOutputChannelName (int channelIndex) const
{
    return juce::String (channelIndex + 1);
}

juce::AudioProcessorEditor* QuorinAudioProcessor::createEditor()
{
    // The host takes ownership of what this returns.
    return editorFactory != nullptr ? editorFactory (*this).release() : nullptr;
}

//==============================================================================
void QuorinAudioProcessor::setSampleRateIndex (int rate)
{
    midiCntrState.setSampleRate ((double) rate);

    int index = 0;

    switch (rate)
    {
        case 48000:  index = 1; break;
        case 88200:  index = 2; break;
        case 96000:  index = 3; break;
        case 176400: index = 4; break;
        case 192000: index = 5; break;
        default:     index = 0; break;
    }

    midiCntrState.setSampleRateIndex (index);
}

void QuorinAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    setSampleRateIndex ((int) sampleRate);
    midiCntrState.setBlockSize (samplesPerBlock);
    setLatencySamples (0);
    copyClockSwitch();
    midiCntrState.clearThruBuffer();
}

void QuorinAudioProcessor::releaseResources()
{
    copyClockSwitch();
    midiCntrState.clearThruBuffer();
}

void QuorinAudioProcessor::copyClockSwitch()
{
    // Ticks follow the setup page's clock switch only from here on; switching it off
    // stops all sending at once through the check in renderClock.
    const juce::ScopedLock sl (clockLock);
    clockGen.setEnabled (midiCntrState.isClockOn());
}

void QuorinAudioProcessor::renderClock (int numSamples)
{
    const juce::ScopedLock sl (clockLock);

    if (! midiCntrState.isOutputOpen())
        return;

    const auto rate = midiCntrState.getSampleRate();
    clockGen.renderBlock (getTransportCopy(), clockBuffer, numSamples, rate);

    if (clockBuffer.isEmpty())
        return;

    if (midiCntrState.isClockOn())
        if (auto* ports = midiCntrState.getPorts())
            ports->sendTimed (clockBuffer, (double) midiCntrState.currentLatencyMs(), (double) (int) rate);

    clockBuffer.clear();
}

void QuorinAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const auto n = buffer.getNumSamples();
    const auto r = (int) getSampleRate();

    if ((double) r != midiCntrState.getSampleRate())
        setSampleRateIndex (r);

    midiCntrState.setBlockSize (n);

    tellHostChangedValues();

    // Rendered with the transport of the previous block, so the clock follows the
    // host one block late.
    renderClock (n);

    // The host's MIDI goes to the synthesizer and the model; what comes back in its
    // place is the synthesizer's thru MIDI.
    midiCntrState.processHostMidi (midiMessages, n, r);

    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, n);

    if (auto* head = getPlayHead())
        storeTransport (head->getPosition());
    else
        storeTransport ({});
}

//==============================================================================
float QuorinAudioProcessor::getParameter (int index)
{
    const auto host = HostParam::fromHost (index);

    if (! host)
        return 0.0f;

    const auto max = midiCntrState.getLimitTables().maxOf (host->controlIndex().number());

    if (max <= 0)
        return 0.0f;

    return (float) midiCntrState.getVirBank().getCurrentByte (index) / (float) max;
}

void QuorinAudioProcessor::setParameter (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, numHostParameters))
        return;

    // A host may hand values outside 0..1 (or no number at all); they would become
    // bytes of another parameter's range.
    value = std::isnan (value) ? 0.0f : juce::jlimit (0.0f, 1.0f, value);

    // After a host program change in combo mode whose combo is still being replayed
    // off the audio thread, the value waits behind it, as it came after it.
    if (midiCntrState.deferHostParameter (index, value))
        return;

    applyHostParameter (index, value);
}

void QuorinAudioProcessor::applyHostParameter (int index, float value)
{
    const auto host = HostParam::fromHost (index);

    if (! host)
        return;

    const auto max = midiCntrState.getLimitTables().maxOf (host->controlIndex().number());

    // Single precision, then to the nearest whole number with ties to even.
    const float scaled = value * (float) max;
    const auto newValue = (int) std::nearbyint (scaled);

    const int old = midiCntrState.getVirBank().getCurrentByte (index);

    // The host knows this value now (as the byte it became), so it is not told again.
    // Only the next look for changed values compares it (by exchange), and nothing else
    // is published with it: a release store, without the full fence of a sequentially
    // consistent one, as this runs for every change the host hands over.
    hostValues[(size_t) index].store (max > 0 ? (float) (newValue & 0xff) / (float) max : 0.0f,
                                      std::memory_order_release);

    // A host echoing the stored value sends nothing.
    if (newValue == old)
        return;

    if (const auto onSynth = host->onSynth (midiCntrState.getMode(), midiCntrState.isMulti()))
    {
        midiCntrState.setAndSendParameter (onSynth->paramIndex(), newValue);
    }
    else
    {
        // Parts 3 and 4 have no place on the synthesizer in program mode: the host
        // program keeps them, nothing is sent.
        midiCntrState.getVirBank().setCurrentByte (index, newValue);
    }
}

const juce::String QuorinAudioProcessor::getParameterName (int index)
{
    const auto host = HostParam::fromHost (index);

    if (! host)
        return {};

    // Parameters without a short name (reserved ones, name characters) are named by
    // their long name, so a host does not list 25 identical names per part.
    const auto control = host->controlIndex().number();
    auto name = parameterShortName (control);

    if (name.trim().isEmpty())
        name = parameterLongName (control).trim();

    return "V" + juce::String (host->part() + 1) + " " + name;
}

const juce::String QuorinAudioProcessor::getParameterText (int index)
{
    const auto host = HostParam::fromHost (index);

    if (! host)
        return {};

    const auto kind = midiCntrState.getLimitTables().kindOf (host->controlIndex().number());
    return parameterValueText (kind, (int) midiCntrState.getVirBank().getCurrentByte (index));
}

//==============================================================================
int QuorinAudioProcessor::getCurrentProgram()
{
    return midiCntrState.getHostProgramIndex();
}

void QuorinAudioProcessor::setCurrentProgram (int index)
{
    // A host may hand any number; only the bank's 128 slots are programs.
    if (! juce::isPositiveAndBelow (index, VirBank::numPrograms))
        return;

    midiCntrState.setHostProgramIndex (index);

    if (midiCntrState.isHostProgramUpdate())
    {
        midiCntrState.postEvent (MidiCntrEventKind::hostProgramSelected);
        midiCntrState.noteValuesChangedOutsideHost (true);
    }
    else
    {
        midiCntrState.loadHostProgram();
    }
}

const juce::String QuorinAudioProcessor::getProgramName (int index)
{
    if (! juce::isPositiveAndBelow (index, VirBank::numPrograms))
        return {};

    return midiCntrState.getVirBank().getProgramName (index);
}

void QuorinAudioProcessor::changeProgramName (int index, const juce::String& newName)
{
    if (! juce::isPositiveAndBelow (index, VirBank::numPrograms) || midiCntrState.isHostProgramUpdate())
        return;

    midiCntrState.setHostProgramIndex (index);
    midiCntrState.getVirBank().setProgramName (index, newName);
    midiCntrState.loadHostProgram();
}

//==============================================================================
void QuorinAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto& bank = midiCntrState.getVirBank();

    // One block of the chunk's size, filled in place: growing it piece by piece
    // would copy the 128 KB bank at every step.
    destData.setSize ((size_t) (bankChunkSize + currentProgramTailSize));
    auto* out = static_cast<uint8_t*> (destData.getData());
    const auto put = [&out] (const void* src, size_t n) { std::memcpy (out, src, n); out += n; };

    put (bankChunkName(), std::strlen (bankChunkName()));
    put (chunkVersion(), std::strlen (chunkVersion()));
    bank.copyStoreTo (out);
    out += VirBank::storeSize;

    // The current host program is the one the user is editing; without it a
    // project would reopen without the edits not yet stored into a slot.
    put (currentProgramMarker(), std::strlen (currentProgramMarker()));
    const auto index = (uint32_t) midiCntrState.getHostProgramIndex();
    const uint8_t indexBytes[4] = { (uint8_t) (index >> 24), (uint8_t) (index >> 16),
                                    (uint8_t) (index >> 8), (uint8_t) index };
    put (indexBytes, 4);
    put (bank.getCurrent().getData(), (size_t) VirBank::programSize);
    jassert (out == static_cast<uint8_t*> (destData.getData()) + destData.getSize());
}

void QuorinAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < bankChunkHeaderSize || ! hasName (data, sizeInBytes, bankChunkName()))
        return;

    const auto* bytes = static_cast<const uint8_t*> (data);
    auto& bank = midiCntrState.getVirBank();
    bank.setStorePrefix (bytes + bankChunkHeaderSize, (size_t) (sizeInBytes - bankChunkHeaderSize));
    midiCntrState.noteValuesChangedOutsideHost (true);

    // An older chunk ends with the bank: it has no current program after it.
    if (sizeInBytes < bankChunkSize + currentProgramTailSize)
        return;

    const auto* tail = bytes + bankChunkSize;

    if (hasName (tail, currentProgramTailSize, currentProgramMarker()))
    {
        const auto index = (int) juce::ByteOrder::bigEndianInt (tail + 16);

        if (juce::isPositiveAndBelow (index, VirBank::numPrograms))
        {
            midiCntrState.setHostProgramIndex (index);
            bank.setCurrent (tail + 20, (size_t) VirBank::programSize);
            midiCntrState.noteValuesChangedOutsideHost (true);

            const auto mode = midiCntrState.getMode();

            if (mode == SynthMode::program || mode == SynthMode::combo)
                midiCntrState.postEvent (MidiCntrEventKind::dataChanged);
        }
    }
}

void QuorinAudioProcessor::getCurrentProgramStateInformation (juce::MemoryBlock& destData)
{
    const auto record = midiCntrState.getVirBank().commitCurrent (midiCntrState.getHostProgramIndex());

    destData.reset();
    appendText (destData, programChunkName());
    appendText (destData, chunkVersion());
    destData.append (record.getData(), record.getSize());
}

void QuorinAudioProcessor::setCurrentProgramStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes < programChunkSize || ! hasName (data, sizeInBytes, programChunkName()))
        return;

    const auto* record = static_cast<const uint8_t*> (data) + programChunkHeaderSize;
    midiCntrState.getVirBank().setProgram (midiCntrState.getHostProgramIndex(), record, (size_t) VirBank::programSize);
    midiCntrState.loadHostProgram();
}

void QuorinAudioProcessor::buildApplyChunk (const juce::MemoryBlock& block, juce::MemoryBlock& destData)
{
    destData.reset();
    appendText (destData, applyChunkName());
    appendText (destData, chunkVersion());

    // The record may be shorter than a host program; what it lacks is zero.
    juce::MemoryBlock body ((size_t) VirBank::programSize, true);
    body.copyFrom (block.getData(), 0, juce::jmin (block.getSize(), (size_t) VirBank::programSize));
    destData.append (body.getData(), body.getSize());
}

//==============================================================================
void QuorinAudioProcessor::currentValuesChangedOutsideHost (bool programsChanged)
{
    if (programsChanged)
        hostProgramsStale = true;

    hostValuesStale = true;
    triggerAsyncUpdate();
}

// Audio thread, at the start of a block: every parameter whose value differs from
// what the host last had is announced, so a VST3 host gets them as the plug-in's
// own parameter changes of this block and a VST2 host as automation.
void QuorinAudioProcessor::tellHostChangedValues()
{
    if (! hostValuesStale.exchange (false))
        return;

    for (int i = 0; i < numHostParameters; ++i)
    {
        const auto value = getParameter (i);

        if (hostValues[(size_t) i].exchange (value) != value)
            sendParamChangeMessageToListeners (i, value);
    }
}

void QuorinAudioProcessor::handleAsyncUpdate()
{
    // The values may not match the host's controls any more, the current program is
    // part of the saved state, and a restored bank or a new program index changes
    // what the host's program list shows.
    updateHostDisplay (ChangeDetails().withParameterInfoChanged (true)
                                      .withNonParameterStateChanged (true)
                                      .withProgramChanged (hostProgramsStale.exchange (false)));
}

//==============================================================================
bool QuorinAudioProcessor::isGestureOpen (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numGestureFlags) && gestureFlags[(size_t) index].load() != 0;
}

void QuorinAudioProcessor::handleBeginGestures (const std::vector<int>& indices)
{
    for (auto index : indices)
    {
        if (! juce::isPositiveAndBelow (index, numGestureFlags) || gestureFlags[(size_t) index].load() != 0)
            continue;

        gestureFlags[(size_t) index] = 1;

        if (index < numHostParameters)
            beginParameterChangeGesture (index);
    }
}

void QuorinAudioProcessor::endParameterGesture (int index)
{
    if (! juce::isPositiveAndBelow (index, numGestureFlags) || gestureFlags[(size_t) index].load() != 1)
        return;

    gestureFlags[(size_t) index] = 0;

    if (index < numHostParameters)
        endParameterChangeGesture (index);
}

void QuorinAudioProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &midiCntrState.getValueNotifier())
    {
        const auto taken = midiCntrState.getValueNotifier().takeAll();

        for (size_t i = 0; i < taken.valueIndices.size(); ++i)
            if (juce::isPositiveAndBelow (taken.valueIndices[i], numHostParameters))
                setParameterNotifyingHost (taken.valueIndices[i], taken.values[i]);
    }
    else if (source == &midiCntrState.getGestureBeginNotifier())
    {
        handleBeginGestures (midiCntrState.getGestureBeginNotifier().takeAll().beginIndices);
    }
    else if (source == &midiCntrState.getGestureEndNotifier())
    {
        for (auto index : midiCntrState.getGestureEndNotifier().takeAll().endIndices)
            endParameterGesture (index);
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
