#pragma once

#include <atomic>
#include <thread>

// Wakes the plug-in's X connection every few milliseconds while it lives.
//
// The plug-in's own copy of JUCE reads its X connection when the host's run loop sees
// new bytes on the connection's file descriptor. A round trip of the plug-in's (its
// painting syncs with the server) takes every event that has arrived by then into
// Xlib's queue, where the run loop cannot see it: such an event waits for the next one
// that reaches the connection. A hand on a mouse sends more events all the time;
// xdotool sends a click and nothing after it. So a thread of the host changes a
// property of every shown window on its own connection, and the server tells each
// window's owner: an event for the plug-in's connection, whose callback then handles
// whatever waits in its queue. The property is the test's own; JUCE ignores it.
class XHeartbeat
{
public:
    explicit XHeartbeat (int intervalMs);
    ~XHeartbeat();

    XHeartbeat (const XHeartbeat&) = delete;
    XHeartbeat& operator= (const XHeartbeat&) = delete;

private:
    std::atomic<bool> running { true };
    std::thread thread;
};
