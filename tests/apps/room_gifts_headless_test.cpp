// Presents end to end through the headless runner: a wish appears as the room opens, is bought
// and handed over, and its award reaches the meter; the present then stands in the room and
// speaks when touched; and a present talk cut short by closing the app is offered again or
// forgotten by how long the app stayed closed.
#include <gtest/gtest.h>

#include <cmath>

#include "game/lib/pro.h"
#include "room_run.h"

namespace glintory {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::kContinue;
using test::RoomRun;

/// The sim clock's start, in seconds since the epoch (every run starts there).
constexpr double kStart = 1798027200;

/// Level 3, money to spend, and a pause long over: a present is wished for as the room opens.
json wishingSave() {
    json s = test::save(1, 3, 0);
    s["haveMoney"] = 50000;
    s["eventRemoveCount"] = kStart - 500;
    return s;
}

/// Opens the wish at frame 175 and buys it at 200; the hand-over and the talk follow.
const std::string kBuy = std::string(kContinue) + "at 175 tap 484 330\nat 200 tap 196 800\n";

std::string talkTaps(int from, int to) {
    std::string s;
    for (int f = from; f <= to; f += 12)
        s += "at " + std::to_string(f) + " tap 320 736\n";
    return s;
}

TEST(RoomGiftsHeadless, AWishIsBoughtHandedOverAndItsAwardReachesTheMeter) {
    RoomRun run("present");
    json out = run.run(wishingSave(), kBuy + talkTaps(260, 620) + "at 650 tap 320 810\n", 800);
    int present = out["eventNo"];
    ASSERT_GE(present, 1);
    ASSERT_LE(present, 5) << "level 3 wishes for presents 1 to 5";
    EXPECT_EQ(out["eventStatus"], "presentEvent");
    EXPECT_EQ(out["haveMoney"], 50000 - game::Pro::PRESENT_PRICE[present]);
    EXPECT_EQ(out["presentIcons"][present], 1);
    EXPECT_EQ(out["meganeExperience"][1], game::Pro::KOHAL_PRESENT_EX[present]);
    EXPECT_FALSE(out["isLevelUpIntercept"].get<bool>()) << "the meter has filled";
    double pause = out["eventRemoveCount"];
    EXPECT_GT(pause, kStart) << "the pause started again after the meter";
    EXPECT_LT(pause, kStart + 60);
}

TEST(RoomGiftsHeadless, APresentInTheRoomSpeaksWhenTouched) {
    RoomRun run("speak");
    json s = wishingSave();
    s["presentIcons"] = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    s["eventRemoveCount"] = kStart;  // no wish in the way
    // A touch on the girl puts her "wipe me" balloon away, so that only the present's shows;
    // the first girl's teddy bear stands third in the front row, its foot at (240, 740).
    run.run(s,
            std::string(kContinue) +
                "at 170 tap 320 380\nat 176 snapshot before.png\nat 180 tap 240 712\n"
                "at 200 snapshot speaking.png\nat 290 snapshot after.png\n",
            290);
    std::uint32_t fur = run.pixel("before.png", 240, 720);
    EXPECT_TRUE((fur >> 16) > ((fur >> 8) & 0xFF) && ((fur >> 8) & 0xFF) > (fur & 0xFF))
        << std::hex << fur << ": the bear stands there";
    EXPECT_NE(run.pixel("before.png", 470, 312), 0xFFFFFFu);
    EXPECT_EQ(run.pixel("speaking.png", 470, 312), 0xFFFFFFu) << "her balloon";
    EXPECT_NE(run.pixel("after.png", 470, 312), 0xFFFFFFu) << "gone after three seconds";
}

TEST(RoomGiftsHeadless, APresentTalkCutShortByClosingIsOfferedAgainOnlyWithinSixtySeconds) {
    RoomRun run("cut");
    json cut = run.run(wishingSave(), kBuy + talkTaps(260, 290) + "at 300 exit\n", 400);
    ASSERT_EQ(cut["eventStatus"], "presentEvent");
    ASSERT_GT(cut["eventRemoveCount"].get<double>(), 1e300) << "no wish until further notice";
    int present = cut["eventNo"];
    double shownAt = cut["eventCount"];
    struct Case {
        int closedFor;  ///< seconds
        const char* status;
        double pauseFromReopen;  ///< NaN: still no wish until further notice
    };
    for (Case c : {Case{0, "presentEvent", std::nan("")}, Case{70, "noEvent", 0},
                   Case{130, "noEvent", -30}}) {
        std::string script = "at 5 clock +" + std::to_string(c.closedFor * 1000) + "\n" +
                             std::string(kContinue) + "at 160 snapshot reopened.png\n";
        json again = run.run(cut, script, 161);
        EXPECT_EQ(again["eventStatus"], c.status) << c.closedFor;
        EXPECT_EQ(again["eventNo"], present) << c.closedFor;
        EXPECT_EQ(again["eventCount"], shownAt) << c.closedFor;
        double pause = again["eventRemoveCount"];
        double reopened = kStart + c.closedFor + 100 / 24.0;
        if (std::isnan(c.pauseFromReopen)) {
            EXPECT_GT(pause, 1e300) << c.closedFor;
            EXPECT_EQ(run.pixel("reopened.png", 560, 350), 0xFFFFFFu) << "the wish again";
        } else {
            EXPECT_NEAR(pause, reopened + c.pauseFromReopen, 3) << c.closedFor;
        }
    }
}

TEST(RoomGiftsHeadless, SnapshotsForLookingAreKeptWithTheTestOutput) {
    RoomRun run("gift-snapshots");
    fs::path kept = fs::current_path() / "room-snapshots";
    run.keepSnapshotsIn(kept);
    json s = wishingSave();
    s["presentIcons"] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    run.run(s,
            std::string(kContinue) + "at 170 snapshot presents-on-the-shelf.png\n" +
                "at 175 tap 484 330\nat 192 snapshot present-offer.png\nat 200 tap 196 800\n" +
                "at 222 snapshot present-hand-over.png\n" + talkTaps(260, 290) +
                "at 300 snapshot present-talk.png\n",
            300);
    json d = wishingSave();
    d["eventStatus"] = "dateEvent";
    d["eventNo"] = 7;
    d["eventCount"] = kStart;
    run.run(d,
            std::string(kContinue) + "at 175 tap 484 330\nat 192 snapshot date-offer.png\n" +
                "at 200 tap 196 770\nat 270 snapshot date-place-banner.png\n" + talkTaps(280, 400) +
                "at 410 snapshot date-talk.png\n",
            410);
    for (const char* f :
         {"presents-on-the-shelf.png", "present-offer.png", "present-hand-over.png",
          "present-talk.png", "date-offer.png", "date-place-banner.png", "date-talk.png"})
        EXPECT_TRUE(fs::exists(kept / f)) << f;
}

}  // namespace
}  // namespace glintory
