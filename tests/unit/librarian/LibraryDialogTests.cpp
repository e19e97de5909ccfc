/*
 * Tests LibBut and TextInputCont. For LibBut it checks the order in which listeners are told and
 * the size the button takes when placed. For TextInputCont it checks the button rows laid out for
 * each set of captions, the context and stage handed back with each answer, the category box, and
 * where a hidden dialog is parked. RecordingListener implements both listener interfaces and
 * writes every call into one shared log as name:event:values, so the order of calls across
 * listeners can be compared as one list of strings.
 */
#include <gtest/gtest.h>

#include "librarian/LibBut.h"
#include "core/tables/ProgramCategory.h"
#include "librarian/TextInputCont.h"
#include "support/Screenshots.h"

#include <string>
#include <vector>

namespace
{
// Writes every call it gets into one shared log, tagged with its name.
struct RecordingListener : LibButListener, textmsgListener
{
    // The log is held by reference, so several listeners append to the one vector the test owns,
    // and that vector must outlive them.
    RecordingListener (std::vector<std::string>& l, std::string n) : log (l), name (std::move (n)) {}

    void libButClicked (LibBut*, int id) override           { add ("click", id); }
    void libButMouseEnter (LibBut*, int id) override        { add ("enter", id); }
    void libButMouseExit (LibBut*, int id) override         { add ("exit", id); }
    void textMsgOk (int c, int s) override                  { add ("ok", c, s); }
    void textMsgNo (int c, int s) override                  { add ("no", c, s); }
    void textMsgCancel (int c, int s) override              { add ("cancel", c, s); }

    // The second value is appended only when it is 0 or more. Button events pass a single id, so
    // they read as name:event:id.
    void add (const char* what, int a, int b = -1)
    {
        log.push_back (name + ":" + what + ":" + std::to_string (a) + (b >= 0 ? ":" + std::to_string (b) : ""));
    }

    std::vector<std::string>& log;
    std::string name;
};
}

TEST (LibBut, TellsTheNewestListenerFirstAndEachListenerOnce)
{
    std::vector<std::string> log;
    RecordingListener a (log, "A"), b (log, "B");
    LibBut button ("SAVE", LibButId::save, 12.0f);

    button.addListener (&a);
    button.addListener (&b);
    // Adding a again does not add a second entry. Each event is logged once per listener, and b,
    // the later of the two, is told first.
    button.addListener (&a);

    button.press();
    button.pointerEntered();
    button.pointerExited();

    // Each event carries the id the button was built with, LibButId::save, which is reported as
    // 1209.
    EXPECT_EQ (log, (std::vector<std::string> { "B:click:1209", "A:click:1209",
                                                "B:enter:1209", "A:enter:1209",
                                                "B:exit:1209", "A:exit:1209" }));
}

TEST (LibBut, IsPlacedAtItsUsualSizeAndPaintsItsImagesWithOrWithoutCaption)
{
    LibBut button ("SET CURRENT", LibButId::setCurrent, 12.0f);
    // Before it is placed, a button has a 60 by 40 size; setPosition gives it the 100 by 34 size.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (0, 0, 60, 40));

    button.setPosition (380, 430);
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (380, 430, 100, 34));

    // At scale 2 the 100 by 34 face becomes 200 by 68, so the pixel (100, 34) is the middle of the
    // face.
    const auto withCaption = Screenshots::paint (button, 2.0f);
    button.caption = {};
    const auto plain = Screenshots::paint (button, 2.0f);

    // The images cover the face: its middle is not transparent.
    EXPECT_GT (plain.getPixelAt (100, 34).getAlpha(), 200);
    EXPECT_TRUE (Screenshots::save (withCaption, "lib_button_set_current"));
}

TEST (TextInputCont, ButtonRowsAreCentredForEachSetOfTexts)
{
    // A category of -1 means no category box. A noX of -1 marks a case where NO stays hidden and
    // its position is not checked.
    struct Case { const char* cancel; const char* ok; const char* no; int category;
                  int okX, noX, cancelX, y; bool okShown, noShown, cancelShown; };

    // Dialog 1000 wide: a pair starts at (1000 - 220) / 2, a row of three at
    // (1000 - 340) / 2; with the category box the row moves down to 136.
    const Case cases[] = {
        { "Cancel", "OK", "",   -1, 390, -1,  510, 116, true,  false, true  },
        { "Cancel", "OK", "NO", -1, 330, 450, 570, 116, true,  true,  true  },
        { "",       "",   "OK", -1, 330, 450, 570, 116, false, true,  false },
        { "CANCEL", "OK", "",    3, 390, -1,  510, 136, true,  false, true  },
        { "",       "OK", "",   -1, 390, -1,  510, 116, true,  false, false },
    };

    // One dialog is reopened for every case, so each open must reset the visibility and position
    // left by the open before it.
    TextInputCont dialog;
    dialog.setBounds (0, 0, 1000, 600);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.cancel) + "/" + c.ok + "/" + c.no);
        // The arguments are the message, the editor text, the Cancel, OK and NO captions, the
        // category, the context (here 256) and the stage (here 5).
        dialog.open ("Question?", "", c.cancel, c.ok, c.no, c.category, 256, 5);

        EXPECT_EQ (dialog.okButton.isVisible(), c.okShown);
        EXPECT_EQ (dialog.noButton.isVisible(), c.noShown);
        EXPECT_EQ (dialog.cancelButton.isVisible(), c.cancelShown);

        // The row runs OK, NO, Cancel with 120 between starts. A lone NO sits at (1000 - 100) / 2
        // = 450, while a lone OK keeps the pair position 390.
        if (c.okShown)     EXPECT_EQ (dialog.okButton.getBounds(), juce::Rectangle<int> (c.okX, c.y, 100, 34));
        if (c.noShown)     EXPECT_EQ (dialog.noButton.getBounds(), juce::Rectangle<int> (c.noX, c.y, 100, 34));
        if (c.cancelShown) EXPECT_EQ (dialog.cancelButton.getBounds(), juce::Rectangle<int> (c.cancelX, c.y, 100, 34));
    }

    // The 280-wide editor is centred: (1000 - 280) / 2 = 360.
    EXPECT_EQ (dialog.editor.getBounds(), juce::Rectangle<int> (360, 64, 280, 24));
}

