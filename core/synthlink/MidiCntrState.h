#pragma once

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/synthlink/BankTransfer.h"
#include "core/synthlink/HandlerComp.h"
#include "core/synthlink/HostProgramReplayer.h"
#include "core/synthlink/MidiBridge.h"
#include "core/midi/MIDI_PORTS_Control.h"
#include "core/synthlink/MidiCntrEvent.h"
#include "core/synthlink/MidiCntrStateListener.h"
#include "core/synthlink/ParamIndex.h"
#include "core/synthlink/ParamTables.h"
#include "core/synthlink/PortSelection.h"
#include "core/synthlink/SettingsAndDataFiles.h"
#include "core/synthlink/SynthMode.h"
#include "core/synthlink/TransferThread.h"
#include "core/model/T4SettingsRecord.h"
#include "core/model/VirBank.h"
#include "core/tables/VyrResor.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The synth link: the model of the connected Tetra and the only object that talks
// MIDI to it. One lives inside each processor, exactly as long as it.
//
// Locks, all re-entrant, with their order:
//  - port lock (inside the MIDI ports), model lock and each notifier's lock are
//    innermost: nothing else is taken while one of them is held;
//  - the thru lock and the processor's clock lock are never held together;
//  - the send lock comes before the port lock;
//  - the transfer lock comes before the port lock and the model lock (a transfer
//    sends its requests and dumps with it held, and posts its events after).
// Events are posted and MIDI is sent only after the model lock is released, and no
// lock is held while the host is called back.
// Told when the current host program's values change other than through the host's
// own parameters: a program or preset loaded, a dump received, a state restored, a
// replay. Called on the thread that made the change, with no lock of the synth link
// held; keep it short (the processor only marks and triggers an update).
class HostValuesListener
{
public:
    virtual ~HostValuesListener() = default;
    // programsChanged: the host program index or the bank's names may have changed too.
    virtual void currentValuesChangedOutsideHost (bool programsChanged) = 0;
};

