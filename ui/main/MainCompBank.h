#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class MainComp;
class MainCompMenus;
class MainCompSetup;
class MidiCntrState;
class BankComp;
class VyrGrid;

// The editor's bank page: opening and closing it over the program page, its layout,
// and what its buttons and grids ask for. It listens to the page, its grids and its
// "OK" button itself.
class MainCompBank : private juce::ChangeListener
{
public:
    // editor: where the page sits; setup: whose keyboard strip follows the scale;
    // menus: what the page's buttons and grids open; shown: the editor's flag for a
    // shown page.
    MainCompBank (MainComp& editor, MidiCntrState& link, MainCompSetup& setup, MainCompMenus& menus, bool& shown);
    ~MainCompBank() override;

    void create();
    void destroy();
    // The page over the program page, height pixels high.
    void layout (int width, int height);

    // Opens the page over the program page, showing and lighting the current bank
    // and program (or combo), or closes it. Opening selects nothing on the synthesizer.
    void show (bool show);
    // A code of the page's own buttons, and a report of one of its grids.
    void pageEvent (int code);
    void programGridEvent (VyrGrid& grid);
    void comboGridEvent (VyrGrid& grid);
    // A program (or combo) stored into a bank (a receive, a paste, a load) shows at
    // once while the page is shown.
    void stored (bool combo);

    BankComp* getPage() const noexcept      { return page.get(); }
    // The page's program or combo grid while the page is shown, else null.
    VyrGrid* shownGrid (bool combo) const;

    // Told after a stored program (or combo) was shown in its grid.
    std::function<void (bool combo)> onStored;

private:
    MainComp& editor;
    MidiCntrState& link;
    MainCompSetup& setup;
    MainCompMenus& menus;
    bool& shown;
    std::unique_ptr<BankComp> page;

    void listen (bool on);
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    JUCE_DECLARE_NON_COPYABLE (MainCompBank)
};
