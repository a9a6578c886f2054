// The room's core: both forms for every girl, the tall-screen fit, what the dispatcher runs and
// when, the idle motion and the human form's walks with the wish balloon beside her.
#include <gtest/gtest.h>

#include "game/chara_motion_status.h"
#include "game/common/text_write.h"
#include "game/lib/inter_ad_mc.h"
#include "game/room/level_mater.h"
#include "game/system/ad_manager.h"
#include "room/room_harness.h"
#include "runtime/symbol.h"

namespace glintory::game {
namespace {

using test::RoomHarness;

TEST(TraningScene, EveryGirlInEitherFormGetsHerOwnRoom) {
    for (bool human : {false, true})
        for (int girl = 1; girl <= 4; ++girl) {
            RoomHarness r;
            TraningScene& room = r.enter(RoomHarness::save(girl, 3, 18, human));
            std::string where = "girl " + std::to_string(girl) + (human ? " human" : " glasses");
            std::string figure = (human ? "CharaHRoot" : "CharaRoot") + std::to_string(girl);
            // This one stops the test, since the next line reads the symbol's name through the
            // pointer.
            ASSERT_NE(room.chara->symbol(), nullptr) << where;
            EXPECT_EQ(room.chara->symbol()->name, figure) << where;
            // The figure is the lowest child of its holder, so whatever else the holder contains
            // is drawn over her.
            EXPECT_EQ(room.charaAnime->childIndex(room.chara.get()), 0) << where;
            EXPECT_EQ(room.charaAnime->getChildByName("chara"), room.chara.get()) << where;
            EXPECT_EQ(room.isHuman, human) << where;
            // The human form has a background for each girl, such as "Train2BG2" for girl 2. The
            // glasses share "TrainBG" and are told apart by the furniture checked below.
            EXPECT_EQ(room.DEFAULT_BACKGROUND,
                      human ? "Train2BG" + std::to_string(girl) : std::string("TrainBG"))
                << where;
            EXPECT_EQ(room.meganeCleaner->currentFrame(), human ? 2 : 1) << where;
            EXPECT_EQ(room.bag->visible(), !human) << where;
            EXPECT_EQ(room.levelMater->kugiri->visible(), !human) << where;
            EXPECT_EQ(room.adBack->visible(), !human) << where;
            EXPECT_EQ(room.levelMater->charaNameList->currentFrame(), girl) << where;
            EXPECT_EQ(room.levelMater->storyNumber->currentFrame(), 2) << where;
            EXPECT_EQ(room.charaName, r.h.main->pro->charaNames[girl]) << where;
            if (human) {
                // She starts on the third goal, index 2. The balloon is placed from her position,
                // 164.5 to the right and 94 up, so the two must be set in that order.
                EXPECT_EQ(room.charaAnime->x(), room.goals[2]->x()) << where;
                EXPECT_EQ(room.charaAnime->y(), room.goals[2]->y()) << where;
                EXPECT_EQ(room.dateEventIcon->x(), room.charaAnime->x() + 164.5) << where;
                EXPECT_EQ(room.dateEventIcon->y(), room.charaAnime->y() - 94) << where;
                EXPECT_EQ(room.kirakira->symbol()->name, "HeartUp") << where;
            } else {
                auto* furniture = room.bag->childAs<rt::DisplayObjectContainer>("image");
                // Exactly one child means a single set of furniture is in the bag; the cast below
                // then looks at that one.
                ASSERT_EQ(furniture->numChildren(), 1) << where;
                auto* set = dynamic_cast<rt::MovieClip*>(furniture->childAt(0));
                ASSERT_NE(set, nullptr) << where;
                EXPECT_EQ(set->symbol()->name, "Furniture" + std::to_string(girl)) << where;
            }
        }
}

TEST(TraningScene, HidingTheFooterTakesItAwayWhetherItRestsIsComingInOrIsGoneAlready) {
    // A jump to the footer's resting frame stops it there, shown: hiding a footer that is not
    // at rest must not bring it back (the dream hides a footer the meter already hid).
    struct Case {
        const char* state;
        int framesShown;  ///< after the entrance started
        bool hiddenBefore;
    };
    for (Case c :
         {Case{"at rest", 20, false}, Case{"coming in", 4, false}, Case{"gone", 20, true}}) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(1, 3, 0));
        room.setVisibleForFooterButton(true);
        // Twenty frames let the entrance finish, and 4 catch it halfway.
        r.h.step(c.framesShown);
        if (c.hiddenBefore) {
            room.setVisibleForFooterButton(false);
            r.h.step(20);
        }
        room.setVisibleForFooterButton(false);
        r.h.step(20);
        // All five clips must end on frame 25 whichever state they started from. A clip sent back
        // to its resting frame by the second hiding would stop there instead.
        for (rt::MovieClip* clip : {room.talkButton, room.presentButton, room.jobButton,
                                    room.footerBackAnime, room.talkIntervalTimeAnime})
            EXPECT_EQ(clip->currentFrame(), 25) << c.state << ": " << clip->name();
        EXPECT_FALSE(room.talkButton->mouseEnabled()) << c.state;
        EXPECT_FALSE(room.talkPop->visible()) << c.state;
    }
}

