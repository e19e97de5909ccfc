#pragma once

// What a widget leaves in its public event field before it broadcasts a change. The
// owner reads it in its change callback; broadcasts coalesce, so only the last code
// of a burst is seen.
namespace VyrEventCode
{
    constexpr int valueChanged = 1;
    constexpr int toggle       = 64;
    constexpr int wheelStep    = 65;
    constexpr int gestureEnd   = 66;
    constexpr int gestureStart = 67;
    constexpr int openValueList = 99;
    constexpr int rightClick   = 100;
}
