// Where headless snapshots go and how large they may be, checked before the run starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace glintory::app {

/// Cairo draws images of at most this many pixels a side.
constexpr int kMaxImageSide = 32767;

/// The size in pixels of a snapshot at `scale`; nullopt when no image can have it.
std::optional<std::pair<int, int>> snapshotSize(double scale);

/// Makes `dir` when it is missing; false with `error` filled when it is no folder one can write
/// in.
bool prepareOutputFolder(const std::filesystem::path& dir, std::string& error);

}  // namespace glintory::app