class MidiCntrState : public juce::MidiInputCallback,
                      private juce::Timer
{
public:
    static constexpr int numHostParameters = HostParam::numHostParameters;

    MidiCntrState();
    ~MidiCntrState() override;

    //==============================================================================
    // Events for the editor.
    void postEvent (int kind, int a = 0, int b = 0, int c = 0);
    void postEvent (MidiCntrEventKind kind, int a = 0, int b = 0, int c = 0) { postEvent ((int) kind, a, b, c); }
    void postNoteOff (int channel, int note);

    // Copies the queued events into dest in order and empties the queue.
    void drainEvents (std::vector<MidiCntrEvent>& dest);
    // How many events the full queue has dropped (the oldest first) since creation.
    uint64_t getDroppedEventCount();

    void addListener (MidiCntrStateListener* listener);
    void removeListener (MidiCntrStateListener* listener);

    //==============================================================================
    // Host gestures: a received parameter change opens one, and the gesture timer
    // closes it a second after the last change of the burst.
    void beginGesture (int hostIndex);
    void endGesture (int hostIndex);
    void noteReceivedParameterChange (int hostIndex);

    HandlerComp& getValueNotifier() noexcept         { return *valueNotifier; }
    HandlerComp& getGestureBeginNotifier() noexcept  { return *gestureBeginNotifier; }
    HandlerComp& getGestureEndNotifier() noexcept    { return *gestureEndNotifier; }

    //==============================================================================
    // The host's path for a parameter change: store it in the current host program,
    // send it to the synthesizer with the current latency, announce it to the editor.
    void setAndSendParameter (int paramIndex, int value);

    // The current host program becomes a copy of its slot in the host bank; in
    // program or combo mode the editor is told to reload what it shows.
    void loadHostProgram();

    // The host is shown values that change other than through its parameters.
    void setHostValuesListener (HostValuesListener* l) noexcept  { hostValuesListener = l; }
    void noteValuesChangedOutsideHost (bool programsChanged = false);

    // ParamIndex of a layer or part to host parameter 0..799 (ParamIndex.h).
    static int hostParamIndex (int paramIndex) noexcept  { return ParamLayout::hostIndexOf (paramIndex); }

    // The delay for what leaves now, from the latency settings and sample rate.
    int currentLatencyMs() const noexcept           { return files->latencyMsAt (sampleRateIndex.load()); }
    // The longest delay the latency panel offers; a stored delay outside 0 to this
    // (a damaged settings file) is held to it, or nothing would reach the synthesizer.
    static constexpr int maxLatencyMs = SettingsAndDataFiles::maxLatencyMs;

    //==============================================================================
    VirBank& getVirBank() noexcept                        { return virBank; }
    const ParamLimitTables& getLimitTables() const noexcept { return limitTables; }

    // The images every editor of this instance shares.
    const VyrResor& getResor() const noexcept             { return resor; }

    juce::CriticalSection& getModelLock() noexcept  { return modelLock; }

    // Where the host's audio runs.
    double getSampleRate() const noexcept           { return sampleRate.load(); }
    void setSampleRate (double r) noexcept          { sampleRate = r; }
    int getBlockSize() const noexcept               { return blockSize.load(); }
    void setBlockSize (int n) noexcept              { blockSize = n; }
    int getSampleRateIndex() const noexcept         { return sampleRateIndex.load(); }
    void setSampleRateIndex (int i) noexcept        { sampleRateIndex = i; }

    int getLatencyMode() const noexcept             { return files->getLatencyMode(); }
    void setLatencyMode (int m) noexcept            { files->setLatencyMode (m); }
    std::vector<int> getDelayList() const           { return files->getDelayList(); }
    void setDelayList (const std::vector<int>& delays)  { files->setDelayList (delays); }

    bool isClockOn() const noexcept                 { return clockOn.load(); }
    void setClockOn (bool on) noexcept              { clockOn = on; }
    bool isThruToHost() const noexcept              { return thruToHost.load(); }
    void setThruToHost (bool on) noexcept           { thruToHost = on; }
    bool isForwardingToDevice() const noexcept      { return forwardToDevice.load(); }
    void setForwardingToDevice (bool on) noexcept   { forwardToDevice = on; }

    int getBaseChannel() const noexcept             { return baseChannel.load(); }
    void setBaseChannel (int ch) noexcept           { baseChannel = ch; }

    int getHostProgramIndex() const noexcept        { return hostProgramIndex.load(); }
    void setHostProgramIndex (int n) noexcept       { hostProgramIndex = n; }
    bool isHostProgramUpdate() const noexcept       { return hostProgramUpdate.load(); }
    void setHostProgramUpdate (bool b) noexcept     { hostProgramUpdate = b; }
    bool isUseLoadedData() const noexcept           { return useLoadedData.load(); }
    void setUseLoadedData (bool b) noexcept         { useLoadedData = b; }

    SynthMode getMode() const noexcept              { return mode.load(); }
    void setMode (SynthMode m) noexcept             { mode = m; }
    bool isMulti() const noexcept                   { return multi.load(); }
    void setMulti (bool m) noexcept                 { multi = m; }
    int getCurrentPart() const noexcept             { return currentPart.load(); }
    void setCurrentPart (int p) noexcept            { currentPart = p; }
    int getLayerBase() const noexcept               { return layerBase.load(); }
    void setLayerBase (int b) noexcept              { layerBase = b; }

    int getBankOfPart (int part) const noexcept;
    void setBankOfPart (int part, int bank) noexcept;
    int getProgramOfPart (int part) const noexcept;
    void setProgramOfPart (int part, int program) noexcept;
    int getCurrentCombo() const noexcept            { return currentCombo.load(); }
    void setCurrentCombo (int c) noexcept           { currentCombo = c; }

    bool isFirstOpen() const noexcept               { return firstOpen.load(); }
    void setFirstOpen (bool b) noexcept             { firstOpen = b; }
    bool isEditorCreated() const noexcept           { return editorCreated.load(); }
    void setEditorCreated() noexcept                { editorCreated = true; }
    float getGuiScale() const noexcept              { return guiScale.load(); }
    void setGuiScale (float s) noexcept             { guiScale = s; }
    float getSavedScale() const noexcept            { return savedScale.load(); }
    bool isOnline() const noexcept                  { return online.load(); }
    void setOnline (bool b) noexcept                { online = b; }

    // The on-screen keyboard's state, kept here so it outlives the editor.
    std::atomic<int> keyboardOctave { 2 };
    std::atomic<int> keyboardVelocity { 100 };
    std::atomic<int> keyboardChannel { 0 };

    // Bank transfers, started and ended by the editor: the owned BankTransfer keeps
    // the one record of a transfer. It is read through getTransfer(); these start,
    // end and time it.
    using TransferCommand = BankTransfer::Command;
    using enum BankTransfer::Command;
    using TransferEnd = BankTransfer::End;
    using TransferStart = BankTransfer::Start;
    using TransferTiming = BankTransfer::Timing;

    // The transfer, read only: whether one is open, whether it is a receive (while it
    // is, every numbered dump goes into the banks only), its command and bank, whether
    // it is still asking or sending, how the last one ended (what its transferFinished
    // event tells, for whoever could not take that event: a full event queue drops the
    // oldest), and its timing.
    const BankTransfer& getTransfer() const noexcept  { return bankTransfer; }

    void setTransferTiming (const TransferTiming& t)  { bankTransfer.setTiming (t); }

    // Starts a transfer (message thread): a receive sends its first request once;
    // a transmit sends one dump per wire time from the transfer thread. Progress
    // comes as transferProgress events (a = 1 for a transmit), the end as one
    // transferFinished (value a a TransferEnd), after programStored or comboStored
    // for a receive. Refused, changing nothing, while the output is closed or a
    // transfer runs.
    TransferStart startTransfer (int command, int bank);
    // Ends the transfer, finished or not (the editor's end, CANCEL): the flags are
    // cleared and nothing more is asked or sent. Replies still on their way go into
    // the banks, never over the current program.
    void endTransfer()                                { bankTransfer.end(); }

    // Ends the gestures of a burst of received changes; runs on the message thread
    // a second after the last change.
    void timerCallback() override;

    //==============================================================================
    // MIDI ports: the devices chosen inside the plug-in, remembered by name in the
    // ports file and reopened by name when an instance is created.
    static constexpr const char* noPortName = PortSelection::noPortName;

    MIDI_PORTS_Control* getPorts() noexcept         { return portSelection.getPorts(); }
    bool isOutputOpen() const noexcept              { return portSelection.isOutputOpen(); }
    bool isInputOpen() const noexcept               { return portSelection.isInputOpen(); }

    static juce::File getPortsFile()                { return PortSelection::getPortsFile(); }
    void openSavedPorts()                           { portSelection.openSavedPorts(); }
    // Closes the input, then the output; no MIDI callback runs afterwards.
    void closePorts()                               { portSelection.closePorts(); }

    // Menu index 0 is "NONE", index i the i-th device of the current list.
    void selectInputPort (int menuIndex)            { portSelection.selectInputPort (menuIndex); }
    void selectOutputPort (int menuIndex)           { portSelection.selectOutputPort (menuIndex); }
    bool openInputDevice (int menuIndex)            { return portSelection.openInputDevice (menuIndex); }
    bool openOutputDevice (int menuIndex)           { return portSelection.openOutputDevice (menuIndex); }

    // A device as a menu showed it, found again in the current list by its
    // identifier (or its name), so a device plugged in or out while the menu was
    // open does not shift the choice onto another port. An empty device is "NONE"
    // and closes the side; a device that is gone changes nothing and gives false.
    bool selectInputPort (const juce::MidiDeviceInfo& device)   { return portSelection.selectInputPort (device); }
    bool selectOutputPort (const juce::MidiDeviceInfo& device)  { return portSelection.selectOutputPort (device); }

    // Mode readPortsFileMode reads the ports file, writePortsFileMode writes it; a
    // missing file is written.
    static constexpr int readPortsFileMode = PortSelection::readPortsFileMode;
    static constexpr int writePortsFileMode = PortSelection::writePortsFileMode;
    void loadPortsFile (int fileMode)               { portSelection.loadPortsFile (fileMode); }
    bool writePortsFile()                           { return portSelection.writePortsFile(); }
    void readPortsFile()                            { portSelection.readPortsFile(); }
    // The ports file's bytes, as written and as read: false, changing nothing, for
    // data too short to be a ports file (reading then writes the file afresh).
    juce::MemoryBlock makePortsFileData() const     { return portSelection.makePortsFileData(); }
    bool readPortsData (const void* data, size_t size)  { return portSelection.readPortsData (data, size); }

    juce::String getInputPortName() const           { return portSelection.getInputPortName(); }
    juce::String getOutputPortName() const          { return portSelection.getOutputPortName(); }

    //==============================================================================
    // Parameter numbering and NRPN.
    int paramToNrpn (int paramIndex) const noexcept;
    int nrpnToParam (int nrpn) const noexcept;

    // The change that editor edits, received NRPNs and replays go through.
    void changeParameter (int paramIndex, int value, bool sendMidi, bool queueForHost, bool notify);

    // Where a change goes. toHost: queued for the host, which writes it into the
    // program and answers with the change the editor shows; nothing is sent.
    // toSynthAndEditor: into the current host program, out to the synthesizer as
    // an NRPN at once, and the editor told.
    enum class ParameterRoute { toHost, toSynthAndEditor };
    void changeParameter (int paramIndex, int value, ParameterRoute route)
    {
        const auto toHost = route == ParameterRoute::toHost;
        changeParameter (paramIndex, value, ! toHost, toHost, ! toHost);
    }

    // Sends one NRPN on base channel + layer, leaving out what the synthesizer
    // already has from the last NRPN sent.
    void sendNrpn (int layer, int nrpn, int value, int latencyMs, double rate);
    // Sends all four controllers at once on the base channel and forgets the cache.
    void sendFullNrpn (int nrpn, int value);

    // Completes an NRPN from the synthesizer (controller 38).
    void handleNrpnData (int channel, int dataLsb);

    // Forgets the NRPN number last received (controllers 99 and 98), as an editor
    // does when it opens: a data entry that follows with no new number changes
    // nothing. Safe from any thread: only the MIDI input thread writes the receive
    // state, and it forgets the number before it reads its next controller.
    void forgetReceivedNrpnNumber() noexcept;

    // Replay stored sound data as parameter changes.
    void announceProgram (const uint8_t* data, size_t size);
    void announceProgram (const juce::MemoryBlock& block)  { announceProgram (bytesOf (block), block.getSize()); }
    void announceCombo (const uint8_t* data, size_t size);
    void announceCombo (const juce::MemoryBlock& block)    { announceCombo (bytesOf (block), block.getSize()); }
    void announcePart (int part, const uint8_t* data, size_t size);

    //==============================================================================
    // MIDI from the synthesizer, from the host and from the editor.
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytes, double timestamp) override;

    static bool filterForThru (const juce::MidiMessage& message) noexcept  { return MidiBridge::filterForThru (message); }
    void handleController (const juce::MidiMessage& message);

    // The host's MIDI of one block: forwarded to the synthesizer after the latency
    // and applied to the model; then replaced by the synthesizer's thru MIDI,
    // spread over the block.
    void processHostMidi (juce::MidiBuffer& hostBuffer, int numSamples, int rate);
    void applyHostMessage (const juce::MidiMessage& message);
    void clearThruBuffer()                          { bridge.clearThru(); }
    // Adds to the device-to-host thru buffer as if the millisecond counter read
    // stampMs, dropping entries older than 500 ms.
    void addToThruAt (const juce::MidiMessage& message, uint32_t stampMs)  { bridge.addToThruAt (message, stampMs); }

    void selectProgram (int bank, int program, bool toDevice);
    // Waits until the host's program changes recorded so far have been replayed
    // (they replay on a thread of the synth link, not the audio thread).
    bool waitForHostProgramChanges (int timeoutMs = 5000);
    // How the host's own parameter changes are applied (the processor's, set once
    // before any host call). A change that arrives while a host program change is
    // still to be replayed waits behind it: deferHostParameter is then true and the
    // replay thread applies it later through this function.
    void setHostParameterApplier (std::function<void (int index, float value)> apply);
    bool deferHostParameter (int index, float value) noexcept;
    // Ends the replays (the processor's destruction, before its members go).
    void stopHostProgramReplays();
    void sendBankProgram (int channel, int bank, int program, bool toDevice);
    void thruController (int channel, int controller, int value);
    void thruProgramChange (int channel, int program);
    void sendNoteOn (int channel, int note, int velocity);
    void sendPitchWheel (int channel, int value);

    int getBankSelectState() const noexcept          { return bankSelectState.load(); }

    //==============================================================================
    // Selected or received sound data into the model (MidiCntrStateStore.cpp).

    // A 400-byte program or 1024-byte combo chosen on the synthesizer or in the
    // editor: once an editor exists it becomes the current host program; before
    // that it is replayed as parameter changes for the host.
    void applyDataBlock (const uint8_t* data, size_t size);
    void applyDataBlock (const juce::MemoryBlock& block)   { applyDataBlock (bytesOf (block), block.getSize()); }
    // Into program slot of bank 0..3 (event 39) or, without toBank, into the current
    // host program (event 33).
    void storeProgram (bool toBank, int bank, int slot, const juce::MemoryBlock& record);
    void storeProgram (bool toBank, int bank, int slot, const ProgramData& record);
    // Into combo slot (event 41) or, without toBank, into the current host program (event 33).
    void storeCombo (bool toBank, int slot, const juce::MemoryBlock& record);
    void storeCombo (bool toBank, int slot, const ComboData& record);
    // The same by name; a Record is a ProgramData or ComboData or the bytes of one.
    template <typename Record>
    void storeProgramInBank (int bank, int slot, const Record& record)  { storeProgram (true, bank, slot, record); }
    template <typename Record>
    void storeProgramAsCurrent (const Record& record)                   { storeProgram (false, 0, 0, record); }
    template <typename Record>
    void storeComboInBank (int slot, const Record& record)              { storeCombo (true, slot, record); }
    template <typename Record>
    void storeComboAsCurrent (const Record& record)                     { storeCombo (false, 0, record); }
    // Part k of the current host program = the record's layer A (event 33).
    void setPartData (int part, const uint8_t* record, size_t size);
    void setPartData (int part, const juce::MemoryBlock& record)  { setPartData (part, bytesOf (record), record.getSize()); }

    // The longest system exclusive message the synthesizer sends (a combo dump).
    static constexpr size_t maxSysexSize = MidiBridge::maxSysexSize;

    //==============================================================================
    // The system exclusive protocol with the synthesizer (MidiCntrStateSysex.cpp).

    // Requests; multiModeNrpn sends no system exclusive but the multi flag as NRPN 407.
    enum RequestOp : int
    {
        programDumpRequest   = 0x05,   // F0 01 26 05 bank program F7
        programEditRequest   = 0x06,
        globalsRequest       = 0x0e,
        comboDumpRequest     = 0x21,   // F0 01 26 21 combo F7
        programModeRequest   = 0x30,
        comboModeRequest     = 0x31,
        comboEditRequest     = 0x38,
        multiModeNrpn        = 100
    };

    // F0 01 26: start of system exclusive, DSI, Tetra.
    static juce::MemoryBlock makeSysexHeader();

    // Sends a request while the output is open, remembering bank and program (0..127)
    // as the last request; while it is closed nothing is sent or remembered.
    void sendRequest (int op, int bank = 0, int program = 0);

    // Marks the synthesizer off-line (event 35) and asks for its global parameters;
    // their arrival marks it on-line again.
    void requestGlobals();

    int getLastRequestBank() const noexcept     { return lastRequest.load() >> 8; }
    int getLastRequestProgram() const noexcept  { return lastRequest.load() & 0xff; }

    // Every complete system exclusive message from the synthesizer, on the MIDI
    // input thread: dumps go into the banks or the current host program, a bank
    // receive asks for the next dump, mode reports and global dumps are announced.
    // Any length is safe; messages of other manufacturers change nothing.
    virtual void handleSysex (const juce::MemoryBlock& message);

    // The text for a universal identity reply: the Tetra's firmware versions, or
    // "Connected - Device Unknown".
    static juce::String describeDevice (const juce::MemoryBlock& message);

    //==============================================================================
    // Sound banks, settings record and data files. The synth link owns the banks;
    // the owned SettingsAndDataFiles keeps the record and the data file, and these
    // forward to it.

    static constexpr int numProgramBanks = SettingsAndDataFiles::numProgramBanks;

    // Program bank 0..3 (A to D) and the combo bank. Whole records are copied in and
    // out under the model lock.
    Bank_Program& getProgramBank (int b) noexcept;
    Bank_Combo& getComboBank() noexcept                 { return *comboBank; }

    // "T4_plugsts.dat" and "data.tt4" in the settings folder.
    static juce::File getSettingsFile()                 { return SettingsAndDataFiles::getSettingsFile(); }
    static juce::File getDataFile()                     { return SettingsAndDataFiles::getDataFile(); }

    static constexpr int loadSettings = SettingsAndDataFiles::loadSettings;
    static constexpr int saveSettings = SettingsAndDataFiles::saveSettings;

    // Load (0): a missing file is written at once with defaults; a file shorter than
    // 400 bytes gives defaults in memory. Save (1): the record replaces the file.
    void loadSaveSettings (int loadOrSave)              { files->loadSaveSettings (loadOrSave); }
    // The settings file's bytes into the record, as loading reads them.
    void loadSettingsData (const void* data, size_t size)  { files->loadSettingsData (data, size); }
    // The base channel from the record; a channel outside 1..16 becomes 1 in both.
    void takeBaseChannelFromSettings()                  { baseChannel = files->takeBaseChannel(); }
    void resetSettings()                                { files->resetSettings(); }
    void putSettingInt (int offset, int value)          { files->putSettingInt (offset, value); }
    int getSettingInt (int offset) const                { return files->getSettingInt (offset); }
    uint8_t getSettingByte (int offset) const           { return files->getSettingByte (offset); }
    void setSettingByte (int offset, uint8_t value)     { files->setSettingByte (offset, value); }
    T4SettingsRecord getSettingsRecord() const          { return files->getSettingsRecord(); }

    // The latency part of the record: at start, and when the latency panel changes it.
    void loadLatencySettings()                          { files->loadLatencySettings(); }
    void setLatencySettings (int newMode, const std::vector<int>& delays)  { files->setLatencySettings (newMode, delays); }
    int getBufferRangeSwitch() const noexcept           { return files->getBufferRangeSwitch(); }

    // The data file's bytes (empty when there is none), and the image of the five
    // banks that replaces it.
    juce::MemoryBlock readDataFile() const              { return files->readDataFile(); }
    juce::MemoryBlock buildDataFile() const             { return files->buildDataFile(); }
    // The same image written into dest[0..TetraDataFile::size-1], for a caller that
    // keeps its own buffer.
    void writeDataFile (uint8_t* dest) const            { files->writeDataFile (dest); }

    // The data file follows the banks: written once they changed and settled, on the
    // message thread, and at destruction only if still behind (SettingsAndDataFiles).
    static constexpr int dataFileCheckMs = SettingsAndDataFiles::dataFileCheckMs;
    // Writes the data file now when the banks changed since it was read or last
    // written; false only when a needed write failed (dataFileWriteFailed is posted).
    bool saveDataFileIfChanged()                        { return files->saveDataFileIfChanged(); }
    bool isDataFileBehind() const noexcept              { return files->isDataFileBehind(); }
    // One check of the data file's timer (message thread).
    void checkDataFile()                                { files->checkDataFile(); }

    // Replace a file whole, atomically: if writing fails the old file stays.
    static bool saveDataToFile (const juce::Array<uint8_t>& bytes, const juce::File& file)  { return SettingsAndDataFiles::saveDataToFile (bytes, file); }
    static bool saveBlockToFile (const juce::File& file, const juce::MemoryBlock& block)     { return SettingsAndDataFiles::saveBlockToFile (file, block); }
    static juce::MemoryBlock loadFileToBlock (const juce::File& file)                       { return SettingsAndDataFiles::loadFileToBlock (file); }

