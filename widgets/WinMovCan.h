#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class WinMovCan;

// Told which tool of a window tool strip was clicked; it acts on the window.
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void winToolClicked (WinMovCan* source, int toolCode) = 0;
};

// A small strip of window tools (minimise, full screen, close) for a window that
// has no system buttons. A click is reported with its tool code; the strip does
// nothing to any window itself.
class WinMovCan : public juce::Component
{
public:
    static constexpr int minimiseTool = 120;
    static constexpr int fullScreenTool = 121;
    static constexpr int closeTool = 122;
    static constexpr int noTool = 0;

    WinMovCan (bool minimise, bool fullScreen, bool close);
    ~WinMovCan() override;

    // Added once, never removed; the newest is told first.
    void addListener (winToolListener* listener)    { listeners.add (listener); }

    // The tool at x in the strip: with all three tools, minimise left of 20, full
    // screen up to 37, close beyond; with the close tool alone, close everywhere;
    // any other combination offers none.
    int toolAt (int x) const noexcept;

    // What the mouse overrides call, in the strip's coordinates.
    void pressAt (int x, int y);
    void releaseAt (int x, int y);
    void moveAt (int x, int y);
    void exit();

    // Tells every listener, newest first, that the tool was clicked.
    void reportTool (int toolCode);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override  { pressAt (e.x, e.y); }
    void mouseUp (const juce::MouseEvent& e) override    { releaseAt (e.x, e.y); }
    void mouseMove (const juce::MouseEvent& e) override  { moveAt (e.x, e.y); }
    void mouseExit (const juce::MouseEvent&) override    { exit(); }

    int getPressCode() const noexcept               { return pressCode; }
    int getReleaseCode() const noexcept             { return releaseCode; }
    int getHoverTool() const noexcept;

private:
    juce::ListenerList<winToolListener, juce::Array<winToolListener*, juce::CriticalSection>> listeners;
    int pressCode = noTool, releaseCode = noTool;
    juce::Image toolImage;
    const bool minimiseShown, fullScreenShown, closeShown;
    bool minimiseHover = false, fullScreenHover = false, closeHover = false;
    int minimiseRight = 20, fullScreenRight = 37;

    bool allTools() const noexcept                  { return minimiseShown && fullScreenShown && closeShown; }
    bool closeOnly() const noexcept                 { return closeShown && ! minimiseShown && ! fullScreenShown; }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WinMovCan)
};
