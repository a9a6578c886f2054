// Runs the game on the sim backends as fast as possible, with an input script and PNG snapshots.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "apps/glintory/snapshot_output.h"

namespace glintory::app {

struct HeadlessOptions {
    std::filesystem::path assetDir;
    int frames = 100;              ///< 0..kMaxScriptFrame
    std::filesystem::path script;  ///< empty: no input
    std::filesystem::path outDir = ".";
    std::vector<int> snapshotFrames;    ///< extra snapshots, named frame-NNNN.png
    int snapshotEvery = 0;              ///< also every K frames when > 0
    double scale = 1;                   ///< pixels per stage unit of the PNGs
    std::vector<std::string> hostArgs;  ///< --api-host / --push-host as given
    bool quitAtTitle = false;           ///< end one frame after the title has started
    std::filesystem::path save;         ///< a save (JSON, see save_file.h) to start from
    std::filesystem::path saveOut;      ///< where to write the save as the run leaves it
    std::filesystem::path seen;         ///< the lines seen (the same JSON) to start from
    std::filesystem::path seenOut;      ///< where to write the lines seen as the run leaves them
    bool speech = true;                 ///< false: a desktop without a speech service
};

/// Returns the process exit code: the game's quit code, 0 when it ran its frames, 2 on bad input
/// (a script that does not parse, a scale no image can have, snapshots with nowhere to go). The
/// log names each scene as it starts ("headless: frame 80: TitleScene"), and its last line the
/// scene the game was on at the end; what the notification backend is asked is logged too, with
/// its frame. The save data lives in memory.
int runHeadless(const HeadlessOptions& options, std::ostream& log);

}  // namespace glintory::app
