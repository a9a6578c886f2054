// Experience: the saved award, the hearts and the meter's fill, the half mark and its dream, the
// full mark with or without the finish-chapter popup, the level-up chapter and its return, and
// the resume of an award cut short.
#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/popup_view.h"
#include "game/room/level_mater.h"
#include "game/room/megane_pt_maters.h"
#include "game/system/ad_manager.h"
#include "room/room_harness.h"

namespace glintory::game {
namespace {

using test::RoomHarness;
using test::StoryPlayerStandIn;

/// The result popup has closed: the hearts fly and the meter fills; returns once it has.
void closeResult(RoomHarness& r) {
    // A talk's hearts are held back until this call, which the room otherwise makes when the popup
    // closes.
    r.room()->startLevelmaterAnimation();
    // The hearts fly for 38 frames and the meter then fills for 24, so after 62 frames both are
    // done. Changing either length in the room shifts the exact frame checks of the tests using
    // this helper.
    r.h.step(38 + 24);
}

TEST(RoomExperience, AnAwardIsSavedAtOnceAndTheMeterFillsAfterTheHeartsHaveLanded) {
    struct Case {
        int award, hearts;
    };
    // The number of hearts is not simply the award: 25 points send 10 hearts, 1 point sends one.
    for (Case c : {Case{25, 10}, Case{1, 1}}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 4, 20));
        room.setEXMater(20, c.award, false);
        EXPECT_EQ(r.experience(), 20 + c.award);
        // The flag goes up with the saved award and comes down when the meter has filled. If the
        // process ends in between, the next start finds it still set and can pick up from there.
        EXPECT_TRUE(r.h.store().get("isLevelUpIntercept")->asBool());
        EXPECT_EQ(room.moveHearts.size(), 0u) << "a talk's hearts wait for its result";
        room.startLevelmaterAnimation();
        EXPECT_EQ(room.moveHearts.size(), static_cast<std::size_t>(c.hearts));
        // The flight ends on the 38th frame, so the check is made one frame before and again right
        // after it.
        r.h.step(37);
        EXPECT_EQ(room.levelMater->currentMaterAnimation, 0);
        r.h.step();
        EXPECT_FALSE(room.isMoveHeart);
        EXPECT_EQ(room.levelMater->currentMaterAnimation, 0) << "released, moving next frame";
        // Twelve of the meter's 24 frames, where the gauge must already show part of the award
        // instead of jumping at the end.
        r.h.step(12);
        EXPECT_EQ(room.levelMater->currentMaterAnimation, 12);
        double half = room.levelMater->mater->shownShare(0);
        EXPECT_GT(half, 0);
        r.h.step(12);
        EXPECT_FALSE(room.levelMater->isAnimation);
        EXPECT_FALSE(r.h.store().get("isLevelUpIntercept")->asBool());
        EXPECT_FALSE(room.noTouchView->visible());
    }
}

TEST(RoomExperience, TheGaugeOfLevelThreeAtEighteen) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 3, 18));
    MeganePtMaters& gauge = *room.levelMater->mater;
    // The four hearts span the level's whole maximum of 48, 12 points each: 18 fills the first and
    // half of the second. The text below counts only to the half mark, hence "18/24".
    double shares[] = {1, 0.5, 0, 0};
    int backs[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(gauge.shownShare(i), shares[i], 1e-9) << i;
        EXPECT_EQ(gauge.heartBackOf(i)->currentFrame(), backs[i]) << i;
    }
    EXPECT_EQ(room.levelMater->exValueText->text(), "18/24");
}

TEST(RoomExperience, TheHalfMarkStopsTheGaugeAndCallsForTheDreamInTheGlassesFormOnly) {
    for (bool human : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 2, human ? 29 : 8, human));
        // In the glasses form 8 and 5 would make 13 but stop at the mark of 10, and the rest is
        // dropped. The human form has no such stop and goes from 29 to 34.
        room.setEXMater(human ? 29 : 8, 5, false);
        EXPECT_EQ(r.experience(), human ? 34 : 10);
        EXPECT_EQ(room.isHarfEX, !human);
        EXPECT_EQ(room.upValue, 5) << "the result shows the whole award";
        closeResult(r);
        EXPECT_EQ(room.isHeartLighting, !human);
        if (human) continue;
        EXPECT_TRUE(room.noTouchView->visible());
        // At level 2 a heart stands for 5 of the 20 points, so the half mark of 10 lights the
        // second heart, index 1.
        EXPECT_TRUE(room.levelMater->mater->lightHeartOf(1)->visible());
        EXPECT_FALSE(room.levelMater->mater->lightHeartOf(2)->visible());
        EXPECT_TRUE(room.levelMater->kugiri->isPlaying());
        r.h.step(47);  // 49 frames of lit hearts, the first being the meter's last
        EXPECT_EQ(room.talkingStatus, "normal");
        r.h.step();
        EXPECT_EQ(room.talkingStatus, "moyaPre") << "the dream's opening words";
        EXPECT_FALSE(room.isHeartLighting);
        EXPECT_FALSE(room.noTouchView->visible());
        EXPECT_EQ(r.experience(), 10);
    }
}