TEST (TextInputCont, AnswersCarryTheContextAndStageOfTheLastOpening)
{
    std::vector<std::string> log;
    RecordingListener page (log, "P");
    TextInputCont dialog;
    dialog.addListener (&page);
    // page is added twice, but each answer is still logged only once.
    dialog.addListener (&page);
    dialog.setBounds (0, 0, 1000, 600);

    // LibDialogContext::afterLoad is reported as 256, so the first answer logs 256:5.
    dialog.open ("Append Programs?", "", "Cancel", "YES", "NO", -1, LibDialogContext::afterLoad, 5);
    dialog.noButton.press();
    dialog.open ("Save the Current Library?", "", "Cancel", "YES", "NO", -1, LibDialogContext::afterLoad, 6);
    // The answers after this open report stage 6, the stage of the latest open.
    dialog.okButton.press();
    dialog.cancelButton.press();
    // LibDialogContext::message is reported as 0. Only the NO caption is given here.
    dialog.open ("", "", "", "", "OK", -1, LibDialogContext::message, 0);
    dialog.noButton.press();

    EXPECT_EQ (log, (std::vector<std::string> { "P:no:256:5", "P:ok:256:6", "P:cancel:256:6", "P:no:0:0" }));
    // The OK button kept the caption of the opening that last named it.
    EXPECT_EQ (dialog.okButton.caption, "YES");
}

TEST (TextInputCont, CategoryBoxShowsTheCategoryAndTakesTheMenusChoice)
{
    TextInputCont dialog;
    dialog.setBounds (0, 0, 600, 400);

    dialog.open ("Rename Bass:", "Bass", "CANCEL", "OK", "", 200, LibDialogContext::renameSlot, 7);
    EXPECT_TRUE (dialog.isCategoryBoxShown());
    EXPECT_EQ (dialog.getBoxText(), "*/*");
    EXPECT_EQ (dialog.getCategoryBox(), juce::Rectangle<int> (160, 94, 280, 30));
    EXPECT_EQ (dialog.editor.getText(), "Bass");

    // The menu's identifiers start at 1, one more than the category, while the texts are indexed
    // by the category itself.
    const auto items = TextInputCont::categoryItems();
    ASSERT_EQ (items.size(), 26);
    EXPECT_EQ (items.identifiers()[0], 1);
    EXPECT_EQ (items.texts()[2], categoryLabel (2));

    // Menu result 3 selects category 3 - 1 = 2, and the box shows that category's label in upper
    // case.
    dialog.categoryMenuResult (3);
    EXPECT_EQ (dialog.category, 2);
    EXPECT_EQ (dialog.getBoxText(), categoryLabel (2).toUpperCase());

    // A dismissed menu changes nothing.
    dialog.categoryMenuResult (0);
    EXPECT_EQ (dialog.category, 2);

    EXPECT_TRUE (Screenshots::save (dialog, "text_input_rename"));

    // Presses on the box's border open nothing; one inside does.
    EXPECT_FALSE (dialog.hitsCategoryBox (160, 100));
    EXPECT_FALSE (dialog.hitsCategoryBox (300, 94));
    EXPECT_FALSE (dialog.hitsCategoryBox (440, 100));
    EXPECT_FALSE (dialog.hitsCategoryBox (300, 124));
    EXPECT_TRUE (dialog.hitsCategoryBox (161, 95));
    EXPECT_TRUE (dialog.hitsCategoryBox (439, 123));

    // A question after the name entry has no box and no menu.
    dialog.open ("Delete?", "", "Cancel", "OK", "", -1, LibDialogContext::deleteRecord, 0);
    EXPECT_FALSE (dialog.isCategoryBoxShown());
    EXPECT_FALSE (dialog.hitsCategoryBox (300, 100));
    EXPECT_EQ (dialog.okButton.getY(), 116);
}

TEST (TextInputCont, HiddenDialogIsParkedOutsideItsPage)
{
    TextInputCont dialog;
    dialog.setBounds (0, 0, 500, 600);
    dialog.setVisible (true);
    // The static hideDialog both hides the dialog and moves it to a 50 by 50 area at (-100, -100),
    // outside the page.
    TextInputCont::hideDialog (dialog);
    EXPECT_FALSE (dialog.isVisible());
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));
}