TEST(TraningScene, TallScreensMoveTheHeaderUpAndTheFooterDownByHalfTheSurplusRoundedUp) {
    std::map<std::string, double> flat;
    // Positions are looked up by instance name, so the same list serves both screens and a renamed
    // clip would break the lookup here.
    auto positions = [](TraningScene& room) {
        std::map<std::string, double> y;
        for (const char* n :
             {"headerAnimation", "levelMaterAnime", "dateNameAnime", "talkButton", "presentButton",
              "jobButton", "tweetButton2", "talkPop", "footerBackAnime", "talkIntervalTimeAnime"})
            y[n] = room.getChildByName(n)->y();
        return y;
    };
    {
        RoomHarness r;
        // The flat room lives in a block of its own, so its harness is gone before the tall one is
        // built; only the numbers are kept.
        flat = positions(r.enter(RoomHarness::save(1, 2, 0)));
    }
    RoomHarness r;
    // 640 x 1093 stage units: 133 more than the stage, 67 each way.
    r.h.sim.device.edit().screenWidth = 640;
    // The size has to be set before the room is entered, because the shift is worked out from the
    // screen height while entering.
    r.h.sim.device.edit().screenHeight = 1093;
    auto tall = positions(r.enter(RoomHarness::save(1, 2, 0)));
    ASSERT_EQ(r.h.main->displaynHeight, 1093);
    for (auto& [name, y] : tall) {
        bool header =
            name == "headerAnimation" || name == "levelMaterAnime" || name == "dateNameAnime";
        // Half of 133 is 66.5, rounded up to 67. The header's three clips lose it and the rest
        // gain it, as y grows downwards.
        EXPECT_DOUBLE_EQ(y, flat[name] + (header ? -67 : 67)) << name;
    }
}

TEST(TraningScene, UnderAnInterstitialOnlyTheTalkCountdownCounts) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(1, 2, 0));
    r.so().setTalkIntervalTime(75);
    room.isTalkTime = false;
    // Text, meter, idle count and countdown are all set going first, so that each has something to
    // stop when the interstitial comes up.
    room.startVariableTalk(
        TalkArray::of({TalkRow{"0"}, TalkRow{"0", "一二三四五六七八九十", "1"}}));
    room.levelMater->startMaterAnimation(0, 4, 2);
    room.levelMater->isAnimation = true;
    room.motionCount = 100;
    r.h.main->adManager->interAdMC->dispFlg = 1;
    std::string written = room.meganeTalkText->text();
    r.h.step(30);
    EXPECT_EQ(room.meganeTalkText->text(), written);
    EXPECT_EQ(room.levelMater->currentMaterAnimation, 0);
    EXPECT_EQ(room.motionCount, 100);
    auto* clock = room.talkIntervalTimeAnime->childAs<rt::TextField>("body.timeText");
    // Thirty steps at 24 frames a second are 1.25 seconds, so the countdown has gone from 75 to 74
    // seconds, one minute and 14.
    EXPECT_EQ(clock->text(), "00:01:14");
    r.h.main->adManager->interAdMC->dispFlg = 0;
    r.h.step();
    EXPECT_NE(room.meganeTalkText->text(), written);
    // One step after the flag drops the meter has moved from 0 to 1, so it goes on where it stood
    // and does not make up for the 30 frames missed.
    EXPECT_EQ(room.levelMater->currentMaterAnimation, 1);
    EXPECT_EQ(room.motionCount, 100);  // the talk box is up: the girl stands still
}

TEST(TraningScene, TheGlassesAskToBeWipedEveryTenSecondsWhileNothingElseHappens) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 2, 0));
    room.motionCount = 0;
    room.wipeAlert->setVisible(false);
    // Ten seconds at 24 frames each are 240 steps. The balloon is still down when the count
    // reaches 240 and comes up on the step after.
    r.h.step(240);
    EXPECT_FALSE(room.wipeAlert->visible());
    r.h.step();
    EXPECT_TRUE(room.wipeAlert->visible());
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::PATA1);
    EXPECT_TRUE(room.isCharaMotion);
    // The one-flap reaction ends and cues the room.
    EXPECT_TRUE(r.h.stepUntil([&] { return !room.isCharaMotion; }, 96));
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::NORMAL);
    // With the thanks balloon up the wipe balloon stays down and nothing moves.
    room.isThunkPop = true;
    // Setting the count to 240 makes the alert due on the very next step, so its absence can only
    // come from the thanks balloon.
    room.motionCount = 240;
    r.h.step();
    EXPECT_FALSE(room.wipeAlert->visible());
    EXPECT_EQ(room.chara->currentFrame(), CharaMotionStatus::NORMAL);
}

