// Numbers of the command line and the input script, read whole: no sign where none is allowed,
// no trailing letters, nothing out of range.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace glintory::app {

/// Digits only (no sign), their value within [min, max].
inline bool parseWhole(std::string_view text, std::int64_t min, std::int64_t max,
                       std::int64_t& out) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return false;
    out = value;
    return true;
}

inline bool parseWhole(std::string_view text, int min, int max, int& out) {
    std::int64_t value = 0;
    if (!parseWhole(text, std::int64_t{min}, std::int64_t{max}, value)) return false;
    out = static_cast<int>(value);
    return true;
}

/// A finite decimal number, sign allowed, the whole text.
inline bool parseFinite(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return false;
    out = value;
    return true;
}

}  // namespace glintory::app
