#pragma once

#include <juce_graphics/juce_graphics.h>

// Every colour the editor and the library window paint with, named for what it
// paints and grouped by where it belongs. Values are ARGB; a colour with an alpha
// below FF shades what lies under it.
namespace Palette
{
    // Texts and label settings shared by many parts.
    namespace Text
    {
        // Captions, titles and values on the dark panels.
        inline const juce::Colour onDark       { 0xFFFFFFFFu };
        // A read-only label never edits, but its editor colours are set all the same.
        inline const juce::Colour whileEditing { 0xFF000000u };
        inline const juce::Colour editingBackground { 0x00000000u };
    }

    // Behind a page of the editor: the program and sequencer pages and the app bar.
    namespace Page
    {
        inline const juce::Colour background { 0xFF2E3335u };
        // The circles and diagonals drawn over the background.
        inline const juce::Colour guideLines { 0xFF606060u };
        // The big letter of the part on show.
        inline const juce::Colour partLetter { 0xFFDCBA45u };
    }

    // The rounded boxes that hold a group of controls, and the controls set on them.
    namespace Section
    {
        inline const juce::Colour fill    { 0xFF232323u };
        // Also the edge of the bank page's and the write window's frames.
        inline const juce::Colour outline { 0xFFE4E4E4u };
        inline const juce::Colour title   { 0xFFFFFFFFu };
    }

    // Translucent layers over the editor under a page, box or overlay.
    namespace Veil
    {
        // Under the bank page, the host-program box and the transfer progress box.
        inline const juce::Colour underBox       { 0x55000000u };
        // Under the about overlay and the write window.
        inline const juce::Colour underOverlay   { 0x66000000u };
        // The write window's second layer, a warm tint.
        inline const juce::Colour writeTint      { 0x55221E1Fu };
        inline const juce::Colour underZoomedSection { 0x77000000u };
        inline const juce::Colour underMidiSetup { 0x88000000u };
    }

    // The bar across the top of the editor.
    namespace AppBar
    {
        inline const juce::Colour background     { Page::background };
        // The three bars of the library window's button.
        inline const juce::Colour libraryIcon    { 0xFF999999u };
        inline const juce::Colour labelText      { 0xFFFFFFFFu };
        inline const juce::Colour channelFill    { 0xFF000000u };
        inline const juce::Colour channelOutline { 0xFF9F9F9Fu };
    }

    // Boxes and windows over the editor.
    namespace Dialog
    {
        inline const juce::Colour bankPageFill    { 0xFF15222Au };
        inline const juce::Colour writeWindowFill { 0xFF141414u };
        inline const juce::Colour writeCaption    { 0xFFF0E8E8u };

        // The host-program box.
        inline const juce::Colour hostBoxShadow  { 0x56000000u };
        inline const juce::Colour hostBoxFill    { 0xFF000000u };
        inline const juce::Colour hostBoxOutline { 0xFF777777u };
        // The slot and program in the host-program box, and the progress box's count.
        inline const juce::Colour valueText      { 0xFFFCF5F5u };
    }

    // The transfer progress box.
    namespace Progress
    {
        inline const juce::Colour track        { 0xFF767681u };
        inline const juce::Colour trackPressed { 0xFF9B9BA6u };
        inline const juce::Colour bar          { 0xFF37A6C8u };
        inline const juce::Colour barPressed   { 0xFF113F48u };
        inline const juce::Colour panel        { 0xF01B1E22u };
        inline const juce::Colour panelOutline { 0xFF4A5058u };
        // The well under the bar and the count.
        inline const juce::Colour well         { 0xFF050606u };
    }

    // The MIDI setup page and its latency panel.
    namespace Setup
    {
        inline const juce::Colour panel        { 0xDD15222Au };
        inline const juce::Colour panelOutline { 0xDD457089u };
        inline const juce::Colour portBox      { 0xFF282626u };
        inline const juce::Colour portBoxEdge  { 0xFFFBFFFFu };
        // The lamp beside a port: lit while the device is open.
        inline const juce::Colour lampLit      { 0xFFFF0000u };
        inline const juce::Colour lampUnlit    { 0xFF432D24u };
        inline const juce::Colour lampLitRim   { 0xFF432D24u };
        inline const juce::Colour lampUnlitRim { 0xFF000000u };
        // The warning that the output was lost.
        inline const juce::Colour warning      { 0xFFE8A848u };
        inline const juce::Colour latencyCaption { 0xFFF3F3F3u };
        inline const juce::Colour valueBox     { 0xFF282828u };
        inline const juce::Colour valueBoxEdge { 0xFF575757u };
    }

