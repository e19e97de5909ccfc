/*
 * Checks the editor's pop-up menus at two levels: the pure builders in MainMenus and
 * MainCompMenus, whose item lists describe flattens to text, and the live menus of a MainComp
 * built over a processor with fake ports. MenuRig swaps the editor's menu presenter for one that
 * records the list, the component it is anchored at and its callback, so a test opens a menu
 * through the editor and then answers it with choose, as a user would. Helpers build programs and
 * combos with seeded, distinct bytes and a name, so copies, pastes, saves and loads can be
 * compared byte for byte. Other helpers poll the fake output for sent dumps and program changes,
 * which may leave on another thread. File tests answer FakeFileChooser with files in a temporary
 * folder that the rig removes.
 */
#include <gtest/gtest.h>

#include "core/files/ProgramBankFile.h"
#include "core/model/DSI_Combo.h"
#include "core/model/DSI_Program.h"
#include "core/model/DsiPacking.h"
#include "core/model/SoundNameText.h"
#include "core/model/TetraDataFile.h"
#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/FileMan.h"
#include "support/editor/EditorRig.h"
#include "support/librarian/FakeFileChooser.h"
#include "ui/MainComp.h"
#include "ui/MainMenus.h"
#include "ui/dialogs/WriteWIN.h"
#include "ui/editor/AppBar.h"
#include "ui/editor/EditorPanel.h"
#include "widgets/VyrGrid.h"
#include "ui/bank/BankComp.h"

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
    using MainMenus::List;

    // What a list reads as, one line an item: "id text", "* " before a ticked one,
    // "--" for a separator, "> text" before a submenu's items (indented).
    juce::StringArray describe (const List& items, const juce::String& indent = {})
    {
        juce::StringArray lines;

        for (const auto& i : items)
        {
            // Submenus are checked first: a heading with sub-items prints as "> text" with no id
            // or tick, and its children are described with two more spaces of indent, at any
            // depth.
            if (! i.subItems.empty())
            {
                lines.add (indent + "> " + i.text);
                lines.addArray (describe (i.subItems, indent + "  "));
            }
            else if (i.isSeparator())
            {
                lines.add (indent + "--");
            }
            else
            {
                // Example: an item with id 3 and text "Save Stack" reads "3 Save Stack"; the same
                // item ticked reads "* 3 Save Stack".
                lines.add (indent + (i.ticked ? "* " : "") + juce::String (i.id) + " " + i.text);
            }
        }

        return lines;
    }

    // Fills every dumped byte with (i * 7 + seed) masked to seven bits, so different seeds give
    // different records whose bytes all stay under 0x80. The name then overwrites its field, and
    // the category byte becomes seed mod 26, inside the 26 categories the category menu offers.
    // Example: seed 9 gives byte 0 = 9, byte 1 = 16 and category 9.
    ProgramData programNamed (const juce::String& name, int seed)
    {
        auto p = ProgramData::makeDefault();

        for (std::size_t i = 0; i < ProgramData::dumpedSize; ++i)
            p.bytes[i] = (uint8_t) ((i * 7 + (std::size_t) seed) & 0x7f);

        SoundNameText::write (p.data() + SoundName::offset, name);
        p.bytes[ProgramData::categoryOffset] = (uint8_t) (seed % 26);
        return p;
    }

    // Same idea for a combo, with step 5 and the full 0 to 255 range over all ComboData::size
    // bytes; no category byte is set. Example: seed 6 gives byte 0 = 6 and byte 2 = 16.
    ComboData comboNamed (const juce::String& name, int seed)
    {
        auto c = ComboData::makeDefault();

        for (std::size_t i = 0; i < ComboData::size; ++i)
            c.bytes[i] = (uint8_t) ((i * 5 + (std::size_t) seed) & 0xff);

        SoundNameText::write (c.data() + SoundName::offset, name);
        return c;
    }

    // A sound's name as it is stored: 16 characters, blanks after the text.
    juce::String stored (const juce::String& name)   { return name.paddedRight (' ', 16); }

    // An editor over a processor whose ports are fake devices; menus open through a
    // presenter that keeps the list and its answer for the test. The channel menu
    // saves the settings at once: they stay in the rig's own folder, so later tests in
    // the same process start from the usual settings.
    struct MenuRig : EditorRig
    {
        MenuRig() : EditorRig ({ .ownSettingsFolder = true })
        {
            // Each open overwrites shown, shownAt and answer and bumps menusShown, so a test sees
            // only the latest menu, and an earlier answer that was never chosen is dropped.
            main->getMenus().presenter = [this] (const List& items, juce::Component* target, std::function<void (int)> onChosen)
            {
                shown = items;
                shownAt = target;
                answer = std::move (onChosen);
                ++menusShown;
            };
        }

        ~MenuRig()
        {
            // Removes the folder that file tests save into, with everything in it.
            dir.deleteRecursively();
        }

        // The shown menu's choice, as the user makes it.
        void choose (int id)
        {
            // The callback is moved out and cleared before it runs. A choice that opens another
            // menu can then store its new answer without it being wiped, and the same answer never
            // runs twice.
            ASSERT_TRUE (answer != nullptr) << "no menu is open";
            auto f = std::move (answer);
            answer = nullptr;
            f (id);
        }

        // The bank page's grids; the page opens first.
        VyrGrid& programGrid()
        {
            // The grids are read from the bank page, so the page is opened first if it is not
            // shown yet.
            if (! main->pageFlags().bankPageShown)
                main->showBankPage (true);

            return *main->getBank().getPage()->programGrid;
        }

        VyrGrid& comboGrid()
        {
            if (! main->pageFlags().bankPageShown)
                main->showBankPage (true);

            return *main->getBank().getPage()->comboGrid;
        }

        juce::File file (const juce::String& name) const   { return dir.getChildFile (name); }

        // The sound dumps that left, once count of them have (or after a while).
        std::vector<juce::MemoryBlock> sysexSent (std::size_t count)
        {
            std::vector<juce::MemoryBlock> found;

            // Polls up to 400 times, 5 ms apart, about two seconds in all, rebuilding the list
            // from the whole sent log on each pass. It returns as soon as count dumps are there,
            // or else whatever was found, so callers check the size.
            for (int i = 0; i < 400; ++i)
            {
                found.clear();

                for (const auto& m : out->getSent())
                    if (m.isSysEx() && m.getRawDataSize() > 16) // dumps, not the editor's requests
                        found.emplace_back (m.getRawData(), (size_t) m.getRawDataSize());

                if (found.size() >= count)
                    break;

                juce::Thread::sleep (5);
            }

            return found;
        }

        // The bank selects and program changes that left, once count of them have.
        std::vector<juce::MidiMessage> programChangesSent (std::size_t count)
        {
            std::vector<juce::MidiMessage> found;

            // Same 400 × 5 ms polling as sysexSent, over the whole sent log each pass.
            for (int i = 0; i < 400; ++i)
            {
                found.clear();

                for (const auto& m : out->getSent())
                    if (m.isProgramChange() || (m.isController() && m.getControllerNumber() == 32))
                        found.push_back (m);

                if (found.size() >= count)
                    break;

                juce::Thread::sleep (5);
            }

            return found;
        }

        FakeFileChooser chooser;
        // A fresh UUID per rig keeps the folders of different tests apart. The folder is only
        // named here, not created, so tests that write files create it first.
        juce::File dir = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("zentrel-menus-" + juce::Uuid().toString());


        // The last list the presenter got, the component it was opened at, and its pending
        // callback; menusShown counts every open since the rig was built.
        List shown;
        juce::Component* shownAt = nullptr;
        std::function<void (int)> answer;
        int menusShown = 0;
    };
}

