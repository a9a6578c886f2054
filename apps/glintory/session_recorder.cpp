// Writing a window session as an input script.
#include "apps/glintory/session_recorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

#include "apps/glintory/save_file.h"
#include "runtime/log.h"

namespace glintory::app {

namespace {

/// The shortest text that reads back as the same number.
std::string number(double v) {
    // The longest shortest-form double takes 24 characters, so the buffer holds any value.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

std::string point(rt::Point p) {
    return number(p.x) + " " + number(p.y);
}

std::string zone(int minutes) {
    // The sign is written even for zero and the magnitude follows: 540 gives "+540", -210 gives
    // "-210", 0 gives "+0".
    return (minutes < 0 ? "-" : "+") + std::to_string(std::abs(minutes));
}

/// As the script writes it: "keydown Shift+Tab", "padup A"; empty for a key it has no name for.
std::string keyCommand(rt::KeyPress press, bool down) {
    std::string name = rt::keyName(press);
    // Relies on the pad buttons standing at the end of the Key enumeration, from PadA on.
    if (press.key >= rt::Key::PadA) {
        name = rt::keyName({press.key});  // a pad button never carries modifiers
        name.erase(0, 3);                 // "PadA": the pad's "A"
        if (!rt::padButtonFromName(name)) return "";
        return (down ? "paddown " : "padup ") + name;
    }
    // The name has to pass the reverse lookup too; if it does not, the empty result makes key()
    // write a comment line instead of a command.
    if (!rt::keyFromName(name)) return "";
    return (down ? "keydown " : "keyup ") + name;
}

/// `recording` with another extension ("session.txt", ".save.json": "session.save.json").
std::filesystem::path beside(const std::filesystem::path& recording, const char* extension) {
    std::filesystem::path file = recording;
    // Only the last extension is replaced: "run.2.txt" gives "run.2.save.json".
    file.replace_extension(extension);
    if (file == recording) file += extension;
    return file;
}

/// Writes `store` as JSON to `path`; false with `error` saying why when it cannot.
bool writeStoreFile(const std::filesystem::path& path, const platform::KeyValueStore& store,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << saveToJson(store);
    // Closing pushes out what is still buffered, so a disk that fills up at the end shows in the
    // test below.
    out.close();
    if (out) return true;
    error = "cannot write " + path.string() + " (" + std::strerror(errno) + ")";
    return false;
}

}  // namespace

SessionRecorder::SessionRecorder(std::ostream& out, platform::LatchedClock& clock,
                                 std::uint64_t seed)
    : out_(out), clock_(clock), random_(seed) {
    // The clock has to be held before the first latch, or the game could read a time that the
    // script does not contain.
    clock_.hold(true);
    out_ << "# A glintory session: replay it with glintory --headless --script FILE"
            " --save FILE.save.json --seen FILE.seen.json\n";
    // Frame 0 forces the zone line, which an offset equal to the initial zone_ of 0 would
    // otherwise suppress. The start thus reads zone, now, random.
    latch(0, true);
    write(0, "random " + std::to_string(seed));
}

SessionRecorder::~SessionRecorder() {
    // The clock is released even after a failed write. file_ is still open here, because members
    // are destroyed after this body.
    clock_.hold(false);
    if (!broken_) out_ << "# " << ticks_ << " frames recorded\n" << std::flush;
}

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& path,
                                                       platform::LatchedClock& clock,
                                                       const platform::KeyValueStore& save,
                                                       const platform::KeyValueStore& seen,
                                                       std::string& error) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = "cannot write " + path.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    if (!writeStoreFile(startingSavePath(path), save, error) ||
        !writeStoreFile(startingSeenPath(path), seen, error))
        return nullptr;
    std::random_device device;
    // Two 32-bit draws fill 64 bits; the shift leaves at most 2^63 - 1, which also fits a signed
    // integer.
    std::uint64_t seed = ((std::uint64_t{device()} << 32) | device()) >> 1;  // a whole number
    auto recorder = std::make_unique<SessionRecorder>(*file, clock, seed);
    // The recorder already refers to the stream. Moving the pointer hands over ownership but
    // leaves the stream where it is, so that reference stays valid.
    recorder->file_ = std::move(file);
    return recorder;
}

// Takes fresh readings, then compares them with the last ones written. Between ticks an unchanged
// clock adds no line, while a tick gets its "now" line regardless.
void SessionRecorder::latch(int frame, bool always) {
    clock_.latch();
    if (clock_.utcOffsetMinutes() != zone_ || frame == 0) {
        zone_ = clock_.utcOffsetMinutes();
        write(frame, "zone " + zone(zone_));
    }
    if (always || clock_.millisSinceStart() != millis_ || clock_.epochMillis() != epochMs_) {
        millis_ = clock_.millisSinceStart(), epochMs_ = clock_.epochMillis();
        write(frame, "now " + std::to_string(millis_) + " " + std::to_string(epochMs_));
    }
}

void SessionRecorder::write(int frame, const std::string& command, bool asComment) {
    if (broken_) return;
    // A normal line reads "at 12 press 40 55.5". The flush brings a failure to light at this line,
    // so broken_ is set before the next one.
    out_ << (asComment ? "# at " : "at ") << frame << " " << command << "\n" << std::flush;
    if (!out_) {
        broken_ = true;
        rt::logWarning("recorder: the session can no longer be written; the game goes on");
    }
}

