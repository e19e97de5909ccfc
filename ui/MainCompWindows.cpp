// The overlays the main component opens over the editor and closes again.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/dialogs/UpdHostCont.h"
#include "ui/editor/AppBar.h"

void MainComp::showHostProgramWindow (bool open, int hostProgram)
{
    link.setHostProgramUpdate (open);

    if (open)
    {
        if (hostBox != nullptr)
            return;

        const int slot = juce::jlimit (0, VirBank::numPrograms - 1, hostProgram);
        hostBox = std::make_unique<UpdHostCont> (slot, link.getVirBank().getProgramName (slot), getWidth(), getHeight());
        addChildComponent (*hostBox);
        link.setHostProgramUpdate (true);
        hostBox->setAlwaysOnTop (false);
        hostBox->setAlwaysOnTop (true);
        hostBox->okButton->addChangeListener (this);
        hostBox->cancelButton->addChangeListener (this);
        hostBox->setVisible (true);
        // The app bar stays in front of the box.
        appBar->setAlwaysOnTop (false);
        appBar->setAlwaysOnTop (true);
        return;
    }

    if (hostBox == nullptr)
        return;

    hostBox->okButton->removeChangeListener (this);
    hostBox->cancelButton->removeChangeListener (this);

    // Closed from its own button's broadcast: hidden now, deleted from a later message.
    closedPages.close (hostBox);
}

void MainComp::hostProgramChosen()
{
    if (hostBox == nullptr)
        return;

    // Copied under the model lock, so the audio thread never sees half a record.
    link.getVirBank().commitCurrent (hostBox->hostProgramIndex);
    showHostProgramWindow (false, 0);
}

void MainComp::followHostProgram()
{
    if (hostBox == nullptr)
        return;

    const int slot = juce::jlimit (0, VirBank::numPrograms - 1, link.getHostProgramIndex());
    hostBox->showSlot (slot, link.getVirBank().getProgramName (slot));
}

bool MainComp::hostBoxButton (juce::ChangeBroadcaster* source)
{
    if (hostBox == nullptr)
        return false;

    if (source == hostBox->okButton.get())
    {
        hostProgramChosen();
        return true;
    }

    if (source == hostBox->cancelButton.get())
    {
        showHostProgramWindow (false, 0);
        return true;
    }

    return false;
}
