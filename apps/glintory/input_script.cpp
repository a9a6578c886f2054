// Parsing the headless runner's input script.
#include "apps/glintory/input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "apps/glintory/strict_number.h"

namespace glintory::app {

namespace {

// Reads a script line by line into commands and then hands them out frame by frame. The small
// readers each take their words from the line's stream and return false on a bad one;
// parseInputScript turns that into a message with the line number and a hint. Commands are kept in
// line order, and ScriptSchedule sorts them by frame. It also splits each drag into a press, moves
// and a release, so the runner sees only simple pointer input. Its commandsAt remembers its
// position and must be called with rising frame numbers.
bool readCoordinate(std::istringstream& in, double& v) {
    std::string token;
    return (in >> token) && parseFinite(token, v) && std::abs(v) <= kMaxCoordinate;
}

bool readPoint(std::istringstream& in, rt::Point& p) {
    return readCoordinate(in, p.x) && readCoordinate(in, p.y);
}

/// "+MS", "+Ns", "+Nm" or "+Nh": whole amounts, at most kMaxClockJumpMs.
bool readClockJump(std::istringstream& in, std::int64_t& ms) {
    std::string amount;
    // At least two characters, so a lone "+" is refused and `digits` is not empty when its last
    // character is read.
    if (!(in >> amount) || amount.size() < 2 || amount[0] != '+') return false;
    std::string_view digits(amount);
    digits.remove_prefix(1);
    std::int64_t unit = 1;
    // "+5s" leaves "5s" here: the unit becomes 1000, the suffix is dropped and the result is 5000
    // ms. Without a letter the amount is already in milliseconds.
    switch (digits.back()) {
        case 's':
            unit = 1000;
            break;
        case 'm':
            unit = 60'000;
            break;
        case 'h':
            unit = 3'600'000;
            break;
        default:
            break;
    }
    if (unit != 1) digits.remove_suffix(1);
    std::int64_t count = 0;
    // The limit is divided by the unit before the count is read, so the product below can neither
    // pass kMaxClockJumpMs nor overflow.
    if (!parseWhole(digits, 0, kMaxClockJumpMs / unit, count)) return false;
    ms = count * unit;
    return true;
}

/// "HH:MM" with 0 <= HH < 24 and 0 <= MM < 60.
bool readLocalTime(std::istringstream& in, int& hour, int& minute) {
    std::string hm;
    if (!(in >> hm)) return false;
    auto colon = hm.find(':');
    if (colon == std::string::npos) return false;
    std::string_view text(hm);
    // Splits at the first colon. A second one stays in the minute part, which must be a whole
    // number from 0 to 59.
    return parseWhole(text.substr(0, colon), 0, 23, hour) &&
           parseWhole(text.substr(colon + 1), 0, 59, minute);
}

// One clock reading for "now", which calls this twice: first for the monotonic clock, then for the
// wall clock.
bool readReading(std::istringstream& in, std::int64_t& ms) {
    std::string token;
    return (in >> token) && parseWhole(token, 0, kMaxClockReadingMs, ms);
}

/// "+480", "-300" or "0": minutes east of UTC, at most 14 hours either way.
bool readZone(std::istringstream& in, int& minutes) {
    std::string token;
    if (!(in >> token)) return false;
    std::string_view text(token);
    int sign = 1;
    // The sign is taken off first, so the range check sees only the size: "-300" is read as 300
    // and then negated. The range starts at 0, so a second minus is refused.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0] == '-' ? -1 : 1;
        text.remove_prefix(1);
    }
    if (!parseWhole(text, 0, 14 * 60, minutes)) return false;
    minutes *= sign;
    return true;
}

/// A held key's "repeat", which only a keydown or paddown may have.
bool readRepeat(std::istringstream& in, ScriptCommand& c) {
    std::string word;
    // Nothing left on the line is fine, as the word is optional. The caller must have set c.kind
    // already, since the test below depends on it.
    if (!(in >> word)) return true;
    c.repeat = true;
    return word == "repeat" &&
           (c.kind == ScriptCommand::Kind::KeyDown || c.kind == ScriptCommand::Kind::PadDown);
}

// Explains the expected arguments after a failed read. The default text covers the commands that
// take one point; commands without arguments cannot fail this way. An unknown "app" event arrives
// here as AppActivate, which is why that case lists all three events.
std::string hint(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Drag:
            return " (X1 Y1 X2 Y2 STEPS; the release by frame " + std::to_string(kMaxScriptFrame) +
                   ")";
        case ScriptCommand::Kind::Clock:
            return " (+MS, +Ns, +Nm or +Nh in whole numbers, at most ten years)";
        case ScriptCommand::Kind::LocalTime:
            return " (HH:MM)";
        case ScriptCommand::Kind::Snapshot:
            return " (a file name without folders)";
        case ScriptCommand::Kind::Key:
        case ScriptCommand::Kind::KeyDown:
        case ScriptCommand::Kind::KeyUp:
            return " (a key's name: Tab, Shift+Tab, Enter, Escape, F11, Ctrl+Q, Ctrl, ...; a"
                   " keydown may end in \"repeat\", the key already held)";
        case ScriptCommand::Kind::Pad:
        case ScriptCommand::Kind::PadDown:
        case ScriptCommand::Kind::PadUp:
            return " (A, B, X, Y, Start, Back, Up, Down, Left, Right or RightShoulder; a paddown"
                   " may end in \"repeat\")";
        case ScriptCommand::Kind::Wheel:
            return " (notches, not 0, at most 100 either way; negative is up)";
        case ScriptCommand::Kind::Now:
            return " (the monotonic and the wall clock in whole milliseconds, at most " +
                   std::to_string(kMaxClockReadingMs) + ")";
        case ScriptCommand::Kind::Zone:
            return " (minutes east of UTC, such as +480 or -300, at most 840 either way)";
        case ScriptCommand::Kind::Random:
            return " (a whole number)";
        case ScriptCommand::Kind::AppActivate:
            return " (activate, deactivate or exit)";
        case ScriptCommand::Kind::Screen:
            return " (width and height in pixels, from 1 to 65535)";
        case ScriptCommand::Kind::Setting:
            return " (a setting's key and its value, such as text_speed 3)";
        default:
            return " (X Y, finite, within " + std::to_string(int(kMaxCoordinate)) + ")";
    }
}

}  // namespace

