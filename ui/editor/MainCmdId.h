#pragma once

// The command ids the editor's buttons carry and MainComp::runCommand runs. The
// buttons take their ids from here and the dispatch matches them here, so a number
// is written once.
namespace MainCmdId
{
    // The app bar's mode buttons: the same numbers as the modes they select.
    constexpr int program = 48;             // "PROGRAM"
    constexpr int combo = 49;               // "COMBO"
    constexpr int multi = 100;              // "MULTI"

    // The app bar's other buttons.
    constexpr int receive = 71;             // "Recv": the current mode's edit buffer
    constexpr int clipboardMenu = 73;       // "EDIT"
    constexpr int fileMenu = 75;            // "FILE"
    constexpr int midiSetup = 77;           // "MIDI"
    constexpr int banks = 99;               // "BANKS", and the bank page's "OK"
    constexpr int sendMenu = 701;           // "Send"
    constexpr int hostProgram = 729;        // "HOST"
    constexpr int write = 969;              // "WRITE"

    // The pages' buttons.
    constexpr int programPage = 97;         // the sequencer page's "PROGRAM"
    constexpr int sequencerPage = 98;       // the editor page's "SEQUENCER"
    constexpr int assignParams = 190;       // "Assign Params"
    constexpr int pushIt = 191;             // the same button while it reads "Push It!"
    constexpr int firstPart = 200;          // part buttons 1..4: firstPart + part
    constexpr int numParts = 4;

    constexpr bool isPart (int id) noexcept { return id >= firstPart && id < firstPart + numParts; }
}