//==============================================================================
TEST (MainMenus, EachMenuHasItsItemsInOrder)
{
    using namespace MainMenus;

    struct Case { const char* menu; List items; juce::StringArray expected; };
    // Cases to note. An empty clipboard ignores the stored name "Old" and leaves "Paste " with its
    // trailing blank. programFactoryMenu (2) names bank C in its last item, since banks count from
    // 0. Select menus tick the heading at the given index, whose id is 100000 plus that index, and
    // number their entries from 1000.
    const Case cases[] = {
        { "program file", MainCompMenus::programFileMenu ("Deep Space"), { "1 Load Single Program", "2 Save Deep Space", "--", "3 About" } },
        { "combo file", MainCompMenus::comboFileMenu ("Split Keys"), { "1 Load Single Combo", "2 Save Split Keys" } },
        { "program clipboard, empty", MainCompMenus::clipboardMenu (false, "Deep Space", false, "Old"), { "1 Copy Program: Deep Space", "2 Paste " } },
        { "combo clipboard, full", MainCompMenus::clipboardMenu (true, "Split Keys", true, "Brass Wall"), { "1 Copy Combo: Split Keys", "2 Paste Brass Wall" } },
        { "send", MainCompMenus::sendMenu ("Deep Space", "Host Nine"), { "1 Current Preset: Deep Space", "2 FX Bank Preset: Host Nine" } },
        { "program slot", MainCompMenus::slotEditMenu (false, "Glass Pad", true, "Bells"),
          { "1 Copy Program: Glass Pad", "2 Paste Bells", "--", "3 Save Glass Pad", "4 Load Program " } },
        { "combo slot", MainCompMenus::slotEditMenu (true, "Stack", false, {}),
          { "1 Copy Combo: Stack", "2 Paste ", "--", "3 Save Stack", "4 Load Combo " } },
        { "program bank", MainCompMenus::programBankMenu(),
          { "100 Load Program Bank To Bank A", "101 Load Program Bank To Bank B", "102 Load Program Bank To Bank C",
            "103 Load Program Bank To Bank D", "--", "200 Save Program Bank A", "201 Save Program Bank B",
            "202 Save Program Bank C", "203 Save Program Bank D" } },
        { "combo bank", MainCompMenus::comboBankMenu(), { "10 Load Combo Bank", "11 Save Combo Bank", "--", "400 Close" } },
        { "program factory", programFactoryMenu (2),
          { "> Factory Presets ", "  100 Bank A", "  101 Bank B", "  102 Bank C", "  103 Bank D", "--",
            "99 Initialize Program Bank C" } },
        { "combo factory", MainCompMenus::comboFactoryMenu(), { "88 Load Factory Presets ", "99 Initialize Combo Bank" } },
        { "combo select", comboSelectMenu ("Combos", { "One", "Two" }), { "* 100000 Combos", "--", "1000 One", "1001 Two" } },
        { "program select", programSelectMenu ({ "Bank A", "Bank B", "Bank C", "Bank D" }, 1, { "P1", "P2" }),
          { "100000 Bank A", "* 100001 Bank B", "100002 Bank C", "100003 Bank D", "--", "1000 P1", "1001 P2" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (c.items).joinIntoString (" | "), c.expected.joinIntoString (" | ")) << c.menu;

    // The channel menu is checked only at its two ends: sixteen items, ids 1 to 16 matching their
    // channel numbers.
    const auto channels = describe (MainCompMenus::channelMenu());
    ASSERT_EQ (channels.size(), 16);
    EXPECT_EQ (channels[0], "1 Channel 1");
    EXPECT_EQ (channels[15], "16 Channel 16");
}

TEST (MainMenus, TheCategoryMenuOffersAllTwentySixCategories)
{
    // Ids run 1 to 26 for categories 0 to 25, so each id is one more than its category.
    const auto items = describe (MainMenus::categoryMenu());
    ASSERT_EQ (items.size(), 26);
    EXPECT_EQ (items[0], "1 - Not Assigned -");
    EXPECT_EQ (items[23], "24 Sound FX");
    EXPECT_EQ (items[24], "25 Pads");
    EXPECT_EQ (items[25], "26 Arpeggiator");

    struct Case { int id, category; };
    // categoryOfId undoes that shift and gives -1 for 0 and for any id outside 1 to 26, negative
    // ones included.
    for (const auto& c : { Case { 0, -1 }, Case { 1, 0 }, Case { 25, 24 }, Case { 26, 25 }, Case { 27, -1 }, Case { -3, -1 } })
        EXPECT_EQ (MainMenus::categoryOfId (c.id), c.category) << c.id;

    // categoryName takes the 0-based category, so 25 is the last name and 26 is past the end,
    // giving an empty string.
    EXPECT_EQ (MainComp::categoryName (25), "Arpeggiator");
    EXPECT_EQ (MainComp::categoryName (26), "");
}

TEST (MainMenus, TheRealMenuCarriesTicksAndSubmenus)
{
    // toPopupMenu turns the list into a real JUCE menu: the factory heading keeps its four bank
    // items as a submenu, and the select menu's first item keeps both its tick and its id 100000.
    const auto menu = MainMenus::programFactoryMenu (0).toPopupMenu();
    juce::PopupMenu::MenuItemIterator it (menu);

    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "Factory Presets ");
    ASSERT_NE (it.getItem().subMenu, nullptr);
    EXPECT_EQ (it.getItem().subMenu->getNumItems(), 4);

    const auto select = MainMenus::comboSelectMenu ("Combos", { "One" }).toPopupMenu();
    juce::PopupMenu::MenuItemIterator first (select);
    ASSERT_TRUE (first.next());
    EXPECT_TRUE (first.getItem().isTicked);
    EXPECT_EQ (first.getItem().itemID, 100000);
}

//==============================================================================
namespace
{
    // The texts of the items (in submenus too) that would do nothing when chosen.
    juce::StringArray itemsWithoutAction (const List& items)
    {
        juce::StringArray found;

        for (const auto& i : items)
        {
            // A heading is not checked itself; only its children count, at any depth.
            if (! i.subItems.empty())
                found.addArray (itemsWithoutAction (i.subItems));
            else if (! i.isSeparator() && ! i.action)
                found.add (i.text);
        }

        return found;
    }
}

TEST (MainCompMenus, EveryItemOfTheEditorsMenusDoesSomethingAndAListOnlyReadDoesNothing)
{
    // The menus here are built from the live editor, so their items carry actions; the loop only
    // inspects them and chooses none.
    MenuRig rig;
    auto& menus = rig.main->getMenus();

    struct Case { const char* menu; List items; };
    const Case cases[] = {
        { "program file", menus.programFile() },           { "combo file", menus.comboFile() },
        { "program clipboard", menus.clipboard (false) },  { "combo clipboard", menus.clipboard (true) },
        { "send", menus.send() },                          { "channel", menus.channel() },
        { "program select", menus.programSelectMenu() },   { "combo select", menus.comboSelectMenu() },
        { "program slot", menus.programEdit (1, 5) },      { "combo slot", menus.comboEdit (5) },
        { "program category", menus.categoryMenu (false, MainMenus::Context::currentSound, 0, 0) },
        { "combo category", menus.categoryMenu (true, MainMenus::Context::bankSlot, 0, 5) },
        { "program bank", menus.programBank() },           { "combo bank", menus.comboBank() },
        { "program factory", menus.programFactoryMenu() }, { "combo factory", menus.comboFactory() },
    };

    for (const auto& c : cases)
    {
        EXPECT_FALSE (c.items.empty()) << c.menu;
        EXPECT_EQ (itemsWithoutAction (c.items).joinIntoString (" | "), "") << c.menu;
    }

    // A slot that does not exist has no menu; a list built only to be read runs nothing.
    EXPECT_TRUE (menus.programEdit (4, 5).empty());
    // Bank 4 and slot 128 are each one past the end (banks A to D are 0 to 3, and the select menu
    // lists slots 0 to 127), so the lists come back empty.
    EXPECT_TRUE (menus.comboEdit (128).empty());
    EXPECT_FALSE (MainCompMenus::programFileMenu ("Deep Space").choose (1));
    EXPECT_EQ (rig.menusShown, 0);
}

//==============================================================================
TEST (MainCompMenus, AppBarButtonsOpenTheirMenusAtTheButtonInEachMode)
{
    MenuRig rig;
    // The part name is stored padded to 16 characters, which is why the expected texts go through
    // stored.
    rig.link().getVirBank().setPartName ("Deep Space");

    // Each case switches mode, runs an app bar command, checks the first item of the menu that
    // opened, and checks that the menu is anchored at the button belonging to that command.
    struct Case { SynthMode mode; int command; juce::String first; };
    const Case cases[] = {
        { SynthMode::program, 75, "1 Load Single Program" },
        { SynthMode::combo,   75, "1 Load Single Combo" },
        { SynthMode::program, 73, "1 Copy Program: " + stored ("Deep Space") },
        { SynthMode::combo,   73, "1 Copy Combo: " + stored ("Deep Space") },
        { SynthMode::program, 701, "1 Current Preset: " + stored ("Deep Space") },
    };

    for (const auto& c : cases)
    {
        rig.link().setMode (c.mode);
        rig.main->runCommand (c.command);
        ASSERT_FALSE (rig.shown.empty()) << c.command;
        EXPECT_EQ (describe (rig.shown)[0], c.first) << c.command;
        EXPECT_EQ (rig.shownAt, rig.main->getAppBar().findButton (c.command)) << c.command;
    }

    // A dismissed menu does nothing.
    const auto before = rig.link().getVirBank().getCurrent();
    // Id 0 is what a dismissed menu answers; the answer pending here belongs to the last case, the
    // send menu.
    rig.choose (0);
    EXPECT_EQ (rig.link().getVirBank().getCurrent(), before);
}

TEST (MainCompMenus, PasteNeedsAClipboardAndAComboPasteAWholeHostProgram)
{
    MenuRig rig;
    auto& bank = rig.link().getVirBank();
    auto& programs = rig.link().getProgramBank (1);
    // Slot 5 of bank 1 and the current program are kept so the test can show that pasting an empty
    // clipboard leaves both alone.
    const auto slotBefore = programs.getProgram (5);
    const auto currentBefore = bank.getCurrent();

    // Empty clipboard: "Paste " is offered and changes nothing.
    rig.main->showProgramClipboardMenu();
    EXPECT_EQ (describe (rig.shown)[1], "2 Paste ");
    // Paste is item 2 in all three menus: the app bar's clipboard menu, a program slot's menu and
    // a combo slot's menu.
    rig.choose (2);
    rig.main->getMenus().programEdit (1, 5).choose (2);
    rig.main->getMenus().comboEdit (5).choose (2);
    EXPECT_EQ (bank.getCurrent(), currentBefore);
    EXPECT_EQ (programs.getProgram (5), slotBefore);

    // A program slot's copy (400 bytes) pastes into programs, not into combos.
    programs.setProgram (9, programNamed ("Slot Nine", 9));
    // Item 1 copies the slot's record into the clipboard, together with its padded name.
    rig.main->getMenus().programEdit (1, 9).choose (1);
    EXPECT_EQ (bank.getClipboardName(), stored ("Slot Nine"));

    const auto comboBefore = rig.link().getComboBank().getCombo (3);
    // A program-sized clipboard pasted into a combo slot leaves that combo unchanged.
    rig.main->getMenus().comboEdit (3).choose (2);
    EXPECT_EQ (rig.link().getComboBank().getCombo (3), comboBefore);

    rig.main->getMenus().programEdit (1, 5).choose (2);
    EXPECT_EQ (programs.getProgram (5), programNamed ("Slot Nine", 9));

    // A combo slot's copy is a 1000-byte host program: it pastes back exactly (the
    // 56 spare bytes of each part empty).
    auto combo = comboNamed ("Combo Six", 6);
    rig.link().getComboBank().setCombo (6, combo);
    rig.main->getMenus().comboEdit (6).choose (1);
    EXPECT_EQ (bank.getClipboard().getSize(), 1000u);
    rig.main->getMenus().comboEdit (2).choose (2);

    // Clears bytes 200 to 255 of each 256-byte part, the 56 that the paste leaves at zero; for
    // part 2 that is bytes 712 to 767.
    for (std::size_t k = 0; k < 4; ++k)
        std::fill (combo.bytes.begin() + (long) (k * 256 + 200), combo.bytes.begin() + (long) (k * 256 + 256), (uint8_t) 0);

    EXPECT_EQ (rig.link().getComboBank().getCombo (2), combo);
}

TEST (MainCompMenus, CopyOnAGridRowCopiesThatRowNotTheCurrentProgram)
{
    MenuRig rig;
    rig.link().getVirBank().setPartName ("Current One");
    rig.link().getProgramBank (3).setProgram (40, programNamed ("Row Forty", 40));

    // The menu for bank 3, slot 40 names the slot's program, not the current sound "Current One".
    rig.main->showProgramEditMenu (3, 40);
    EXPECT_EQ (describe (rig.shown)[0], "1 Copy Program: " + stored ("Row Forty"));
    rig.choose (1);

    EXPECT_EQ (rig.link().getVirBank().getClipboardName(), stored ("Row Forty"));
    // The clipboard's first 400 bytes read back as exactly the record stored in the slot.
    EXPECT_EQ (ProgramData::fromBytes (rig.link().getVirBank().getClipboard().getData(), 400), programNamed ("Row Forty", 40));

    // The app bar's copy takes the whole current host program.
    rig.main->getMenus().clipboard (false).choose (1);
    EXPECT_EQ (rig.link().getVirBank().getClipboard(), rig.link().getVirBank().getCurrent());
    EXPECT_EQ (rig.link().getVirBank().getClipboardName(), stored ("Current One"));
}

TEST (MainCompMenus, TheChannelMenuSetsTheChannelItsSettingsByteAndTheLabels)
{
    MenuRig rig;
    // Multi mode is switched on first, so the part tabs show four channels counting up from the
    // base.
    rig.main->runCommand (MainCompRules::multiToggle);
    ASSERT_TRUE (rig.link().isMulti());

    rig.main->showChannelMenu();
    EXPECT_EQ (rig.shownAt, &rig.main->getAppBar().getChannelLabel());
    rig.choose (5);

    EXPECT_EQ (rig.link().getBaseChannel(), 5);
    // Setting byte 6 holds the base channel; the saved file keeps it at the same offset.
    EXPECT_EQ (rig.link().getSettingByte (6), 5);
    EXPECT_EQ (rig.main->getAppBar().getChannelLabel().text, "Chan: 5");

    const auto& tabs = rig.main->getPartTabs().texts;
    // Each of the first four tabs shows the base channel plus its part index: 5, 6, 7 and 8.
    EXPECT_EQ (juce::StringArray (tabs.data(), 4).joinIntoString (","), "Chan. 5,Chan. 6,Chan. 7,Chan. 8");

    // Written with the record at once.
    juce::MemoryBlock saved;
    // getSettingsFile resolves inside the rig's own settings folder, so this read sees this test's
    // write.
    ASSERT_TRUE (MidiCntrState::getSettingsFile().loadFileAsData (saved));
    ASSERT_GT (saved.getSize(), 6u);
    EXPECT_EQ (static_cast<const uint8_t*> (saved.getData())[6], 5);
}

TEST (MainCompMenus, ABankTitleKeepsTheProgramNumberAndSendsTheProgramChange)
{
    MenuRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::program);
    link.setCurrentPart (0);
    link.getProgramBank (2).setProgram (17, programNamed ("C Seventeen", 17));
    // Part 0 starts on bank 0, program 17. The program 17 prepared in bank 2 is what a switch to
    // bank C must bring in.
    link.selectProgram (0, 17, false);

    rig.main->showProgramSelectMenu();
    // The list holds four bank titles, a separator and 128 slots, so slot n sits at index 5 + n
    // with id 1000 + n.
    ASSERT_EQ (rig.shown.size(), 4u + 1u + 128u);
    EXPECT_EQ (describe (rig.shown)[0], "* 100000 Program Bank A");
    EXPECT_EQ (describe (rig.shown)[3], "100003 Program Bank D");
    EXPECT_EQ (rig.shown[5 + 17].id, 1017);
    // 100002 is bank C's title: the part moves to bank 2, keeps program 17, and takes that slot's
    // name.
    rig.choose (100002);

    EXPECT_EQ (link.getBankOfPart (0), 2);
    EXPECT_EQ (link.getProgramOfPart (0), 17);
    EXPECT_EQ (link.getVirBank().getPartName (0), stored ("C Seventeen"));

    // The switch sends bank select LSB 2, then program change 17 on the base channel.
    const auto sent = rig.programChangesSent (2);
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_TRUE (sent[0].isController());
    EXPECT_EQ (sent[0].getControllerNumber(), 32);
    EXPECT_EQ (sent[0].getControllerValue(), 2);
    EXPECT_TRUE (sent[1].isProgramChange());
    EXPECT_EQ (sent[1].getProgramChangeNumber(), 17);
    EXPECT_EQ (sent[1].getChannel(), link.getBaseChannel());

    // A slot item keeps the bank.
    rig.main->getMenus().programSelectMenu().choose (1000 + 3);
    EXPECT_EQ (link.getBankOfPart (0), 2);
    EXPECT_EQ (link.getProgramOfPart (0), 3);
}

