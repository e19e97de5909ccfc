#pragma once

#include "librarian/KeyPlayStrip.h"
#include "librarian/LibBut.h"
#include "widgets/EditorLook.h"
#include "widgets/WinMovCan.h"

#include <memory>

class QuorinAudioProcessor;
class Plugin_Bank;
class LibClass;

// The content of the library window: its own title band (a drag on it moves the
// window), the close tool, the note audition strip, two tabs ("PRESET BANK" and
// "LIBRARY") and a status line. Each page is made the first time its tab shows it
// and then only hidden and shown, so hiding the window keeps the library, the
// selections and the scroll positions.
class Lib_Manager_Comp : public juce::Component,
                         public LibButListener,
                         public KeyPlayListener,
                         public juce::ChangeBroadcaster
{
public:
    explicit Lib_Manager_Comp (QuorinAudioProcessor& processor);
    ~Lib_Manager_Comp() override;

    static constexpr int titleBandBottom = 20;

    // The component that moves when the title band is dragged (the window).
    void setWindow (juce::Component* w) noexcept        { window = w; }

    void showLibrary();
    void showPresetBank();

    // The fixed caption before the page's title in the title band.
    static juce::String titleCaption()                  { return "ZENTREL LIBRARIAN  |  "; }
    juce::String getTitle() const                       { return title; }

    void libButClicked (LibBut* button, int id) override;
    void libButMouseEnter (LibBut* button, int id) override;
    void libButMouseExit (LibBut* button, int id) override;

    void keyPlayMouseDown (int x, int y) override;
    void keyPlayMouseUp (int, int) override {}
    void keyPlayMouseDrag (int x, int y) override;

    // What the mouse overrides call, in content coordinates.
    void pressAt (int x, int y);
    void dragAt (int x, int y);
    bool isDragging() const noexcept                    { return dragging; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override  { pressAt (e.x, e.y); }
    void mouseDrag (const juce::MouseEvent& e) override  { dragAt (e.x, e.y); }

    LibBut& getTab (int index)                          { return *tabs[index]; }
    WinMovCan& getToolStrip()                           { return toolStrip; }
    KeyPlayStrip& getKeyPlay()                          { return keyPlay; }
    juce::Label& getStatusLabel()                       { return statusLabel; }
    Plugin_Bank* getPresetBankPage()                    { return presetBankPage.get(); }
    LibClass* getLibraryPage()                          { return libraryPage.get(); }

private:
    // The editor's font: the window is a desktop window of its own.
    EditorLook::Scope look;

    QuorinAudioProcessor& processor;
    juce::Component* window = nullptr;
    juce::String title;
    juce::OwnedArray<LibBut> tabs;
    WinMovCan toolStrip { false, false, true };
    KeyPlayStrip keyPlay;
    juce::Label statusLabel;
    std::unique_ptr<Plugin_Bank> presetBankPage;
    std::unique_ptr<LibClass> libraryPage;

    bool dragging = false;
    int pressX = 0, pressY = 0;

    void moveWindowTo (int x, int y);
    static void park (juce::Component* page);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lib_Manager_Comp)
};
