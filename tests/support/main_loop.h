// Runs the GLib main loop of a window test until a condition holds.
#pragma once

#include <glib.h>

#include <functional>

namespace glintory::test {

/// Runs the main loop until `done` holds or `seconds` have passed; whether it held. A 20 ms
/// timer keeps the loop turning when nothing else wakes it.
inline bool spinUntil(const std::function<bool()>& done, double seconds = 20) {
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(seconds * G_USEC_PER_SEC);
    guint wake = g_timeout_add(
        20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline)
        g_main_context_iteration(nullptr, TRUE);
    g_source_remove(wake);
    return done();
}

}  // namespace glintory::test
