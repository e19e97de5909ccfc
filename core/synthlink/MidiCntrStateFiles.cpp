// The synth link's sound banks, settings record and data files.

#include "core/synthlink/MidiCntrState.h"

#include "core/model/FactoryImage.h"
#include "core/model/SettingsFolder.h"
#include "core/model/TetraDataFile.h"

#include <cstring>

namespace
{
    const char* const programBankTitles[] = { "Program Bank A", "Program Bank B", "Program Bank C", "Program Bank D" };
}

Bank_Program& MidiCntrState::getProgramBank (int b) noexcept
{
    return *programBanks.getUnchecked (juce::jlimit (0, numProgramBanks - 1, b));
}

juce::File MidiCntrState::getSettingsFile()
{
    return SettingsFolder::file ("T4_plugsts.dat");
}

juce::File MidiCntrState::getDataFile()
{
    return SettingsFolder::file ("data.tt4");
}

//==============================================================================
void MidiCntrState::loadSettingsAndBanks()
{
    loadSaveSettings (loadSettings);
    takeBaseChannelFromSettings();

    // Nothing reads the banks until the constructor has finished (the ports open
    // later), so they are filled in place.
    for (auto* title : programBankTitles)
        programBanks.add (new Bank_Program (title, modelLock));

    comboBank = std::make_unique<Bank_Combo> ("Combo Bank", modelLock);

    // A data file too short to hold banks gives the factory banks.
    const auto file = readDataFile();
    const auto useFile = file.getSize() > TetraDataFile::ignoredSizeLimit;
    const auto* image = useFile ? file.getData() : FactoryImage::data();
    const auto imageSize = useFile ? file.getSize() : FactoryImage::size();

    for (int b = 0; b < numProgramBanks; ++b)
        programBanks.getUnchecked (b)->loadFromImage (b, image, imageSize);

    comboBank->loadFromImage (image, imageSize);

    // What was just read is what the file holds (or, from the factory, nothing worth
    // writing): only a change makes the file behind.
    savedBanksCount = seenBanksCount = banksChangeCount();
    dataFileTimer = std::make_unique<DataFileTimer> (*this);
    dataFileTimer->startTimer (dataFileCheckMs);
}

void MidiCntrState::saveSettingsAndData()
{
    loadSaveSettings (saveSettings);
    saveDataFileIfChanged();
}

//==============================================================================
uint64_t MidiCntrState::banksChangeCount() const noexcept
{
    uint64_t count = comboBank != nullptr ? comboBank->getChangeCount() : 0;

    for (auto* bank : programBanks)
        count += bank->getChangeCount();

    return count;
}

bool MidiCntrState::isDataFileBehind() const noexcept
{
    return banksChangeCount() != savedBanksCount.load();
}

void MidiCntrState::checkDataFile()
{
    const auto count = banksChangeCount();

    // Still changing (a receive under way): wait until it has settled. A write that
    // failed is not tried again until the banks change once more.
    if (count == savedBanksCount.load() || count == failedBanksCount.load() || seenBanksCount.exchange (count) != count)
        return;

    saveDataFileIfChanged();
}

bool MidiCntrState::saveDataFileIfChanged()
{
    const juce::ScopedLock sl (dataFileLock);

    // Counted before the image is built: a change made meanwhile leaves the file
    // behind, and the next check writes it.
    const auto count = banksChangeCount();

    if (count == savedBanksCount.load())
        return true;

    if (! saveBlockToFile (getDataFile(), buildDataFile()))
    {
        failedBanksCount = count;
        postEvent (MidiCntrEventKind::dataFileWriteFailed);
        return false;
    }

    savedBanksCount = count;
    return true;
}

//==============================================================================
void MidiCntrState::loadSaveSettings (int loadOrSave)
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
        resetSettings();
        writeSettingsFile();
        return;
    }

    const auto block = loadFileToBlock (file);
    loadSettingsData (block.getData(), block.getSize());
}

