// Finding the game's data from the executable's own place.
#include "apps/glintory/data_paths.h"

#include <cstdlib>
#include <system_error>

namespace glintory::app {

namespace fs = std::filesystem;

// Looks for game data relative to the running executable and falls back to paths fixed at build
// time. An executable counts as installed only if its folder has the install bin folder's name and
// the symbols folder exists under the same prefix; the other lookups build on that test.
std::optional<fs::path> installedDataDirOf(const fs::path& exe) {
    fs::path bin = exe.parent_path();
    if (bin.filename() != fs::path(GLINTORY_INSTALL_BINDIR).filename()) return std::nullopt;
    fs::path data = bin.parent_path() / GLINTORY_INSTALL_DATADIR / "glintory";
    std::error_code ec;
    if (!fs::is_directory(data / "assets" / "symbols", ec)) return std::nullopt;
    return data;
}

std::optional<fs::path> installedDataDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return installedDataDirOf(exe);
}

fs::path defaultAssetDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("GLINTORY_ASSETS"); env && *env) return env;
    if (auto data = installedDataDir()) return *data / "assets";
    return GLINTORY_ASSET_DIR;
}

fs::path defaultSoundDir() {
    if (auto data = installedDataDir()) return *data / "sound";
    return GLINTORY_SOUND_DIR;
}

fs::path iconDir() {
    if (auto data = installedDataDir()) return data->parent_path() / "icons";
    return GLINTORY_BUILD_ICON_DIR;
}

fs::path moduleDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && installedDataDirOf(exe))
        return exe.parent_path().parent_path() / GLINTORY_INSTALL_LIBDIR / "glintory";
    return GLINTORY_MODULE_DIR;
}

bool hasSymbols(const fs::path& assetDir) {
    std::error_code ec;
    // A missing or unreadable folder sets `ec`, which ends the loop, so the answer is false and
    // nothing is thrown.
    for (fs::directory_iterator it(assetDir / "symbols", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) return true;
    }
    return false;
}

}  // namespace glintory::app
