// The dream end to end through the headless runner: wiping to the half mark, the dream plays
// over a white backdrop and its picture and the room comes back; closed during the dream, the
// game comes back without it, at the half mark, and the next point goes on past it.
#include <gtest/gtest.h>

#include "room_run.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::kContinue;
using test::RoomRun;

/// The second girl at level 2, a point short of the half mark, no wish in the way.
json dreamingSave() {
    json s = test::save(2, 2, 9);
    s["eventRemoveCount"] = 1798027200;
    return s;
}

/// Continue, wipe a point at 180, then tap the talk box every 8 frames from 330 to `until`, with
/// a snapshot "dream-F.png" every 20 frames.
std::string dreamScript(int until) {
    std::string s = std::string(kContinue) + test::rub(180, 26, 320, 380);
    for (int f = 330; f <= until; f += 8)
        s += "at " + std::to_string(f) + " tap 320 736\n";
    for (int f = 300; f <= until; f += 20)
        s += "at " + std::to_string(f) + " snapshot dream-" + std::to_string(f) + ".png\n";
    return s;
}

bool whitish(std::uint32_t c) {
    return (c >> 16) > 0xF0 && ((c >> 8) & 0xFF) > 0xF0 && (c & 0xFF) > 0xE0;
}
bool bluish(std::uint32_t c) {
    return (c & 0xFF) > (c >> 16) + 8;
}

TEST(RoomDreamHeadless, ADreamPlaysFromTheHalfMarkToItsEndAndTheRoomComesBack) {
    RoomRun run("dream");
    constexpr int kEnd = 1400;
    json out = run.run(dreamingSave(), dreamScript(kEnd) + "at 1400 snapshot back.png\n", kEnd);
    EXPECT_EQ(out["meganeExperience"][2], 10) << "the half mark";
    bool white = false, sky = false;
    for (int f = 300; f <= kEnd; f += 20) {
        std::string png = "dream-" + std::to_string(f) + ".png";
        white = white || (whitish(run.pixel(png, 320, 150)) && whitish(run.pixel(png, 600, 900)));
        sky = sky || bluish(run.pixel(png, 8, 150));
    }
    EXPECT_TRUE(white) << "the first text over the white backdrop";
    EXPECT_TRUE(sky) << "the second over the dream picture";
    EXPECT_TRUE(test::reddish(run.pixel("back.png", 30, 770))) << "the footer is back";
    EXPECT_FALSE(whitish(run.pixel("back.png", 320, 150))) << "and the room";
}

TEST(RoomDreamHeadless, ADreamCutShortByClosingIsNotPlayedAgainAndTheNextPointGoesOn) {
    RoomRun run("dream-cut");
    json cut = run.run(dreamingSave(), dreamScript(480) + "at 490 exit\n", 600);
    ASSERT_EQ(cut["meganeExperience"][2], 10);
    json again = run.run(cut,
                         std::string(kContinue) + "at 170 snapshot reopened.png\n" +
                             test::rub(180, 26, 320, 380) + "at 330 snapshot later.png\n",
                         330);
    EXPECT_EQ(again["meganeExperience"][2], 11) << "past the half mark, towards the full one";
    for (const char* png : {"reopened.png", "later.png"}) {
        EXPECT_TRUE(test::reddish(run.pixel(png, 30, 770))) << png << ": the room, no dream";
        EXPECT_FALSE(whitish(run.pixel(png, 320, 150))) << png;
    }
}

TEST(RoomDreamHeadless, SnapshotsOfEachStageAreKeptWithTheTestOutput) {
    RoomRun run("dream-snapshots");
    fs::path kept = fs::current_path() / "room-snapshots";
    run.keepSnapshotsIn(kept);
    json s = dreamingSave();
    s["meganeLevel"][2] = 6;  // a later dream: she is nearly clear
    s["meganeExperience"][2] = 109;
    std::string script = dreamScript(900);
    run.run(s, script, 900);
    for (int f = 300; f <= 900; f += 20)
        EXPECT_TRUE(fs::exists(kept / ("dream-" + std::to_string(f) + ".png"))) << f;
}

}  // namespace
}  // namespace glintory
