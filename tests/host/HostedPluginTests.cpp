// Loads the built Zentrel.vst3 the way a host does, through JUCE's VST3 hosting,
// and checks what the host sees of it.
#include <gtest/gtest.h>

#include <juce_audio_processors/juce_audio_processors.h>

#include <set>

namespace
{
// The folder the bundle was built into: the built binary sits in
// VST3/Zentrel.vst3/Contents/<arch>/.
juce::File vst3Folder()
{
    return juce::File (ZENTREL_VST3_BINARY).getParentDirectory().getParentDirectory()
                                           .getParentDirectory().getParentDirectory();
}

// Found as a host scanning its VST3 folder finds it: the bundle on Linux, the module
// inside the bundle on Windows.
std::unique_ptr<juce::PluginDescription> findZentrel()
{
    juce::VST3PluginFormat format;
    const auto found = format.searchPathsForPlugins (juce::FileSearchPath (vst3Folder().getFullPathName()), true, false);

    if (found.size() != 1)
        return {};

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, found[0]);

    if (types.size() != 1)
        return {};

    return std::make_unique<juce::PluginDescription> (*types[0]);
}

std::unique_ptr<juce::AudioPluginInstance> createZentrel (double rate = 44100.0, int block = 512)
{
    auto description = findZentrel();

    if (description == nullptr)
        return {};

    juce::VST3PluginFormat format;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*description, rate, block, error);

    if (instance != nullptr)
        instance->prepareToPlay (rate, block);

    return instance;
}

// The plug-in's own parameters. The wrapper adds hidden MIDI controller stand-ins,
// which are not automatable, and after the plug-in's own a bypass parameter and a
// program-change parameter.
std::vector<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& instance)
{
    std::vector<juce::AudioProcessorParameter*> own;
    const auto& all = instance.getParameters();

    for (int i = 0; i < all.size(); ++i)
    {
        auto* p = all.getUnchecked (i);
        const auto wrapperOwn = p == instance.getBypassParameter()
                             || (i >= 800 && p->getName (64) == "Program");

        if (p->isAutomatable() && ! wrapperOwn)
            own.push_back (p);
    }

    return own;
}

void processSilentBlock (juce::AudioPluginInstance& instance, int n = 512)
{
    juce::AudioBuffer<float> audio (2, n);
    audio.clear();
    juce::MidiBuffer midi;
    instance.processBlock (audio, midi);
}

juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState);

// The plug-in's current program as its saved state carries it: after the bank chunk
// ("Tetra4PluginBank", "Version100", 128 programs of 1000 bytes) come the marker, the
// program's index and its 1000 bytes. Inside the component state the chunk follows
// the 16-byte 'VstW' header and the 160-byte fxb header.
std::vector<uint8_t> currentProgramOf (juce::AudioPluginInstance& instance)
{
    constexpr size_t chunkStart = 16 + 160, programStart = chunkStart + 26 + 128000 + 16 + 4;

    juce::MemoryBlock state;
    instance.getStateInformation (state);
    const auto component = componentStateOf (state);

    if (component.getSize() < programStart + 1000)
        return {};

    const auto* bytes = static_cast<const uint8_t*> (component.getData()) + programStart;
    return { bytes, bytes + 1000 };
}

juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

    if (xml == nullptr)
        return {};

    juce::MemoryBlock component;

    if (auto* child = xml->getChildByName ("IComponent"))
        component.fromBase64Encoding (child->getAllSubText());

    return component;
}
}

TEST (HostedPlugin, IdentityAsTheHostSeesIt)
{
    auto description = findZentrel();
    ASSERT_NE (description, nullptr) << "no plug-in found in " << vst3Folder().getFullPathName();

    EXPECT_EQ (description->name, "Zentrel");
    EXPECT_EQ (description->manufacturerName, "Korvelle");
    EXPECT_EQ (description->version, "3.1.0");
    EXPECT_TRUE (description->isInstrument);
    EXPECT_EQ (description->category, "Instrument|Synth");
    EXPECT_EQ (description->numInputChannels, 2);
    EXPECT_EQ (description->numOutputChannels, 2);
}