    // The LCD display of the program editor and the write window.
    namespace Lcd
    {
        // Under the LCD's face image.
        inline const juce::Colour backing { 0xFFFFFFFFu };
        inline const juce::Colour text    { 0xFFBADDFFu };
    }

    // The parameter controls: knobs, value lists and switches.
    namespace Control
    {
        inline const juce::Colour caption   { 0xFFFFFFFFu };
        inline const juce::Colour listValue { 0xFFB6FFFDu };
        // Laid over a switch's lamp while it is on.
        inline const juce::Colour lampGlow  { 0x33814141u };
    }

    // The envelope graph.
    namespace Envelope
    {
        inline const juce::Colour background { Section::fill };
        inline const juce::Colour area       { 0xFF5F4405u };
        inline const juce::Colour line       { 0xFFC9910Eu };
        inline const juce::Colour valueText  { 0xFFFFFFFFu };
    }

    // The program grid of the bank page and the write window.
    namespace Grid
    {
        inline const juce::Colour rowFill          { 0x00000000u };
        inline const juce::Colour selectedRowFill  { 0x22038FBEu };
        inline const juce::Colour slot             { 0xFF00BBBBu };
        inline const juce::Colour name             { 0xFF80FFFFu };
        inline const juce::Colour category         { 0xFFCCCCCCu };
        inline const juce::Colour selectedSlot     { 0xF00CCCCCu };
        inline const juce::Colour selectedName     { 0xFF80FFFFu };
        inline const juce::Colour selectedCategory { 0xFFBBBBBBu };
        inline const juce::Colour rowRule          { 0xFF555555u };
        inline const juce::Colour scrollTrack      { 0xFF1F2224u };
        inline const juce::Colour scrollTrackEdge  { 0x55808040u };
    }

    // The command buttons (VyrBut) and the skinned buttons (StBut).
    namespace Button
    {
        // The body of the text styles, and its lit state.
        inline const juce::Colour body           { 0xFFACAAAEu };
        inline const juce::Colour lit            { 0xFFDCB598u };
        inline const juce::Colour darkBody       { 0xFF5A6163u };
        inline const juce::Colour darkBodyOn     { 0xFF000000u };
        inline const juce::Colour darkText       { 0xFFFFFFFFu };
        inline const juce::Colour text           { 0xFF000000u };
        inline const juce::Colour pressedText    { 0xFFFFFFFFu };
        // The flat style, painted whole.
        inline const juce::Colour flatFill       { 0xFF202D31u };
        inline const juce::Colour flatPressedFill { 0xFF040405u };
        inline const juce::Colour flatEdge       { 0xFF000000u };
        inline const juce::Colour flatText       { 0xFFFFFFFFu };
        // Laid over a skinned button under the pointer, and while it is held.
        inline const juce::Colour hoverShade     { 0x11000000u };
        inline const juce::Colour pressShade     { 0x22000000u };
    }

    // Small labels and switches with a caption of their own.
    namespace Label
    {
        inline const juce::Colour text        { 0xFFFFFFFFu };
        inline const juce::Colour switchText  { 0xFFFEFEFEu };
        // A check box's caption until its owner sets one.
        inline const juce::Colour checkText   { 0xFF000000u };
    }

    // The latency slider: under its body image, the track right of the value, its text.
    namespace Slider
    {
        inline const juce::Colour backing { 0xFFFFFFFFu };
        inline const juce::Colour track   { 0xFF000000u };
        inline const juce::Colour text    { 0xFFFFF2FFu };
    }

    // The box that renames a program in the write window.
    namespace RenameBox
    {
        inline const juce::Colour background { 0xFF221414u };
        inline const juce::Colour selection  { 0x40FFFFFFu };
    }