TEST (MainCompMenus, SendTakesTheCurrentSoundOrTheHostSlotAsTheCurrentProgram)
{
    MenuRig rig;
    auto& link = rig.link();
    auto& virBank = link.getVirBank();
    link.setMode (SynthMode::program);

    const auto slotRecord = programNamed ("Host Slot Four", 4);
    // The host slot is set from raw bytes and the current program is stored apart from it, so the
    // two send items name different sounds.
    virBank.setProgram (4, slotRecord.data(), ProgramData::size);
    link.setHostProgramIndex (4);
    link.storeProgram (false, 0, 0, programNamed ("Now Playing", 8));

    rig.main->showSendMenu();
    EXPECT_EQ (describe (rig.shown).joinIntoString (" | "),
               "1 Current Preset: " + stored ("Now Playing") + " | 2 FX Bank Preset: " + stored ("Host Slot Four"));

    // 1 keeps the current program as it is and announces it.
    std::vector<MidiCntrEvent> drained;
    link.drainEvents (drained);
    rig.choose (1);
    link.drainEvents (drained);
    EXPECT_EQ (virBank.getPartName (0), stored ("Now Playing"));
    EXPECT_FALSE (drained.empty());

    // 2 loads the host program slot.
    rig.main->showSendMenu();
    rig.choose (2);
    EXPECT_EQ (virBank.getPartName (0), stored ("Host Slot Four"));
    // The current program now equals the slot record byte for byte over ProgramData::size.
    EXPECT_EQ (ProgramData::fromBytes (virBank.getCurrentAsProgram().getData(), ProgramData::size), slotRecord);

    // Each choice also went to the synthesizer's edit buffer: exactly two dumps, the
    // sound as it was at each choice.
    const auto dumps = rig.sysexSent (2);
    ASSERT_EQ (dumps.size(), 2u);
    // Each dump is compared with DSI_Program's own edit-buffer message for the expected record, in
    // the order of the choices.
    EXPECT_EQ (dumps[0], DSI_Program().makeEditDump (programNamed ("Now Playing", 8)));
    EXPECT_EQ (dumps[1], DSI_Program().makeEditDump (slotRecord));
}