// Stops at the first bad line. Commands are added to `out` without clearing it, so after a failure
// it still holds those from the lines before.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Cuts at the first "#" anywhere in the line, so a file name or a setting's value cannot
        // contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string at;
        // Blank and comment-only lines are skipped but still counted, so reported numbers match
        // the file.
        if (!(in >> at)) continue;
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        ScriptCommand c;
        c.line = number;
        std::string frame, verb;
        if (at != "at" || !(in >> frame >> verb) || !parseWhole(frame, 0, kMaxScriptFrame, c.frame))
            return fail("expected \"at <frame> <command> ...\" with a frame from 1 to " +
                        std::to_string(kMaxScriptFrame));
        // The runner delivers frame 0 before the game is built, so only commands that set up its
        // surroundings make sense there.
        if (c.frame == 0 && verb != "now" && verb != "zone" && verb != "random" &&
            verb != "screen" && verb != "setting")
            return fail(
                "frame 0 (the start) takes only \"now\", \"zone\", \"random\", \"screen\" and "
                "\"setting\"");
        // Each branch sets c.kind and clears `ok` on bad arguments; the error is reported once,
        // after the chain, with a hint chosen by that kind.
        bool ok = true;
        if (verb == "press") {
            c.kind = ScriptCommand::Kind::Press, ok = readPoint(in, c.at);
        } else if (verb == "move") {
            c.kind = ScriptCommand::Kind::Move, ok = readPoint(in, c.at);
        } else if (verb == "release") {
            c.kind = ScriptCommand::Kind::Release, ok = readPoint(in, c.at);
        } else if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap, ok = readPoint(in, c.at);
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            std::string steps;
            // The step count is limited by the frames left, so the release falls on
            // kMaxScriptFrame at the latest. A drag that starts on that last frame has no valid
            // count and is refused.
            ok = readPoint(in, c.at) && readPoint(in, c.to) && (in >> steps) &&
                 parseWhole(steps, 1, kMaxScriptFrame - c.frame, c.frames);
        } else if (verb == "leave") {
            c.kind = ScriptCommand::Kind::Leave;
        } else if (verb == "activate") {
            c.kind = ScriptCommand::Kind::Activate;
        } else if (verb == "deactivate") {
            c.kind = ScriptCommand::Kind::Deactivate;
        } else if (verb == "exit") {
            c.kind = ScriptCommand::Kind::Exit;
        } else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            ok = readClockJump(in, c.ms);
        } else if (verb == "time") {
            c.kind = ScriptCommand::Kind::LocalTime;
            ok = readLocalTime(in, c.hour, c.minute);
        } else if (verb == "snapshot") {
            c.kind = ScriptCommand::Kind::Snapshot;
            // The name is joined to the output folder, so it may contain neither a slash nor two
            // dots in a row; "a..png" is refused as well.
            ok = static_cast<bool>(in >> c.file) && c.file.find('/') == std::string::npos &&
                 c.file.find("..") == std::string::npos;
        } else if (verb == "key" || verb == "keydown" || verb == "keyup") {
            c.kind = verb == "key"       ? ScriptCommand::Kind::Key
                     : verb == "keydown" ? ScriptCommand::Kind::KeyDown
                                         : ScriptCommand::Kind::KeyUp;
            std::string name;
            // A missing or unknown name gives nullopt, and `press` is read only when `ok` shows
            // that it has a value.
            auto press = (in >> name) ? rt::keyFromName(name) : std::nullopt;
            ok = press.has_value() && readRepeat(in, c);
            if (ok) c.press = *press;
        } else if (verb == "pad" || verb == "paddown" || verb == "padup") {
            c.kind = verb == "pad"       ? ScriptCommand::Kind::Pad
                     : verb == "paddown" ? ScriptCommand::Kind::PadDown
                                         : ScriptCommand::Kind::PadUp;
            std::string name;
            auto button = (in >> name) ? rt::padButtonFromName(name) : std::nullopt;
            ok = button.has_value() && readRepeat(in, c);
            if (ok) c.press.key = *button;
        } else if (verb == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            // Reads a number straight from the stream, so "3x" gives 3 and leaves "x" for the
            // check on extra words.
            ok = static_cast<bool>(in >> c.steps) && std::abs(c.steps) <= 100 && c.steps != 0;
        } else if (verb == "now") {
            c.kind = ScriptCommand::Kind::Now;
            ok = readReading(in, c.millis) && readReading(in, c.epochMs);
        } else if (verb == "zone") {
            c.kind = ScriptCommand::Kind::Zone;
            ok = readZone(in, c.zoneMinutes);
        } else if (verb == "random") {
            c.kind = ScriptCommand::Kind::Random;
            std::string seed;
            std::int64_t value = 0;
            // Read as a signed number from 0 up, so the cast to unsigned keeps its value.
            ok = (in >> seed) && parseWhole(seed, 0, INT64_MAX, value);
            c.seed = static_cast<std::uint64_t>(value);
        } else if (verb == "app") {
            c.kind = ScriptCommand::Kind::AppActivate;
            // If the word is missing, `event` stays empty, matches none of the three and makes the
            // line fail.
            std::string event;
            in >> event;
            if (event == "deactivate")
                c.kind = ScriptCommand::Kind::AppDeactivate;
            else if (event == "exit")
                c.kind = ScriptCommand::Kind::AppExit;
            else
                ok = event == "activate";
        } else if (verb == "timers") {
            c.kind = ScriptCommand::Kind::Timers;
        } else if (verb == "screen") {
            c.kind = ScriptCommand::Kind::Screen;
            std::string w, h;
            ok = (in >> w >> h) && parseWhole(w, 1, 65535, c.width) &&
                 parseWhole(h, 1, 65535, c.height);
        } else if (verb == "setting") {
            c.kind = ScriptCommand::Kind::Setting;
            // Key and value are one word each; a value with a space in it fails on its second
            // word.
            ok = static_cast<bool>(in >> c.key >> c.value);
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        std::string extra;
        if (!ok) return fail("bad arguments for \"" + verb + "\"" + hint(c.kind));
        // Also catches arguments given to commands that take none, such as "leave 3".
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
        out.commands.push_back(c);
    }
    return true;
}

