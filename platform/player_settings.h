// The player's own settings that are not progress (how talk is read): text values by key, kept
// in the settings file on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glintory::platform {

class PlayerSettings {
public:
    virtual ~PlayerSettings() = default;
    /// The value last set for `key`, or nullopt when it was never set.
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    /// Sets and keeps `key`; a value that cannot be kept is logged and lives until the game ends.
    virtual void set(std::string_view key, std::string_view value) = 0;
};

}  // namespace glintory::platform
