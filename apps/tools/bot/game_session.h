// The game as the bot plays it: processes started one after another on one store, each on fresh
// sim backends whose web requests get scripted answers, driven only through the input a player
// gives (touches, waiting, leaving and coming back, closing the window) and watched through the
// screen and the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/tools/bot/screen.h"
#include "platform/sim/memory_store.h"
#include "runtime/asset_library.h"
#include "runtime/log.h"

namespace glintory::platform {
class CairoRenderer;
class SimPlatform;
}  // namespace glintory::platform

namespace glintory::app {
class GameRoot;
}

namespace glintory::bot {

struct SessionOptions {
    std::filesystem::path assetDir;
    /// Seeds the game's random source (the order of talks, wishes and dates).
    std::uint64_t seed = 24;
};

/// One line the game logged.
struct LogLine {
    std::uint64_t frame = 0;  ///< frames played by the session when it was logged
    rt::LogLevel level = rt::LogLevel::Info;
    std::string text;
    /// A warning, an error, or a line carrying the "★ERROR:" or "AD ERROR:" mark.
    bool fault() const;
};

class GameSession {
public:
    GameSession(rt::AssetLibrary& library, SessionOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Before the first launch: the store holds the save `json` (the format of glintory-save);
    /// false, with `error` set, when the text is no such save.
    bool startFrom(const std::string& json, std::string& error);
    /// The save as the medium holds it, in that format.
    std::string savedJson();

    /// Starts the game: a new process on the store as the last one left it.
    void launch();
    bool running() const { return root_ != nullptr; }

    /// Frames run at 24 per second; the clocks move with them.
    void step(int frames = 1);
    /// Input for the next frame, in order.
    void tap(rt::Point p);
    void press(rt::Point p);
    void move(rt::Point p);
    void release(rt::Point p);
    void leave();
    /// The window is minimised or restored (the game suspends and resumes).
    void deactivate();
    void activate();
    /// Time passes with nothing to see (a player waiting, or away): both clocks jump forward
    /// and timers due meanwhile fire once, in the next frame's input phase.
    void waitMs(std::int64_t ms);
    /// The player sets the device's clock: the wall clock moves by `ms` (back when negative);
    /// the clock that counts since the start does not.
    void shiftWallClock(std::int64_t ms);
    /// The player closes the window: the game hears it and quits; the process ends.
    /// Returns whether it quit on its own within `frames`.
    bool close(int frames = 48);
    /// The process dies at once: what the store had not flushed is lost.
    void kill();

    /// The screen as it stands after the last frame.
    Screen screen();
    /// Whether this build's asset library holds a scene of that class.
    bool hasScene(const std::string& name) const { return library_.symbol(name) != nullptr; }
    /// Draws the stage to a PNG.
    bool snapshot(const std::filesystem::path& file, double scale = 0.5);

    /// The store as this process sees it (written values not yet flushed included), and as the
    /// medium holds it.
    platform::MemoryStore::Map storeNow();
    platform::MemoryStore::Map storeSaved();

    const std::vector<LogLine>& log() const { return log_; }
    std::size_t faultCount() const { return faults_; }
    std::uint64_t frames() const { return frames_; }
    /// Simulated time since the first launch, in milliseconds (frames, waits and jumps).
    std::int64_t simMs() const { return simMs_; }
    int launches() const { return launches_; }
    /// Processes ended by an exception nothing caught (logged as a fault, "crash: ...").
    int crashes() const { return crashes_; }
    /// The quit code of the last process that quit by itself.
    std::optional<int> quitCode() const { return quitCode_; }

private:
    void endProcess();

    rt::AssetLibrary& library_;
    SessionOptions options_;
    platform::MemoryStoreProvider stores_;
    std::unique_ptr<platform::CairoRenderer> renderer_;
    std::unique_ptr<platform::SimPlatform> sim_;
    std::unique_ptr<rt::Stage> stage_;
    std::unique_ptr<app::GameRoot> root_;
    struct Web;
    std::unique_ptr<Web> web_;
    std::int64_t epochMs_ = 0;  ///< the wall clock where the next process starts
    std::int64_t simMs_ = 0;
    std::uint64_t frames_ = 0;
    int launches_ = 0;
    int crashes_ = 0;
    std::optional<int> quitCode_;
    std::vector<LogLine> log_;
    std::size_t faults_ = 0;
    rt::LogSink previousSink_;
};

}  // namespace glintory::bot
