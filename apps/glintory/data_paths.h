// Where the game finds its data and its modules: beside its own prefix once installed, else in
// the build.
#pragma once

#include <filesystem>
#include <optional>

namespace glintory::app {

/// <prefix>/share/glintory when this executable runs as <prefix>/bin/glintory and that folder
/// holds the asset library; nullopt for a game run from its build tree.
std::optional<std::filesystem::path> installedDataDir();
/// The same for an executable at `exe` (for tests).
std::optional<std::filesystem::path> installedDataDirOf(const std::filesystem::path& exe);

/// $GLINTORY_ASSETS, else the installed assets, else the source tree's.
std::filesystem::path defaultAssetDir();
/// The installed sounds, else those the build generated.
std::filesystem::path defaultSoundDir();
/// The icon themes' folder holding the game's icon (hicolor/scalable/apps/<application id>.svg).
std::filesystem::path iconDir();
/// The folder of the game's modules (the headless run, the window, the web views): found from
/// this executable's place only, never from the environment or the working directory.
std::filesystem::path moduleDir();

/// True when `assetDir` has a symbols/ folder with at least one .json file in it.
bool hasSymbols(const std::filesystem::path& assetDir);

}  // namespace glintory::app
