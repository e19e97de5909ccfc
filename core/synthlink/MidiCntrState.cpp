#include "core/synthlink/MidiCntrState.h"

MidiCntrState::MidiCntrState()
{
    pendingNrpns.reserve (numHostParameters);
    initialise();
}

MidiCntrState::~MidiCntrState()
{
    stopTimer();
    dataFileTimer.reset();

    // A transfer still running sends nothing more once its thread has gone.
    transferThread.reset();

    // First of all, so that no MIDI callback runs while the rest goes.
    closePorts();

    // With the MIDI devices closed above, write the settings and the banks.
    saveSettingsAndData();

    const juce::ScopedLock sl (thruLock);
    listeners.clear();
}

void MidiCntrState::initialise()
{
    orderTables.build();
    limitTables.build();

    // Settings, base channel, the four program banks and the combo bank.
    loadSettingsAndBanks();

    valueNotifier = std::make_unique<HandlerComp>();
    gestureEndNotifier = std::make_unique<HandlerComp>();
    gestureBeginNotifier = std::make_unique<HandlerComp>();

    // The bridge's buffers get their room now, so the audio and MIDI input threads
    // do not allocate for ordinary traffic.
    thruBuffer.ensureSize (8192);
    forwardBuffer.ensureSize (16384);
    nrpnBuffer.ensureSize (64);
    sysexAccumulator.reserve (maxSysexSize);

    openSavedPorts();

    // After creation the host's MIDI is passed on to the synthesizer, whatever the
    // settings record says; the setup page switches it while the instance runs.
    forwardToDevice = true;

    const auto record = getSettingsRecord();
    clockOn = record.isOn (T4SettingsRecord::clockByte);
    thruToHost = record.isOn (T4SettingsRecord::thruByte);

    loadLatencySettings();
}

//==============================================================================
void MidiCntrState::postEvent (int kind, int a, int b, int c)
{
    const auto event = MidiCntrEvent::make (kind, a, b, c);

    const juce::ScopedLock sl (thruLock);
    eventQueue.push (event);

    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->midiCntrStateChanged (this);
}

void MidiCntrState::postNoteOff (int channel, int note)
{
    if (note < 128)
        postEvent (MidiCntrEventKind::noteOff, channel, note, 0);
}

void MidiCntrState::drainEvents (std::vector<MidiCntrEvent>& dest)
{
    const juce::ScopedLock sl (thruLock);
    eventQueue.takeAll (dest);
}

uint64_t MidiCntrState::getDroppedEventCount()
{
    const juce::ScopedLock sl (thruLock);
    return eventQueue.droppedCount();
}

void MidiCntrState::addListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (thruLock);
    listeners.addIfNotAlreadyThere (listener);
}

void MidiCntrState::removeListener (MidiCntrStateListener* listener)
{
    const juce::ScopedLock sl (thruLock);
    listeners.removeFirstMatchingValue (listener);
}

//==============================================================================
void MidiCntrState::beginGesture (int hostIndex)
{
    gestureBeginNotifier->appendBegin (hostIndex);
}

void MidiCntrState::endGesture (int hostIndex)
{
    gestureEndNotifier->appendEnd (hostIndex);
}

void MidiCntrState::noteReceivedParameterChange (int hostIndex)
{
    bool newlyPending = false;

    {
        const juce::ScopedLock sl (thruLock);

        if (juce::isPositiveAndBelow (hostIndex, numHostParameters) && ! pendingFlags[(size_t) hostIndex])
        {
            pendingFlags[(size_t) hostIndex] = true;
            pendingNrpns.push_back (hostIndex);
            newlyPending = true;
        }
    }

    if (newlyPending)
        beginGesture (hostIndex);

    // Every change of the burst pushes the end of the gesture a second further.
    startTimer (1000);
}

void MidiCntrState::timerCallback()
{
    std::vector<int> ended;

    {
        const juce::ScopedLock sl (thruLock);
        ended.swap (pendingNrpns);
        pendingNrpns.reserve (numHostParameters);

        for (auto h : ended)
            pendingFlags[(size_t) h] = false;
    }

    stopTimer();

    for (auto h : ended)
        endGesture (h);
}

//==============================================================================
int MidiCntrState::hostParamIndex (int p) noexcept
{
    if (p >= 512 && p < 768)   return p - 512;
    if (p >= 768 && p < 1024)  return p - 568;
    if (p >= 1024 && p < 1280) return p - 624;
    if (p >= 1280 && p < 1536) return p - 680;
    return p;
}

void MidiCntrState::setAndSendParameter (int paramIndex, int value)
{
    const auto layer = layerOf (paramIndex);

    virBank.setCurrentByte (hostParamIndex (paramIndex), value);
    sendNrpn (layer, paramToNrpn (paramIndex), value, currentLatencyMs(), sampleRate.load());
    postEvent (MidiCntrEventKind::parameterChanged, 0, paramIndex, value);
}

void MidiCntrState::noteValuesChangedOutsideHost (bool programsChanged)
{
    if (auto* l = hostValuesListener.load())
        l->currentValuesChangedOutsideHost (programsChanged);
}

void MidiCntrState::loadHostProgram()
{
    virBank.loadCurrentFromSlot (juce::jlimit (0, VirBank::numPrograms - 1, hostProgramIndex.load()));
    noteValuesChangedOutsideHost (true);

    const auto m = mode.load();

    if (m == programMode || m == comboMode)
        postEvent (MidiCntrEventKind::dataChanged);
}

int MidiCntrState::currentLatencyMs() const
{
    const auto index = sampleRateIndex.load();

    if (latencyMode.load() < 100 && juce::isPositiveAndBelow (index, numDelays.load()))
        return delayList[(size_t) index].load();

    return 0;
}

std::vector<int> MidiCntrState::getDelayList() const
{
    std::vector<int> delays;

    for (int i = 0; i < numDelays.load(); ++i)
        delays.push_back (delayList[(size_t) i].load());

    return delays;
}

void MidiCntrState::setDelayList (const std::vector<int>& delays)
{
    const auto n = juce::jmin ((int) delays.size(), maxDelays);
    numDelays = 0;

    for (int i = 0; i < n; ++i)
        delayList[(size_t) i] = juce::jlimit (0, maxLatencyMs, delays[(size_t) i]);

    numDelays = n;
}

//==============================================================================
int MidiCntrState::getBankOfPart (int part) const noexcept
{
    return juce::isPositiveAndBelow (part, 4) ? bankOfPart[(size_t) part].load() : 0;
}

void MidiCntrState::setBankOfPart (int part, int bank) noexcept
{
    if (juce::isPositiveAndBelow (part, 4))
        bankOfPart[(size_t) part] = bank;
}

int MidiCntrState::getProgramOfPart (int part) const noexcept
{
    return juce::isPositiveAndBelow (part, 4) ? programOfPart[(size_t) part].load() : 0;
}

void MidiCntrState::setProgramOfPart (int part, int program) noexcept
{
    if (juce::isPositiveAndBelow (part, 4))
        programOfPart[(size_t) part] = program;
}