private:
    void initialise();

    static const uint8_t* bytesOf (const juce::MemoryBlock& block) noexcept
    {
        return static_cast<const uint8_t*> (block.getData());
    }

    // Decoded first, before the locks and banks, and released with the object.
    VyrResor resor;

    //==============================================================================
    juce::CriticalSection thruLock, sendLock, modelLock;

    MidiCntrEventQueue eventQueue;
    juce::Array<MidiCntrStateListener*> listeners;

    std::unique_ptr<HandlerComp> valueNotifier, gestureEndNotifier, gestureBeginNotifier;
    std::atomic<HostValuesListener*> hostValuesListener { nullptr };

    std::vector<int> pendingNrpns;
    std::array<bool, numHostParameters> pendingFlags {};

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> sampleRateIndex { 0 };

    std::atomic<bool> firstOpen { false };
    std::atomic<bool> clockOn { false };
    std::atomic<int> baseChannel { 1 };
    std::atomic<bool> thruToHost { false };
    std::atomic<bool> forwardToDevice { false };

    std::atomic<int> hostProgramIndex { 0 };
    std::atomic<bool> hostProgramUpdate { false };
    std::atomic<bool> useLoadedData { false };

    std::array<std::atomic<int>, 4> bankOfPart {};
    std::array<std::atomic<int>, 4> programOfPart {};
    std::atomic<int> currentCombo { 0 };
    std::atomic<bool> editorCreated { false };
    std::atomic<int> layerBase { 0 };
    std::atomic<bool> multi { false };
    std::atomic<int> currentPart { 0 };
    std::atomic<SynthMode> mode { SynthMode::program };

    std::atomic<float> guiScale { 1.0f };
    std::atomic<float> savedScale { 1.0f };
    std::atomic<bool> online { false };
    // Bank << 8 | program of the last request sent.
    std::atomic<int> lastRequest { 0 };

    ParamOrderTables orderTables;
    ParamLimitTables limitTables;

    VirBank virBank { modelLock };

    //==============================================================================
    // The MIDI ports and the devices chosen for them.
    PortSelection portSelection { *this };

    //==============================================================================
    // NRPN send cache (send lock) and receive state (MIDI input thread only).
    struct NrpnSendCache
    {
        int number = -1, channel = -1, msb = -1, lsb = -1;
        uint32_t outputGeneration = 0;
    };
    NrpnSendCache nrpnCache;
    juce::MidiBuffer nrpnBuffer;
    int nrpnRxNumberMsb = 255, nrpnRxNumberLsb = 255, nrpnRxDataMsb = 0;
    // Set by forgetReceivedNrpnNumber on any thread, taken by the input thread.
    std::atomic<bool> nrpnRxNumberToForget { false };

    void addNrpnController (int channel, int controller, int value);
    void addFullNrpn (int channel, int nrpn, int value);
    bool isProgramParameterOfMode (int paramIndex) const noexcept;
    // In multi mode each part goes out on its own channel, base + layer.
    int layerOf (int paramIndex) const noexcept;

    //==============================================================================
    // The MIDI streams: thru, forwarding and system exclusive collection are the
    // bridge's; what they do to the model is the link's.
    MidiBridge bridge { thruLock, [this] (const juce::MemoryBlock& message) { handleSysex (message); } };
    std::atomic<int> bankSelectState { 99 };
    // A host's program change in combo mode replays a whole combo: the audio thread
    // only records it.
    std::unique_ptr<HostProgramReplayer> hostProgramReplayer;
    std::function<void (int, float)> hostParameterApplier;

    // Posts a note on, note off or pitch wheel message to the editor; false for any other.
    bool postPlayedMessage (const juce::MidiMessage& message);

    //==============================================================================
    // The system exclusive protocol (MidiCntrStateSysex.cpp).
    void handleGlobalDump();
    void handleProgramDump (const uint8_t* message, size_t size);
    void handleComboDump (const uint8_t* message, size_t size);

    //==============================================================================
    // The bank transfer (BankTransfer.h) and what it reaches of this link
    // (MidiCntrStateTransfer.cpp). Its clock runs on a thread made for the first
    // transfer.
    struct TransferLink final : BankTransfer::Link
    {
        explicit TransferLink (MidiCntrState& o) noexcept : owner (o) {}

        bool isOutputOpen() const override;
        void sendDumpRequest (bool combo, int bank, int slot) override;
        void sendDump (bool combo, int bank, int slot) override;
        void postEvent (MidiCntrEvent event) override;
        double nowMs() const override;

        MidiCntrState& owner;
    };

    TransferLink transferLink { *this };
    BankTransfer bankTransfer { transferLink };
    std::unique_ptr<TransferThread> transferThread;

    //==============================================================================
    // The sound banks, and the files that keep them and the settings.
    juce::OwnedArray<Bank_Program> programBanks;
    std::unique_ptr<Bank_Combo> comboBank;
    std::unique_ptr<SettingsAndDataFiles> files;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