void MidiCntrState::loadSettingsData (const void* data, size_t size)
{
    const juce::ScopedLock sl (settingsLock);

    // The first 400 bytes of a longer file are the record; a shorter one gives
    // the defaults.
    if (data != nullptr && size >= T4SettingsRecord::size)
        std::memcpy (settings.bytes.data(), data, T4SettingsRecord::size);
    else
        settings = T4SettingsRecord::makeDefault();
}

void MidiCntrState::takeBaseChannelFromSettings()
{
    const juce::ScopedLock sl (settingsLock);
    const auto channel = settings.getByte (T4SettingsRecord::baseChannelByte);

    if (channel >= 1 && channel <= 16)
    {
        baseChannel = channel;
    }
    else
    {
        baseChannel = 1;
        settings.setByte (T4SettingsRecord::baseChannelByte, 1);
    }
}

void MidiCntrState::writeSettingsFile()
{
    const auto record = getSettingsRecord();
    saveBlockToFile (getSettingsFile(), { record.bytes.data(), record.bytes.size() });
}

void MidiCntrState::resetSettings()
{
    const juce::ScopedLock sl (settingsLock);
    settings = T4SettingsRecord::makeDefault();
}

void MidiCntrState::putSettingInt (int offset, int value)
{
    const juce::ScopedLock sl (settingsLock);

    if (offset >= 0)
        settings.putInt ((size_t) offset, (int32_t) value);
}

int MidiCntrState::getSettingInt (int offset) const
{
    const juce::ScopedLock sl (settingsLock);
    return offset >= 0 ? settings.getInt ((size_t) offset) : 0;
}

uint8_t MidiCntrState::getSettingByte (int offset) const
{
    const juce::ScopedLock sl (settingsLock);
    return offset >= 0 ? settings.getByte ((size_t) offset) : (uint8_t) 0;
}

void MidiCntrState::setSettingByte (int offset, uint8_t value)
{
    const juce::ScopedLock sl (settingsLock);

    if (offset >= 0)
        settings.setByte ((size_t) offset, value);
}

T4SettingsRecord MidiCntrState::getSettingsRecord() const
{
    const juce::ScopedLock sl (settingsLock);
    return settings;
}

//==============================================================================
void MidiCntrState::loadLatencySettings()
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
    setLatencyMode (bufferRangeSwitch.load() == 1 ? storedMode : 0);
}

void MidiCntrState::setLatencySettings (int newMode, const std::vector<int>& delays)
{
    setLatencyMode (newMode);
    setDelayList (delays);

    const juce::ScopedLock sl (settingsLock);
    settings.storeLatency (newMode, delays);
}

//==============================================================================
juce::MemoryBlock MidiCntrState::readDataFile() const
{
    return loadFileToBlock (getDataFile());
}

juce::MemoryBlock MidiCntrState::buildDataFile() const
{
    juce::MemoryBlock image (TetraDataFile::size);
    writeDataFile (static_cast<uint8_t*> (image.getData()));
    return image;
}

void MidiCntrState::writeDataFile (uint8_t* dest) const
{
    // Each bank is copied straight into the image, whole under the model lock.
    TetraDataFile::writeMarkers (dest);

    for (int b = 0; b < numProgramBanks; ++b)
        programBanks.getUnchecked (b)->copyDataTo (dest + TetraDataFile::programBankOffsets[(size_t) b]);

    comboBank->copyDataTo (dest + TetraDataFile::comboBankOffset);
}

//==============================================================================
bool MidiCntrState::saveDataToFile (const juce::Array<uint8_t>& bytes, const juce::File& file)
{
    return SettingsFolder::replaceFileWith (file, bytes.getRawDataPointer(), (size_t) bytes.size());
}

bool MidiCntrState::saveBlockToFile (const juce::File& file, const juce::MemoryBlock& block)
{
    return SettingsFolder::replaceFileWith (file, block.getData(), block.getSize());
}

juce::MemoryBlock MidiCntrState::loadFileToBlock (const juce::File& file)
{
    juce::MemoryBlock block;

    if (file.existsAsFile())
        file.loadFileAsData (block);

    return block;
}
