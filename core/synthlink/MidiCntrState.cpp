/*
 * Holds the synth link's state: four program banks and the combo bank, settings and data files,
 * gesture notifiers, the host program replayer and the MIDI ports. Events for the editor go into a
 * fixed ring under the thru lock, and listeners are told at once. NRPN changes from the
 * synthesizer open one host gesture per parameter, and all of them close one second after the last
 * change. Construction loads settings, then the base channel, then the banks, before the ports
 * open. Destruction stops every callback source before closing the ports and saving.
 */
#include "core/synthlink/MidiCntrState.h"

namespace
{
    const char* const programBankTitles[] = { "Program Bank A", "Program Bank B", "Program Bank C", "Program Bank D" };
}

MidiCntrState::MidiCntrState()
{
    // Reserved so pushes of up to numHostParameters distinct indices need not allocate.
    pendingNrpns.reserve (numHostParameters);
    initialise();
}

MidiCntrState::~MidiCntrState()
{
    // The timer, data-file checks and replayer stop first; the replayer's thread calls
    // selectProgram and hostParameterApplier on this object.
    stopTimer();
    files->stopDataFileChecks();
    hostProgramReplayer.reset();

    // A transfer still running sends nothing more once its thread has gone.
    transferThread.reset();

    // First of all, so that no MIDI callback runs while the rest goes.
    closePorts();

    // With the MIDI devices closed above, write the settings and the banks.
    loadSaveSettings (saveSettings);
    saveDataFileIfChanged();

    // Under the thru lock, because postEvent walks the listeners under it.
    const juce::ScopedLock sl (thruLock);
    listeners.clear();
}

void MidiCntrState::initialise()
{
    orderTables.build();
    limitTables.build();

    // Nothing reads the banks until the constructor has finished (the ports open
    // later), so they are filled in place.
    for (auto* title : programBankTitles)
        programBanks.add (new Bank_Program (title, modelLock));

    comboBank = std::make_unique<Bank_Combo> ("Combo Bank", modelLock);

    files = std::make_unique<SettingsAndDataFiles> (
        std::array<Bank_Program*, numProgramBanks> { programBanks[0], programBanks[1], programBanks[2], programBanks[3] },
        *comboBank,
        [this] { postEvent (MidiCntrEventKind::dataFileWriteFailed); });

    // Settings, base channel, then the banks from the data file.
    loadSaveSettings (loadSettings);
    takeBaseChannelFromSettings();
    files->loadBanks();

    valueNotifier = std::make_unique<HandlerComp>();
    gestureEndNotifier = std::make_unique<HandlerComp>();
    gestureBeginNotifier = std::make_unique<HandlerComp>();

    // The NRPN buffer gets its room now, so no thread allocates to send one.
    nrpnBuffer.ensureSize (64);

    // Replayed programs go through selectProgram for part 0 with false as the last argument;
    // deferred parameters go to hostParameterApplier when one is set and are dropped otherwise.
    hostProgramReplayer = std::make_unique<HostProgramReplayer> (
        [this] (int program) { selectProgram (0, program, false); },
        [this] (int index, float value)
        {
            if (hostParameterApplier)
                hostParameterApplier (index, value);
        });

    openSavedPorts();

    // After creation the host's MIDI is passed on to the synthesizer, whatever the
    // settings record says; the setup page switches it while the instance runs.
    forwardToDevice = true;

    const auto record = getSettingsRecord();
    // Clock and thru come from the settings record, unlike forwardToDevice.
    clockOn = record.isOn (T4SettingsRecord::clockByte);
    thruToHost = record.isOn (T4SettingsRecord::thruByte);

    loadLatencySettings();
}

