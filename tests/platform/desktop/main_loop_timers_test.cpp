// Timers on the GLib main loop fire by themselves, with no frame tick, in due order.
#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/main_loop_timers.h"
#include "platform/desktop/system_clock.h"

namespace glintory::platform {
namespace {

/// Runs the default main context until `done` or a watchdog gives up.
template <class Done>
void runUntil(Done done) {
    bool gaveUp = false;
    guint watchdog = g_timeout_add_seconds(
        5,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &gaveUp);
    while (!done() && !gaveUp)
        g_main_context_iteration(nullptr, TRUE);
    if (!gaveUp) g_source_remove(watchdog);
    EXPECT_FALSE(gaveUp) << "the main loop never got there";
}

TEST(MainLoopTimersTest, TimersFireFromTheMainLoopAlone) {
    SystemClock clock;
    MainLoopTimers timers(clock);
    std::vector<std::string> fired;
    // Far enough ahead that a busy machine pausing this thread between the two calls below cannot
    // make the zero-delay timer fall due after it.
    timers.once(200, [&] { fired.push_back("later"); });
    TimerId cancelled = timers.once(1, [&] { fired.push_back("cancelled"); });
    timers.once(0, [&] {
        fired.push_back("first");
        // Armed from inside a callback, sooner than the wake-up already armed.
        timers.once(1, [&] { fired.push_back("nested"); });
    });
    timers.cancel(cancelled);
    int beats = 0;
    TimerId beat = timers.every(1, [&] { ++beats; });

    runUntil([&] { return fired.size() == 3 && beats >= 3; });
    timers.cancel(beat);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], "first");
    std::sort(fired.begin() + 1, fired.end());
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "later", "nested"}));
    EXPECT_EQ(timers.size(), 0u);
}

}  // namespace
}  // namespace glintory::platform
