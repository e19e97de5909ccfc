#pragma once

#include "core/model/Bank_Combo.h"
#include "core/model/Bank_Program.h"
#include "core/model/T4SettingsRecord.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// What the synth link keeps in the settings folder besides the ports file: the
// settings record "T4_plugsts.dat" with its latency part, and the data file
// "data.tt4" with the four program banks and the combo bank.
//
// The data file follows the banks. Once they changed (a receive, a bank load, a
// write into a slot) and then stayed unchanged for one check, the message thread
// writes it; the synth link's destruction writes it only if it is still behind. So
// an instance that changed nothing never puts back the banks another instance
// saved, and a crash loses at most the last moment. A failed write leaves the old
// file and is reported once, and not tried again until the banks change once more.
//
// Threads: the record is loaded and saved on the host thread that creates and
// destroys the synth link and on the message thread (the editor), and read from
// any thread. The latency is set on the message thread and read by the audio thread
// for every block, as atomics. The data file's checks run on the message thread
// (a timer); the last write runs in the synth link's destruction.
//
// Locks: the settings lock guards the record and is innermost. The data file lock
// serialises writing the data file; it is taken before the model lock (each bank
// is copied into the image under it) and before the thru lock (a failed write is
// reported with it held).
class SettingsAndDataFiles
{
public:
    static constexpr int numProgramBanks = 4;

    // loadSaveSettings' modes.
    static constexpr int loadSettings = 0;
    static constexpr int saveSettings = 1;

    // The longest delay the latency panel offers; a stored delay outside 0 to this
    // (a damaged settings file) is held to it, or nothing would reach the synthesizer.
    static constexpr int maxLatencyMs = 1000;
    // A latency mode from this on applies no delay.
    static constexpr int firstModeWithoutDelay = 100;

    // How often the data file checks whether the banks changed and settled.
    static constexpr int dataFileCheckMs = 500;

    // The banks the data file holds; they outlive this. dataFileWriteFailed is
    // called, with the data file lock held, when a needed write fails.
    SettingsAndDataFiles (const std::array<Bank_Program*, numProgramBanks>& programBanks, Bank_Combo& comboBank,
                          std::function<void()> dataFileWriteFailed);
    ~SettingsAndDataFiles();

    // "T4_plugsts.dat" and "data.tt4" in the settings folder.
    static juce::File getSettingsFile();
    static juce::File getDataFile();

    // Replace a file whole, atomically: if writing fails the old file stays.
    static bool saveDataToFile (const juce::Array<uint8_t>& bytes, const juce::File& file);
    static bool saveBlockToFile (const juce::File& file, const juce::MemoryBlock& block);
    // The whole file; empty when it is missing or empty.
    static juce::MemoryBlock loadFileToBlock (const juce::File& file);

    //==============================================================================
    // Load: a missing file is written at once with defaults; a file shorter than 400
    // bytes gives defaults in memory. Save: the record replaces the file.
    void loadSaveSettings (int loadOrSave);
    // The settings file's bytes into the record, as loading reads them.
    void loadSettingsData (const void* data, size_t size);
    // The base channel the record holds; a channel outside 1..16 becomes 1 in both.
    int takeBaseChannel();
    void writeSettingsFile();
    void resetSettings();
    void putSettingInt (int offset, int value);
    int getSettingInt (int offset) const;
    uint8_t getSettingByte (int offset) const;
    void setSettingByte (int offset, uint8_t value);
    T4SettingsRecord getSettingsRecord() const;

    //==============================================================================
    // The latency part of the record: at start, and when the latency panel changes it.
    void loadLatencySettings();
    void setLatencySettings (int newMode, const std::vector<int>& delays);
    int getBufferRangeSwitch() const noexcept   { return bufferRangeSwitch.load(); }

    int getLatencyMode() const noexcept         { return latencyMode.load(); }
    void setLatencyMode (int m) noexcept        { latencyMode = m; }
    std::vector<int> getDelayList() const;
    // At most maxDelays entries, each held to 0..maxLatencyMs.
    void setDelayList (const std::vector<int>& delays);

    // The delay for what leaves now at this sample-rate index: its entry of the list
    // while the mode applies one, else 0. Safe on the audio thread.
    int latencyMsAt (int sampleRateIndex) const noexcept;

    //==============================================================================
    // Fills the banks from the data file, or from the factory image when the file is
    // too short to hold them, and starts following them.
    void loadBanks();
    // Stops the checks (the synth link's destruction, before its last write).
    void stopDataFileChecks();

    // The data file's bytes (empty when there is none), and the image of the five
    // banks that replaces it.
    juce::MemoryBlock readDataFile() const;
    juce::MemoryBlock buildDataFile() const;
    // The same image written into dest[0..TetraDataFile::size-1], for a caller that
    // keeps its own buffer.
    void writeDataFile (uint8_t* dest) const;

    // Writes the data file now when the banks changed since it was read or last
    // written; false only when a needed write failed.
    bool saveDataFileIfChanged();
    bool isDataFileBehind() const noexcept;
    // One check of the data file's timer (message thread).
    void checkDataFile();

private:
    std::array<Bank_Program*, numProgramBanks> programBanks;
    Bank_Combo& comboBank;
    std::function<void()> dataFileWriteFailed;

    mutable juce::CriticalSection settingsLock;
    T4SettingsRecord settings;

    std::atomic<int> bufferRangeSwitch { 0 };
    std::atomic<int> latencyMode { 0 };
    // Read by the audio thread for every block, so it is a fixed array of atomics.
    static constexpr int maxDelays = 8;
    std::array<std::atomic<int>, maxDelays> delayList {};
    std::atomic<int> numDelays { 0 };

    // The banks' change counts: as last saved (or read), as seen by the last check,
    // and as last failed to save.
    uint64_t banksChangeCount() const noexcept;
    std::atomic<uint64_t> savedBanksCount { 0 }, seenBanksCount { 0 }, failedBanksCount { ~uint64_t {} };
    juce::CriticalSection dataFileLock;

    struct DataFileTimer;
    std::unique_ptr<DataFileTimer> dataFileTimer;

    JUCE_DECLARE_NON_COPYABLE (SettingsAndDataFiles)
};
