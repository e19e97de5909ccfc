#pragma once

// How a parameter's value shows: the display code that the parameter tables and
// every page control carry and that parameterValueText reads. The numbers are the
// ones those tables have always held; a code without a text of its own (and any
// number without a name) shows the plain value.
namespace DisplayCode
{
    enum Code : int
    {
        unshown             = 0,        // bytes no page control shows: the plain value
        oscillatorShape     = 2,
        glideMode           = 11,
        lfoFrequency        = 37,
        lfoShape            = 38,
        modDestination      = 40,
        modSource           = 65,
        clockDivision       = 92,
        semitones           = 93,       // "Semitones n"
        sequencerTrigger    = 94,
        unisonMode          = 95,
        keyAssignment       = 96,
        arpeggiatorMode     = 97,
        parameterName       = 105,      // the long name of the parameter the value numbers
        noteName            = 111,
        pushItMode          = 113,
        layerMode           = 119,      // "Normal", "Stack", "Split"
        plain               = 222,      // the plain value
        onOff               = 333,
        tempo               = 444,      // "n bpm"
        signedAmount        = 555,      // -127..127 around the middle
        sequencerStep       = 567,      // a step of a sequencer track: the plain value
        oscillatorNote      = 777,      // the note name of the oscillator pitch or split point
        fineTune            = 888,      // -50..50 around the middle
        layerModeNumber     = 1190,     // the layer mode as the host shows it: the plain value
        midiChannel         = 8888,     // the channel of the MIDI page: the plain value
        sequencer2Destination = 40108,  // a destination, or "Seq 1 Stew" past the last
        sequencer4Destination = 40110   // a destination, or "Seq 3 Stew" past the last
    };
}
