// Skipping by a held key or button, end to end in the headless runner: a first run reads part of
// the first chapter and writes the lines it saw; a second, from that store, holds Ctrl or the
// pad's right shoulder and stops exactly on the first line the first run never showed; a hold let
// go early stops on a line already read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/glintory/headless_runner.h"
#include "game/common/seen_lines.h"
#include "runtime/log.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

/// From a save where the first girl's glasses route is cleared: the title's start button, her
/// glasses form in the glasses change and its decide button, which plays her first chapter
/// again, and a tap on its title card.
constexpr const char* kIntoChapterOne =
    "at 60 tap 320 800\nat 110 tap 130 245\nat 130 tap 432 798\nat 300 tap 320 800\n";
/// The chapter's first line is written by then.
constexpr int kLinesUp = 420;
constexpr int kFrames = 840;

struct Played {
    std::string log;
    nlohmann::json seen;
};

Played play(const std::string& name, const std::string& script, const fs::path& seenIn = {}) {
    fs::path dir =
        fs::temp_directory_path() / ("glintory-reading-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "input.txt") << kIntoChapterOne << script;
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = kFrames;
    o.script = dir / "input.txt";
    o.outDir = dir;
    o.save = fs::path(GLINTORY_TEST_DATA_DIR) / "saves" / "glasses_route_cleared.json";
    o.seen = seenIn;
    o.seenOut = dir / "seen.json";
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    // The game's trace lines, where the reader tells where skipping stopped.
    auto previous = rt::setLogSink(
        [&log](rt::LogLevel, const std::string& line) { log << "glintory: " << line << "\n"; });
    Played run;
    EXPECT_EQ(app::runHeadless(o, log), 0) << log.str();
    rt::setLogSink(previous);
    run.log = log.str();
    std::ifstream in(dir / "seen.json");
    run.seen = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    return run;
}

/// The rows seen of one talk array, by their places.
std::vector<std::size_t> rowsOf(const nlohmann::json& seen, const std::string& array) {
    std::vector<std::size_t> rows;
    if (!seen.is_object() || !seen.contains(array)) return rows;
    std::vector<bool> marks = game::SeenLines::decodeRows(seen[array].get<std::string>());
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) rows.push_back(i);
    return rows;
}

/// The "talk: skipping stops at row R of ARRAY: WHY" lines.
struct Stop {
    std::size_t row;
    std::string array, why;
};
std::vector<Stop> stopsIn(const std::string& log) {
    std::vector<Stop> stops;
    std::istringstream lines(log);
    const std::string mark = "talk: skipping stops at row ";
    for (std::string line; std::getline(lines, line);) {
        auto at = line.find(mark);
        if (at == std::string::npos) continue;
        std::istringstream rest(line.substr(at + mark.size()));
        Stop s;
        std::string of;
        rest >> s.row >> of >> s.array;
        if (!s.array.empty() && s.array.back() == ':') s.array.pop_back();
        std::getline(rest, s.why);
        stops.push_back({s.row, s.array, s.why.substr(s.why.find_first_not_of(' '))});
    }
    return stops;
}

TEST(ReadingHeadless, AHeldKeyOrButtonStopsExactlyOnTheFirstLineNeverShown) {
    // The first reading: a tap every 40 frames for part of the chapter.
    std::string taps;
    for (int f = kLinesUp; f < kFrames - 20; f += 40)
        taps += "at " + std::to_string(f) + " tap 320 800\n";
    Played first = play("first", taps);
    ASSERT_TRUE(first.seen.is_object()) << first.log;
    fs::path seenFile = fs::temp_directory_path() /
                        ("glintory-reading-seen-" + std::to_string(::getpid()) + ".json");
    std::ofstream(seenFile) << first.seen.dump();

    struct Case {
        const char* name;
        std::string hold;
    };
    for (const Case& c :
         {Case{"ctrl", "keydown Ctrl"}, Case{"shoulder", "paddown RightShoulder"}}) {
        SCOPED_TRACE(c.name);
        Played again =
            play(c.name, "at " + std::to_string(kLinesUp) + " " + c.hold + "\n", seenFile);
        std::vector<Stop> stops = stopsIn(again.log);
        ASSERT_EQ(stops.size(), 1u) << again.log;
        EXPECT_EQ(stops[0].why, "a line never shown");
        std::vector<std::size_t> read = rowsOf(first.seen, stops[0].array);
        ASSERT_GT(read.size(), 5u) << "the first reading saw the chapter's first lines";
        EXPECT_GT(stops[0].row, read.back());
        // Every line skipped had been read: the second run saw one row more, the one it stopped on.
        std::vector<std::size_t> expected = read;
        expected.push_back(stops[0].row);
        EXPECT_EQ(rowsOf(again.seen, stops[0].array), expected);
    }

    // Let go three frames in: skipping ends on a line already read, and nothing more is seen.
    Played early = play("early",
                        "at " + std::to_string(kLinesUp) + " keydown Ctrl\nat " +
                            std::to_string(kLinesUp + 3) + " keyup Ctrl\n",
                        seenFile);
    EXPECT_TRUE(stopsIn(early.log).empty()) << early.log;
    EXPECT_EQ(early.seen, first.seen);
    fs::remove(seenFile);
}

}  // namespace
}  // namespace glintory
