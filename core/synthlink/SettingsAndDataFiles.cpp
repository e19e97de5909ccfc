/*
 * Holds the settings record in memory behind a lock and moves it to and from its file. Keeps the
 * latency mode and per-rate delays as atomics the audio thread reads without a lock. Mirrors the
 * five banks into the data file: loadBanks fills them, records their summed change count as saved
 * and starts a timer. Each tick compares the current sum with the saved, failed and last-seen
 * sums, and writes once a change has held still for one tick. The destructor only stops that
 * timer, so any last write is left to the caller.
 */
#include "core/synthlink/SettingsAndDataFiles.h"

#include "core/model/FactoryImage.h"
#include "core/model/SettingsFolder.h"
#include "core/model/TetraDataFile.h"

#include <cstring>

// Runs checkDataFile on the message thread every dataFileCheckMs once started, and stops in its
// destructor so no tick reaches the owner afterwards.
struct SettingsAndDataFiles::DataFileTimer final : public juce::Timer
{
    explicit DataFileTimer (SettingsAndDataFiles& o) : owner (o) {}
    ~DataFileTimer() override { stopTimer(); }
    void timerCallback() override { owner.checkDataFile(); }

    SettingsAndDataFiles& owner;
};

SettingsAndDataFiles::SettingsAndDataFiles (const std::array<Bank_Program*, numProgramBanks>& programs, Bank_Combo& combo,
                                            std::function<void()> writeFailed)
    : programBanks (programs),
      comboBank (combo),
      dataFileWriteFailed (std::move (writeFailed))
{
}

SettingsAndDataFiles::~SettingsAndDataFiles()
{
    stopDataFileChecks();
}

juce::File SettingsAndDataFiles::getSettingsFile()
{
    return SettingsFolder::file ("T4_plugsts.dat");
}

juce::File SettingsAndDataFiles::getDataFile()
{
    return SettingsFolder::file ("data.tt4");
}

bool SettingsAndDataFiles::saveDataToFile (const juce::Array<uint8_t>& bytes, const juce::File& file)
{
    return SettingsFolder::replaceFileWith (file, bytes.getRawDataPointer(), (size_t) bytes.size());
}

bool SettingsAndDataFiles::saveBlockToFile (const juce::File& file, const juce::MemoryBlock& block)
{
    return SettingsFolder::replaceFileWith (file, block.getData(), block.getSize());
}

juce::MemoryBlock SettingsAndDataFiles::loadFileToBlock (const juce::File& file)
{
    juce::MemoryBlock block;

    // A missing file gives an empty block without any read.
    if (file.existsAsFile())
        file.loadFileAsData (block);

    return block;
}

//==============================================================================
void SettingsAndDataFiles::loadSaveSettings (int loadOrSave)
{
    const auto file = getSettingsFile();

    // Saving writes the record in memory: it is never reset first.
    if (loadOrSave != loadSettings)
    {
        writeSettingsFile();
        return;
    }

    // A missing file is created with defaults.
    if (! file.existsAsFile())
    {
        // Defaults go into memory before the write, so the new file holds the default record.
        resetSettings();
        writeSettingsFile();
        return;
    }

    const auto block = loadFileToBlock (file);
    loadSettingsData (block.getData(), block.getSize());
}

void SettingsAndDataFiles::loadSettingsData (const void* data, size_t size)
{
    const juce::ScopedLock sl (settingsLock);

    // The first 400 bytes of a longer file are the record; a shorter one gives
    // the defaults.
    if (data != nullptr && size >= T4SettingsRecord::size)
        std::memcpy (settings.bytes.data(), data, T4SettingsRecord::size);
    else
        settings = T4SettingsRecord::makeDefault();
}

