// The failure modes of glintory-server by name, globally and per path.
#include "apps/server/failure_modes.h"

#include <array>
#include <utility>

namespace glintory::server {

namespace {

// Maps failure modes to their names and back through one table, and holds the mode for each path
// beside a global one. The array size must match the number of entries: a larger size would leave
// entries with a null name, which parseFailure cannot compare.
constexpr std::array<std::pair<Failure, const char*>, 11> kNames{{
    {Failure::None, "ok"},
    {Failure::NotFound, "404"},
    {Failure::Empty, "empty"},
    {Failure::EmptyTitle, "empty-title"},
    {Failure::NgTitle, "ng-title"},
    {Failure::Slow, "slow"},
    {Failure::Stall, "stall"},
    {Failure::Dead, "dead"},
    {Failure::Oversized, "oversized"},
    {Failure::Malformed, "malformed"},
    {Failure::Truncated, "truncated"},
}};

}  // namespace

std::optional<Failure> parseFailure(std::string_view name) {
    for (const auto& [failure, text] : kNames) {
        if (name == text) return failure;
    }
    return std::nullopt;
}

const char* failureName(Failure failure) {
    for (const auto& [f, text] : kNames) {
        if (f == failure) return text;
    }
    return "?";
}

// A path stored as None still counts as found, so it hides the global mode.
Failure FailureModes::forPath(const std::string& path) const {
    auto it = paths_.find(path);
    return it == paths_.end() ? global_ : it->second;
}

void FailureModes::setPath(const std::string& path, Failure failure) {
    paths_[path] = failure;
}

// The delay is left as it was; only modes are cleared.
void FailureModes::reset() {
    global_ = Failure::None;
    paths_.clear();
}

// One key=value line each; control sends this text as its reply.
std::string FailureModes::describe() const {
    std::string out = std::string("global=") + failureName(global_) + "\n";
    for (const auto& [path, failure] : paths_)
        out += path + "=" + failureName(failure) + "\n";
    out += "delay_ms=" + std::to_string(delayMs_) + "\n";
    return out;
}

}  // namespace glintory::server