//==============================================================================
void MidiCntrState::postEvent (int kind, int a, int b, int c)
{
    // The word is built outside the lock; the push and the listener calls share one critical
    // section, so listeners are told in posting order.
    const auto event = MidiCntrEvent::make (kind, a, b, c);

    const juce::ScopedLock sl (thruLock);
    eventQueue.push (event);

    // Walked backwards so a listener that removes itself during its call does not make the loop
    // skip the next one.
    for (int i = listeners.size(); --i >= 0;)
        listeners.getUnchecked (i)->midiCntrStateChanged (this);
}

void MidiCntrState::postNoteOff (int channel, int note)
{
    // Notes of 128 and above are not posted.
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

        // Out-of-range indices are ignored; the flag keeps each parameter in pendingNrpns once per
        // burst, so it gets one begin.
        if (juce::isPositiveAndBelow (hostIndex, numHostParameters) && ! pendingFlags[(size_t) hostIndex])
        {
            pendingFlags[(size_t) hostIndex] = true;
            pendingNrpns.push_back (hostIndex);
            newlyPending = true;
        }
    }

    // The begin is sent outside the thru lock; the notifier takes its own lock.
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
        // The swap hands the whole burst over at once; a change arriving afterwards starts a new
        // burst with a new begin.
        ended.swap (pendingNrpns);
        pendingNrpns.reserve (numHostParameters);

        for (auto h : ended)
            pendingFlags[(size_t) h] = false;
    }

    stopTimer();

    // Ends are sent after the lock is released and the timer stopped.
    for (auto h : ended)
        endGesture (h);
}

//==============================================================================
void MidiCntrState::setAndSendParameter (int paramIndex, int value)
{
    // The virtual bank is set first, then the NRPN goes out with the current latency, then the
    // editor is told. The event masks b to 12 bits, so paramIndex 5000 is posted as 904.
    const auto layer = layerOf (paramIndex);

    virBank.setCurrentByte (hostParamIndex (paramIndex), value);
    sendNrpn (layer, paramToNrpn (paramIndex), value, currentLatencyMs(), sampleRate.load());
    postEvent (MidiCntrEventKind::parameterChanged, 0, paramIndex, value);
}

void MidiCntrState::noteValuesChangedOutsideHost (bool programsChanged)
{
    // A null listener means nobody is told.
    if (auto* l = hostValuesListener.load())
        l->currentValuesChangedOutsideHost (programsChanged);
}

void MidiCntrState::loadHostProgram()
{
    // The host program index is clamped into 0..numPrograms-1 before the slot is loaded.
    virBank.loadCurrentFromSlot (juce::jlimit (0, VirBank::numPrograms - 1, hostProgramIndex.load()));
    noteValuesChangedOutsideHost (true);

    const auto m = mode.load();

    // dataChanged is posted only in program or combo mode.
    if (m == SynthMode::program || m == SynthMode::combo)
        postEvent (MidiCntrEventKind::dataChanged);
}

Bank_Program& MidiCntrState::getProgramBank (int b) noexcept
{
    // Out-of-range banks clamp: -1 gives bank 0 and 7 gives bank 3.
    return *programBanks.getUnchecked (juce::jlimit (0, numProgramBanks - 1, b));
}

//==============================================================================
int MidiCntrState::getBankOfPart (int part) const noexcept
{
    // Parts outside 0..3 read as bank 0.
    return juce::isPositiveAndBelow (part, 4) ? bankOfPart[(size_t) part].load() : 0;
}

void MidiCntrState::setBankOfPart (int part, int bank) noexcept
{
    // Writes to parts outside 0..3 are ignored.
    if (juce::isPositiveAndBelow (part, 4))
        bankOfPart[(size_t) part] = bank;
}

int MidiCntrState::getProgramOfPart (int part) const noexcept
{
    // Parts outside 0..3 read as program 0.
    return juce::isPositiveAndBelow (part, 4) ? programOfPart[(size_t) part].load() : 0;
}

void MidiCntrState::setProgramOfPart (int part, int program) noexcept
{
    // Writes to parts outside 0..3 are ignored.
    if (juce::isPositiveAndBelow (part, 4))
        programOfPart[(size_t) part] = program;
}
