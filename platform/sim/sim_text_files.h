// Text files read from a folder (or given by the test), delivered when the platform pumps them.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace glintory::platform {

class SimTextFiles : public TextFiles {
public:
    explicit SimTextFiles(std::filesystem::path root = {}) : root_(std::move(root)) {}

    void load(const std::string& relativePath,
              std::function<void(std::optional<std::string>)> done) override;
    /// Serves `content` for `relativePath` instead of the folder's file; nullopt makes it missing.
    void override(const std::string& relativePath, std::optional<std::string> content);
    /// Delivers every load requested so far, in request order; returns how many were delivered.
    int pump();
    const std::vector<std::string>& requested() const { return requested_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::optional<std::string>> overrides_;
    std::deque<std::pair<std::string, std::function<void(std::optional<std::string>)>>> pending_;
    std::vector<std::string> requested_;
};

/// True when `relativePath` stays inside its root: relative, and no ".." component.
bool isContainedRelativePath(const std::string& relativePath);

}  // namespace glintory::platform
