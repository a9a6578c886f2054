// The game's two modes as modules the small glintory executable opens once it has read its
// command line, so that `--help` loads nothing large and `--headless` no toolkit.
#pragma once

#include "apps/glintory/command_line.h"

namespace glintory::app {

/// The modules' file names, in moduleDir().
inline constexpr const char* kHeadlessModuleName = "glintory-headless.so";
inline constexpr const char* kWindowModuleName = "glintory-window.so";

/// Each module's one exported function: runs the game as `line` asks and returns the exit code.
inline constexpr const char* kGameModuleEntry = "glintory_run";
using GameModuleEntry = int (*)(const CommandLine& line);

}  // namespace glintory::app
