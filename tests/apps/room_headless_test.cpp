// The room end to end through the headless runner: from a save, through the title's continue
// button into the room in either form, wiping until a point flies to the meter, a room talk
// answered, the half mark and the full mark with the request for the story player (the dream
// that follows the half mark has its own test). The input is an input script; the outcome is read
// from the save the run leaves and from its PNGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/lib/pro.h"
#include "game/lib/script_parser.h"
#include "room_run.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::kContinue;
using test::reddish;
using test::RoomRun;
using test::rub;
using test::save;

TEST(RoomHeadless, ContinueLeadsIntoTheRoomOfTheChosenGirlInEitherForm) {
    RoomRun run("enter");
    struct Case {
        int girl;
        bool human;
        std::uint32_t plate;
    };
    for (Case c : {Case{1, false, 0xFF3300}, Case{3, true, 0xCC6699}}) {
        run.run(save(c.girl, 2, 0, c.human), std::string(kContinue) + "at 170 snapshot room.png\n",
                171);
        EXPECT_EQ(run.pixel("room.png", 40, 120), c.plate) << "the name plate of girl " << c.girl;
    }
}

TEST(RoomHeadless, RubbingTheLensesSendsAPointToTheMeter) {
    RoomRun run("wipe");
    std::string script = std::string(kContinue) + "at 170 snapshot before.png\n" +
                         rub(180, 26, 320, 380) + "at 300 snapshot after.png\n";
    json out = run.run(save(1, 2, 3), script, 300);
    EXPECT_EQ(out["meganeExperience"][1], 4);
    // Heart 1 of the gauge (3/5 full before, 4/5 after) fills past x 264.
    EXPECT_FALSE(reddish(run.pixel("before.png", 264, 160)));
    EXPECT_TRUE(reddish(run.pixel("after.png", 264, 160)));
}

TEST(RoomHeadless, ARoomTalkIsAnsweredAndItsAwardSaved) {
    RoomRun run("talk");
    json start = save(1, 2, 0);
    start["randomArray"] = {0};
    std::string script = std::string(kContinue) + "at 170 tap 112 800\n";
    for (int f = 190; f <= 330; f += 10)
        script += "at " + std::to_string(f) + " tap 320 736\n";
    script += "at 340 snapshot choice.png\nat 345 tap 320 288\n";
    for (int f = 400; f <= 520; f += 10)
        script += "at " + std::to_string(f) + " tap 320 736\n";
    script += "at 600 tap 320 810\n";
    json out = run.run(start, script, 720);
    // The first talk of the first girl at level 2, answered with its first answer.
    std::ifstream csv(fs::path(GLINTORY_ASSET_DIR) / "TextFile" / "NormalTalk.csv");
    std::stringstream text;
    text << csv.rdbuf();
    game::ScriptDiagnostics diagnostics;
    auto talks = game::parseTalkParts(text.str(), diagnostics);
    const game::RowList& opening = talks[1][1][1][0];
    int value = game::fieldToInt(game::rowField(opening.back(), 6));
    EXPECT_EQ(out["meganeExperience"][1], game::Pro::TALK_EX[2] + value);
    EXPECT_EQ(out["talkCollection"][1][2], 1);
    EXPECT_GT(out["talkInterval"].get<double>(), 0) << "the next talk waits";
}

TEST(RoomHeadless, TheHalfMarkHoldsTheExperienceAndTheFullMarkAsksForTheStoryPlayer) {
    RoomRun run("marks");
    std::string wipe = std::string(kContinue) + rub(180, 26, 320, 380);
    json half = run.run(save(2, 2, 9), wipe, 330);
    EXPECT_EQ(half["meganeExperience"][2], 10);
    json full = run.run(save(2, 2, 19), wipe, 360);
    EXPECT_EQ(full["meganeLevel"][2], 3);
    EXPECT_EQ(full["meganeExperience"][2], 0);
    EXPECT_EQ(full["interceptLevelUp"][2], 2);
    EXPECT_TRUE(full["gotStory"][2][2].get<bool>());
    EXPECT_NE(run.log().find("LogTalkScene"), std::string::npos) << run.log();
}

TEST(RoomHeadless, SnapshotsForLookingAreKeptWithTheTestOutput) {
    RoomRun run("snapshots");
    fs::path kept = fs::current_path() / "room-snapshots";
    run.keepSnapshotsIn(kept);
    std::vector<std::string> written;
    for (bool human : {false, true})
        for (int girl = 1; girl <= 4; ++girl) {
            std::string name = "room-" + std::to_string(girl) + (human ? "-human" : "-glasses");
            run.run(save(girl, 3, 18, human),
                    std::string(kContinue) + "at 170 snapshot " + name + ".png\n", 170);
            written.push_back(name + ".png");
        }
    json start = save(1, 2, 3);
    start["randomArray"] = {0};
    std::string script = std::string(kContinue) + "at 170 tap 112 800\nat 182 snapshot talk.png\n";
    for (int f = 190; f <= 330; f += 10)
        script += "at " + std::to_string(f) + " tap 320 736\n";
    script += "at 345 snapshot choice.png\nat 350 tap 320 288\n";
    for (int f = 400; f <= 520; f += 10)
        script += "at " + std::to_string(f) + " tap 320 736\n";
    script += "at 560 snapshot result.png\nat 600 tap 320 810\nat 652 snapshot meter.png\n";
    run.run(start, script, 652);
    for (const char* f : {"talk.png", "choice.png", "result.png", "meter.png"})
        written.push_back(f);
    for (const std::string& f : written)
        EXPECT_TRUE(fs::exists(kept / f)) << f;
}

}  // namespace
}  // namespace glintory
