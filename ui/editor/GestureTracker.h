#pragma once

#include <juce_events/juce_events.h>

#include <vector>

class MidiCntrState;

// The host gestures a page has open. Controls report a press (gesture start), their
// changes and a release (gesture end) as change broadcasts, and broadcasts coalesce:
// a press followed at once by a drag arrives as the drag alone. So a change with no
// gesture open begins one first, and an end closes only an open gesture: the host
// never gets a change outside a gesture, nor an end without its begin.
//
// A gesture that a change had to open is closed by the control's own release when it
// comes; a change that no release follows (a value set by the page itself) is closed
// after a quiet second. Whatever is still open when the tracker goes is closed then.
class GestureTracker : private juce::Timer
{
public:
    static constexpr int quietMs = 1000;

    explicit GestureTracker (MidiCntrState& link);
    ~GestureTracker() override;

    // By host parameter index.
    void begin (int hostIndex);
    void end (int hostIndex);
    bool isOpen (int hostIndex) const noexcept;

    // The edit: changes ParamIndex p (queued for the host), inside a gesture.
    void change (int paramIndex, int value);

    // Closes the gestures that only a change opened and that have been quiet for
    // quietMs by the millisecond counter nowMs (the timer passes the current one).
    void closeQuiet (juce::uint32 nowMs);
    void timerCallback() override;

    void endAll();

private:
    struct Open
    {
        int hostIndex;
        bool openedByChange;
        juce::uint32 lastChangeMs;
    };

    MidiCntrState& link;
    std::vector<Open> open;

    Open* find (int hostIndex) noexcept;
    const Open* find (int hostIndex) const noexcept;
};
