// Bank transfers: the transfer menu, the progress box, and the synth link's
// progress and end of a transfer.

#include "ui/MainComp.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/MainCompRules.h"
#include "ui/widgets/ProgBar.h"

namespace
{
    juce::String bankLetter (int bank)
    {
        // Bank numbers are clamped to 0..25, so bank 30 shows "Z" and bank -1 shows "A".
        return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, 25, bank)));
    }

    MainMenus::List bankItems (int firstId)
    {
        MainMenus::List items;

        // There is one item per program bank, with ids counting up from firstId. With firstId 100,
        // bank B gets id 101.
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            items.add ("Bank " + bankLetter (b), firstId + b);

        return items;
    }
}

//==============================================================================
MainMenus::List MainComp::transferMenu()
{
    // These ids must match transferChoice: receive banks start at 1, transmit banks start at 100,
    // and the other items have fixed ids.
    return {
        PopupItem::submenu ("Receive Program Bank ", bankItems (1)),
        PopupItem::item (200, "Receive All Program Banks"),
        PopupItem::item (10,  "Receive Combo Bank"),
        PopupItem::separator(),
        PopupItem::submenu ("Transmit Program Bank ", bankItems (100)),
        PopupItem::item (300, "Transmit All Program Banks"),
        PopupItem::item (400, "Transmit Combo Bank"),
    };
}

MainComp::TransferChoice MainComp::transferChoice (int id) noexcept
{
    // Id 3 becomes receive bank index 2, and id 102 becomes transmit bank index 2. Only four ids
    // per range are mapped.
    if (id >= 1 && id <= 4)      return { MidiCntrState::receiveProgramBank, id - 1 };
    if (id >= 100 && id <= 103)  return { MidiCntrState::transmitProgramBank, id - 100 };

    switch (id)
    {
        case 10:   return { MidiCntrState::receiveComboBank, 0 };
        case 200:  return { MidiCntrState::receiveAllProgramBanks, 0 };
        case 300:  return { MidiCntrState::transmitAllProgramBanks, 0 };
        case 400:  return { MidiCntrState::transmitComboBank, 0 };
        default:   return {};
    }
}

void MainComp::showTransferMenu (juce::Component* target)
{
    openMenu (transferMenu(), target, [this] (int id) { transferMenuChosen (id); });
}

void MainComp::transferMenuChosen (int id)
{
    const auto choice = transferChoice (id);

    // Only a non-negative command starts a transfer, so an unmatched id does nothing.
    if (choice.command >= 0)
        startBankTransfer (choice.command, choice.bank);
}

//==============================================================================
juce::String MainComp::slotLabel (int bank, int program)
{
    // Program 4 in bank 1 reads "B:005".
    return bankLetter (bank) + ":" + juce::String (program + 1).paddedLeft ('0', 3);
}

juce::String MainComp::transferStopText (int how, bool combo, int bank, int slot)
{
    // The value is cast to TransferEnd. finished, and any value not listed, reads "Transfer
    // stopped".
    switch ((MidiCntrState::TransferEnd) how)
    {
        case MidiCntrState::TransferEnd::noReply:
            // A combo transfer names its slot on its own, so slot 11 reads "combo 012".
            return "No reply from the Tetra for " + (combo ? "combo " + juce::String (slot + 1).paddedLeft ('0', 3)
                                                           : slotLabel (bank, slot));

        case MidiCntrState::TransferEnd::outputClosed:
            return outputClosedText();

        case MidiCntrState::TransferEnd::finished:
        default:
            return "Transfer stopped";
    }
}

void MainComp::startBankTransfer (int command, int bank)
{
    // One transfer at a time: the box is modal while one runs.
    if (progressBox != nullptr)
        return;

    // The first opening's overlay would sit under the box and hide what it says.
    showAbout (false, 0);

    progressBox = std::make_unique<ProgBar> (getWidth(), getHeight());
    addChildComponent (*progressBox);
    progressBox->setAlwaysOnTop (true);
    progressBox->getCancelButton().addChangeListener (this);
    // The box is modal and sized to the whole component, so nothing else takes input until it
    // closes.
    progressBox->enterModalState (true);
    progressBox->setVisible (true);

    // This is remembered for transferStopText, which names a combo slot rather than a bank slot.
    transferIsCombo = command == MidiCntrState::receiveComboBank || command == MidiCntrState::transmitComboBank;

    // On outputClosed or busy, the box stays open with its message until its button ends the
    // transfer. An unknown command ends at once.
    switch (link.startTransfer (command, bank))
    {
        case MidiCntrState::TransferStart::started:
            break;

        case MidiCntrState::TransferStart::outputClosed:
            showTransferMessage (outputClosedText());
            break;

        case MidiCntrState::TransferStart::busy:
            showTransferMessage ("Another transfer is still running");
            break;

        case MidiCntrState::TransferStart::unknownCommand:
        default:
            endTransfer();
            break;
    }
}

void MainComp::showTransferMessage (const juce::String& message)
{
    if (progressBox != nullptr)
        progressBox->showMessage (message);
}

void MainComp::endTransfer()
{
    // The link's transfer is ended even when no box exists.
    link.endTransfer();

    if (progressBox == nullptr)
        return;

    progressBox->getCancelButton().removeChangeListener (this);

    // This may run inside the box's own button broadcast: the box is hidden now and
    // deleted from a later message (or with this component, whichever comes first).
    closedPages.close (progressBox);
}

bool MainComp::progressBoxButton (juce::ChangeBroadcaster* source)
{
    // Only the box's cancel button is handled here. Returning false lets other handlers test the
    // source.
    if (progressBox == nullptr || source != &progressBox->getCancelButton())
        return false;

    endTransfer();
    return true;
}

//==============================================================================
void MainComp::showTransferProgress (MidiCntrEvent e)
{
    // Only the bank's low 8 bits are used.
    const auto bank = e.b() & 255;
    const auto slot = e.c();

    // A receive counts without padding, a transmit with it.
    if (progressBox != nullptr && ! progressBox->isShowingMessage())
        progressBox->setProgress (slot, e.a() == 1 ? slotLabel (bank, slot) : MainCompRules::progressLabel (bank, slot));

    // The hook always gets the unpadded label.
    if (hooks.transferProgress)
        hooks.transferProgress (slot, MainCompRules::progressLabel (bank, slot));
}

void MainComp::transferEnded (MidiCntrEvent e)
{
    // A finished transfer, or any end with no box showing, closes everything. Otherwise the box
    // stays open with a message.
    if (e.a() == (int) MidiCntrState::TransferEnd::finished || progressBox == nullptr)
    {
        endTransfer();
    }
    else
    {
        // Stopped short: nothing more is asked or sent, and the box says why until
        // its "OK" closes it.
        link.endTransfer();
        showTransferMessage (transferStopText (e.a(), transferIsCombo, e.b() & 255, e.c()));
    }

    // The hook runs on every end, whether the transfer finished or stopped short.
    if (hooks.transferFinished)
        hooks.transferFinished();
}

void MainComp::checkTransferEnded()
{
    // Polling does nothing without a box, while a message is shown, or while the link still runs a
    // transfer.
    if (progressBox == nullptr || progressBox->isShowingMessage() || link.isTransferRunning())
        return;

    const auto outcome = link.getTransferOutcome();

    if (outcome.ended)
        transferEnded (MidiCntrEvent::make (MidiCntrEventKind::transferFinished, (int) outcome.how, outcome.bank, outcome.slot));
}