TEST (MainCompMenus, SendInComboModeSendsTheComboAndNothingWithTheOutputClosed)
{
    MenuRig rig;
    auto& link = rig.link();
    auto& virBank = link.getVirBank();
    link.setMode (SynthMode::combo);

    const auto combo = comboNamed ("Layered Combo", 3);
    link.storeCombo (false, 0, juce::MemoryBlock (combo.data(), ComboData::size));
    // The current combo is read back after storing, and that read-back value is what the dump must
    // match.
    const auto current = virBank.getCurrentAsCombo();

    rig.main->showSendMenu();
    rig.choose (1);
    const auto dumps = rig.sysexSent (1);
    ASSERT_EQ (dumps.size(), 1u);
    EXPECT_EQ (dumps[0], DSI_Combo().makeEditDump (current));

    // With the output closed the plug-in's program still changes and nothing is sent.
    link.closePorts();
    rig.main->showSendMenu();
    rig.choose (2);
    // The pause gives any late send time to appear; the log must still hold only the single dump
    // from before.
    juce::Thread::sleep (50);
    EXPECT_EQ (rig.sysexSent (1).size(), 1u);
}

TEST (MainCompMenus, CategoryChoicesReachWhatTheirContextNames)
{
    MenuRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::program);

    // 87: the current program's category byte, 25 included.
    rig.main->lcdClicked (3);
    ASSERT_EQ (rig.shown.size(), 26u);
    rig.choose (26);
    EXPECT_EQ (link.getVirBank().getCurrentByte (117), 25);

    // 88: a bank slot's byte.
    rig.main->getMenus().categoryMenu (false, 88, 2, 70).choose (25);
    EXPECT_EQ (link.getProgramBank (2).getProgram (70).bytes[117], 24);
    rig.main->getMenus().categoryMenu (true, 88, 0, 12).choose (4);
    EXPECT_EQ (link.getComboBank().getCombo (12).bytes[117], 3);

    // 86: the bank page's grid shows that category.
    rig.programGrid().showPrograms (VyrGrid::oneBank, 0);
    rig.main->getMenus().categoryMenu (false, 86, 0, 0).choose (25);
    EXPECT_EQ (rig.programGrid().programFilterMode, VyrGrid::oneCategory);
    EXPECT_EQ (rig.programGrid().programFilterValue, 24);
    EXPECT_GE (rig.programGrid().rowCount, 1);

    // 89: the write window's LCD gets the category with its name.
    rig.main->showWriteWindow (true);
    ASSERT_NE (rig.main->getWrite().getWindow(), nullptr);
    rig.main->getMenus().categoryMenu (false, 89, 0, 0).choose (26);
    // The LCD stores the 0-based category, 25 for id 26, along with the same name categoryName
    // gives for it.
    EXPECT_EQ (rig.main->getWrite().getWindow()->lcd.lcdCategory, 25);
    EXPECT_EQ (rig.main->getWrite().getWindow()->lcd.categoryText, "Arpeggiator");
}

