// Checking the snapshots' size and folder.
#include "apps/glintory/snapshot_output.h"

#include <stdlib.h>
#include <unistd.h>

#include "runtime/stage.h"

namespace glintory::app {

std::optional<std::pair<int, int>> snapshotSize(double scale) {
    if (!(scale > 0) || scale > kMaxImageSide) return std::nullopt;
    int w = int(rt::Stage::kWidth * scale + 0.5), h = int(rt::Stage::kHeight * scale + 0.5);
    if (w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide) return std::nullopt;
    return std::pair{w, h};
}

bool prepareOutputFolder(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "cannot make the folder " + dir.string() + (ec ? " (" + ec.message() + ")" : "");
        return false;
    }
    // Tried with a file of its own: permissions alone do not tell (root, read-only mounts).
    std::string probe = (dir / ".glintory-write-check-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        error = "cannot write in " + dir.string();
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace glintory::app
