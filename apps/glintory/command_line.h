// The glintory command line: every option read strictly and checked before the game starts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "apps/glintory/headless_runner.h"

namespace glintory::app {

extern const char* const kUsage;

struct CommandLine {
    bool headless = false;
    bool webViews = true;
    bool verbose = false;  ///< development trace lines in the window too
    bool help = false;
    std::filesystem::path record;  ///< the window session is recorded there (--record)
    HeadlessOptions options;
};

/// Largest --scale: a 5120 × 7680 snapshot.
constexpr double kMaxScale = 8;

/// Reads `args` (without the program name). False with `error` saying what is wrong: an unknown
/// option, a value that is missing, not a whole number or out of range, a scale that gives no
/// image, an output folder that cannot be written (created when missing), or an asset folder
/// without symbols. `defaultAssets` stands when --assets is not given.
bool parseCommandLine(const std::vector<std::string>& args,
                      const std::filesystem::path& defaultAssets, CommandLine& out,
                      std::string& error);

}  // namespace glintory::app
