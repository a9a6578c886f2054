// Reading and rewriting the settings file.
#include "platform/settings_file.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace glintory::platform {

namespace {

// Finds, parses, edits and saves the settings text. The constructor splits it into lines, keeping
// each raw line beside the key and value taken from it. Lookups use the parsed parts, while text()
// and save() write the raw ones, so untouched lines come back unchanged. Edits stay in memory
// until save() is called.
std::string trimmed(std::string_view s) {
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

}  // namespace

EnvLookup processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
}

std::string settingsFilePath(const EnvLookup& env) {
    auto config = env ? env("XDG_CONFIG_HOME") : std::nullopt;
    // A relative value is passed over in favour of HOME, since it would depend on the working
    // directory.
    if (config && config->starts_with('/')) return *config + "/glintory/settings.conf";
    auto home = env ? env("HOME") : std::nullopt;
    if (home && home->starts_with('/')) return *home + "/.config/glintory/settings.conf";
    return {};
}

SettingsFile::SettingsFile(std::string_view text) {
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        Line line{raw, {}, {}};
        // A '#' anywhere starts a comment, so "text_speed = 2 # fast" yields "2"; without one,
        // find gives npos and substr takes the whole line.
        std::string content = trimmed(std::string_view(raw).substr(0, raw.find('#')));
        // The first '=' splits the line, so "a = b=c" has the value "b=c".
        if (auto eq = content.find('='); eq != std::string::npos) {
            line.key = trimmed(std::string_view(content).substr(0, eq));
            line.value = trimmed(std::string_view(content).substr(eq + 1));
        }
        lines_.push_back(std::move(line));
    }
}

SettingsFile SettingsFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return SettingsFile(text.str());
}

std::optional<std::string> SettingsFile::get(std::string_view key) const {
    // Searches from the end because the last line naming a key wins; set() searches the same way,
    // so it changes the line that get() reads.
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
        if (it->key == key) return it->value;
    return std::nullopt;
}

void SettingsFile::set(std::string_view key, std::string_view value) {
    std::string raw = std::string(key) + " = " + std::string(value);
    for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
        if (it->key != key) continue;
        *it = {raw, std::string(key), std::string(value)};
        return;
    }
    lines_.push_back({raw, std::string(key), std::string(value)});
}

std::vector<int> SettingsFile::malformedLines() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        // The raw line is checked again because comments, blanks and malformed lines all have an
        // empty key. "= 5" counts as malformed too.
        bool content = !trimmed(std::string_view(l.raw).substr(0, l.raw.find('#'))).empty();
        if (content && l.key.empty()) out.push_back(int(i) + 1);
    }
    return out;
}

std::vector<std::pair<int, std::string>> SettingsFile::keys() const {
    std::vector<std::pair<int, std::string>> out;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].key.empty()) out.emplace_back(int(i) + 1, lines_[i].key);
    return out;
}

std::string SettingsFile::text() const {
    std::string out;
    for (const Line& l : lines_)
        out += l.raw + "\n";
    return out;
}

bool SettingsFile::save(const std::filesystem::path& path, std::string& error) const {
    std::error_code ec;
    // A failure here is not reported by itself; opening the temporary file then fails and gives
    // the error.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto temp = path;
    // Staying in the same folder keeps the rename within one file system, and the process id keeps
    // two running processes from sharing a temporary file.
    temp += ".new-" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text();
        // Pushes buffered bytes out before the check, so that a full disk is noticed while the old
        // file is still in place.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace glintory::platform
