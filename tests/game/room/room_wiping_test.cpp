// Wiping: 25 counted frames make a point, the counter's pauses and restarts, the wiping sounds,
// the cloth's place, and the balloons of each girl and form.
#include <gtest/gtest.h>

#include "game/chara_motion_status.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using Kind = platform::SimPlatform::InputKind;
using test::plays;
using test::RoomHarness;

// Both cases begin with 3 experience points, so 24 frames leave 3 and 25 give 4. The loop runs on
// both sides of the limit because a limit one frame too low or too high would pass one case alone.
TEST(RoomWiping, TwentyFiveCountedFramesMakeAPointAndEachPressCountsFromZero) {
    struct Case {
        int frames;
        int points;
    };
    for (Case c : {Case{24, 0}, Case{25, 1}}) {
        RoomHarness r;
        r.enter(RoomHarness::save(1, 2, 3));
        r.rub(c.frames);
        EXPECT_EQ(r.experience(), 3 + c.points) << c.frames << " frames";
        EXPECT_EQ(r.room()->wipeCount, 0u) << "a release resets the count";
        // The count waits while the heart flies, and the next test has that flight end on the 38th
        // step after the point. Forty steps outlast it, so the second rub is counted from its
        // first frame.
        r.h.step(40);  // the heart lands
        // If the release had kept the first 24 frames, these 24 would pass 25 and add a point. An
        // unchanged total proves that nothing carried over.
        r.rub(24);
        EXPECT_EQ(r.experience(), 3 + c.points) << "the next press starts again from 0";
    }
}

TEST(RoomWiping, TheCountPausesOffTheGirlAndAFingerHeldStillCounts) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 2, 0));
    rt::Point on = r.lenses(), off{on.x, 900};
    r.h.sim.queue(Kind::Press, on);
    r.h.sim.queue(Kind::Move, on);
    r.h.step(10);  // held still after the first move
    // Both queued events arrive before these ten steps are over, yet the count is 10: frames are
    // counted, not movements.
    EXPECT_EQ(room.wipeCount, 10u);
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::JUMP);
    r.h.sim.queue(Kind::Move, off);
    r.h.step(5);
    EXPECT_EQ(room.wipeCount, 10u);
    EXPECT_FALSE(room.isWipeInAria);
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::NORMAL);
    r.h.sim.queue(Kind::Move, on);
    r.h.step();
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::PATAPATA) << "no second jump";
    // The count stood at 10 and the return step made it 11, so 13 more bring it to 24, one short
    // of a point. The single step after the check is the 25th.
    r.h.step(13);
    EXPECT_EQ(r.experience(), 0);
    r.h.step();
    EXPECT_EQ(r.experience(), 1);
    EXPECT_TRUE(room.isMoveHeart);
    // While the heart flies the count waits; it resumes on the flight's last frame.
    r.h.step(37);
    // The point set the count back to 0, and 37 held frames under the flying heart added nothing.
    // The 38th both lands the heart and counts as 1.
    EXPECT_EQ(room.wipeCount, 0u);
    EXPECT_TRUE(room.isMoveHeart);
    r.h.step();
    EXPECT_FALSE(room.isMoveHeart);
    EXPECT_EQ(room.wipeCount, 1u);
}

TEST(RoomWiping, TheWipingSoundPlaysOnTheSecondAndTwentiethCountedFrameInItsForm) {
    for (bool human : {false, true}) {
        RoomHarness r;
        r.enter(RoomHarness::save(1, 2, 0, human));
        r.h.sim.audio.clearRecords();
        rt::Point on = r.lenses();
        r.h.sim.queue(Kind::Press, on);
        r.h.sim.queue(Kind::Move, on);
        std::vector<int> heardAt;
        const char* sound = human ? "Wipe2Sound" : "Wipe1Sound";
        // The loop ends at 24 because the 25th frame would make a point and start the heart's
        // flight, which stops the count.
        for (int f = 1; f <= 24; ++f) {
            // Comparing the number of plays before and after each single step tells on which frame
            // the sound began, which a total could not show.
            int before = plays(r.h.sim.audio, sound);
            r.h.step();
            if (plays(r.h.sim.audio, sound) > before) heardAt.push_back(f);
        }
        EXPECT_EQ(heardAt, (std::vector<int>{2, 20})) << (human ? "human" : "glasses");
        EXPECT_EQ(plays(r.h.sim.audio, human ? "Wipe1Sound" : "Wipe2Sound"), 0);
    }
}

TEST(RoomWiping, TheClothStaysOffTheMeterInTheUpperLeftCorner) {
    struct Case {
        bool human;
        rt::Point touch;
        rt::Point cloth;
    };
    Case cases[] = {
        {false, {100, 300}, {100, 465.95}}, {false, {400, 300}, {400, 300}},
        {false, {100, 600}, {100, 600}},    {true, {100, 300}, {100, 445.95}},
        {true, {300, 300}, {300, 300}},
    };
    // A touch at 100, 300 is in the corner, so the cloth keeps its x and is pushed down to 465.95,
    // or 445.95 in the human form. Touches further right or lower down leave it exactly under the
    // finger.
    for (const Case& c : cases) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 2, 0, c.human));
        r.h.sim.queue(Kind::Press, c.touch);
        r.h.step();
        EXPECT_TRUE(room.meganeCleaner->visible());
        EXPECT_DOUBLE_EQ(room.meganeCleaner->x(), c.cloth.x) << c.touch.x << "," << c.touch.y;
        EXPECT_DOUBLE_EQ(room.meganeCleaner->y(), c.cloth.y) << c.touch.x << "," << c.touch.y;
    }
}

TEST(RoomWiping, TheBalloonsSpeakForTheGirlAndHerForm) {
    struct Case {
        int girl, level;
        bool human;
        const char* wipe;
        const char* thanks;
    };
    Case cases[] = {
        {1, 2, false, "…要擦一下吗？", "谢、谢谢你"},
        {2, 3, true, "不来摸一下吗？", "十分感谢哦"},
        {4, 5, false, "亲爱的、来擦一下♪", "谢谢你～亲爱的♪"},
        {4, 6, false, "……", "……"},
    };
    for (const Case& c : cases) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(c.girl, c.level, 0, c.human));
        auto text = [&](rt::MovieClip* balloon) {
            return balloon->childAs<rt::TextField>("imagePop.fukidashiText")->text();
        };
        EXPECT_EQ(text(room.wipeAlert), c.wipe) << c.girl << "/" << c.level;
        EXPECT_EQ(text(room.thunksPop), c.thanks) << c.girl << "/" << c.level;
    }
    // A point raises the thanks balloon for 72 frames, the silent girl's too.
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(4, 6, 0));
    r.rub(25);  // the point's frame and the release's have counted
    EXPECT_TRUE(room.isThunkPop);
    EXPECT_TRUE(room.thunksPop->visible());
    // Two frames have counted already, so 70 more make 72, the last with the flag up. The next
    // step drops the flag while the clip still plays.
    r.h.step(70);
    EXPECT_TRUE(room.isThunkPop);
    r.h.step();
    EXPECT_FALSE(room.isThunkPop);
    EXPECT_TRUE(room.thunksPop->isPlaying()) << "it plays on to close";
}

}  // namespace
}  // namespace glintory::game