ScriptSchedule::ScriptSchedule(const InputScript& script) : byStart_(script.commands) {
    // Stable, so commands for the same frame keep the order of their lines.
    std::stable_sort(
        byStart_.begin(), byStart_.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
}

// Returns what is due at `frame`, including the current step of each running drag. Both the
// position in the list and the running drags carry over to the next call, so asking twice for one
// frame does not give the same answer.
std::vector<ScriptCommand> ScriptSchedule::commandsAt(int frame) {
    while (next_ < byStart_.size() && byStart_[next_].frame < frame)
        ++next_;  // frames skipped by the caller
    std::vector<ScriptCommand> due;
    for (; next_ < byStart_.size() && byStart_[next_].frame == frame; ++next_) {
        // A drag is set aside, not returned; the loop below makes its first step in this same
        // call.
        if (byStart_[next_].kind == ScriptCommand::Kind::Drag)
            dragging_.push_back(byStart_[next_]);
        else
            due.push_back(byStart_[next_]);
    }
    for (const ScriptCommand& drag : dragging_) {
        if (frame < drag.frame) continue;
        ScriptCommand step = drag;
        int done = frame - drag.frame;
        // "at 10 drag 0 0 100 50 4" presses at (0, 0) in frame 10, moves in frames 11 to 13,
        // starting with (25, 12.5), and releases at (100, 50) in frame 14. With a step count of 1
        // the release follows the press directly, without a move.
        if (done == 0) {
            step.kind = ScriptCommand::Kind::Press;
        } else if (done < drag.frames) {
            step.kind = ScriptCommand::Kind::Move;
            double t = double(done) / drag.frames;
            step.at = {drag.at.x + (drag.to.x - drag.at.x) * t,
                       drag.at.y + (drag.to.y - drag.at.y) * t};
        } else {
            // Also taken when the caller has skipped past the end, so a drag that was started
            // still gets its release.
            step.kind = ScriptCommand::Kind::Release;
            // Uses the end point itself, so no rounding from the interpolation is left in it.
            step.at = drag.to;
        }
        due.push_back(step);
    }
    // Runs after the loop, so the release has been handed out before its drag is forgotten.
    std::erase_if(dragging_,
                  [frame](const ScriptCommand& d) { return frame >= d.frame + d.frames; });
    std::stable_sort(due.begin(), due.end(), [](const ScriptCommand& a, const ScriptCommand& b) {
        return a.line < b.line;
    });
    return due;
}

}  // namespace glintory::app
