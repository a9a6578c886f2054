// Chapters played end to end by the headless runner from save fixtures: a level-up due in the
// room plays its chapter and comes back to the room; the last chapter of the glasses track ends
// on the new-game popup, whose button leads to the title; the glasses change starts the human
// route with its first chapter and leads into the room.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "apps/glintory/headless_runner.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;

struct HeadlessRun {
    std::vector<std::string> scenes;  ///< in the order they started
    nlohmann::json save;              ///< at the end
    std::string log;
};

/// Starts the game from `fixture` (tests/data/saves) and, from frame 60 on, taps one of `points`
/// every fourth frame, taking them in turn: the title's start button, the buttons on the way,
/// then every line of the chapter.
HeadlessRun runFromSave(const std::string& fixture, const std::vector<std::pair<int, int>>& points,
                        int frames = 6000) {
    fs::path dir = fs::temp_directory_path() /
                   ("glintory-story-" + fixture + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "taps.txt");
        for (int f = 60, i = 0; f < frames; f += 4, ++i) {
            auto [x, y] = points[i % points.size()];
            script << "at " << f << " tap " << x << " " << y << "\n";
        }
    }
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = frames;
    o.script = dir / "taps.txt";
    o.outDir = dir;
    o.save = fs::path(GLINTORY_TEST_DATA_DIR) / "saves" / (fixture + ".json");
    o.saveOut = dir / "out.json";
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    HeadlessRun run;
    EXPECT_EQ(app::runHeadless(o, log), 0) << log.str();
    run.log = log.str();
    std::istringstream lines(run.log);
    for (std::string line; std::getline(lines, line);) {
        const std::string mark = "headless: frame ";
        if (line.rfind(mark, 0) != 0) continue;
        run.scenes.push_back(line.substr(line.find(": ", mark.size()) + 2));
    }
    std::ifstream saved(dir / "out.json");
    run.save = nlohmann::json::parse(saved, nullptr, false);
    fs::remove_all(dir);
    return run;
}

TEST(StoryHeadless, ALevelUpDueInTheRoomPlaysItsChapterAndComesBackToTheRoom) {
    HeadlessRun run = runFromSave("level_up_due_in_room", {{320, 800}});
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"TitleScene", "TraningScene", "LogTalkScene",
                                                    "TraningScene"}))
        << run.log;
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(run.save["meganeLevel"][1], 3);
    EXPECT_EQ(run.save["meganeExperience"][1], 0);
    EXPECT_EQ(run.save["interceptLevelUp"][1], 0);
    EXPECT_EQ(run.save["gotStory"][1][2], true);
    EXPECT_NE(run.save["isReplay"], true);
}

TEST(StoryHeadless, TheLastGlassesChapterEndsOnTheNewGamePopupWhichLeadsToTheTitle) {
    HeadlessRun run = runFromSave("last_glasses_chapter_due", {{320, 800}});
    ASSERT_GE(run.scenes.size(), 4u) << run.log;
    // The story player leaves for the title only through the new-game popup's button.
    EXPECT_EQ(
        std::vector<std::string>(run.scenes.begin(), run.scenes.begin() + 4),
        (std::vector<std::string>{"TitleScene", "TraningScene", "LogTalkScene", "TitleScene"}))
        << run.log;
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(run.save["isReplay"], true);
    EXPECT_EQ(run.save["gotStory"][2][7], true);
    EXPECT_EQ(run.save["interceptLevelUp"][2], 0);
}

TEST(StoryHeadless, TheGlassesChangeStartsTheHumanRouteWithItsFirstChapter) {
    // The title's start button (also where the chapter's lines are tapped on), the first girl's
    // human form, and the profile's decide button.
    HeadlessRun run = runFromSave("glasses_route_cleared", {{320, 800}, {508, 245}, {432, 798}});
    ASSERT_GE(run.scenes.size(), 4u) << run.log;
    EXPECT_EQ(std::vector<std::string>(run.scenes.begin(), run.scenes.begin() + 4),
              (std::vector<std::string>{"TitleScene", "MeganeChangeScene", "LogTalkScene",
                                        "TraningScene"}))
        << run.log;
    ASSERT_TRUE(run.save.is_object());
    EXPECT_EQ(run.save["isHuman"], true);
    EXPECT_EQ(run.save["isReplay"], false);
    EXPECT_EQ(run.save["selectCharaNo"], 1);
    EXPECT_EQ(run.save["meganeLevel"][1], 2);
    EXPECT_EQ(run.save["gotStory"][1][8], true) << "story 8: the human route's first chapter";
    EXPECT_EQ(run.save["gotStory"][1][7], true) << "the glasses route stays cleared";
    EXPECT_EQ(run.save["interceptLevelUp"][1], 0);
}

}  // namespace
}  // namespace glintory
