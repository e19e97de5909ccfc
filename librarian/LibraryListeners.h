#pragma once

#include <juce_core/juce_core.h>

// How the parts of the library window report to their owners. Every caller keeps
// its listeners in a LibListenerArray: a listener is added once and never removed
// (all parties live until the editor closes), and the newest is told first.

class LibBut;

// The ids of the library window's buttons; a listener learns which was pressed.
namespace LibButId
{
    constexpr int no            = 1200;   // "NO"
    constexpr int ok            = 1201;   // "OK" in the dialogs, "DONE" on the pages
    constexpr int cancel        = 1202;   // "Cancel", "CANCEL"
    constexpr int rename        = 1203;   // "RENAME"
    constexpr int remove        = 1204;   // "DELETE"
    constexpr int clearAll      = 1205;   // "CLEAR ALL"
    constexpr int apply         = 1206;   // "APPLY"
    constexpr int addCurrent    = 1207;   // "ADD CURRENT"
    constexpr int save          = 1209;   // "SAVE"
    constexpr int loadPreset    = 1211;   // "LOAD" of the preset bank page
    constexpr int libraryTab    = 1217;   // "LIBRARY"
    constexpr int presetBankTab = 1218;   // "PRESET BANK"
    constexpr int setCurrent    = 1316;   // "SET CURRENT"
    constexpr int loadLibrary   = 1319;   // "LOAD" of the library page
}

// A button of a page's row: its caption, id and the description the page shows for it.
struct LibButSpec
{
    const char* caption;
    int id;
    const char* description;
};

// What a page opened its question dialog for; the dialog hands it back, with the
// stage, in every answer.
namespace LibDialogContext
{
    constexpr int message       = 0;      // a message with one button
    constexpr int afterLoad     = 256;    // stage 5 "Append Programs?", 6 "Save the Current Library?"
    constexpr int clearAll      = 768;    // stage 6 "Save Current Library?"
    constexpr int deleteRecord  = 1024;
    constexpr int renameRecord  = 1280;
    constexpr int addCurrent    = 1536;
    constexpr int renameSlot    = 1203;   // preset bank page; the stage is the host slot

    constexpr int appendStage      = 5;
    constexpr int saveLibraryStage = 6;
}

class LibButListener
{
public:
    virtual ~LibButListener() = default;
    virtual void libButClicked (LibBut* button, int id) = 0;
    virtual void libButMouseEnter (LibBut* button, int id) = 0;
    virtual void libButMouseExit (LibBut* button, int id) = 0;
};

// The library list: (201 + record index, 0) after a selection, (202, 100) after a
// rebuild; (0, 0) on a double-click.
class VyrFileListener
{
public:
    virtual ~VyrFileListener() = default;
    virtual void vyrFileChanged (int code, int value) = 0;
    virtual void vyrFileDoubleClicked (int code, int value) = 0;
};

// The question dialog's OK (1201), NO (1200) and Cancel (1202), with what the page
// opened it for.
class textmsgListener
{
public:
    virtual ~textmsgListener() = default;
    virtual void textMsgOk (int context, int stage) = 0;
    virtual void textMsgNo (int context, int stage) = 0;
    virtual void textMsgCancel (int context, int stage) = 0;
};

// The category selector: 0..25 a category, 27 "ALL".
class CatListener
{
public:
    virtual ~CatListener() = default;
    virtual void categoryChosen (int index) = 0;
};

// The note audition strip's mouse, in its parent's coordinates, so the strip can be
// a handle that moves the window.
class KeyPlayListener
{
public:
    virtual ~KeyPlayListener() = default;
    virtual void keyPlayMouseDown (int x, int y) = 0;
    virtual void keyPlayMouseUp (int x, int y) = 0;
    virtual void keyPlayMouseDrag (int x, int y) = 0;
};

// The host program list: 65 a row was pressed; after it, on a right-click, 90 when
// the pointer lies inside one of the counted columns and 88 when it does not (value
// always 0); (0, 0) on a double-click.
class PlugFileListener
{
public:
    virtual ~PlugFileListener() = default;
    virtual void plugFileChanged (int code, int value) = 0;
    virtual void plugFileDoubleClicked (int code, int value) = 0;
};

namespace PlugFileCode
{
    constexpr int rowPressed        = 65;
    constexpr int rightClickOutside = 88;
    constexpr int rightClickColumn  = 90;
}

// The set-current dialog's OK, with the host slot to replace, and CANCEL.
class textSetCurListener
{
public:
    virtual ~textSetCurListener() = default;
    virtual void setCurrentConfirmed (int hostSlot) = 0;
    virtual void setCurrentCancelled() = 0;
};

// Listeners of one caller, guarded by its own lock: added once, never removed, and
// called from the last added to the first.
template <typename ListenerType>
using LibListenerArray = juce::ListenerList<ListenerType, juce::Array<ListenerType*, juce::CriticalSection>>;