int SettingsAndDataFiles::takeBaseChannel()
{
    constexpr uint8_t firstChannel = 1, lastChannel = 16;

    const juce::ScopedLock sl (settingsLock);
    const auto channel = settings.getByte (T4SettingsRecord::baseChannelByte);

    // A stored 0 or 17 is replaced by 1 in the record in memory, and 1 is returned; the file
    // changes only at the next save.
    if (channel >= firstChannel && channel <= lastChannel)
        return channel;

    settings.setByte (T4SettingsRecord::baseChannelByte, firstChannel);
    return firstChannel;
}

void SettingsAndDataFiles::writeSettingsFile()
{
    // The record is copied under the settings lock and written outside it, so file I/O never holds
    // that lock.
    const auto record = getSettingsRecord();
    saveBlockToFile (getSettingsFile(), { record.bytes.data(), record.bytes.size() });
}

void SettingsAndDataFiles::resetSettings()
{
    const juce::ScopedLock sl (settingsLock);
    settings = T4SettingsRecord::makeDefault();
}

void SettingsAndDataFiles::putSettingInt (int offset, int value)
{
    const juce::ScopedLock sl (settingsLock);

    if (offset >= 0)
        settings.putInt ((size_t) offset, (int32_t) value);
}

int SettingsAndDataFiles::getSettingInt (int offset) const
{
    const juce::ScopedLock sl (settingsLock);
    return offset >= 0 ? settings.getInt ((size_t) offset) : 0;
}

uint8_t SettingsAndDataFiles::getSettingByte (int offset) const
{
    const juce::ScopedLock sl (settingsLock);
    return offset >= 0 ? settings.getByte ((size_t) offset) : (uint8_t) 0;
}

void SettingsAndDataFiles::setSettingByte (int offset, uint8_t value)
{
    const juce::ScopedLock sl (settingsLock);

    if (offset >= 0)
        settings.setByte ((size_t) offset, value);
}

T4SettingsRecord SettingsAndDataFiles::getSettingsRecord() const
{
    const juce::ScopedLock sl (settingsLock);
    return settings;
}

//==============================================================================
void SettingsAndDataFiles::loadLatencySettings()
{
    // Nothing turns the buffer-range mode on: the per-rate delays apply.
    bufferRangeSwitch = 0;

    std::vector<int> delays;
    int storedMode = 0;

    {
        const juce::ScopedLock sl (settingsLock);
        delays = settings.loadLatency();
        storedMode = settings.getInt (T4SettingsRecord::latencyModeInt);
    }

    setDelayList (delays);
    // With the switch at 0 as set above, the mode becomes 0, which is below firstModeWithoutDelay,
    // so the per-rate delays apply whatever mode is stored.
    setLatencyMode (bufferRangeSwitch.load() == 1 ? storedMode : 0);
}

void SettingsAndDataFiles::setLatencySettings (int newMode, const std::vector<int>& delays)
{
    // The atomics the audio thread reads change before the record does. The record is only updated
    // in memory, not written to the file.
    setLatencyMode (newMode);
    setDelayList (delays);

    const juce::ScopedLock sl (settingsLock);
    settings.storeLatency (newMode, delays);
}

std::vector<int> SettingsAndDataFiles::getDelayList() const
{
    std::vector<int> delays;

    for (int i = 0; i < numDelays.load(); ++i)
        delays.push_back (delayList[(size_t) i].load());

    return delays;
}

void SettingsAndDataFiles::setDelayList (const std::vector<int>& delays)
{
    const auto n = juce::jmin ((int) delays.size(), maxDelays);
    // The count drops to 0 while the entries are rewritten and is set again only after every entry
    // is stored, so the new count never exposes an unwritten entry.
    numDelays = 0;

    // Each delay is held to 0..1000: -5 becomes 0 and 1500 becomes 1000. With ten delays, only the
    // first eight are kept.
    for (int i = 0; i < n; ++i)
        delayList[(size_t) i] = juce::jlimit (0, maxLatencyMs, delays[(size_t) i]);

    numDelays = n;
}