// The backends keep plain pointers to members of this recorder, so it has to outlive their use.
// Each inner pointer is saved before its slot is overwritten; the other way round, the wrapper
// would call itself.
void SessionRecorder::installInto(platform::Backends& backends) {
    backends.random = &random_;
    device_.inner = backends.device;
    backends.device = &device_;
    settings_.inner = backends.settings;
    backends.settings = &settings_;
}

std::optional<std::string> SessionRecorder::WatchedSettings::get(std::string_view key) const {
    std::optional<std::string> value = inner ? inner->get(key) : std::nullopt;
    if (!value) return value;  // never set: the replay's own settings have none either
    auto it = written_.find(key);
    // Only the latest value per key is remembered, so reads of A, A, B, A write three lines.
    if (it != written_.end() && it->second == *value) return value;
    written_[std::string(key)] = *value;
    // The script reads words: a value it could not hold is noted as a comment.
    auto isWord = [](std::string_view text) {
        // Spaces, control characters and an empty text fail the test; bytes from 0x80 up pass, so
        // UTF-8 text counts as a word.
        return !text.empty() && std::none_of(text.begin(), text.end(),
                                             [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    };
    const std::string command = "setting " + std::string(key) + " " + *value;
    recorder_.write(recorder_.frameNow(), command, !isWord(key) || !isWord(*value));
    return value;
}

// written_ stays as it is, so the first get() after a change still writes the new value.
void SessionRecorder::WatchedSettings::set(std::string_view key, std::string_view value) {
    // The replay sets it too, by the same input; only a read is written.
    if (inner) inner->set(key, value);
}

platform::DeviceFacts SessionRecorder::WatchedDevice::facts() const {
    platform::DeviceFacts facts = inner ? inner->facts() : platform::DeviceFacts{};
    SessionRecorder& r = recorder_;
    // The remembered size starts at 0 by 0, so a device reporting that size writes nothing until
    // it changes.
    if (facts.screenWidth != r.screenWidth_ || facts.screenHeight != r.screenHeight_) {
        r.screenWidth_ = facts.screenWidth, r.screenHeight_ = facts.screenHeight;
        r.write(r.frameNow(), "screen " + std::to_string(facts.screenWidth) + " " +
                                  std::to_string(facts.screenHeight));
    }
    return facts;
}

void SessionRecorder::begin(bool tick) {
    running_ = true;
    // The count rises before anything is written, so the first tick is frame 1. After it ends,
    // frameNow() gives 2.
    if (tick) ++ticks_, inTick_ = true;
}

void SessionRecorder::tickStarts() {
    begin(true);
    latch(ticks_, true);
}

void SessionRecorder::appEvent(platform::TappedAppEvent event) {
    // Has to come before frameNow(): an event ahead of the first tick then belongs to frame 1, not
    // to the start, frame 0.
    begin(false);
    // The clock lines go before the event, so a replay has the new time when the event is handled.
    latch(frameNow(), false);
    const char* name = event == platform::TappedAppEvent::Activate     ? "activate"
                       : event == platform::TappedAppEvent::Deactivate ? "deactivate"
                                                                       : "exit";
    write(frameNow(), std::string("app ") + name);
}

void SessionRecorder::timersWake() {
    begin(false);
    latch(frameNow(), false);
}

void SessionRecorder::timersFired(int count) {
    // One line stands for the whole wake-up, whatever the count. The clock was latched in
    // timersWake(), which has to run first.
    if (count > 0) write(frameNow(), "timers");
}

// Input is filed under ticks_ directly, so it has to arrive while its tick is running.
void SessionRecorder::pointer(platform::TappedPointer kind, rt::Point at) {
    switch (kind) {
        case platform::TappedPointer::Down:
            return write(ticks_, "press " + point(at));
        case platform::TappedPointer::Move:
            return write(ticks_, "move " + point(at));
        case platform::TappedPointer::Up:
            return write(ticks_, "release " + point(at));
        case platform::TappedPointer::Leave:
            return write(ticks_, "leave");
    }
}

void SessionRecorder::key(rt::KeyPress press, bool down, bool repeat) {
    const std::string command = keyCommand(press, down);
    // A key the script has no name for is noted as a comment, so the file stays a valid script.
    if (command.empty())
        return write(ticks_, std::string(down ? "keydown " : "keyup ") + rt::keyName(press), true);
    // A release never carries "repeat", even when the flag is set.
    write(ticks_, command + (down && repeat ? " repeat" : ""));
}

void SessionRecorder::wheel(double steps) {
    // Larger turns are cut to 100 notches either way: -250 is written as -100.
    write(ticks_, "wheel " + number(std::clamp(steps, -100.0, 100.0)));
}

std::filesystem::path startingSavePath(const std::filesystem::path& recording) {
    return beside(recording, ".save.json");
}

std::filesystem::path startingSeenPath(const std::filesystem::path& recording) {
    return beside(recording, ".seen.json");
}

}  // namespace glintory::app
