// The shared objects a program loaded, read from the dynamic loader's own trace (LD_DEBUG=files).
#pragma once

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace glintory::test {

/// The file names of every object the loader opened, from text holding its LD_DEBUG=files lines.
inline std::set<std::string> loadedObjects(const std::string& loaderTrace) {
    std::set<std::string> loaded;
    std::istringstream lines(loaderTrace);
    for (std::string line; std::getline(lines, line);) {
        auto at = line.find("file=");
        if (at == std::string::npos) continue;
        std::string path = line.substr(at + 5, line.find_first_of(" \t", at) - at - 5);
        loaded.insert(std::filesystem::path(path).filename().string());
    }
    return loaded;
}

}  // namespace glintory::test