    // The keyboard strip and its small keyboards.
    namespace Keyboard
    {
        inline const juce::Colour strip       { 0xFF181C1Du };
        inline const juce::Colour caption     { 0xFFFFFFFFu };
        inline const juce::Colour status      { 0xFFF0E5E5u };
        inline const juce::Colour pad         { 0xFF111111u };
        inline const juce::Colour whiteKey    { 0xFFFFFFFFu };
        inline const juce::Colour blackKey    { 0xFF000000u };
        // The keys outside a zone or the playing window.
        inline const juce::Colour shadedKeys  { 0x66000000u };
        // The velocity bar: its track, the empty part above the level and its rim.
        inline const juce::Colour velocityTrack { 0x66374C53u };
        inline const juce::Colour velocityEmpty { 0xFF101010u };
        inline const juce::Colour velocityRim   { 0xFF4D5051u };
        inline const juce::Colour velocityValue { 0xFF76BDD2u };
        inline const juce::Colour velocityCaption { 0xFFFFFFFFu };
    }

    // The sequencer page and its track editors.
    namespace Sequencer
    {
        inline const juce::Colour trackBackground { 0xFF1C1F23u };
        inline const juce::Colour guideLines      { 0xFF404040u };
        inline const juce::Colour stepBar         { 0x252287A0u };
        inline const juce::Colour stepBarEdge     { 0xFF000000u };
        // The tab of the track on show in the track view.
        inline const juce::Colour shownTrackTab   { 0xFF2E3236u };

        // The cell above a step with OFF or RST: a sunken frame and its text.
        inline const juce::Colour cellOuterEdge   { 0xFF0D0D0Du };
        inline const juce::Colour cellInnerEdge   { 0xFF565656u };
        inline const juce::Colour cellShadow      { 0xFF4E4E4Eu };
        inline const juce::Colour resetText       { 0xFF00FFFFu };
        inline const juce::Colour offText         { 0xFF007777u };

        // The value label on a step's bar.
        inline const juce::Colour labelOuterEdge  { 0xFF0D0D0Du };
        inline const juce::Colour labelEdge       { 0xFF4797EEu };
        inline const juce::Colour labelShadow     { 0xFF0000FFu };
        inline const juce::Colour labelFill       { 0xFF133254u };
        inline const juce::Colour labelText       { 0xFFFFFFFFu };
    }

    // The library window: its pages, list, dialogs and buttons.
    namespace Library
    {
        inline const juce::Colour window        { 0xFF000000u };
        inline const juce::Colour page          { 0xFF373535u };
        // The dark band at the top of a page (under the window's title).
        inline const juce::Colour band          { 0xFF0A0A0Au };
        inline const juce::Colour title         { 0xFFEDE9E9u };
        inline const juce::Colour status        { 0xFFCEBDBDu };
        inline const juce::Colour buttonCaption { 0xFFF7F7F7u };
        // The note audition strip: its own background lets the band show through.
        inline const juce::Colour auditionBackground { 0x000A0A0Au };
        inline const juce::Colour auditionText  { 0xFFFFFFFFu };

        // The question, text and set-current dialogs.
        inline const juce::Colour dialog        { 0xFF191919u };
        inline const juce::Colour dialogText    { 0xFFFFFFFFu };
        inline const juce::Colour categoryBox   { 0xFF272527u };
        inline const juce::Colour categoryBoxText { 0xFFF2F0F0u };
        inline const juce::Colour slotBox       { 0xFF000000u };
        inline const juce::Colour slotBoxEdge   { 0xFFFFFFFFu };
    }

    // A row of the library's and the preset bank's lists, and the list's scroll bar.
    namespace LibraryList
    {
        inline const juce::Colour background       { Library::page };
        inline const juce::Colour box              { 0xFF3B3B43u };
        inline const juce::Colour selectedBox      { 0xFF7B7F95u };
        inline const juce::Colour boxEdge          { 0xFF000000u };
        inline const juce::Colour number           { 0xFFAAAAAAu };
        inline const juce::Colour name             { 0xFFCCCCCCu };
        inline const juce::Colour category         { 0xFFBBBBBBu };
        inline const juce::Colour selectedNumber   { 0xFFEEEEEEu };
        inline const juce::Colour selectedName     { 0xFFFFFFFFu };
        inline const juce::Colour selectedCategory { 0xFFFFFFFFu };
        inline const juce::Colour scrollTrack      { 0x50323030u };
        inline const juce::Colour scrollTrackEdge  { 0x5A4B4F57u };
        // The thumb when its image is missing.
        inline const juce::Colour scrollThumb      { 0xFF808080u };
    }
}