TEST (HostedPlugin, OffersEightHundredParametersAndHundredTwentyEightPrograms)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_TRUE (instance->producesMidi());
    EXPECT_TRUE (instance->hasEditor());

    const auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), 800u);

    EXPECT_EQ (own[0]->getName (64), "V1 OSC1 Freq");
    EXPECT_EQ (own[205]->getName (64), "V2 Sub OSC 1");
    EXPECT_EQ (own[445]->getName (64), "V3 LFO 1 Mod Dst");
    EXPECT_EQ (own[720]->getName (64), "V4 Seq 1 Stp 1");
    // Parameters without a short name are named by their long name.
    EXPECT_EQ (own[111]->getName (64), "V1 Reserved");
    EXPECT_EQ (own[799]->getName (64), "V4 Name Character 16");

    EXPECT_EQ (instance->getNumPrograms(), 128);
    EXPECT_EQ (instance->getProgramName (0).trimEnd(), "----------");
    EXPECT_EQ (instance->getProgramName (127).trimEnd(), "----------");
}

TEST (HostedPlugin, AudioPassesThroughAndTheHostsMidiIsConsumed)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    constexpr int n = 512;
    juce::AudioBuffer<float> audio (2, n), expected (2, n);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            expected.setSample (ch, i, std::sin ((float) i * 0.05f + (float) ch) * 0.5f);

    audio.makeCopyOf (expected);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 90), 10);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 100);

    instance->processBlock (audio, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < n; ++i)
            ASSERT_EQ (audio.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;

    EXPECT_TRUE (midi.isEmpty());
}

TEST (HostedPlugin, SavedStateIsTheVst2CompatibleBankAndRestores)
{
    auto first = createZentrel();
    ASSERT_NE (first, nullptr);

    auto own = ownParameters (*first);
    ASSERT_EQ (own.size(), 800u);

    // OSC1 frequency of part 1 runs 0..120: half way is 60.
    own[0]->setValueNotifyingHost (0.5f);
    own[201]->setValueNotifyingHost (1.0f);
    processSilentBlock (*first);

    // The host shows the stored byte under its parameter's display kind: 60 is a note.
    EXPECT_EQ (own[0]->getCurrentValueAsText(), "C5");

    juce::MemoryBlock state;
    first->getStateInformation (state);

    const auto component = componentStateOf (state);
    ASSERT_GT (component.getSize(), 16u + 160u + 26u);
    const auto* bytes = static_cast<const char*> (component.getData());

    // 'VstW', header size 8, version 1, bypass; then the fxb bank with an opaque chunk.
    EXPECT_EQ (juce::String (bytes, 4), "VstW");
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 4), 8u);
    EXPECT_EQ (juce::ByteOrder::bigEndianInt (bytes + 8), 1u);
    EXPECT_EQ (juce::String (bytes + 16, 4), "CcnK");
    EXPECT_EQ (juce::String (bytes + 16 + 8, 4), "FBCh");

    const auto chunkSize = juce::ByteOrder::bigEndianInt (bytes + 16 + 156);
    EXPECT_EQ ((size_t) chunkSize, component.getSize() - 16 - 160);
    EXPECT_EQ (juce::String (bytes + 16 + 160, 16), "Tetra4PluginBank");
    EXPECT_EQ (juce::String (bytes + 16 + 176, 10), "Version100");

    auto second = createZentrel();
    ASSERT_NE (second, nullptr);
    second->setStateInformation (state.getData(), (int) state.getSize());
    processSilentBlock (*second);

    auto restored = ownParameters (*second);
    EXPECT_NEAR (restored[0]->getValue(), 0.5f, 1.0e-6f);
    EXPECT_NEAR (restored[201]->getValue(), 1.0f, 1.0e-6f);

    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (componentStateOf (again), component);
}

