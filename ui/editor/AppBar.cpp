/*
 * Builds the fixed 1024-pixel top bar: a table of command buttons, a channel label, a status label
 * and the library button, each at a fixed pixel position. The bar only owns and places them.
 * findButton and isButton let the main component map a command id or a broadcast source back to
 * one of the table's buttons. AppSetBarBut sets its own code and broadcasts on each mouse release.
 */
#include "ui/editor/AppBar.h"
#include "widgets/Palette.h"
#include "ui/editor/MainCmdId.h"

AppSetBarBut::AppSetBarBut()
{
    setSize (36, 36);
}

void AppSetBarBut::paint (juce::Graphics& g)
{
    g.setColour (Palette::AppBar::libraryIcon);

    // Three 20 x 3 bars at y 8, 14 and 20, leaving 3-pixel gaps between them.
    for (int y : { 8, 14, 20 })
        g.fillRect (8, y, 20, 3);
}

void AppSetBarBut::mouseUp (const juce::MouseEvent&)
{
    release();
}

void AppSetBarBut::release()
{
    // The code is set before the broadcast so the listener reads 128 when it is called.
    eventCode = openLibraryCode;
    sendChangeMessage();
}

//==============================================================================
const std::array<AppBar::ButtonRow, AppBar::numButtons>& AppBar::buttonRows()
{
    // Built on first use and shared by every bar. Each row gives the caption, the command id, the
    // button style, then x, y, width and height for setup. Row order is the index order of
    // getButton.
    static const std::array<ButtonRow, numButtons> rows { {
        { "PROGRAM", MainCmdId::program,       135, 49,  4, 70, 16 },
        { "COMBO",   MainCmdId::combo,         135, 122, 4, 70, 16 },
        { "MULTI",   MainCmdId::multi,         135, 195, 4, 70, 16 },
        { "BANKS",   MainCmdId::banks,         130, 273, 4, 50, 16 },
        { "HOST",    MainCmdId::hostProgram,   130, 326, 4, 50, 16 },
        { "FILE",    MainCmdId::fileMenu,      130, 384, 4, 50, 16 },
        { "EDIT",    MainCmdId::clipboardMenu, 130, 437, 4, 50, 16 },
        { "MIDI",    MainCmdId::midiSetup,     130, 490, 4, 50, 16 },
        { "Send",    MainCmdId::sendMenu,      130, 543, 4, 50, 16 },
        { "Recv",    MainCmdId::receive,       130, 596, 4, 50, 16 },
        { "WRITE",   MainCmdId::write,         130, 654, 4, 50, 16 },
    } };
    return rows;
}

AppBar::AppBar()
{
    // Placed at (6, -3), so the bar clips its top rows. Shown: it is the only way
    // to the library window.
    addAndMakeVisible (libraryButton);
    libraryButton.setTopLeftPosition (6, -3);

    for (const auto& row : buttonRows())
    {
        // Each button's id is its command id, which findButton searches by.
        auto* b = buttons.add (new VyrBut (row.text, row.commandId, row.style));
        addAndMakeVisible (*b);
        b->setup (row.x, row.y, row.width, row.height, true);
    }

    // Both labels start without text in Arial with the bar's label colour. They are opaque, so
    // each fills its whole bounds.
    const auto setUpLabel = [this] (VyrLabel& label, juce::Rectangle<int> bounds, float fontHeight,
                                    juce::Justification justification)
    {
        label.setup ({}, "Arial", fontHeight, Palette::AppBar::labelText, juce::Font::plain, justification);
        label.setOpaque (true);
        label.setBounds (bounds);
        addAndMakeVisible (label);
    };

    setUpLabel (channelLabel, { 772, 3, 60, 17 }, 12.0f, juce::Justification::centred);
    channelLabel.frameStyle = VyrLabel::filledAndOutlined;
    channelLabel.fillColour = Palette::AppBar::channelFill;
    channelLabel.outlineColour = Palette::AppBar::channelOutline;

    setUpLabel (statusLabel, { 852, 2, 300, 15 }, 13.0f, juce::Justification::left);
    statusLabel.frameStyle = VyrLabel::filled;
    statusLabel.fillColour = Palette::AppBar::background;

    setSize (1024, barHeight);
}

AppBar::~AppBar() = default;

void AppBar::paint (juce::Graphics& g)
{
    g.fillAll (Palette::AppBar::background);
}

VyrBut* AppBar::findButton (int commandId) const
{
    // Returns the first button in table order whose id matches, or nullptr when none does.
    for (auto* b : buttons)
        if (b->buttonId == commandId)
            return b;

    return nullptr;
}

bool AppBar::isButton (const juce::ChangeBroadcaster* source) const
{
    // Compares pointers only; the library button and the labels answer false.
    for (auto* b : buttons)
        if (source == b)
            return true;

    return false;
}
