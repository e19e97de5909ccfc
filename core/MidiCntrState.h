#pragma once

#include "core/HandlerComp.h"
#include "core/MidiCntrEvent.h"
#include "core/MidiCntrStateListener.h"
#include "core/ParamTables.h"
#include "core/VirBank.h"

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
//  - the send lock comes before the port lock.
// Events are posted and MIDI is sent only after the model lock is released, and no
// lock is held while the host is called back.
class MidiCntrState : private juce::Timer
{
public:
    static constexpr int programMode = 48;
    static constexpr int comboMode = 49;
    static constexpr int numHostParameters = 800;

    MidiCntrState();
    ~MidiCntrState() override;

    //==============================================================================
    // Events for the editor.
    void postEvent (int kind, int a = 0, int b = 0, int c = 0);
    void postEvent (MidiCntrEventKind kind, int a = 0, int b = 0, int c = 0) { postEvent ((int) kind, a, b, c); }
    void postNoteOff (int channel, int note);

    // Copies the queued events into dest in order and empties the queue.
    void drainEvents (std::vector<MidiCntrEvent>& dest);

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
    // announce it to the editor.
    void setAndSendParameter (int paramIndex, int value);

    // The current host program becomes a copy of its slot in the host bank; in
    // program or combo mode the editor is told to reload what it shows.
    void loadHostProgram();

    // ParamIndex of a layer or part to host parameter 0..799.
    static int hostParamIndex (int paramIndex) noexcept;

    // The delay for what leaves now, from the latency settings and sample rate.
    int currentLatencyMs() const;

    //==============================================================================
    VirBank& getVirBank() noexcept                        { return virBank; }
    const ParamLimitTables& getLimitTables() const noexcept { return limitTables; }
    const ParamOrderTables& getOrderTables() const noexcept { return orderTables; }

    juce::CriticalSection& getThruLock() noexcept   { return thruLock; }
    juce::CriticalSection& getSendLock() noexcept   { return sendLock; }
    juce::CriticalSection& getModelLock() noexcept  { return modelLock; }

    // Where the host's audio runs.
    double getSampleRate() const noexcept           { return sampleRate.load(); }
    void setSampleRate (double r) noexcept          { sampleRate = r; }
    int getBlockSize() const noexcept               { return blockSize.load(); }
    void setBlockSize (int n) noexcept              { blockSize = n; }
    int getSampleRateIndex() const noexcept         { return sampleRateIndex.load(); }
    void setSampleRateIndex (int i) noexcept        { sampleRateIndex = i; }

    int getLatencyMode() const noexcept             { return latencyMode.load(); }
    void setLatencyMode (int m) noexcept            { latencyMode = m; }
    std::vector<int> getDelayList() const;
    void setDelayList (const std::vector<int>& delays);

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

    int getMode() const noexcept                    { return mode.load(); }
    void setMode (int m) noexcept                   { mode = m; }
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

    // Bank transfers, driven by the editor and advanced by the receive loop.
    struct TransferState
    {
        std::atomic<bool> active { false };
        std::atomic<bool> bankReceive { false };
        std::atomic<int> command { -1 };
        std::atomic<int> program { 0 };
        std::atomic<int> bank { 0 };
        std::atomic<bool> running { false };
    };
    TransferState transfer;

    // Ends the gestures of a burst of received changes; runs on the message thread
    // a second after the last change.
    void timerCallback() override;

private:
    void initialise();

    //==============================================================================
    juce::CriticalSection thruLock, sendLock, modelLock;

    MidiCntrEventQueue eventQueue;
    juce::Array<MidiCntrStateListener*> listeners;

    std::unique_ptr<HandlerComp> valueNotifier, gestureEndNotifier, gestureBeginNotifier;

    std::vector<int> pendingNrpns;
    std::array<bool, numHostParameters> pendingFlags {};

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 0 };
    std::atomic<int> sampleRateIndex { 0 };
    std::atomic<int> latencyMode { 0 };
    // Read by the audio thread for every block, so it is a fixed array of atomics.
    static constexpr int maxDelays = 8;
    std::array<std::atomic<int>, maxDelays> delayList {};
    std::atomic<int> numDelays { 0 };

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
    std::atomic<int> mode { programMode };

    std::atomic<float> guiScale { 1.0f };
    std::atomic<float> savedScale { 1.0f };
    std::atomic<bool> online { false };

    ParamOrderTables orderTables;
    ParamLimitTables limitTables;

    VirBank virBank { modelLock };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiCntrState)
};