TEST (MainCompMenus, FactoryMenusOpenOnlyUnfilteredAndFillTheCurrentPartsBank)
{
    MenuRig rig;
    auto& link = rig.link();
    link.setMode (SynthMode::program);
    link.setCurrentPart (0);
    link.setBankOfPart (0, 1);

    // With either grid filtered by category, the factory menus do not open at all, so menusShown
    // stays 0.
    rig.programGrid().showPrograms (VyrGrid::oneCategory, 3);
    rig.main->showProgramFactoryMenu();
    EXPECT_EQ (rig.menusShown, 0);

    rig.comboGrid().showCombos (VyrGrid::oneCategory, 3);
    rig.main->showComboFactoryMenu();
    EXPECT_EQ (rig.menusShown, 0);

    rig.programGrid().showPrograms (VyrGrid::oneBank, 1);
    // Banks 1 and 2 are reset first, so a load into the wrong bank would show.
    link.getProgramBank (1).initAll();
    link.getProgramBank (2).initAll();
    rig.main->showProgramFactoryMenu();
    ASSERT_EQ (rig.menusShown, 1);
    EXPECT_EQ (rig.shownAt, rig.main->getBank().getPage()->presetsButton.get());
    // The initialize item names bank B, the current part's bank 1.
    EXPECT_EQ (describe (rig.shown).joinIntoString (" | ").fromLastOccurrenceOf ("| ", false, false), "99 Initialize Program Bank B");
    // Id 102 asks for factory bank C. It fills the current part's bank 1, leaves bank 2 alone, and
    // the grid stays on bank 1.
    rig.choose (102);

    Bank_Program factoryC ("factory");
    factoryC.loadFactory (2);
    EXPECT_EQ (link.getProgramBank (1).getData(), factoryC.getData());
    EXPECT_NE (link.getProgramBank (2).getData(), factoryC.getData());
    EXPECT_EQ (rig.programGrid().programFilterValue, 1);

    // Id 99 resets the current part's bank to the state initAll gives a new bank.
    rig.main->getMenus().programFactoryMenu().choose (99);
    Bank_Program initial ("initial");
    initial.initAll();
    EXPECT_EQ (link.getProgramBank (1).getData(), initial.getData());
}

