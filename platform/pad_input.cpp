// The stick's thresholds and the repeats of held directions.
#include "platform/pad_input.h"

#include <algorithm>
#include <cmath>

namespace glintory::platform {

namespace {

// Turns stick positions and button changes into presses appended to the caller's list. Both go
// through hold(), which keeps held_ as the one record of what is down. tick() reads that record to
// repeat directions, and releaseAll() empties it along with the stick's state. Times passed in
// must come from one clock.
bool isDirection(rt::Key key) {
    return key == rt::Key::PadUp || key == rt::Key::PadDown || key == rt::Key::PadLeft ||
           key == rt::Key::PadRight;
}

/// The direction one axis points: pushed past kPushed, kept until it falls below kLetGo.
std::optional<rt::Key> along(double v, std::optional<rt::Key> was, rt::Key low, rt::Key high) {
    if (!std::isfinite(v)) return std::nullopt;
    double limit = was ? PadInput::kLetGo : PadInput::kPushed;
    // Crossing to the opposite side needs the full push: with high held, -0.4 lets go and gives no
    // direction, while -0.6 goes straight to low.
    if (v <= -limit && (!was || *was == low || v <= -PadInput::kPushed)) return low;
    if (v >= limit && (!was || *was == high || v >= PadInput::kPushed)) return high;
    return std::nullopt;
}

}  // namespace

void PadInput::hold(rt::Key key, bool down, std::int64_t nowMs, std::vector<Press>& out) {
    auto it =
        std::find_if(held_.begin(), held_.end(), [key](const Held& h) { return h.key == key; });
    // Reports a key once however often its state is told, so held_ has no duplicates and erase
    // below gets a valid iterator.
    if (down == (it != held_.end())) return;  // no change
    if (down)
        held_.push_back({key, nowMs + kRepeatDelayMs});
    else
        held_.erase(it);
    out.push_back({key, down});
}

void PadInput::button(rt::Key key, bool down, std::int64_t nowMs, std::vector<Press>& out) {
    hold(key, down, nowMs, out);
}

void PadInput::stick(double x, double y, std::int64_t nowMs, std::vector<Press>& out) {
    auto nx = along(x, stickX_, rt::Key::PadLeft, rt::Key::PadRight);
    auto ny = along(y, stickY_, rt::Key::PadUp, rt::Key::PadDown);
    for (auto [was, now] : {std::pair{stickX_, nx}, std::pair{stickY_, ny}}) {
        if (was == now) continue;
        // The old direction goes up before the new one goes down, so a flip from left to right
        // never has both held on this axis.
        if (was) hold(*was, false, nowMs, out);
        if (now) hold(*now, true, nowMs, out);
    }
    stickX_ = nx, stickY_ = ny;
}

void PadInput::tick(std::int64_t nowMs, std::vector<Press>& out) {
    for (Held& h : held_) {
        // Buttons sit in held_ as well, but only directions repeat.
        if (!isDirection(h.key) || nowMs < h.nextRepeatMs) continue;
        out.push_back({h.key, true});
        // One repeat however long the wait was: a stalled loop sends no burst.
        h.nextRepeatMs = nowMs + kRepeatEveryMs;
    }
}

void PadInput::releaseAll(std::vector<Press>& out) {
    for (const Held& h : held_)
        out.push_back({h.key, false});
    held_.clear();
    stickX_.reset();
    stickY_.reset();
}

}  // namespace glintory::platform
