// The player's settings in the settings file.
#include "platform/desktop/file_player_settings.h"

#include <utility>

#include "runtime/log.h"

namespace glintory::platform {

// Keeps the settings in memory and mirrors each change to the file: get() reads only values_, and
// set() updates values_ before it touches the file, so a failed save still leaves the new value
// readable.
FilePlayerSettings::FilePlayerSettings(std::filesystem::path path)
    : path_(std::move(path)), values_(path_.empty() ? SettingsFile() : SettingsFile::load(path_)) {
}

std::optional<std::string> FilePlayerSettings::get(std::string_view key) const {
    return values_.get(key);
}

void FilePlayerSettings::set(std::string_view key, std::string_view value) {
    values_.set(key, value);
    if (path_.empty()) return;
    SettingsFile file = SettingsFile::load(path_);
    // A value already on disk causes no write.
    if (file.get(key) == value) return;
    file.set(key, value);
    std::string error;
    if (file.save(path_, error)) {
        toldTrouble_ = false;
        return;
    }
    // Warns once per run of failures; a later successful save arms the warning again.
    if (!toldTrouble_)
        rt::logWarning("settings: " + std::string(key) +
                       " is kept only until the game ends: " + error);
    toldTrouble_ = true;
}

}  // namespace glintory::platform
