// The player's settings kept in the settings file beside the window's own lines.
#pragma once

#include <filesystem>

#include "platform/player_settings.h"
#include "platform/settings_file.h"

namespace glintory::platform {

/// Reads the file once; each change reads it again, sets its line and writes it back, so the
/// window's lines, comments and unknown keys stay as they were. A change the file refuses is
/// logged and kept for this run.
class FilePlayerSettings : public PlayerSettings {
public:
    /// An empty path keeps everything in memory.
    explicit FilePlayerSettings(std::filesystem::path path);

    std::optional<std::string> get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;

private:
    std::filesystem::path path_;
    SettingsFile values_;
    bool toldTrouble_ = false;
};

}  // namespace glintory::platform
