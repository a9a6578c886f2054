// The headless runner's input script: what happens at which frame (taps, drags, app events,
// clock jumps, snapshots). The format is described in the README.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/key_input.h"

namespace glintory::app {

/// The last frame a script may name, and the longest drag: beyond them a run would not end.
constexpr int kMaxScriptFrame = 100'000'000;
/// The longest clock jump: ten years.
constexpr std::int64_t kMaxClockJumpMs = std::int64_t{3650} * 24 * 3600 * 1000;
/// Points lie within this distance of the stage's origin (off the stage is allowed).
constexpr double kMaxCoordinate = 100'000;
/// Clock readings (`now`) lie from 0 to this many milliseconds (the year 2100 on the wall clock).
constexpr std::int64_t kMaxClockReadingMs = 4'102'444'800'000;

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
        Snapshot,
        Key,
        Pad,
        KeyDown,
        KeyUp,
        PadDown,
        PadUp,
        Wheel,
        // What happened between two frames of a recorded window session: the clocks as read,
        // the window's events, the timers' wake-ups.
        Now,
        Zone,
        Random,
        AppActivate,
        AppDeactivate,
        AppExit,
        Timers,
        Screen,
        Setting
    };
    Kind kind = Kind::Tap;
    int frame = 1;              ///< the frame in whose input phase it happens (1-based)
    rt::Point at;               ///< Press, Move, Release, Tap, Drag start
    rt::Point to;               ///< Drag end
    int frames = 1;             ///< Drag: frames from press to release (1..kMaxScriptFrame)
    std::int64_t ms = 0;        ///< Clock: how far the clocks jump
    int hour = 0, minute = 0;   ///< LocalTime
    std::string file;           ///< Snapshot: PNG file name (in the output folder)
    rt::KeyPress press;         ///< Key, Pad and their downs and ups: the key or the pad's button
    bool repeat = false;        ///< KeyDown, PadDown: it was already down (held)
    double steps = 0;           ///< Wheel: notches, negative up
    std::int64_t millis = 0;    ///< Now: the monotonic clock
    std::int64_t epochMs = 0;   ///< Now: the wall clock
    int zoneMinutes = 0;        ///< Zone: minutes east of UTC
    std::uint64_t seed = 0;     ///< Random
    int width = 0, height = 0;  ///< Screen: the window's size in pixels, as the game reads it
    std::string key, value;     ///< Setting: the player's setting and its value, as read
    int line = 0;               ///< where it was written, for messages
};

struct InputScript {
    std::vector<ScriptCommand> commands;  ///< in the order written; frames need not be sorted
};

/// Parses a script; on a bad line returns false with `error` naming the line. Frames run from 1
/// to kMaxScriptFrame (a drag's release too), clock jumps are whole positive amounts of at most
/// kMaxClockJumpMs, coordinates finite and within kMaxCoordinate. Frame 0, the start before the
/// game is made, takes only `now`, `zone`, `random`, `screen` and `setting`.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);

/// What happens in each frame's input phase, frame after frame: a drag becomes a press, a move
/// each frame and a release, made as their frames come (a long drag costs nothing up front).
class ScriptSchedule {
public:
    explicit ScriptSchedule(const InputScript& script);
    /// The commands of `frame` in the order written; frames must be asked in rising order.
    std::vector<ScriptCommand> commandsAt(int frame);

private:
    std::vector<ScriptCommand> byStart_;   ///< sorted by frame, in the order written within one
    std::size_t next_ = 0;                 ///< the first command not yet started
    std::vector<ScriptCommand> dragging_;  ///< drags begun whose release is still to come
};

}  // namespace glintory::app
