// The session recorder's script: each kind of input for its frame, what happens between frames
// for the next, the clock held between latches, a file written as it goes; and a recorded
// script's clocks, zone and window events replayed headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/glintory/command_line.h"
#include "apps/glintory/headless_runner.h"
#include "apps/glintory/input_script.h"
#include "apps/glintory/save_file.h"
#include "apps/glintory/session_recorder.h"
#include "fresh_dir.h"
#include "platform/backends.h"
#include "platform/sim/memory_store.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_speech.h"
#include "runtime/log.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using platform::TappedAppEvent;
using platform::TappedPointer;

using test::freshDir;

std::string readFile(const fs::path& file) {
    std::string text;
    app::readWholeFile(file.string(), text);
    return text;
}

// The wall time at which a simulated clock starts. The expected clock lines are this plus the
// milliseconds gone by.
constexpr std::int64_t kStart = platform::SimClock::kDefaultEpochMs;

TEST(SessionRecorder, WritesInputForItsFrameAndWhatHappensBetweenFramesForTheNext) {
    platform::SimClock real;
    // Minutes east of UTC, so this is UTC+8 and is written as "zone +480".
    real.setUtcOffsetMinutes(480);
    std::ostringstream out;
    {
        // The block ends the recorder before its text is compared. The clock is declared ahead of
        // the recorder that uses it, and so outlives it.
        platform::LatchedClock clock(real);
        app::SessionRecorder recorder(out, clock, 42);
        platform::SimDevice screen;
        platform::MemorySettings settings;
        // The second value has a space in it, which a setting command cannot carry: the parser
        // refuses a second word. It is expected as a comment line, which a replay passes over.
        settings.values = {{"text_speed", "6"}, {"odd", "two words"}};
        platform::Backends backends;
        backends.device = &screen;
        backends.settings = &settings;
        recorder.installInto(backends);
        EXPECT_NE(backends.random, nullptr);
        backends.device->facts();  // as the game is made
        backends.device->facts();  // the same size: not written again
        EXPECT_EQ(backends.settings->get("text_speed"), "6");
        backends.settings->get("text_speed");  // the same value: not written again
        EXPECT_EQ(backends.settings->get("auto_pause"), std::nullopt);  // never set: not written
        backends.settings->get("odd");
        real.advance(5);
        // An event between frames belongs to the next one and brings its own clock reading: "now"
        // at 5 ms, then the activation, both for frame 1. The tick's reading at 42 ms follows
        // them, also for frame 1.
        recorder.appEvent(TappedAppEvent::Activate);  // the window mapped before the first tick
        real.advance(37);
        recorder.tickStarts();
        real.advance(3);
        // The real clock stands at 45 ms by now, but the game goes on seeing the reading taken
        // when the tick started, which is the one the script holds.
        EXPECT_EQ(clock.millisSinceStart(), 42) << "held until the next latch";
        // Coordinates are written with as many digits as it takes to read back the same double, so
        // 0.1 + 0.2 becomes 0.30000000000000004 and 1e-7 becomes 1e-07.
        recorder.pointer(TappedPointer::Down, {10.5, 0.1 + 0.2});
        recorder.pointer(TappedPointer::Move, {-3, 1e-7});
        recorder.pointer(TappedPointer::Up, {640, 960});
        recorder.pointer(TappedPointer::Leave, {});
        // The first flag tells a press from a release, the second marks the repeat of a key held
        // down. These three calls give keydown, keydown with "repeat", and keyup.
        recorder.key({rt::Key::Tab, true}, true, false);
        recorder.key({rt::Key::Tab, true}, true, true);
        recorder.key({rt::Key::Tab, true}, false, false);
        recorder.key({rt::Key::PadStart}, true, false);
        recorder.key({rt::Key::PadStart}, false, false);
        // Written as a comment line with a question mark for the key, so the script still parses
        // and the replay leaves the key out.
        recorder.key({static_cast<rt::Key>(200)}, true, false);  // one the script cannot name
        recorder.wheel(-2.5);
        // Comes out as 100: large wheel steps are cut to that, while -2.5 above is written
        // unchanged.
        recorder.wheel(250);
        screen.edit().screenWidth = 700;  // the window was made wider
        // The new size gets its line when the game next asks for the facts, since that is when the
        // recorder compares it with the size it wrote last.
        EXPECT_EQ(backends.device->facts().screenWidth, 700);
        // The change goes through to the settings underneath. This call and the read after it
        // leave one line between them, "setting text_speed 2".
        backends.settings->set("text_speed", "2");  // the player's change: the replay makes it
        EXPECT_EQ(settings.values["text_speed"], "2");
        backends.settings->get("text_speed");
        recorder.tickEnds();
        // The tick held 42 ms and the real clock is at 45, so waking writes a new reading for
        // frame 2. No timer fired, so no "timers" line follows. The second wake finds the clock
        // still at 45 and writes no reading, but its two timers give one "timers" line, without
        // their number.
        recorder.timersWake();  // the clock moved since the tick
        recorder.timersFired(0);
        recorder.timersWake();  // it did not since
        recorder.timersFired(2);
        real.setUtcOffsetMinutes(540);
        real.advance(40);
        // This latch finds both the zone and the time changed. The zone is written first, then the
        // reading 45 + 40 = 85.
        recorder.tickStarts();
        recorder.tickEnds();
        recorder.tickStarts();  // a tick caught up at once: the same reading, written again
        recorder.tickEnds();
        // Three ticks have started, so these events go to frame 4. The clock has not moved since
        // the last reading, so none is written before them.
        recorder.appEvent(TappedAppEvent::Deactivate);
        recorder.appEvent(TappedAppEvent::Exit);
        EXPECT_EQ(recorder.frames(), 3);
    }
    // Builds a clock line: the frame, the milliseconds since the start and the same moment as wall
    // time.
    auto now = [](int frame, std::int64_t ms) {
        return "at " + std::to_string(frame) + " now " + std::to_string(ms) + " " +
               std::to_string(kStart + ms) + "\n";
    };
    // Lines that start with # are comments to the parser; the closing one gives the number of
    // ticks started.
    const std::string expected =
        "# A glintory session: replay it with glintory --headless --script FILE"
        " --save FILE.save.json --seen FILE.seen.json\nat 0 zone +480\n" +
        now(0, 0) +
        "at 0 random 42\nat 0 screen 640 960\nat 0 setting text_speed 6\n"
        "# at 0 setting odd two words\n" +
        now(1, 5) + "at 1 app activate\n" + now(1, 42) +
        "at 1 press 10.5 0.30000000000000004\nat 1 move -3 1e-07\nat 1 release 640 960\n"
        "at 1 leave\nat 1 keydown Shift+Tab\nat 1 keydown Shift+Tab repeat\n"
        "at 1 keyup Shift+Tab\nat 1 paddown Start\nat 1 padup Start\n"
        "# at 1 keydown ?\nat 1 wheel -2.5\nat 1 wheel 100\nat 1 screen 700 960\n"
        "at 1 setting text_speed 2\n" +
        now(2, 45) + "at 2 timers\nat 2 zone +540\n" + now(2, 85) + now(3, 85) +
        "at 4 app deactivate\nat 4 app exit\n# 3 frames recorded\n";
    EXPECT_EQ(out.str(), expected);

    // What it writes reads back as it was meant.
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::parseInputScript(out.str(), script, error)) << error;
    // The indexes count commands in the order written, without the comment lines: zone 0, now 1,
    // random 2, screen 3, text_speed 4. The setting with two words has no index, so the first
    // tick's reading is 7 and the press is 8.
    EXPECT_EQ(script.commands[4].key, "text_speed");
    EXPECT_EQ(script.commands[4].value, "6");
    const app::ScriptCommand& press = script.commands[8];
    EXPECT_EQ(press.kind, app::ScriptCommand::Kind::Press);
    // Compared exactly and not within a tolerance, because a replay has to see the very same
    // position.
    EXPECT_EQ(press.at.y, 0.1 + 0.2);
    EXPECT_TRUE(script.commands[13].repeat);
    EXPECT_EQ(script.commands[15].press.key, rt::Key::PadStart);
    EXPECT_EQ(script.commands[19].width, 700);
    EXPECT_EQ(script.commands[20].value, "2");
    EXPECT_EQ(script.commands[1].epochMs, kStart);
    EXPECT_EQ(script.commands[0].zoneMinutes, 480);
}

