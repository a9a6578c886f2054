// The headless runner's input script: what happens at which frame (taps, drags, app events,
// clock jumps, snapshots). The format is described in the README.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geometry.h"

namespace glintory::app {

struct ScriptCommand {
    enum class Kind {
        Press,
        Move,
        Release,
        Tap,
        Drag,
        Leave,
        Activate,
        Deactivate,
        Exit,
        Clock,
        LocalTime,
        Snapshot
    };
    Kind kind = Kind::Tap;
    int frame = 1;             ///< the frame in whose input phase it happens (1-based)
    rt::Point at;              ///< Press, Move, Release, Tap, Drag start
    rt::Point to;              ///< Drag end
    int frames = 1;            ///< Drag: frames from press to release
    std::int64_t ms = 0;       ///< Clock: how far the clocks jump
    int hour = 0, minute = 0;  ///< LocalTime
    std::string file;          ///< Snapshot: PNG file name (in the output folder)
    int line = 0;              ///< where it was written, for messages
};

struct InputScript {
    std::vector<ScriptCommand> commands;  ///< in the order written; frames need not be sorted
};

/// Parses a script; on a bad line returns false with `error` naming the line.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);

}  // namespace glintory::app
