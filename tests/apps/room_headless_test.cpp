// The room end to end through the headless runner: from a save, through the title's continue
// button into the room in either form, wiping until a point flies to the meter, a room talk
// answered, the half mark and the full mark with the request for the story player. The input is
// an input script; the outcome is read from the save the run leaves and from its PNGs.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/glintory/headless_runner.h"
#include "game/lib/pro.h"
#include "game/lib/script_parser.h"
#include "tests/game/room/stand_in_figures.h"
#include "tick_host.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A scratch folder with the shipped assets, and stand-in figures while the sheets are missing.
class RoomRun {
public:
    explicit RoomRun(const std::string& name)
        : dir_(fs::temp_directory_path() /
               ("glintory-room-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        assets_ = GLINTORY_ASSET_DIR;
        std::ifstream probe(fs::path(GLINTORY_ASSET_DIR) / "symbols" / "kit_figures.json");
        std::stringstream all;
        all << probe.rdbuf();
        if (all.str().find("\"CharaRoot1\"") == std::string::npos) {
            assets_ = dir_ / "assets";
            fs::copy(GLINTORY_ASSET_DIR, assets_, fs::copy_options::recursive);
            std::ofstream(assets_ / "symbols" / "zz_stand_in_figures.json")
                << test::standInFigures();
        }
    }
    ~RoomRun() { fs::remove_all(dir_); }

    /// Runs `frames` frames from `save` with `script`; returns the save as the run left it.
    json run(const json& save, const std::string& script, int frames) {
        std::ofstream(dir_ / "save.json") << save.dump();
        std::ofstream(dir_ / "input.txt") << script;
        app::HeadlessOptions o;
        o.assetDir = assets_;
        o.frames = frames;
        o.script = dir_ / "input.txt";
        o.outDir = out_.empty() ? dir_ : out_;
        o.save = dir_ / "save.json";
        o.saveOut = dir_ / "out.json";
        std::ostringstream out;
        test::LogCapture lines;
        EXPECT_EQ(app::runHeadless(o, out), 0) << out.str();
        log_ = out.str();
        for (const std::string& line : lines.lines)
            log_ += line + "\n";
        std::ifstream in(dir_ / "out.json");
        return json::parse(in, nullptr, false);
    }
    const std::string& log() const { return log_; }
    /// Snapshots go here instead of the scratch folder (which goes with the run).
    void keepSnapshotsIn(const fs::path& dir) {
        fs::create_directories(dir);
        out_ = dir;
    }
    /// The colour at a stage point of a snapshot the script wrote, as 0xRRGGBB.
    std::uint32_t pixel(const std::string& png, int x, int y) const {
        cairo_surface_t* s =
            cairo_image_surface_create_from_png(((out_.empty() ? dir_ : out_) / png).c_str());
        EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << png;
        cairo_surface_flush(s);
        auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        std::uint32_t v = reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
        cairo_surface_destroy(s);
        return v;
    }

private:
    fs::path dir_;
    fs::path out_;
    fs::path assets_;
    std::string log_;
};

json save(int girl, int level, int experience, bool human = false) {
    json levels = {0, 0, 0, 0, 0}, exps = {0, 0, 0, 0, 0};
    levels[girl] = level;
    exps[girl] = experience;
    return {{"ini", 1},
            {"op", 1},
            {"showedPush", true},
            {"isFirstLunch", 1},
            {"selectCharaNo", girl},
            {"meganeLevel", levels},
            {"meganeExperience", exps},
            {"isHuman", human}};
}

/// Continue at frame 100: the room is in and still from frame 160 on.
constexpr const char* kContinue = "at 100 tap 320 780\n";

std::string rub(int from, int frames, int x, int y) {
    std::string s = "at " + std::to_string(from) + " press " + std::to_string(x) + " " +
                    std::to_string(y) + "\n";
    for (int f = 0; f < frames; ++f)
        s += "at " + std::to_string(from + f) + " move " + std::to_string(x + (f % 2 ? 5 : -5)) +
             " " + std::to_string(y) + "\n";
    return s + "at " + std::to_string(from + frames) + " release " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

bool reddish(std::uint32_t c) {
    return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x90;
}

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

TEST(RoomHeadless, TheHalfMarkAsksForTheDreamAndTheFullMarkForTheStoryPlayer) {
    RoomRun run("marks");
    std::string wipe = std::string(kContinue) + rub(180, 26, 320, 380);
    json half = run.run(save(2, 2, 9), wipe, 330);
    EXPECT_EQ(half["meganeExperience"][2], 10);
    EXPECT_NE(run.log().find("the half-mark dream is due"), std::string::npos) << run.log();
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
