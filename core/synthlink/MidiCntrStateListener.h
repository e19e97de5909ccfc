#pragma once

class MidiCntrState;

// Told after every event the synth link posts. Called with the synth link's thru
// lock held, on whatever thread posted: keep it short and never wait on another
// thread (the editor only triggers an asynchronous update).
class MidiCntrStateListener
{
public:
    virtual ~MidiCntrStateListener() = default;
    virtual void midiCntrStateChanged (MidiCntrState* source) = 0;
};
