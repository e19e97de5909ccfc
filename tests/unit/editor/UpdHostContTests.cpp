/*
 * Checks the box that asks whether to store the current program into the slot the host has moved
 * to. It checks the box's fixed layout, that OK writes only that slot and Cancel writes nothing,
 * and that the box stays centred while the editor is resized. The rig fills each bank slot with
 * its own index and the current program with a separate byte, so every stray write is visible. The
 * box is closed at once, but it is only deleted after a later message dispatch.
 */
#include <gtest/gtest.h>

#include "core/plugin/QuorinAudioProcessor.h"
#include "support/PendingMessages.h"
#include "support/Screenshots.h"
#include "support/editor/EditorRig.h"
#include "ui/MainComp.h"
#include "ui/dialogs/UpdHostCont.h"

namespace
{
    // Returns one program-sized block with every byte set to value, so a slot's contents show
    // which record ended up in it.
    juce::MemoryBlock filled (uint8_t value)
    {
        juce::MemoryBlock block (VirBank::programSize);
        block.fillWith (value);
        return block;
    }

    // An editor, with no MIDI devices, over a host bank whose slot n is filled with n
    // and a current program filled with AB.
    struct HostBoxRig : EditorRig
    {
        // The editor is not opened by the base rig, so the bank can be filled before open() builds
        // the editor on top of it.
        HostBoxRig() : EditorRig ({ .devices = false, .openEditor = false, .editorBounds = { 0, 0, 1148, 676 } })
        {
            auto& bank = link().getVirBank();

            for (int n = 0; n < VirBank::numPrograms; ++n)
                bank.setProgram (n, filled ((uint8_t) n).getData(), VirBank::programSize);

            // Gives the current program a byte pattern of its own, so a store into a slot can be
            // told apart from the slot's old contents.
            bank.setCurrent (filled (0xAB));
            open();
        }

        // Press, release, then dispatch the button's pending change message, so the box's reaction
        // has finished before the next assertion.
        void pressAndRelease (VyrBut& button)
        {
            button.press();
            button.release();
            button.dispatchPendingMessages();
        }
    };
}

// Worked layout at 1148 x 676: the 500 x 200 box sits at ((1148-500)/2, (676-200)/2) = (324, 238),
// the label 50 below at 288, OK at 324+368 = 692 and Cancel at 324+280 = 604, both at 238+164 =
// 402.
TEST (UpdHostCont, LayoutCentresTheBoxAndNumbersTheSlotFromOne)
{
    UpdHostCont box (0, "Warm Pad", 1148, 676);

    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 1148, 676));
    EXPECT_EQ (box.box, juce::Rectangle<int> (324, 238, 500, 200));
    EXPECT_EQ (box.programLabel->getText(), "1: Warm Pad");
    EXPECT_EQ (box.programLabel->getBounds(), juce::Rectangle<int> (324, 288, 500, 24));
    EXPECT_EQ (box.okButton->getPosition(), juce::Point<int> (692, 402));
    EXPECT_EQ (box.cancelButton->getPosition(), juce::Point<int> (604, 402));
    EXPECT_EQ (box.okButton->buttonId, 999);
    EXPECT_EQ (box.cancelButton->buttonId, 999);

    // showSlot replaces both the index and the label, and the label counts from one, so index 127
    // reads "128".
    box.showSlot (127, "Last");
    EXPECT_EQ (box.hostProgramIndex, 127);
    EXPECT_EQ (box.programLabel->getText(), "128: Last");
}

