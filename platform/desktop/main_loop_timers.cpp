// Timers served on the GLib main loop.
#include "platform/desktop/main_loop_timers.h"

#include <glib.h>

#include <algorithm>
#include <utility>

namespace glintory::platform {

// Serves a timer queue from a single GLib timeout. Adding or firing timers re-arms that timeout
// for the queue's earliest due time, and its wake-up fires what is due.
MainLoopTimers::MainLoopTimers(const Clock& clock) : clock_(clock), queue_(clock) {
}

MainLoopTimers::~MainLoopTimers() {
    if (source_) g_source_remove(source_);
}

TimerId MainLoopTimers::once(std::int64_t delayMs, std::function<void()> fn) {
    TimerId id = queue_.once(delayMs, std::move(fn));
    arm();
    return id;
}

TimerId MainLoopTimers::every(std::int64_t intervalMs, std::function<void()> fn) {
    TimerId id = queue_.every(intervalMs, std::move(fn));
    arm();
    return id;
}

// A cancelled timer's wake-up is left armed; it finds nothing due and re-arms for the next.
void MainLoopTimers::cancel(TimerId id) {
    queue_.cancel(id);
}

int MainLoopTimers::fireDue() {
    int fired = queue_.fireDue();
    arm();
    return fired;
}

void MainLoopTimers::arm() {
    std::optional<std::int64_t> next = queue_.nextDue();
    if (!next) return;
    // Armed for 500, a timer due at 900 keeps the timeout, while one due at 200 replaces it.
    if (source_ && armedFor_ <= *next) return;
    if (source_) g_source_remove(source_);
    auto delay = std::max<std::int64_t>(0, *next - clock_.millisSinceStart());
    source_ = g_timeout_add(static_cast<guint>(std::min<std::int64_t>(delay, G_MAXUINT)),
                            &MainLoopTimers::onWake, this);
    armedFor_ = *next;
}

int MainLoopTimers::onWake(void* self) {
    auto* timers = static_cast<MainLoopTimers*>(self);
    // Cleared before firing, because this source ends when the function returns. With the old id
    // still set, arm() could take it for a live timeout and leave later timers without a wake-up.
    timers->source_ = 0;
    if (timers->tap_) timers->tap_->timersWake();
    int fired = timers->fireDue();
    if (timers->tap_) timers->tap_->timersFired(fired);
    return G_SOURCE_REMOVE;
}

}  // namespace glintory::platform
