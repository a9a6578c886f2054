// The session recorder (glintory --record FILE): what the player did in the window, written as
// it happens as an input script of the headless runner, which replays it frame for frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/backends.h"
#include "platform/device_info.h"
#include "platform/key_value_store.h"
#include "platform/latched_clock.h"
#include "platform/player_settings.h"
#include "platform/session_tap.h"
#include "platform/sim/sim_services.h"

namespace glintory::app {

/// Frame F of the script is the window's F-th tick, frame 0 the start before the first. What the
/// window hands the stage in a tick is written for its frame, in stage coordinates; what happens
/// between two ticks (an application event, a timer wake-up, and the clock readings the game may
/// take then) is written for the frame that follows, as `app`, `timers` and `now` lines that the
/// runner plays before stepping that frame. The clock is held between latches, so the game reads
/// only what is written; the random numbers come from a seed the script names, and the window's
/// size and the player's settings are written whenever the game reads a new value of them. Each
/// line is flushed as it is written.
class SessionRecorder : public platform::SessionTap {
public:
    /// Holds `clock` (until the recorder goes) and writes the start: the time zone, the clocks
    /// and the seed.
    SessionRecorder(std::ostream& out, platform::LatchedClock& clock, std::uint64_t seed);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// Records into the file at `path` (made or emptied) with a fresh seed, and writes `save`
    /// and `seen` (the lines seen) as the session starts beside it (startingSavePath,
    /// startingSeenPath); nullptr with `error` saying why when any cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& path,
                                                 platform::LatchedClock& clock,
                                                 const platform::KeyValueStore& save,
                                                 const platform::KeyValueStore& seen,
                                                 std::string& error);

    /// Has the game draw its random numbers from the recorder and read the device and the
    /// player's settings through it.
    void installInto(platform::Backends& backends);
    /// Ticks recorded so far.
    int frames() const { return ticks_; }

    // SessionTap
    void tickStarts() override;
    void tickEnds() override { inTick_ = false; }
    void appEvent(platform::TappedAppEvent event) override;
    void timersWake() override;
    void timersFired(int count) override;
    void pointer(platform::TappedPointer kind, rt::Point at) override;
    void key(rt::KeyPress press, bool down, bool repeat) override;
    void wheel(double steps) override;

private:
    /// Latches the clock and writes for `frame` what changed (`always` the reading: at a tick).
    void latch(int frame, bool always);
    void write(int frame, const std::string& command, bool asComment = false);
    /// The frame what happens now is written for.
    int frameNow() const { return !running_ ? 0 : inTick_ ? ticks_ : ticks_ + 1; }
    void begin(bool tick);

    /// The device's facts as read, the window's size written when it is new.
    class WatchedDevice : public platform::DeviceInfo {
    public:
        explicit WatchedDevice(SessionRecorder& recorder) : recorder_(recorder) {}
        platform::DeviceFacts facts() const override;
        const platform::DeviceInfo* inner = nullptr;

    private:
        SessionRecorder& recorder_;
    };

    /// The player's settings as read, each value written when it is new.
    class WatchedSettings : public platform::PlayerSettings {
    public:
        explicit WatchedSettings(SessionRecorder& recorder) : recorder_(recorder) {}
        std::optional<std::string> get(std::string_view key) const override;
        void set(std::string_view key, std::string_view value) override;
        platform::PlayerSettings* inner = nullptr;

    private:
        SessionRecorder& recorder_;
        mutable std::map<std::string, std::string, std::less<>> written_;
    };

    std::unique_ptr<std::ofstream> file_;  ///< when opened by open()
    std::ostream& out_;
    platform::LatchedClock& clock_;
    platform::SimRandom random_;
    WatchedDevice device_{*this};
    WatchedSettings settings_{*this};
    int ticks_ = 0;
    bool running_ = false;  ///< the window's loop has begun: frame 0 is over
    bool inTick_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::int64_t millis_ = -1, epochMs_ = -1;
    int zone_ = 0;
    bool broken_ = false;  ///< a write failed: told once, nothing more is written
};

/// Where the save a session starts from is written beside its recording: `session.txt` gives
/// `session.save.json`.
std::filesystem::path startingSavePath(const std::filesystem::path& recording);
/// And the lines seen: `session.seen.json`.
std::filesystem::path startingSeenPath(const std::filesystem::path& recording);

}  // namespace glintory::app