TEST(RoomExperience, AfterADreamCutShortTheNextAwardGoesOnTowardsTheFullMark) {
    RoomHarness r;
    // The save stands exactly on the mark. The dream is called for when an award reaches the mark
    // from below, so starting on it must neither raise the flag nor hold the experience back.
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 10));
    EXPECT_FALSE(room.isHarfEX);
    r.rub(25);
    EXPECT_EQ(r.experience(), 11);
    EXPECT_FALSE(room.isHarfEX);
    // Hearts and meter take 62 frames, and the 50 more cover the time the lit hearts would need
    // before a dream's opening words.
    r.h.step(38 + 24 + 50);
    EXPECT_NE(room.talkingStatus, "moyaPre");
    EXPECT_FALSE(room.talkPop->visible());
}

TEST(RoomExperience, TheFullMarkUnlocksTheChapterAndTheStoryPlayerBringsTheNextLevel) {
    for (bool adsLive : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(3, 2, 10));
        if (adsLive) r.h.main->adManager->checkOKFlg = 1;
        // 10 and 15 would make 25 but stop at the maximum of 20. Starting on the half mark keeps
        // the dream out of this test.
        room.setEXMater(10, 15, false);
        EXPECT_EQ(r.experience(), 20);
        closeResult(r);
        EXPECT_TRUE(room.isLevelUpStart);
        // The level whose chapter is owed is saved before the chapter plays, and goes back to 0
        // once the room has returned.
        EXPECT_EQ(r.so().getInterceptLevelUpTalkCharaLevel(3), 2);
        EXPECT_TRUE(r.so().getGotStory(3, 2));
        EXPECT_TRUE(room.levelMater->mater->lightHeartOf(3)->visible());
        r.h.step(48);
        // With ads live the popup stands between the lit hearts and the fade, and its button has
        // to be pressed; otherwise the fade starts by itself.
        if (adsLive) {
            ASSERT_EQ(room.popupView->viewQueue.back().get(), room.finishChapterPop);
            auto* number = room.finishChapterPop->childAs<rt::MovieClip>("panel.chapterNumber");
            EXPECT_EQ(number->currentFrame(), 2);
            r.h.step(12);
            room.onNextChapter();
        }
        EXPECT_TRUE(room.fadeInOutView->visible());
        r.h.step(22);
        EXPECT_EQ(room.talkingStatus, "levelUp");
        // Level and experience have already moved on before the chapter is shown, so the story
        // picked below is 2, the level just left, and not the new level 3.
        EXPECT_EQ(r.so().getMeganeLevel(3), 3);
        EXPECT_EQ(r.experience(), 0);
        EXPECT_TRUE(r.so().getNewStory());
        EXPECT_EQ(r.h.main->pro->selectLogCharaNo, 3);
        EXPECT_EQ(r.h.main->pro->selectLogStoryNo, 2);
        EXPECT_EQ(r.h.main->sceneController->targetClass, "LogTalkScene");
        // The chapter is played and the room comes back at the next level.
        ASSERT_TRUE(r.h.stepUntil([&] { return r.room() == &room; }, 200));
        // The wait above compares addresses: the same room object comes back, which is what keeps
        // the `room` reference valid for the checks that follow.
        EXPECT_EQ(StoryPlayerStandIn::starts, 1);
        EXPECT_FALSE(room.isLevelUp);
        EXPECT_FALSE(room.isLevelUpStart);
        EXPECT_EQ(room.talkingStatus, "normal");
        EXPECT_EQ(r.so().getInterceptLevelUpTalkCharaLevel(3), 0);
        EXPECT_EQ(room.levelMater->storyNumber->currentFrame(), 2);
        EXPECT_EQ(room.levelMater->exValueText->text(), "0/24");
        EXPECT_TRUE(room.cleanerAria->visible());
    }
}

TEST(RoomExperience, TheLastChapterOfEitherTrackEndsItInReplay) {
    for (bool human : {false, true}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(4, 7, human ? 450 : 250, human));
        room.setEXMater(human ? 450 : 250, 20, false);
        closeResult(r);
        EXPECT_TRUE(room.isLevelUpStart);
        EXPECT_TRUE(r.so().getReplay());
        // The human track's stories are numbered after the seven of the glasses form, so level 7
        // unlocks story 14 there. The owed level stays 7 in both.
        EXPECT_TRUE(r.so().getGotStory(4, human ? 14 : 7));
        EXPECT_EQ(r.so().getInterceptLevelUpTalkCharaLevel(4), 7);
    }
}

TEST(RoomExperience, AnInterruptedAwardAtTheFullMarkResumesOnceAllThreeTalksAreSeen) {
    struct Case {
        int talks;
        bool levelUp;
    };
    for (Case c : {Case{7, true}, Case{3, false}}) {
        RoomHarness r;
        // Level 3 is full at 48, and the flag is left set as if the process had ended between
        // saving the award and filling the meter.
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 48), [&](auto& so) {
            so.set("isLevelUpIntercept", true);
            using A = platform::StoreValue::Array;
            // The outer index is the girl and the inner one the level, so the value lands on girl
            // 1 at level 3; slot 0 of the outer array is a filler.
            so.set("talkCollection", A{A{}, A{0, 0, 0, c.talks}});
        });
        EXPECT_EQ(room.isLevelUpStart, c.levelUp) << c.talks;
        // The flag is cleared in both cases, also when no level-up starts, and the full experience
        // is kept.
        EXPECT_FALSE(r.h.store().get("isLevelUpIntercept")->asBool());
        EXPECT_EQ(r.experience(), 48);
    }
}

}  // namespace
}  // namespace glintory::game