TEST (UpdHostCont, OkStoresTheCurrentProgramIntoTheSlotTheHostMovedTo)
{
    HostBoxRig rig;
    auto& main = *rig.main;
    auto& bank = rig.link().getVirBank();

    main.runCommand (729);
    auto* box = main.getHostBox().getBox();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (rig.link().isHostProgramUpdate());
    EXPECT_TRUE (box->isVisible());

    // The host moves to slot 41: the box follows, the current program stays.
    rig.processor->setCurrentProgram (41);
    // Runs the editor's pending update at once rather than waiting for an asynchronous callback,
    // so the host's program change has reached the box.
    main.handleUpdateNowIfNeeded();
    EXPECT_EQ (box->hostProgramIndex, 41);
    EXPECT_TRUE (box->programLabel->getText().startsWith ("42: "));
    EXPECT_EQ (bank.getCurrent(), filled (0xAB));

    EXPECT_TRUE (Screenshots::save (main, "updhostcont_over_editor", 1.0f));

    // The SafePointer turns null when the box is deleted, so it can tell when the box is removed
    // from the editor and when it is deleted.
    juce::Component::SafePointer<UpdHostCont> watch (box);
    rig.pressAndRelease (*box->okButton);

    // Exactly slot 41 took the current record; every other slot is as it was.
    for (int n = 0; n < VirBank::numPrograms; ++n)
        EXPECT_EQ (bank.getProgram (n), n == 41 ? filled (0xAB) : filled ((uint8_t) n)) << "slot " << n;

    EXPECT_EQ (main.getHostBox().getBox(), nullptr);
    EXPECT_FALSE (rig.link().isHostProgramUpdate());
    EXPECT_EQ (main.getIndexOfChildComponent (watch.getComponent()), -1);

    // Deleted from a later message, not inside its own button's broadcast.
    EXPECT_NE (watch.getComponent(), nullptr);
    // Delivers the queued message that deletes the box; before this the box is already detached
    // but still alive.
    runPendingMessages();
    EXPECT_EQ (watch.getComponent(), nullptr);
}

TEST (UpdHostCont, CancelStoresNothing)
{
    HostBoxRig rig;
    auto& main = *rig.main;
    auto& bank = rig.link().getVirBank();

    main.runCommand (729);
    ASSERT_NE (main.getHostBox().getBox(), nullptr);
    // The host moves to slot 7, so a store on Cancel would show up as slot 7 holding the 0xAB
    // record.
    rig.processor->setCurrentProgram (7);
    main.handleUpdateNowIfNeeded();

    rig.pressAndRelease (*main.getHostBox().getBox()->cancelButton);

    EXPECT_EQ (main.getHostBox().getBox(), nullptr);
    EXPECT_FALSE (rig.link().isHostProgramUpdate());

    for (int n = 0; n < VirBank::numPrograms; ++n)
        EXPECT_EQ (bank.getProgram (n), filled ((uint8_t) n)) << "slot " << n;

    EXPECT_EQ (bank.getCurrent(), filled (0xAB));
}

TEST (UpdHostCont, AResizedEditorStaysCoveredWithTheBoxCentredOverIt)
{
    HostBoxRig rig;
    auto& main = *rig.main;
    main.runCommand (729);
    auto* box = main.getHostBox().getBox();
    ASSERT_NE (box, nullptr);
    rig.processor->setCurrentProgram (9);
    main.handleUpdateNowIfNeeded();

    struct Size { int width, height; };

    // Larger, smaller, then the starting size again, so the box has to follow each resize and not
    // just the first one.
    for (const auto size : { Size { 2296, 1352 }, Size { 975, 596 }, Size { 1148, 676 } })
    {
        SCOPED_TRACE (testing::Message() << size.width << " x " << size.height);
        main.setSize (size.width, size.height);

        ASSERT_EQ (main.getHostBox().getBox(), box);
        EXPECT_EQ (box->getBounds(), main.getLocalBounds());
        EXPECT_TRUE (box->isVisible());
        EXPECT_TRUE (box->isAlwaysOnTop());

        // For example, at 975 x 596 the top left is ((975-500)/2, (596-200)/2) = (237, 198),
        // because integer division drops the half pixel.
        const juce::Point<int> topLeft ((size.width - 500) / 2, (size.height - 200) / 2);
        EXPECT_EQ (box->box, juce::Rectangle<int> (topLeft.x, topLeft.y, 500, 200));
        EXPECT_EQ (box->programLabel->getBounds(), juce::Rectangle<int> (topLeft.x, topLeft.y + 50, 500, 24));
        EXPECT_EQ (box->okButton->getBounds(), juce::Rectangle<int> (topLeft.x + 368, topLeft.y + 164, 60, 24));
        EXPECT_EQ (box->cancelButton->getBounds(), juce::Rectangle<int> (topLeft.x + 280, topLeft.y + 164, 60, 24));

        // Still the slot the host chose.
        EXPECT_EQ (box->hostProgramIndex, 9);
        // slotText is the same formatter that produces the label, so the expected text comes from
        // the bank's name for slot 9 and not from a fixed string.
        EXPECT_EQ (box->programLabel->getText(), UpdHostCont::slotText (9, rig.link().getVirBank().getProgramName (9)));
    }

    EXPECT_TRUE (Screenshots::save (main, "updhostcont_over_editor_after_resizes", 1.0f));
}
