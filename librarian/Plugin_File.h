#pragma once

#include "librarian/LibraryListeners.h"
#include "librarian/ScrolledList.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class MidiCntrState;
class Bank_Program;

// The preset bank page's list of the host's 128 programs: row number, name and
// category of each slot, read from the host bank whenever a row is drawn, so it
// always shows what the bank holds. Scrolling, the thumb, the track's auto-repeat
// and the wheel follow the library list's rules (ListScroller). A press selects a
// row and reports 65, a right-click then 88 or 90; a double-click is reported too.
class Plugin_File : public ScrolledList
{
public:
    explicit Plugin_File (MidiCntrState& midiCntrState);
    ~Plugin_File() override;

    void addListener (PlugFileListener* listener)   { listeners.add (listener); }

    // Set by the page.
    int rowCount = 128;
    std::vector<int> rowSlots;
    int selectedRow = -1;
    int selectedSlot = -1;
    std::array<int, 4> columnWidths { 50, 180, 0, 0 };
    int columnCount = 2;

    // Host slot shown by row (0 for a row without an entry).
    int slotOfRow (int row) const noexcept;

    // The code a right-click at x reports: 90 inside one of the counted columns,
    // 88 elsewhere.
    int rightClickCode (int x) const noexcept;

    // Selects the row and shows it at the top (clamped), telling no listener.
    void showRowQuietly (int row);

    // Programs 0..min(count, 128) - 1 of the bank into bytes 0..399 of the same host
    // slots, under the model lock; the rest of each slot and the other slots stay.
    void loadFromBank (const Bank_Program& bank, int count);

    // What the mouse overrides call, in list coordinates (the rest is the list's).
    void pressAt (int x, int y, bool rightButton);
    void doubleClick() override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    MidiCntrState& midiCntrState;
    LibListenerArray<PlugFileListener> listeners;

    void tell (int code);
    void paintListRow (juce::Graphics& g, juce::Rectangle<int> area, int row) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_File)
};
