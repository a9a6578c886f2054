// Text files delivered when the platform pumps them.
#include "platform/sim/sim_text_files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace glintory::platform {

// Queues text file loads and answers them from pump(), so a callback does not run inside load().
// Each request is looked up among the overrides first; only without one, and with a path that
// passes this check, is the folder read. What cannot be opened is delivered as nullopt.
bool isContainedRelativePath(const std::string& relativePath) {
    std::filesystem::path p(relativePath);
    if (relativePath.empty() || p.is_absolute() || p.has_root_name()) return false;
    return std::none_of(p.begin(), p.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

void SimTextFiles::load(const std::string& relativePath,
                        std::function<void(std::optional<std::string>)> done) {
    requested_.push_back(relativePath);
    pending_.emplace_back(relativePath, std::move(done));
}

void SimTextFiles::override(const std::string& relativePath, std::optional<std::string> content) {
    overrides_[relativePath] = std::move(content);
}

int SimTextFiles::pump() {
    int delivered = 0;
    while (!pending_.empty()) {
        auto [path, done] = std::move(pending_.front());
        // Taken off before `done` runs, so a callback may call load() again; this same pump then
        // answers that request too.
        pending_.pop_front();
        std::optional<std::string> content;
        if (auto it = overrides_.find(path); it != overrides_.end()) {
            // An override holding nullopt also ends the search here, which is how an existing file
            // is made to look missing.
            content = it->second;
        } else if (isContainedRelativePath(path)) {
            // Binary mode hands over the bytes as stored, without translating line ends.
            std::ifstream in(root_ / path, std::ios::binary);
            if (in) {
                std::stringstream ss;
                ss << in.rdbuf();
                content = ss.str();
            }
        }
        done(std::move(content));
        ++delivered;
    }
    return delivered;
}

}  // namespace glintory::platform