TEST (HostedPlugin, ParameterIdsAreTheIndicesAndNoIdIsShared)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    // Every parameter the wrapper exposes: the plug-in's, bypass, program change and
    // the MIDI controller stand-ins. One ID each.
    std::set<juce::String> ids;
    const auto& all = instance->getParameters();

    for (auto* p : all)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p);
        ASSERT_NE (hosted, nullptr);
        EXPECT_TRUE (ids.insert (hosted->getParameterID()).second) << "ID " << hosted->getParameterID() << " used twice";
    }

    // The plug-in's own carry their index, as the VST2 plug-in's did.
    const auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), 800u);

    for (size_t i = 0; i < own.size(); ++i)
        ASSERT_EQ (dynamic_cast<juce::HostedAudioProcessorParameter*> (own[i])->getParameterID(), juce::String ((int) i)) << "parameter " << i;
}

TEST (HostedPlugin, EveryValueTextComesFromThePlugIn)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    const auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), 800u);

    // A parameter the wrapper does not route to the plug-in shows the SDK's plain
    // number, such as "0.0000"; the plug-in's own texts never look like that.
    for (size_t i = 0; i < own.size(); ++i)
    {
        const auto text = own[i]->getCurrentValueAsText();
        EXPECT_NE (text, juce::String (own[i]->getValue(), 4)) << "parameter " << i;
        EXPECT_FALSE (text.containsOnly ("0123456789.-") && text.contains (".")) << "parameter " << i << ": " << text;
    }
}

TEST (HostedPlugin, HostChangesReachTheCurrentProgramAcrossAllFourParts)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), 800u);

    // Host index and its program parameter's maximum.
    const std::pair<int, int> cases[] = { { 10, 1 }, { 20, 164 }, { 25, 254 }, { 99, 120 }, { 100, 2 },
                                          { 150, 126 }, { 199, 127 }, { 205, 127 }, { 450, 47 }, { 799, 127 } };

    for (auto [index, max] : cases)
    {
        auto* p = own[(size_t) index];

        p->setValueNotifyingHost (1.0f);
        processSilentBlock (*instance);
        auto program = currentProgramOf (*instance);
        ASSERT_EQ (program.size(), 1000u);
        EXPECT_EQ ((int) program[(size_t) index], max) << "host index " << index;
        const auto textAtMax = p->getCurrentValueAsText();

        p->setValueNotifyingHost (0.0f);
        processSilentBlock (*instance);
        program = currentProgramOf (*instance);
        EXPECT_EQ ((int) program[(size_t) index], 0) << "host index " << index;
        EXPECT_NE (p->getCurrentValueAsText(), textAtMax) << "host index " << index;
    }
}

TEST (HostedPlugin, HostMidiControllersStayControllers)
{
    auto instance = createZentrel();
    ASSERT_NE (instance, nullptr);

    auto own = ownParameters (*instance);
    ASSERT_EQ (own.size(), 800u);

    processSilentBlock (*instance);
    const auto before = currentProgramOf (*instance);
    std::vector<float> valuesBefore;

    for (auto* p : own)
        valuesBefore.push_back (p->getValue());

    // Controller 115 on channel 6 and controller 7 on channel 1: the wrapper's
    // stand-ins for these once shared their IDs with parameters 10 to 99.
    juce::AudioBuffer<float> audio (2, 512);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (6, 115, 127), 0);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 10);
    instance->processBlock (audio, midi);
    processSilentBlock (*instance);

    EXPECT_TRUE (midi.isEmpty());
    EXPECT_EQ (currentProgramOf (*instance), before);

    for (size_t i = 0; i < own.size(); ++i)
        ASSERT_EQ (own[i]->getValue(), valuesBefore[i]) << "parameter " << i;
}
