// Development log lines.
#include "runtime/log.h"

#include <cstdio>

namespace glintory::rt {

namespace {
// Passes messages at or above a threshold to the installed sink, or to stderr when there is none.
// Both settings are function-local statics built on first use, so logging works even during static
// initialisation.
LogSink& sink() {
    static LogSink s;
    return s;
}
LogLevel& threshold() {
    static LogLevel lowest = LogLevel::Info;
    return lowest;
}
}  // namespace

void log(LogLevel level, const std::string& message) {
    // Relies on LogLevel being declared in rising severity.
    if (level < threshold()) return;
    if (sink()) return sink()(level, message);
    const char* tag = level == LogLevel::Error     ? "error"
                      : level == LogLevel::Warning ? "warning"
                                                   : "info";
    std::fprintf(stderr, "glintory %s: %s\n", tag, message.c_str());
}

void setLogThreshold(LogLevel lowest) {
    threshold() = lowest;
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace glintory::rt
