// The player's settings file: `key = value` lines with `#` comments, read by the game's hosts and
// the window, and rewritten in place by the window when it remembers its size.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glintory::platform {

/// Looks up an environment variable.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// The process environment.
EnvLookup processEnvironment();

/// $XDG_CONFIG_HOME/glintory/settings.conf, or ~/.config/glintory/... when XDG_CONFIG_HOME is
/// unset or not absolute; empty when neither can be formed.
std::string settingsFilePath(const EnvLookup& env);

/// Every key the game reads from the file.
inline constexpr std::string_view kSettingsKeys[] = {"api_host",      "push_host",   "window_width",
                                                     "window_height", "fullscreen",  "text_speed",
                                                     "auto_pause",    "skip_unseen", "read_aloud"};

/// The file's text, line by line. A key's value is the last line naming it; setting a key
/// rewrites that line and keeps every other line (comments, unknown keys) as it was.
class SettingsFile {
public:
    explicit SettingsFile(std::string_view text = {});
    /// The file at `path`; empty when it is missing or unreadable.
    static SettingsFile load(const std::filesystem::path& path);

    std::optional<std::string> get(std::string_view key) const;
    void set(std::string_view key, std::string_view value);
    /// Numbers (1-based) of the lines with content that are not `key = value`.
    std::vector<int> malformedLines() const;
    /// Keys of the well-formed lines, with their line numbers, in file order.
    std::vector<std::pair<int, std::string>> keys() const;
    std::string text() const;

    /// Writes the text to `path` through a file beside it that replaces it, making the folder
    /// when it is missing; false with `error` filled when that fails (the old file stays).
    bool save(const std::filesystem::path& path, std::string& error) const;

private:
    struct Line {
        std::string raw;
        std::string key;  ///< empty: a comment, a blank or a malformed line
        std::string value;
    };
    std::vector<Line> lines_;
};

}  // namespace glintory::platform
