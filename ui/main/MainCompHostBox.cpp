/*
 * Keeps at most one host-program box (UpdHostCont) open over the host component. show (true)
 * builds it once at the host's size for a clamped slot and registers for its OK and Cancel
 * buttons. OK commits the current program into the box's slot and closes the box; Cancel only
 * closes it. While the box is open, follow moves it to the link's host program index. Every close
 * first unregisters from both buttons and then hands the box to ClosedComponents.
 */
#include "ui/main/MainCompHostBox.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/dialogs/UpdHostCont.h"
#include "widgets/ClosedComponents.h"

MainCompHostBox::MainCompHostBox (juce::Component& h, MidiCntrState& l, ClosedComponents& c,
                                  std::function<void()> after)
    : host (h), link (l), closed (c), afterOpen (std::move (after))
{
}

MainCompHostBox::~MainCompHostBox()
{
    // An open box at destruction still holds this listener, so both registrations are removed
    // here.
    if (box != nullptr)
    {
        box->okButton->removeChangeListener (this);
        box->cancelButton->removeChangeListener (this);
    }
}

void MainCompHostBox::request (bool open, int hostProgram)
{
    // When opener is set it receives the request, and show is not called.
    if (opener)
        opener (open, hostProgram);
    else
        show (open, hostProgram);
}

void MainCompHostBox::show (bool open, int hostProgram)
{
    // The link's flag follows open on both paths, including when the box is already open or there
    // is no box to close.
    link.setHostProgramUpdate (open);

    if (open)
    {
        if (box != nullptr)
            return;

        // An out-of-range index is clamped. For example, -1 becomes slot 0 and numPrograms becomes
        // numPrograms - 1.
        const int slot = juce::jlimit (0, VirBank::numPrograms - 1, hostProgram);
        box = std::make_unique<UpdHostCont> (slot, link.getVirBank().getProgramName (slot), host.getWidth(), host.getHeight());
        host.addChildComponent (*box);
        link.setHostProgramUpdate (true);
        // Clearing the flag first makes the next call a real change, so the box is placed again in
        // front.
        box->setAlwaysOnTop (false);
        box->setAlwaysOnTop (true);
        box->okButton->addChangeListener (this);
        box->cancelButton->addChangeListener (this);
        box->setVisible (true);

        if (afterOpen)
            afterOpen();

        return;
    }

    if (box == nullptr)
        return;

    box->okButton->removeChangeListener (this);
    box->cancelButton->removeChangeListener (this);

    // Closed from its own button's broadcast: hidden now, deleted from a later message.
    closed.close (box);
}

void MainCompHostBox::chosen()
{
    // Without an open box, OK has nothing to commit.
    if (box == nullptr)
        return;

    // Copied under the model lock, so the audio thread never sees half a record.
    link.getVirBank().commitCurrent (box->hostProgramIndex);
    // The box closes only after the program has been committed.
    show (false, 0);
}

void MainCompHostBox::follow()
{
    if (box != nullptr)
    {
        // The link's host index is clamped the same way as in show.
        const int slot = juce::jlimit (0, VirBank::numPrograms - 1, link.getHostProgramIndex());
        box->showSlot (slot, link.getVirBank().getProgramName (slot));
    }

    if (onFollow)
        onFollow();
}

void MainCompHostBox::layout (int width, int height)
{
    // While the box is open it tracks the host's size and keeps its own position.
    if (link.isHostProgramUpdate() && box != nullptr)
        box->setBounds (box->getX(), box->getY(), width, height);
}

void MainCompHostBox::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Broadcasts that arrive after the box has been closed are ignored.
    if (box == nullptr)
        return;

    if (source == box->okButton.get())
        chosen();
    else if (source == box->cancelButton.get())
        show (false, 0);
}
