// What the window hands the game, told as it happens: the session recorder listens here.
#pragma once

#include "runtime/geometry.h"
#include "runtime/key_input.h"

namespace glintory::platform {

enum class TappedPointer { Down, Move, Up, Leave };
enum class TappedAppEvent { Activate, Deactivate, Exit };

/// Between two ticks the window may hand the game an application event or wake its timers;
/// within a tick it hands the stage the input gathered since the last one. A tap is told each
/// of these before the game sees it (the timers' count after they fired).
class SessionTap {
public:
    virtual ~SessionTap() = default;
    /// A tick begins, before its timers fire; and it has ended.
    virtual void tickStarts() = 0;
    virtual void tickEnds() = 0;
    /// Between ticks: the event's handler runs next.
    virtual void appEvent(TappedAppEvent event) = 0;
    /// Between ticks: the timers woke; `timersFired` follows with how many fired.
    virtual void timersWake() = 0;
    virtual void timersFired(int count) = 0;
    /// In a tick's input phase, in stage coordinates.
    virtual void pointer(TappedPointer kind, rt::Point at) = 0;
    virtual void key(rt::KeyPress press, bool down, bool repeat) = 0;
    virtual void wheel(double steps) = 0;
};

}  // namespace glintory::platform
