#pragma once

#include "core/synthlink/MidiCntrEvent.h"
#include "core/synthlink/MidiCntrStateListener.h"
#include "ui/MainCompRules.h"
#include "ui/MainMenus.h"
#include "ui/editor/MainCmdId.h"
#include "ui/main/MainCompBank.h"
#include "ui/main/MainCompHostBox.h"
#include "ui/main/MainCompMenus.h"
#include "ui/main/MainCompSetup.h"
#include "ui/main/MainCompTransfers.h"
#include "ui/main/MainCompWrite.h"
#include "widgets/ClosedComponents.h"
#include "widgets/EditorLook.h"
#include "widgets/WinMovCan.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QuorinAudioProcessor;
class MidiCntrState;
class AboutPanel;
class AppBar;
class EditorPanel;
class VyrGrid;
class FlashPanel;
class SeqPanel;
class Lib_Manager_Win;

// The editor's root component: it builds and owns the pages, bars and overlays, lays
// them out for the editor's width, and is the hub between them and the synth link.
// Children report by change broadcasts, which it dispatches; the synth link's events
// reach it on any thread, and it handles them on the message thread in the order
// they were queued.
class MainComp : public juce::Component,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster,
                 public MidiCntrStateListener,
                 public winToolListener,
                 public juce::AsyncUpdater
{
public:
    static constexpr int programPage = MainCmdId::programPage;
    static constexpr int sequencerPage = MainCmdId::sequencerPage;
    static constexpr int firstOpenAboutMs = 2000;

    explicit MainComp (QuorinAudioProcessor& processor);
    ~MainComp() override;

    static juce::String versionText()     { return "3.1.0"; }

    //==============================================================================
    void resized() override;
    void layoutPanels();
    void saveLayout();

    //==============================================================================
    // The synth link's events. The listener callback runs on whatever thread posted
    // and only triggers the asynchronous update; the drain runs on the message thread.
    void midiCntrStateChanged (MidiCntrState* source) override;
    void handleAsyncUpdate() override;
    void handleMidiStateEvent (MidiCntrEvent event);

    void parameterChanged (int paramIndex, int value);
    void refreshFromModel();
    void selectPart (int part);
    void setupPartTabs (SynthMode mode, bool sendNrpn);
    void setMode (int mode, bool sendNrpn);
    void sendModeNrpn (int mode);

    //==============================================================================
    // Broadcasts of the children, and the commands their buttons carry.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void runCommand (int commandId);
    // A click on the program page's LCD: 1 the number, 2 the name, 3 the category.
    void lcdClicked (int region);

    // Opens the about overlay (autoCloseMs 0: until pressed) or closes it. A close
    // leaves the overlay at once and deletes it from a later message, never inside
    // its own broadcast.
    void showAbout (bool show, int autoCloseMs);

    // The MIDI setup page: opens it when closed, else closes it. A close leaves the
    // page at once and deletes it from a later message, as it may be the page's own
    // broadcast that closes it.
    void showMidiSetup()                                { setup.toggle(); }
    void closeMidiSetup()                               { setup.close(); }
    // A report of the setup page: its code and value.
    void midiSetupEvent (int code, int value)           { setup.pageEvent (code, value); }
    // The setup page and the keyboard strip (MainCompSetup).
    MainCompSetup& getSetup() noexcept                  { return setup; }

    // The host-program box: while it is open a host program change only moves the
    // box to that slot, and "OK" stores the current program there. Closing deletes
    // the box from a later message, as it is closed from its own buttons.
    void showHostProgramWindow (bool open, int hostProgram)  { hostBox.show (open, hostProgram); }
    void hostProgramChosen()                                 { hostBox.chosen(); }
    MainCompHostBox& getHostBox() noexcept                   { return hostBox; }

    //==============================================================================
    // Bank transfers (MainCompTransfers): the bank page's "MIDI" menu, shown at target
    // (at the mouse when null), starts a receive or a transmit behind the progress box.
    void showTransferMenu (juce::Component* target);

    void startBankTransfer (int command, int bank)               { transfers.start (command, bank); }
    void endTransfer()                                           { transfers.end(); }
    static juce::String slotLabel (int bank, int program)        { return MainCompTransfers::slotLabel (bank, program); }

    MainCompTransfers& getTransfers() noexcept          { return transfers; }

    // The write window (MainCompWrite) picks the slot the current program or combo is
    // written to. "WRITE" stores it in that slot of the plug-in's bank and, with the
    // output open, sends it numbered so the synthesizer stores it too.
    void showWriteWindow (bool open)                    { write.show (open); }
    void writeProgramToSlot (const juce::String& name, uint8_t category, int bank, int program)
                                                        { write.writeProgramToSlot (name, category, bank, program); }
    // A bank button of the write window (code 200).
    void writeWindowEvent (int code)                    { write.windowEvent (code); }
    MainCompWrite& getWrite() noexcept                  { return write; }
    // The library window: made on first use, then only shown and hidden.
    void showLibraryWindow();
    void winToolClicked (WinMovCan* source, int toolCode) override;
    Lib_Manager_Win* getLibraryWindow() const noexcept  { return libraryWindow.get(); }

    // Where the library button opens the library window, unless a test puts its own here.
    std::function<void()> libraryOpener;

    //==============================================================================
    // Popup menus (MainCompMenus): file, clipboard, send and channel menus of the app
    // bar, the selection and category menus of the LCD, the slot, category, bank and
    // factory menus of the bank page. Each show function opens its list without a
    // modal loop; the lists themselves, and what an id chosen in them runs, are
    // getMenus()'s.
    void showProgramFileMenu()                          { menus.showProgramFile(); }
    void showComboFileMenu()                            { menus.showComboFile(); }
    void showProgramClipboardMenu()                     { menus.showProgramClipboard(); }
    void showComboClipboardMenu()                       { menus.showComboClipboard(); }
    void showSendMenu()                                 { menus.showSend(); }
    void showChannelMenu()                              { menus.showChannel(); }
    void showProgramSelectMenu()                        { menus.showProgramSelect(); }
    void showComboSelectMenu()                          { menus.showComboSelect(); }
    void showProgramEditMenu (int bank, int slot)       { menus.showProgramEdit (bank, slot); }
    void showComboEditMenu (int slot)                   { menus.showComboEdit (slot); }
    void showProgramCategoryMenu (int context, int bank, int slot)  { menus.showProgramCategory (context, bank, slot); }
    void showComboCategoryMenu (int context, int slot)  { menus.showComboCategory (context, slot); }
    void showProgramBankMenu()                          { menus.showProgramBank(); }
    void showComboBankMenu()                            { menus.showComboBank(); }
    void showProgramFactoryMenu()                       { menus.showProgramFactory(); }
    void showComboFactoryMenu()                         { menus.showComboFactory(); }

    // The first 400 bytes of the current host program become the current program.
    void sendCurrentProgram()                           { menus.sendCurrentProgram(); }
    // The clipboard into a slot (toBank) or the current program; nothing while it is
    // empty, and a combo only from a whole 1000-byte host program.
    void pasteProgram (bool toBank, int bank, int slot) { menus.pasteProgram (toBank, bank, slot); }
    void pasteCombo (bool toBank, int slot)             { menus.pasteCombo (toBank, slot); }
    // A file dialog, then its dumps into the bank; onDone gets true when at least
    // one dump was loaded.
    void loadProgramBankFromFile (int bank, std::function<void (bool)> onDone)
                                                        { menus.loadProgramBankFromFile (bank, std::move (onDone)); }
    void loadComboBankFromFile (std::function<void (bool)> onDone)
                                                        { menus.loadComboBankFromFile (std::move (onDone)); }
    // Every category the synthesizer knows (0..25); the empty text for any other.
    static juce::String categoryName (int index);

    MainCompMenus& getMenus() noexcept                  { return menus; }

    // The bank page (MainCompBank).
    // Opens the bank page over the program page, showing and lighting the current
    // bank and program (or combo), or closes it. Opening selects nothing on the
    // synthesizer.
    void showBankPage (bool show)                       { bankPage.show (show); }
    // A code of the page's own buttons, and a report of one of its grids.
    void bankPageEvent (int code)                       { bankPage.pageEvent (code); }
    void programGridEvent (VyrGrid& grid)               { bankPage.programGridEvent (grid); }
    void comboGridEvent (VyrGrid& grid)                 { bankPage.comboGridEvent (grid); }
    MainCompBank& getBank() noexcept                    { return bankPage; }

    // What the shown part of the current host program is: where it sits, the part
    // its name and category come from, and its 200 parameter bytes.
    struct ShownPart
    {
        int offset = 0;
        int namePart = 0;
        int category = 0;
        juce::String name, categoryText;
        std::array<uint8_t, 200> values {};
    };
    ShownPart shownPart() const;

    //==============================================================================
    // Which pages and overlays are shown. Openers of other windows keep their flags
    // here, as the dispatch reads them.
    struct PageFlags
    {
        bool started = false;
        bool bankPageShown = false;
        bool midiSetupShown = false;
        bool writeWindowShown = false;
        bool aboutShown = false;
        int pageVariant = programPage;
    };
    PageFlags& pageFlags() noexcept                     { return flags; }
    const PageFlags& pageFlags() const noexcept         { return flags; }

    // What the status labels read now.
    const juce::String& getStatusText() const noexcept  { return statusText; }
    // The big part letter and the part buttons as the mode last set them up.
    const juce::String& getPartLabelText() const noexcept  { return partLabelText; }
    const MainCompRules::PartTabs& getPartTabs() const noexcept { return tabs; }

    AboutPanel* getAboutPanel() const noexcept          { return aboutPanel.get(); }
    AppBar& getAppBar() const noexcept                  { return *appBar; }
    EditorPanel& getEditorPanel() const noexcept        { return *editorPanel; }

    // The top edge of the on-screen keyboard strip, where the pages end.
    int keyboardTop() const noexcept;

    // The zoomed section view and the sequencer page. A panel event of the program
    // page (section + 100) opens the view of that section over the editor; the view's
    // own broadcast closes it again.
    void showFlashPanel (int panelEvent);
    void closeFlashPanel();
    // A report of the sequencer page: back to its four tracks, or a track chosen.
    void seqPanelEvent (int code, int value);
    // From the sequencer variant back to the program page (with the sequencer's four
    // tracks again); nothing when the program page is on. The bank page opens there.
    void leaveSequencerPage();
    FlashPanel& getFlashPanel() const noexcept          { return *flashPanel; }
    SeqPanel& getSeqPanel() const noexcept              { return *seqPanel; }

private:
    // The editor's font, for everything it and its windows draw; first in, last out.
    EditorLook::Scope look;

    QuorinAudioProcessor& processor;
    MidiCntrState& link;

    PageFlags flags;
    juce::String statusText { MainCompRules::offlineText() };
    juce::String partLabelText { "A" };
    MainCompRules::PartTabs tabs { { "Layer A", "Layer B", "Voice 3", "Voice 4" }, false };

    std::unique_ptr<AppBar> appBar;
    std::unique_ptr<EditorPanel> editorPanel;
    std::unique_ptr<AboutPanel> aboutPanel;

    // Zoomed section view, sequencer page and the keyboard strip's wheels.
    std::unique_ptr<SeqPanel> seqPanel;
    std::unique_ptr<FlashPanel> flashPanel;
    void createZoomAndSequencer();
    void layoutSequencerVariant (float scale, int pageHeight);
    void layoutFlashPanel();
    // The sequencer page, its "PROGRAM" button, the program page or the zoomed view:
    // handled, true.
    bool pageBroadcast (juce::ChangeBroadcaster* source);

    // The library window.
    std::unique_ptr<Lib_Manager_Win> libraryWindow;

    std::vector<MidiCntrEvent> drained;

    // The part buttons and the big part label after the base channel changed.
    void showChannelParts (int channel);

    void createPanels();
    void keepAppBarInFront();
    void showModeToggles();
    void showPartTabs();
    // To the app bar, the keyboard strip and the MIDI setup page; an off-line text
    // reaches the keyboard strip first.
    void setStatusText (const juce::String& text, bool keyboardFirst);

    // The pages, overlays and boxes closed from their own callbacks, until a later
    // message deletes them.
    ClosedComponents closedPages;

    // Each controller is handed the others it reaches. The bank page and the write
    // window keep the menus, made after them, and use them only once all are made.
    MainCompTransfers transfers { *this, link, closedPages, [this] { showAbout (false, 0); } };
    MainCompHostBox hostBox { *this, link, closedPages, [this] { keepAppBarInFront(); } };
    MainCompSetup setup { *this, link, closedPages, flags.midiSetupShown, statusText, [this] { showAbout (false, 0); } };
    MainCompBank bankPage { *this, link, setup, menus, flags.bankPageShown };
    MainCompWrite write { *this, link, setup, menus, closedPages, flags.writeWindowShown,
                          [this] (const juce::String& text) { setStatusText (text, false); } };
    MainCompMenus menus { *this, link, { bankPage, setup, write, transfers },
                          [this] (int channel) { showChannelParts (channel); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