//==============================================================================
TEST (MainCompMenus, SavedSoundsAndBanksLoadBackByteForByte)
{
    MenuRig rig;
    auto& link = rig.link();
    // The rig only names its folder, so it is created here before any save.
    ASSERT_TRUE (rig.dir.createDirectory());

    for (int n = 0; n < 128; ++n)
    {
        link.getProgramBank (0).setProgram (n, programNamed ("Prog " + juce::String (n), n));
        link.getComboBank().setCombo (n, comboNamed ("Combo " + juce::String (n), n));
    }

    // Saves through the chooser into name; then the file's bytes.
    auto save = [&] (std::function<void()> command, const juce::String& name)
    {
        command();
        // Each save must open the chooser in save mode. Choosing a file finishes the save before
        // the bytes are read back on the next lines.
        EXPECT_TRUE (rig.chooser.isOpen()) << name;
        EXPECT_TRUE (rig.chooser.requests.back().saving) << name;
        rig.chooser.choose (rig.file (name));
        juce::MemoryBlock bytes;
        rig.file (name).loadFileAsData (bytes);
        return bytes;
    };
    auto load = [&] (std::function<void()> command, const juce::String& name)
    {
        command();
        // Each load must open the chooser for reading.
        EXPECT_FALSE (rig.chooser.requests.back().saving) << name;
        rig.chooser.choose (rig.file (name));
    };

    struct Case
    {
        const char* name;
        std::size_t size;
        std::function<void()> saveCommand, loadCommand, scramble;
    };

    auto* main = rig.main.get();
    link.setMode (SynthMode::program);
    // The current program starts as slot 7 of bank 0, so the single-program file has known
    // content.
    link.storeProgram (false, 0, 0, link.getProgramBank (0).getProgram (7));
    // Expected sizes: 444 bytes for one program, 1176 for one combo, 128 records of 446 for a
    // program bank and 128 of 1177 for a combo bank. Each case saves, overwrites the source with
    // other content, loads the file back and saves again; both saves must match.
    const Case cases[] = {
        { "one.t4p", 444,
          [&] { main->getMenus().programFile().choose (2); },
          [&] { main->getMenus().programFile().choose (1); },
          [&] { link.storeProgram (false, 0, 0, programNamed ("Other", 99)); } },
        { "one.t4_c", 1176,
          [&] { main->getMenus().comboFile().choose (2); },
          [&] { main->getMenus().comboFile().choose (1); },
          [&] { link.storeCombo (false, 0, comboNamed ("Other", 98)); } },
        { "slot.t4p", 444, [&] { main->getMenus().programEdit (0, 11).choose (3); }, [&] { main->getMenus().programEdit (0, 11).choose (4); },
          [&] { link.getProgramBank (0).setProgram (11, programNamed ("Other", 97)); } },
        { "slot.t4_c", 1176, [&] { main->getMenus().comboEdit (12).choose (3); }, [&] { main->getMenus().comboEdit (12).choose (4); },
          [&] { link.getComboBank().setCombo (12, comboNamed ("Other", 96)); } },
        { "bank.t4b", 128 * 446, [&] { main->getMenus().programBank().choose (200); }, [&] { main->getMenus().programBank().choose (100); },
          [&] { link.getProgramBank (0).initAll(); } },
        { "bank.t4cb", 128 * 1177, [&] { main->getMenus().comboBank().choose (11); }, [&] { main->getMenus().comboBank().choose (10); },
          [&] { link.getComboBank().initAll(); } },
    };

    for (const auto& c : cases)
    {
        // The current program holds a combo for the combo file's turn.
        if (juce::String (c.name) == "one.t4_c")
            link.storeCombo (false, 0, link.getComboBank().getCombo (9));

        const auto first = save (c.saveCommand, c.name);
        EXPECT_EQ (first.getSize(), c.size) << c.name;

        c.scramble();
        load (c.loadCommand, c.name);

        const auto again = save (c.saveCommand, juce::String ("again-") + c.name);
        // Equal bytes show that the load put back everything the file carries.
        EXPECT_EQ (again, first) << c.name;
    }

    // The program bank file carries each slot's bank and number.
    juce::MemoryBlock bank;
    rig.file ("bank.t4b").loadFileAsData (bank);
    const auto* b = static_cast<const uint8_t*> (bank.getData());
    // Record 5 starts at 446 × 5 = 2230. Its byte 3 must be 0x02, and bytes 4 and 5 hold bank 0
    // and slot 5.
    EXPECT_EQ (b[446 * 5 + 3], 0x02);
    EXPECT_EQ (b[446 * 5 + 4], 0);
    EXPECT_EQ (b[446 * 5 + 5], 5);
}

