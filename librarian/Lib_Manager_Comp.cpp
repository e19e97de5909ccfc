/*
 * Hosts the library window's content: two tabs switch between a preset bank page and a library
 * page. Each page is created on first show and afterwards parked off-screen and hidden rather than
 * destroyed. A press in the title band or on the audition strip records a press point, and later
 * drags move the window given by setWindow by the pointer's travel from it. A DONE press from
 * either page closes the window through the tool strip.
 */
#include "librarian/Lib_Manager_Comp.h"
#include "widgets/Palette.h"
#include "widgets/WholeText.h"

#include "core/plugin/QuorinAudioProcessor.h"
#include "librarian/LibClass.h"
#include "librarian/Plugin_Bank.h"

Lib_Manager_Comp::Lib_Manager_Comp (QuorinAudioProcessor& p)
    : processor (p), keyPlay (p.getMidiCntrState())
{
    // Both tabs report to this component, which is why the press on the first tab further down
    // already reaches showPresetBank.
    for (auto [caption, id] : { std::pair<const char*, int> { "PRESET BANK", LibButId::presetBankTab },
                                std::pair<const char*, int> { "LIBRARY", LibButId::libraryTab } })
    {
        auto* tab = tabs.add (std::make_unique<LibBut> (caption, id, 12.0f));
        addAndMakeVisible (tab);
        tab->addListener (this);
    }

    addAndMakeVisible (toolStrip);
    setSize (500, 620);

    // The window opens on the preset bank.
    tabs[0]->press();

    addAndMakeVisible (keyPlay);
    keyPlay.addListener (this);
    keyPlay.setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    keyPlay.setBounds (100, 4, 200, 20);

    statusLabel.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setEditable (false, false, false);
    statusLabel.setColour (juce::Label::textColourId, Palette::Library::status);
    statusLabel.setInterceptsMouseClicks (false, false);
    statusLabel.setSize (400, 24);
    addAndMakeVisible (statusLabel);

    resized();
}

Lib_Manager_Comp::~Lib_Manager_Comp()
{
    // The library page writes the default library as it goes; it must go while
    // everything it reads is still here.
    libraryPage.reset();
    presetBankPage.reset();
}

void Lib_Manager_Comp::park (juce::Component* page)
{
    if (page == nullptr)
        return;

    // A parked page sits at -1000, -1000 and is hidden; resized skips hidden pages, so it stays
    // there until shown again.
    page->setBounds (-1000, -1000, 20, 20);
    page->setVisible (false);
}

void Lib_Manager_Comp::showLibrary()
{
    park (presetBankPage.get());
    title = "LIBRARY";

    if (libraryPage == nullptr)
    {
        libraryPage = std::make_unique<LibClass> (processor.getMidiCntrState());
        addAndMakeVisible (*libraryPage);
        // The page's DONE is heard here too, and the default library is read only when the page is
        // first made.
        libraryPage->getButton (LibClass::doneButton).addListener (this);
        libraryPage->loadDefaultLibrary();
    }

    // The preset bank fits the window's first 500 pixels; the library page's category
    // selector would lie under its buttons there. The window grows with its content.
    if (getWidth() < LibClass::minimumWidth)
        setSize (LibClass::minimumWidth, getHeight());

    // The width only grows here; switching back to the preset bank does not shrink the window.
    libraryPage->setVisible (true);
    resized();
    repaint();
}

void Lib_Manager_Comp::showPresetBank()
{
    park (libraryPage.get());
    title = "PRESET BANK";

    if (presetBankPage == nullptr)
    {
        presetBankPage = std::make_unique<Plugin_Bank> (processor);
        addAndMakeVisible (*presetBankPage);
        presetBankPage->getButton (Plugin_Bank::doneIndex).addListener (this);
    }

    auto& list = presetBankPage->getList();
    const auto current = processor.getCurrentProgram();

    // The current program's row is selected quietly, and only when it is a valid row that is not
    // already selected.
    if (juce::isPositiveAndBelow (current, list.rowCount) && current != list.selectedRow)
        list.showRowQuietly (current);

    presetBankPage->setVisible (true);
    resized();
    repaint();
}

void Lib_Manager_Comp::libButClicked (LibBut*, int id)
{
    // DONE from either page is passed on as the tool strip's close tool.
    if (id == LibButId::ok)
        toolStrip.reportTool (WinMovCan::closeTool);
    else if (id == LibButId::libraryTab)
        showLibrary();
    else if (id == LibButId::presetBankTab)
        showPresetBank();
}

void Lib_Manager_Comp::libButMouseEnter (LibBut* button, int)
{
    statusLabel.setText (button->description, juce::dontSendNotification);
}

void Lib_Manager_Comp::libButMouseExit (LibBut*, int)
{
    statusLabel.setText ({}, juce::dontSendNotification);
}

void Lib_Manager_Comp::keyPlayMouseDown (int x, int y)
{
    // A press on the audition strip always starts a drag, and its drags move the window without
    // checking dragging.
    pressX = x;
    pressY = y;
    dragging = true;
}

void Lib_Manager_Comp::keyPlayMouseDrag (int x, int y)
{
    moveWindowTo (x, y);
}

void Lib_Manager_Comp::pressAt (int x, int y)
{
    // Only a press above the 20-pixel title band starts a window drag, e.g. y = 15 drags and y =
    // 30 does not; the press point is kept either way.
    dragging = y < titleBandBottom;
    pressX = x;
    pressY = y;
}

void Lib_Manager_Comp::dragAt (int x, int y)
{
    if (dragging)
        moveWindowTo (x, y);
}

void Lib_Manager_Comp::moveWindowTo (int x, int y)
{
    // Moves by the pointer's travel from the press point: pressed at (50, 10) and dragged to (60,
    // 12), the window moves 10 right and 2 down, which puts the press point back under the
    // pointer.
    if (window != nullptr)
        window->setTopLeftPosition (window->getX() - pressX + x, window->getY() - pressY + y);
}

void Lib_Manager_Comp::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (e.y < titleBandBottom ? juce::MouseCursor::DraggingHandCursor : juce::MouseCursor::NormalCursor);
}

void Lib_Manager_Comp::paint (juce::Graphics& g)
{
    g.fillAll (Palette::Library::page);
    g.setColour (Palette::Library::band);
    // The title band runs from y = 4 to 24 across the whole width; the caption and page title are
    // centred in it and cut with an ellipsis when too long.
    g.fillRect (0, 4, getWidth(), 20);
    g.setColour (Palette::Library::title);
    g.setFont (juce::Font ("Arial", 15.0f, juce::Font::plain));
    WholeText::draw (g, titleCaption() + title, juce::Rectangle<int> { 0, 4, getWidth(), 20 }, juce::Justification::centred, *this, WholeText::Overflow::ellipsis);
}

void Lib_Manager_Comp::resized()
{
    const auto w = getWidth(), h = getHeight();

    toolStrip.setBounds (w - 20, 6, 18, 22);

    // Only a visible page is laid out, below the tabs from y = 50 and 92 pixels shorter than the
    // window, e.g. 528 high in a window 620 high.
    for (auto* page : { static_cast<juce::Component*> (libraryPage.get()), static_cast<juce::Component*> (presetBankPage.get()) })
        if (page != nullptr && page->isVisible())
            page->setBounds (0, 50, w, h - 92);

    tabs[0]->setPosition (20, 22);
    tabs[1]->setPosition (130, 22);
    statusLabel.setBounds (w - 400, h - 30, 400, 24);
}
