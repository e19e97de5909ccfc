/*
 * Builds and tears down an editor over a QuorinAudioProcessor whose MIDI runs on fake devices,
 * with a SimulatedTetra answering when the options ask for one. The constructor sets up the
 * settings folder, then the devices and ports file, then the processor, then the editor, because
 * the processor opens the devices named in the ports file when it is made. The editor's queued
 * work is handled only after the input has gone idle. Tests then read what left through sentTexts,
 * and what reached the host through takeHostCalls or deliverToHost.
 */
#include "support/editor/EditorRig.h"

#include "support/FakeSynthLink.h"
#include "support/PendingMessages.h"
#include "support/SimulatedTetraRig.h"

EditorRig::EditorRig() : EditorRig (Options {})
{
}

EditorRig::EditorRig (Options optionsToUse) : options (std::move (optionsToUse))
{
    if (options.ownSettingsFolder)
        settings.emplace ("zentrel-editor-rig-");

    if (options.devices)
    {
        in = fake.backend->addInput ("Tetra In");

        if (options.otherOutputFirst)
            other = fake.backend->addOutput ("Other Out");

        out = fake.backend->addOutput ("Tetra Out");

        if (options.tetra)
            tetra = std::make_unique<SimulatedTetra> (out, in, options.tetraSeed);

        writePortsFileNamed ("Tetra In", options.savedOutput);
    }

    processor = std::make_unique<QuorinAudioProcessor> (options.hostEditor);

    // Called only when firstOpening is false; by the options, this is what keeps the about overlay
    // off the editor.
    if (! options.firstOpening)
        link().setFirstOpen (true);

    if (options.openEditor)
    {
        open();

        if (in != nullptr)
            in->waitUntilIdle();

        drain();
    }
}

EditorRig::~EditorRig()
{
    main.reset();
    // Messages the destroyed editor left behind run while the processor they may reach still
    // exists.
    runPendingMessages();
    processor.reset();
    tetra.reset();
}

MidiCntrState& EditorRig::link()
{
    return processor->getMidiCntrState();
}

MainComp& EditorRig::open()
{
    // The old editor goes before the new one is made, so a processor never carries two editors at
    // once.
    main.reset();
    main = std::make_unique<MainComp> (*processor);

    if (! options.editorBounds.isEmpty())
        main->setBounds (options.editorBounds);

    return *main;
}

void EditorRig::drain()
{
    main->handleUpdateNowIfNeeded();
}

void EditorRig::setWire (double baud, double minReplyTimeoutMs)
{
    setSimulatedWire (*tetra, link(), baud, minReplyTimeoutMs);
}

std::vector<juce::String> EditorRig::sentTexts() const
{
    std::vector<juce::String> result;

    for (const auto& m : out->getSent())
    {
        // Messages that are neither system exclusive nor controllers are left out of the list.
        if (m.isSysEx())
            result.push_back (juce::String::toHexString (m.getRawData(), m.getRawDataSize()).toUpperCase());
        else if (m.isController())
            result.push_back ("cc " + juce::String (m.getChannel()) + " " + juce::String (m.getControllerNumber())
                              + " " + juce::String (m.getControllerValue()));
    }

    return result;
}

EditorRig::HostCalls EditorRig::takeHostCalls()
{
    HostCalls calls;
    calls.begins = link().getGestureBeginNotifier().takeAll().beginIndices;
    calls.ends = link().getGestureEndNotifier().takeAll().endIndices;
    auto values = link().getValueNotifier().takeAll();
    calls.valueIndices = values.valueIndices;
    calls.values = values.values;
    return calls;
}

void EditorRig::deliverToHost()
{
    link().getGestureBeginNotifier().dispatchPendingMessages();
    link().getValueNotifier().dispatchPendingMessages();
    link().getGestureEndNotifier().dispatchPendingMessages();
}