TEST (MainCompMenus, ABankFileOfMoreThan128DumpsStopsAtSlot127)
{
    MenuRig rig;
    ASSERT_TRUE (rig.dir.createDirectory());

    juce::MemoryBlock file;
    Bank_Program source ("source");

    for (int n = 0; n < 128; ++n)
        source.setProgram (n, programNamed ("Dump " + juce::String (n), n));

    // write gives a bank as 128 records of 446 bytes; all of them are appended.
    file.append (ProgramBankFile::write (source.getData(), 0).getData(), 128 * 446);

    // Two more dumps past slot 127 must change nothing.
    Bank_Program extra ("extra");
    extra.setProgram (0, programNamed ("Past The End", 1));
    extra.setProgram (1, programNamed ("Past The End", 2));
    // Only the first two records of extra's output are appended, making 130 dumps in one file.
    file.append (ProgramBankFile::write (extra.getData(), 0).getData(), 2 * 446);
    ASSERT_TRUE (rig.file ("long.syx").replaceWithData (file.getData(), file.getSize()));

    bool loaded = false;
    // The load targets bank 3 and reports through the callback once the chooser answers.
    rig.main->loadProgramBankFromFile (3, [&] (bool ok) { loaded = ok; });
    rig.chooser.choose (rig.file ("long.syx"));

    EXPECT_TRUE (loaded);
    auto& bank = rig.link().getProgramBank (3);
    // Bank 3 ends up holding exactly source's 128 records; the two extra dumps leave no trace.
    EXPECT_EQ (bank.getData(), source.getData());

    // A cancelled dialog or a file without dumps loads nothing.
    const auto before = bank.getData();
    rig.main->loadProgramBankFromFile (3, [&] (bool ok) { loaded = ok; });
    // A cancelled chooser calls back with false.
    rig.chooser.cancel();
    EXPECT_FALSE (loaded);

    ASSERT_TRUE (rig.file ("none.syx").replaceWithText ("no dumps here"));
    rig.main->loadProgramBankFromFile (3, [&] (bool ok) { loaded = ok; });
    // A file with no dumps also reports false and leaves bank 3 as it was.
    rig.chooser.choose (rig.file ("none.syx"));
    EXPECT_FALSE (loaded);
    EXPECT_EQ (bank.getData(), before);
}

