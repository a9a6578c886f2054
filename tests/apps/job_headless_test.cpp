// The part-time job played end to end by the headless runner from a save fixture: from the room to
// the job, three jobs with bonus taps on the register (the second raising the rank), back to the
// room, with the money saved. Snapshots of each step are kept with the test output
// (job-snapshots/) for looking.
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

// Stage points of the buttons on the way.
constexpr const char* kTitleStart = "320 800";
constexpr const char* kRoomJob = "528 800";
constexpr const char* kGo = "320 598";
constexpr const char* kRegister = "320 250";
constexpr const char* kNextOrClose = "320 820";
constexpr const char* kRankUpClose = "320 640";
constexpr const char* kBack = "100 816";
constexpr int kBonusTaps = 11;

TEST(JobHeadless, ThreeJobsFromTheRoomAndBackSaveTheWagesAndTheBonuses) {
    fs::path kept = fs::current_path() / "job-snapshots";
    fs::remove_all(kept);
    fs::create_directories(kept);
    fs::path script = kept / "taps.txt";
    {
        std::ofstream s(script);
        s << "at 60 tap " << kTitleStart << "\n"
          << "at 210 tap " << kRoomJob << "\n"
          << "at 290 snapshot job-01-view.png\n";
        for (int k = 0; k < 3; ++k) {
            int t = 300 + 420 * k;
            s << "at " << t << " tap " << kGo << "\n";
            for (int i = 0; i < kBonusTaps; ++i)
                s << "at " << t + 25 + 6 * i << " tap " << kRegister << "\n";
            s << "at " << t + 170 << " tap " << kNextOrClose << "\n"
              << "at " << t + 220 << " tap " << kRankUpClose << "\n"
              << "at " << t + 390 << " tap " << kNextOrClose << "\n";
        }
        // The second job's steps for looking at: the work, the next button, the rank-up, the
        // result.
        s << "at 785 snapshot job-02-work.png\n"
          << "at 860 snapshot job-03-next.png\n"
          << "at 935 snapshot job-04-rank-up.png\n"
          << "at 1100 snapshot job-05-result.png\n"
          << "at 1580 tap " << kBack << "\n"
          << "at 1700 snapshot job-06-room.png\n";
    }
    app::HeadlessOptions o;
    o.assetDir = GLINTORY_ASSET_DIR;
    o.frames = 1710;
    o.script = script;
    o.outDir = kept;
    o.save = fs::path(GLINTORY_TEST_DATA_DIR) / "saves" / "job_rank_up_due.json";
    o.saveOut = kept / "out.json";
    o.hostArgs = {"--api-host", "127.0.0.1:9", "--push-host", "127.0.0.1:9"};
    std::ostringstream log;
    ASSERT_EQ(app::runHeadless(o, log), 0) << log.str();

    std::vector<std::string> scenes;
    std::istringstream lines(log.str());
    for (std::string line; std::getline(lines, line);) {
        const std::string mark = "headless: frame ";
        if (line.rfind(mark, 0) == 0)
            scenes.push_back(line.substr(line.find(": ", mark.size()) + 2));
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"TitleScene", "TraningScene", "StoreScene",
                                                "TraningScene"}))
        << log.str();
    std::ifstream saved(kept / "out.json");
    nlohmann::json save = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["haveMoney"], 1200 + 500 + 500 + 800 + 3 * 10 * kBonusTaps);
    EXPECT_EQ(save["jobRank"], 1);
    EXPECT_EQ(save["jobEx"], 1);
    for (const char* name : {"job-01-view", "job-02-work", "job-03-next", "job-04-rank-up",
                             "job-05-result", "job-06-room"})
        EXPECT_TRUE(fs::exists(kept / (std::string(name) + ".png"))) << name;
}

}  // namespace
}  // namespace glintory
