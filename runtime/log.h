// Development log lines (stderr by default); tests may capture them.
#pragma once

#include <functional>
#include <string>

namespace glintory::rt {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void logInfo(const std::string& m) {
    log(LogLevel::Info, m);
}
inline void logWarning(const std::string& m) {
    log(LogLevel::Warning, m);
}
inline void logError(const std::string& m) {
    log(LogLevel::Error, m);
}

using LogSink = std::function<void(LogLevel, const std::string&)>;
/// Replaces the sink (an empty function restores stderr); returns the previous one.
LogSink setLogSink(LogSink sink);

/// Lines below `lowest` are dropped before they reach the sink; Info (the default) keeps all.
void setLogThreshold(LogLevel lowest);

}  // namespace glintory::rt