TEST (MainCompMenus, AChoiceAfterTheEditorHasClosedDoesNothing)
{
    MenuRig rig;
    rig.main->showChannelMenu();
    // The callback is taken out of the rig before the editor goes, so it outlives the editor's
    // reset.
    auto answer = std::move (rig.answer);
    rig.main.reset();

    const auto channel = rig.link().getBaseChannel();
    // Choosing channel 9 with no editor left must leave the base channel unchanged.
    answer (9);
    EXPECT_EQ (rig.link().getBaseChannel(), channel);
}

TEST (MainCompMenus, ASlotsCategoryChangesWholeWhileDumpsLandInTheSameSlot)
{
    MenuRig rig;
    auto& link = rig.link();
    const auto first = programNamed ("First", 1), second = programNamed ("Second", 2);

    // Received dumps land in the slot on another thread, as the MIDI input's do.
    link.getProgramBank (1).setProgram (5, first);
    std::atomic<bool> stop { false };
    // The receiver keeps writing whole records into bank 1, slot 5, alternating first and second,
    // until it is stopped.
    std::thread receiver ([&]
    {
        for (int i = 0; ! stop.load(); ++i)
            link.getProgramBank (1).setProgram (5, i % 2 == 0 ? first : second);
    });

    // Every record seen is one of the two, its category whatever was last chosen.
    auto matches = [] (ProgramData seen, const ProgramData& expected)
    {
        // The category byte is copied from the expected record before comparing, since the menu
        // may have just changed it.
        seen.bytes[ProgramData::categoryOffset] = expected.bytes[ProgramData::categoryOffset];
        return seen == expected;
    };

    int torn = 0;

    for (int i = 0; i < 2000; ++i)
    {
        // Ids cycle through 1 to 26, so every category is written in turn while the receiver runs.
        rig.main->getMenus().categoryMenu (false, 88, 1, 5).choose (1 + i % 26);
        const auto seen = link.getProgramBank (1).getProgram (5);

        // A record that matches neither counts as torn: part of one write mixed with part of
        // another.
        if (! matches (seen, first) && ! matches (seen, second))
            ++torn;
    }

    stop = true;
    // The receiver is joined before the check, so it does not outlive link.
    receiver.join();
    EXPECT_EQ (torn, 0);
}
