/*
 * Runs the editor's bank transfers. menu and choice map item ids to a link command and a bank.
 * start opens a modal progress box in the host and asks the link to begin, and the link's progress
 * and end events then update or close that box. While progressBox is set, start does nothing, so
 * only one box exists at a time. end stops the link's transfer and hands the box to closed for
 * later deletion, because it can run from the box's own cancel broadcast.
 */
#include "ui/main/MainCompTransfers.h"

#include "core/synthlink/MidiCntrState.h"
#include "ui/MainCompRules.h"
#include "widgets/ClosedComponents.h"
#include "widgets/ProgBar.h"

namespace
{
    juce::String bankLetter (int bank)
    {
        // Clamped to 0..25, so bank -1 gives "A" and bank 30 gives "Z".
        return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, 25, bank)));
    }

    PopupItemList bankItems (int firstId)
    {
        PopupItemList items;

        // Ids run from firstId upward, one per program bank: with firstId 100, bank B is id 101.
        for (int b = 0; b < MidiCntrState::numProgramBanks; ++b)
            items.add ("Bank " + bankLetter (b), firstId + b);

        return items;
    }
}

MainCompTransfers::MainCompTransfers (juce::Component& h, MidiCntrState& l, ClosedComponents& c,
                                      std::function<void()> before)
    : host (h), link (l), closed (c), beforeStart (std::move (before))
{
}

MainCompTransfers::~MainCompTransfers()
{
    // A box still open when this goes is taken off as the cancel button's listener first.
    if (progressBox != nullptr)
        progressBox->getCancelButton().removeChangeListener (this);
}

//==============================================================================
PopupItemList MainCompTransfers::menu()
{
    // choice below maps these ids back: 1.., 200, 10, 100.., 300, 400.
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

MainCompTransfers::Choice MainCompTransfers::choice (int id) noexcept
{
    // Id 3 receives bank 2 (C); id 101 transmits bank 1 (B).
    if (id >= 1 && id <= 4)      return { MidiCntrState::receiveProgramBank, id - 1 };
    if (id >= 100 && id <= 103)  return { MidiCntrState::transmitProgramBank, id - 100 };

    switch (id)
    {
        case 10:   return { MidiCntrState::receiveComboBank, 0 };
        case 200:  return { MidiCntrState::receiveAllProgramBanks, 0 };
        case 300:  return { MidiCntrState::transmitAllProgramBanks, 0 };
        case 400:  return { MidiCntrState::transmitComboBank, 0 };
        // Command -1 covers a dismissed menu's id 0 and any stray id; menuChosen then starts
        // nothing.
        default:   return {};
    }
}

void MainCompTransfers::menuChosen (int id)
{
    const auto chosen = choice (id);

    if (chosen.command >= 0)
        start (chosen.command, chosen.bank);
}

//==============================================================================
juce::String MainCompTransfers::slotLabel (int bank, int program)
{
    // The program is shown from 1 and padded to three digits: bank 2, program 7 gives "C:008".
    return bankLetter (bank) + ":" + juce::String (program + 1).paddedLeft ('0', 3);
}

juce::String MainCompTransfers::stopText (int how, bool combo, int bank, int slot)
{
    switch ((MidiCntrState::TransferEnd) how)
    {
        case MidiCntrState::TransferEnd::noReply:
            // A combo has no bank letter: slot 4 gives "combo 005".
            return "No reply from the Tetra for " + (combo ? "combo " + juce::String (slot + 1).paddedLeft ('0', 3)
                                                           : slotLabel (bank, slot));

        case MidiCntrState::TransferEnd::outputClosed:
            return outputClosedText();

        case MidiCntrState::TransferEnd::finished:
        default:
            return "Transfer stopped";
    }
}

void MainCompTransfers::start (int command, int bank)
{
    // One transfer at a time: the box is modal while one runs.
    if (progressBox != nullptr)
        return;

    if (beforeStart)
        beforeStart();

    progressBox = std::make_unique<ProgBar> (host.getWidth(), host.getHeight());
    host.addChildComponent (*progressBox);
    progressBox->setAlwaysOnTop (true);
    progressBox->getCancelButton().addChangeListener (this);
    // The box blocks input to the rest of the editor while the transfer runs.
    progressBox->enterModalState (true);
    progressBox->setVisible (true);

    // Remembered here so that stopText can word a later stop.
    isCombo = command == MidiCntrState::receiveComboBank || command == MidiCntrState::transmitComboBank;

    // started leaves the box counting; outputClosed and busy leave it up with the reason; an
    // unknown command closes it at once.
    switch (link.startTransfer (command, bank))
    {
        case MidiCntrState::TransferStart::started:
            break;

        case MidiCntrState::TransferStart::outputClosed:
            showMessage (outputClosedText());
            break;

        case MidiCntrState::TransferStart::busy:
            showMessage ("Another transfer is still running");
            break;

        case MidiCntrState::TransferStart::unknownCommand:
        default:
            end();
            break;
    }
}

void MainCompTransfers::showMessage (const juce::String& message)
{
    if (progressBox != nullptr)
        progressBox->showMessage (message);
}

void MainCompTransfers::end()
{
    // The link is stopped even when no box is open.
    link.endTransfer();

    if (progressBox == nullptr)
        return;

    progressBox->getCancelButton().removeChangeListener (this);

    // This may run inside the box's own button broadcast: the box is hidden now and
    // deleted from a later message (or with the editor, whichever comes first).
    closed.close (progressBox);
}

void MainCompTransfers::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (progressBox != nullptr && source == &progressBox->getCancelButton())
        end();
}

//==============================================================================
void MainCompTransfers::progress (MidiCntrEvent e)
{
    // Only the low 8 bits of b are the bank: b 258 gives bank 2.
    const auto bank = e.b() & 255;
    const auto slot = e.c();

    // A receive counts without padding, a transmit with it.
    if (progressBox != nullptr && ! progressBox->isShowingMessage())
        progressBox->setProgress (slot, e.a() == 1 ? slotLabel (bank, slot) : MainCompRules::progressLabel (bank, slot));

    // Told even when no box is open.
    if (onProgress)
        onProgress (slot, MainCompRules::progressLabel (bank, slot));
}

void MainCompTransfers::ended (MidiCntrEvent e)
{
    // A finished transfer, or one with no box to explain it, closes through end.
    if (e.a() == (int) MidiCntrState::TransferEnd::finished || progressBox == nullptr)
    {
        end();
    }
    else
    {
        // Stopped short: nothing more is asked or sent, and the box says why until
        // its "OK" closes it.
        link.endTransfer();
        showMessage (stopText (e.a(), isCombo, e.b() & 255, e.c()));
    }

    // Runs on both paths, after the box has been closed or given its message.
    if (onFinished)
        onFinished();
}

void MainCompTransfers::checkEnded()
{
    // There is nothing to do when no box is open, when the box already explains a stop, or while
    // the transfer still runs.
    if (progressBox == nullptr || progressBox->isShowingMessage() || link.getTransfer().isRunning())
        return;

    const auto outcome = link.getTransfer().getOutcome();

    // The outcome is rebuilt as an end event, so it takes the same path as one that arrived.
    if (outcome.ended)
        ended (MidiCntrEvent::make (MidiCntrEventKind::transferFinished, (int) outcome.how, outcome.bank, outcome.slot));
}
