// Asynchronous loading of the app's own text files (paths relative to the assets folder).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace glintory::platform {

class TextFiles {
public:
    virtual ~TextFiles() = default;
    /// Reads `relativePath` ("TextFile/Story.csv") and calls `done` later, never from inside this
    /// call, with the bytes, or nullopt when the file cannot be read. Paths that leave the assets
    /// folder ("..", absolute) are refused the same way.
    virtual void load(const std::string& relativePath,
                      std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace glintory::platform