TEST(SessionRecorder, TheFileGrowsAsThePlayGoesAndAnUnwritablePathIsRefused) {
    fs::path dir = freshDir("recorder-file");
    platform::SimClock real;
    platform::LatchedClock clock(real);
    platform::MemoryStore save("tarn"), seen("seen");
    save.set("op", 1);
    seen.set("op/1", 3);
    std::string error;
    {
        // Opening also writes the save and the seen marks, as they stand now, next to the script,
        // so that a replay can begin from the same state.
        auto recorder = app::SessionRecorder::open(dir / "session.txt", clock, save, seen, error);
        ASSERT_NE(recorder, nullptr) << error;
        recorder->tickStarts();
        recorder->pointer(TappedPointer::Down, {1, 2});
        // Written through, so a game that dies now leaves it whole.
        EXPECT_NE(readFile(dir / "session.txt").find("at 1 press 1 2\n"), std::string::npos);
    }
    // The recorder is gone with the block above, and the clock no longer holds its reading.
    EXPECT_FALSE(clock.holding());
    // The script's extension is replaced by .save.json or .seen.json; a name without an extension,
    // as in the seen case below, simply gets the ending added.
    EXPECT_EQ(app::startingSavePath(dir / "session.txt"), dir / "session.save.json");
    EXPECT_NE(readFile(dir / "session.save.json").find("\"op\": 1"), std::string::npos);
    EXPECT_EQ(app::startingSeenPath(dir / "session"), dir / "session.seen.json");
    EXPECT_NE(readFile(dir / "session.seen.json").find("\"op/1\": 3"), std::string::npos);

    // Two ways to fail: a folder that does not exist, and a path that is itself a folder.
    for (fs::path bad : {dir / "no-such" / "session.txt", dir}) {
        // Cleared so that the message checked below belongs to this path and not to the one
        // before.
        error.clear();
        EXPECT_EQ(app::SessionRecorder::open(bad, clock, save, seen, error), nullptr) << bad;
        EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
    // A stream that fails midway is told once, and the session goes on unrecorded.
    std::ostream broken(nullptr);
    // A stream without a buffer is in a failed state from the start, so nothing can be written to
    // it, yet the frames are still counted.
    app::SessionRecorder recorder(broken, clock, 1);
    recorder.tickStarts();
    recorder.wheel(1);
    EXPECT_EQ(recorder.frames(), 1);

    app::CommandLine line;
    ASSERT_TRUE(app::parseCommandLine({"--record", "s.txt"}, GLINTORY_ASSET_DIR, line, error));
    EXPECT_EQ(line.record, "s.txt");
    EXPECT_FALSE(app::parseCommandLine({"--headless", "--record", "s.txt"}, GLINTORY_ASSET_DIR,
                                       line, error));
    EXPECT_NE(error.find("--record is for the window"), std::string::npos) << error;
    fs::remove_all(dir);
}

TEST(InputScript, ARecordedSessionsCommandsAndTheirLimits) {
    app::InputScript script;
    std::string error;
    ASSERT_TRUE(app::parseInputScript(
        "at 0 now 0 4102444800000\nat 0 zone -840\nat 0 random 9223372036854775807\n"
        "at 1 paddown A repeat\nat 1 keyup Ctrl+Q\nat 2 app deactivate\nat 2 timers\n"
        "at 2 zone 0\nat 0 screen 65535 1\nat 0 setting text_speed 3\n",
        script, error))
        << error;
    // The last two lines go back to frame 0 after frame 2, so a script need not be in frame order.
    // The commands keep the order of the text.
    ASSERT_EQ(script.commands.size(), 10u);
    // The latest clock reading allowed; one millisecond more is among the refused lines below.
    EXPECT_EQ(script.commands[0].epochMs, app::kMaxClockReadingMs);
    // Zones reach 840 minutes, or 14 hours, from UTC: -840 is read here and +841 is refused below.
    EXPECT_EQ(script.commands[1].zoneMinutes, -840);
    EXPECT_EQ(script.commands[2].seed, 9223372036854775807u);
    EXPECT_EQ(script.commands[3].press.key, rt::Key::PadA);
    EXPECT_TRUE(script.commands[4].press.ctrl);
    EXPECT_EQ(script.commands[5].kind, app::ScriptCommand::Kind::AppDeactivate);
    // Frame 0 takes clock, zone, seed, screen and settings, but no keys and no window events. The
    // other lines lack a value, have one too many, or go out of range. "repeat" fits a key or
    // button going down, never one going up.
    const char* bad[] = {"at 0 keydown Tab",
                         "at 0 app exit",
                         "at 1 now 5",
                         "at 1 now -1 5",
                         "at 1 now 1 4102444800001",
                         "at 1 zone +841",
                         "at 1 zone 8h",
                         "at 1 random -3",
                         "at 1 app pause",
                         "at 1 paddown Q",
                         "at 1 padup A repeat",
                         "at 1 keydown Tab held",
                         "at 1 keyup Tab repeat",
                         "at 1 timers 2",
                         "at 1 screen 0 960",
                         "at 1 screen 640",
                         "at 1 setting text_speed",
                         "at 1 setting text_speed 3 4"};
    for (const char* line : bad) {
        app::InputScript s;
        EXPECT_FALSE(app::parseInputScript(std::string("\n") + line, s, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
    }
}

TEST(SessionReplay, RecordedClocksZoneAndWindowEventsReachTheGameBetweenFrames) {
    fs::path dir = freshDir("replay");
    std::ofstream(dir / "save.json") << "{\"ini\": 1, \"op\": 1, \"selectCharaNo\": 2}";
    // 07:20 local (UTC+8) at the start; the window was hidden at 08:30 (a reminder for today's
    // noon, +5 s) and shown again before frame 101, and closed before frame 130.
    const std::int64_t at0830 = kStart - 41'400'000;
    // The first reading lies 4,200,000 ms, or 70 minutes, before 08:30, which makes it 07:20. At
    // frame 101 each event follows the reading it happened at: hidden at 08:30, shown 60 seconds
    // later, then the frame's own reading 40 ms after that.
    std::ofstream(dir / "session.txt")
        << "at 0 zone +480\nat 0 setting text_speed 9\nat 0 now 0 " << at0830 - 4'200'000 << "\n"
        << "at 101 now 4200000 " << at0830 << "\nat 101 app deactivate\n"
        << "at 101 now 4260000 " << at0830 + 60'000 << "\nat 101 app activate\n"
        << "at 101 now 4260040 " << at0830 + 60'040 << "\n"
        << "at 130 app exit\n";
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 200;
    o.script = dir / "session.txt";
    o.save = dir / "save.json";
    // Both hosts are on the local machine, so the run does not depend on an outside service.
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    std::string told;  // the game's own lines
    // The sink writes to a local of this test, so the earlier one is put back right after the run,
    // before the ASSERT that may leave the function.
    rt::LogSink before =
        rt::setLogSink([&told](rt::LogLevel, const std::string& line) { told += line + "\n"; });
    const int code = app::runHeadless(o, log);
    rt::setLogSink(before);
    ASSERT_EQ(code, 0) << log.str();
    // The player's setting as the window read it, read by the game as it starts.
    EXPECT_NE(told.find("settings: text_speed = \"9\""), std::string::npos) << told;
    // From 08:30 to noon is 3.5 hours or 12,600 s, and the 5 s on top make 12,605. Coming back to
    // the window cancels the reminder. The exit comes before frame 130, so 129 of the 200 frames
    // allowed are run.
    for (const char* line : {"headless: frame 101: notification 1 scheduled in 12605 s: ",
                             "headless: frame 101: notifications cancelled",
                             "ran 129 frames, wrote 0 snapshots, quit with 0"})
        EXPECT_NE(log.str().find(line), std::string::npos) << line << "\n" << log.str();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace glintory
