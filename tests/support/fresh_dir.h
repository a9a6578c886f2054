// A test's own empty folder under the temporary directory, named by the test and the process.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace glintory::test {

inline std::filesystem::path freshDir(const std::string& name) {
    std::filesystem::path d = std::filesystem::temp_directory_path() /
                              ("glintory-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

}  // namespace glintory::test