TEST(TraningScene, InTheHumanFormSheWalksAndTheWishBalloonStaysInsideTheRoom) {
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(3, 2, 0, true));
    // A walk to the goal she stands on ends on its first frame.
    room.goalList = {3};
    // Goal numbers count from 1 and the list of goals from 0, so number 3 is `goals[2]`, where she
    // stands on entering. The walk has no distance to cover, and one step takes her to the goal
    // and back to "NORMAL".
    room.nextGoalNumber = 1;
    room.motionCount = 240;
    r.h.step();
    EXPECT_EQ(room.currentMotion, "NORMAL");
    EXPECT_EQ(room.nextGoalNumber, 3);
    // Every other walk keeps the balloon within its bounds and clear of the meter.
    for (int walks = 0; walks < 8; ++walks) {
        room.motionCount = 240;
        r.h.step();
        ASSERT_EQ(room.currentMotion, "WALK");
        double target = room.goals[room.nextGoalNumber - 1]->x();
        // The figure is mirrored for a walk to the right and left as drawn for one to the left.
        EXPECT_EQ(room.chara->scaleX(), target > room.charaAnime->x() ? -1 : 1);
        // The cap of 130 frames keeps a walk that never arrives from hanging the test; the check
        // after the loop then reports it.
        for (int f = 0; f < 130 && room.currentMotion == "WALK"; ++f) {
            r.h.step();
            double x = room.dateEventIcon->x(), y = room.dateEventIcon->y();
            EXPECT_GE(x, 277.4);
            EXPECT_LE(x, 535.4);
            EXPECT_GE(y, 320.65);
            EXPECT_LE(y, 741.5);
            // Left of 505.9 the balloon would reach the meter, so there its upper bound is 453
            // instead of 320.65.
            if (x < 505.9) {
                EXPECT_GE(y, 453);
            }
        }
        EXPECT_EQ(room.currentMotion, "NORMAL") << "walk " << walks << " never ended";
        // She may stop up to 15 units short of the goal or past it, so the arrival is not compared
        // exactly.
        EXPECT_NEAR(room.charaAnime->x(), room.goals[room.nextGoalNumber - 1]->x(), 15);
    }
}

TEST(TraningScene, BackgroundsShowTheFurnitureOnlyInTheGlassesFormsOwnRoom) {
    struct Case {
        bool human;
        const char* name;
        bool furniture;
    };
    Case cases[] = {{false, "WhiteBG", false},  {false, "TrainBG", true},
                    {false, "whiteFade", true}, {true, "whiteFade", false},
                    {true, "TrainBG", false},   {false, "NoSuchPlace", true}};
    for (const Case& c : cases) {
        RoomHarness r;
        TraningScene& room = r.enter(RoomHarness::save(2, 2, 0, c.human));
        // The furniture starts in the state its form has, so a name that changes nothing shows up
        // as unchanged: "NoSuchPlace" leaves it visible for the glasses.
        room.bag->setVisible(!c.human);
        // The child itself is remembered, since an equal but rebuilt background would also count
        // as a change.
        auto* before = room.background->childAt(0);
        room.setBackgroundImage(c.name);
        EXPECT_EQ(room.bag->visible(), c.furniture) << c.name << (c.human ? " human" : "");
        if (std::string(c.name) == "NoSuchPlace") {
            EXPECT_EQ(room.background->childAt(0), before) << "an unknown place keeps the room";
        }
    }
    RoomHarness r;
    TraningScene& room = r.enter(RoomHarness::save(2, 2, 0));
    room.setBackgroundImage("black");
    EXPECT_TRUE(room.fadeInOutView->visible());
    EXPECT_EQ(room.fadeInOutView->currentFrame(), 13);
    // The talk box and the header must stay above the black cover, or the text spoken over a dark
    // room would be hidden with it.
    EXPECT_GT(room.childIndex(room.talkPop), room.childIndex(room.fadeInOutView));
    EXPECT_GT(room.childIndex(room.headerAnimation), room.childIndex(room.fadeInOutView));
    room.setBackgroundImage("removeBlack");
    EXPECT_FALSE(room.fadeInOutView->visible());
    // Removing the black also winds the cover back from frame 13 to 1, ready for the next fade.
    EXPECT_EQ(room.fadeInOutView->currentFrame(), 1);
}

}  // namespace
}  // namespace glintory::game