int SettingsAndDataFiles::latencyMsAt (int sampleRateIndex) const noexcept
{
    // With mode 0 and three delays, index 2 gives delayList[2] and index 3 gives 0; any mode of
    // 100 or more gives 0.
    if (latencyMode.load() < firstModeWithoutDelay && juce::isPositiveAndBelow (sampleRateIndex, numDelays.load()))
        return delayList[(size_t) sampleRateIndex].load();

    return 0;
}

//==============================================================================
void SettingsAndDataFiles::loadBanks()
{
    // A data file too short to hold banks gives the factory banks.
    const auto file = readDataFile();
    // The file must be strictly longer than the limit, so an empty or missing file uses the
    // factory image.
    const auto useFile = file.getSize() > TetraDataFile::ignoredSizeLimit;
    const auto* image = useFile ? file.getData() : FactoryImage::data();
    const auto imageSize = useFile ? file.getSize() : FactoryImage::size();

    // Every bank reads its own part of the same image, chosen by its index.
    for (int b = 0; b < numProgramBanks; ++b)
        programBanks[(size_t) b]->loadFromImage (b, image, imageSize);

    comboBank.loadFromImage (image, imageSize);

    // What was just read is what the file holds (or, from the factory, nothing worth
    // writing): only a change makes the file behind.
    savedBanksCount = seenBanksCount = banksChangeCount();
    // Started only after the banks are filled, so no check sees a half-loaded set; a second call
    // replaces the timer.
    dataFileTimer = std::make_unique<DataFileTimer> (*this);
    dataFileTimer->startTimer (dataFileCheckMs);
}

void SettingsAndDataFiles::stopDataFileChecks()
{
    dataFileTimer.reset();
}

uint64_t SettingsAndDataFiles::banksChangeCount() const noexcept
{
    uint64_t count = comboBank.getChangeCount();

    for (auto* bank : programBanks)
        count += bank->getChangeCount();

    return count;
}

bool SettingsAndDataFiles::isDataFileBehind() const noexcept
{
    return banksChangeCount() != savedBanksCount.load();
}

void SettingsAndDataFiles::checkDataFile()
{
    const auto count = banksChangeCount();

    // Still changing (a receive under way): wait until it has settled. A write that
    // failed is not tried again until the banks change once more.
    if (count == savedBanksCount.load() || count == failedBanksCount.load() || seenBanksCount.exchange (count) != count)
        return;

    saveDataFileIfChanged();
}

bool SettingsAndDataFiles::saveDataFileIfChanged()
{
    // Serialises the timer's write with any direct call, such as the last write at destruction.
    const juce::ScopedLock sl (dataFileLock);

    // Counted before the image is built: a change made meanwhile leaves the file
    // behind, and the next check writes it.
    const auto count = banksChangeCount();

    if (count == savedBanksCount.load())
        return true;

    if (! saveBlockToFile (getDataFile(), buildDataFile()))
    {
        // Remembering the failed count makes checkDataFile skip this state until the banks change
        // again.
        failedBanksCount = count;

        if (dataFileWriteFailed)
            dataFileWriteFailed();

        return false;
    }

    savedBanksCount = count;
    return true;
}

juce::MemoryBlock SettingsAndDataFiles::readDataFile() const
{
    return loadFileToBlock (getDataFile());
}

juce::MemoryBlock SettingsAndDataFiles::buildDataFile() const
{
    juce::MemoryBlock image (TetraDataFile::size);
    writeDataFile (static_cast<uint8_t*> (image.getData()));
    return image;
}

void SettingsAndDataFiles::writeDataFile (uint8_t* dest) const
{
    // Each bank is copied straight into the image, whole under the model lock.
    TetraDataFile::writeMarkers (dest);

    for (int b = 0; b < numProgramBanks; ++b)
        programBanks[(size_t) b]->copyDataTo (dest + TetraDataFile::programBankOffsets[(size_t) b]);

    comboBank.copyDataTo (dest + TetraDataFile::comboBankOffset);
}
