// The room's menus end to end through the headless runner: the album opens, a girl's album and
// a story card show, the chapter replays in the story player and the same room comes back with
// nothing written; the settings switch sound and reminders off and the save keeps them.
#include <gtest/gtest.h>

#include "room_run.h"

namespace glintory {
namespace {

using nlohmann::json;
using test::kContinue;
using test::RoomRun;

json albumSave() {
    json s = test::save(1, 3, 5);
    json stories = json::array();
    for (int girl = 0; girl <= 4; ++girl) {
        json got = json::array();
        for (int story = 0; story <= 14; ++story)
            got.push_back(girl == 1 && (story == 1 || story == 2));
        stories.push_back(got);
    }
    s["gotStory"] = stories;
    s["eventRemoveCount"] = 1798027200;  // no wish in the way
    return s;
}

TEST(RoomMenusHeadless, AChapterReplaysFromTheAlbumAndTheSameRoomComesBackWithNothingWritten) {
    RoomRun run("album");
    // Album (footer), the first girl, her first story, play; then the story player's back button.
    std::string script = std::string(kContinue) +
                         "at 170 tap 320 800\nat 190 tap 194 310\nat 212 tap 160 460\n"
                         "at 236 snapshot card.png\nat 240 tap 194 810\n";
    for (int f = 330; f <= 600; f += 10)
        script += "at " + std::to_string(f) + " tap 66 72\n";
    script += "at 700 snapshot back.png\n";
    json before = albumSave();
    json out = run.run(before, script, 700);
    const std::string& log = run.log();
    auto story = log.find(": LogTalkScene");
    ASSERT_NE(story, std::string::npos) << log;
    EXPECT_NE(log.find(": TraningScene", story), std::string::npos) << "the room came back\n"
                                                                    << log;
    for (const char* key : {"meganeLevel", "meganeExperience", "gotStory", "haveMoney"})
        EXPECT_EQ(out[key], before.contains(key) ? before[key] : out[key]) << key;
    EXPECT_EQ(out["interceptLevelUp"], json({0, 0, 0, 0, 0}));
    EXPECT_FALSE(out["isReplay"].get<bool>());
    // The story card the replay started from is still open over the room.
    EXPECT_EQ(run.pixel("back.png", 100, 810), run.pixel("card.png", 100, 810));
}

TEST(RoomMenusHeadless, TheSettingsSwitchSoundAndRemindersOffAndTheSaveKeepsThem) {
    RoomRun run("settings");
    std::string script = std::string(kContinue) +
                         "at 170 tap 514 38\nat 190 snapshot on.png\nat 192 tap 440 324\n"
                         "at 194 tap 440 424\nat 198 snapshot off.png\nat 200 tap 320 700\n";
    json out = run.run(test::save(1, 3, 0), script, 240);
    EXPECT_EQ(out["soundNg"], 1);
    EXPECT_EQ(out["pushNg"], false);
    auto green = [](std::uint32_t c) { return ((c >> 8) & 0xFF) > (c >> 16) + 40; };
    for (int y : {324, 424}) {
        EXPECT_TRUE(green(run.pixel("on.png", 440, y))) << y;
        EXPECT_FALSE(green(run.pixel("off.png", 440, y))) << y;
    }
    // Reopened, the switches read what was saved, and one touch each turns both back on.
    json again = run.run(out, script, 240);
    EXPECT_EQ(again["soundNg"], 0);
    EXPECT_EQ(again["pushNg"], true);
    EXPECT_FALSE(green(run.pixel("on.png", 440, 324)));
}

}  // namespace
}  // namespace glintory
