// The story player's pictures: figure changes, small pictures, the ending background's first and
// later pictures on either track, the final fade with the new-game popup, and the layout on a
// tall screen.
#include <gtest/gtest.h>

#include "game/story/log_talk_scene.h"
#include "game/system/my_click_manager.h"
#include "runtime/picture.h"
#include "story/story_harness.h"

namespace glintory::game {
namespace {

using test::row;
using test::StoryHarness;

/// The name of the one picture or symbol a holder shows ("" when empty).
std::string shown(const rt::DisplayObjectContainer* holder) {
    if (!holder || holder->numChildren() == 0) return "";
    const rt::DisplayObject* o = holder->childAt(holder->numChildren() - 1);
    if (auto* clip = dynamic_cast<const rt::MovieClip*>(o))
        return clip->symbol() ? clip->symbol()->name : "";
    if (auto* picture = dynamic_cast<const rt::Picture*>(o)) return picture->info().name;
    return "";
}

TEST(StoryPictures, AFigureRowSwapsTheFigureBehindAWhiteFadeAndPoseRowsMoveTheNewOne) {
    StoryHarness s;
    LogTalkScene& scene = s.enter(
        {.logMode = true,
         .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "前。", "3"}),
                  row({"9", "back", "0"}), row({"7", "CharaRoot2", "0"}),
                  row({"5", "visible", "0"}), row({"5", "JUMP", "0"}), row({"0", "后。", "1"})}});
    s.waitForFrameOpened();
    s.waitForLine();
    EXPECT_FALSE(scene.charaAnime->visible());
    s.tapTalk();
    EXPECT_EQ(scene.smallImageAnime->currentFrame(), 8) << "\"back\" plays from frame 7";
    EXPECT_TRUE(scene.whiteFadeInOutView->visible());
    EXPECT_TRUE(scene.currentTalkArray.waiting());
    s.h.stepUntil([&] { return scene.whiteFadeInOutView->currentFrame() == 34; });
    auto* figure = dynamic_cast<rt::MovieClip*>(scene.chara.get());
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->symbol()->name, "CharaRoot2");
    EXPECT_DOUBLE_EQ(figure->scaleX(), 0.6);
    EXPECT_EQ(figure->parent(), scene.charaAnime);
    EXPECT_LT(scene.charaAnime->childIndex(scene.charaAnime->getChildByName("chara")), 0)
        << "the placeholder is gone";
    s.h.stepUntil([&] { return s.shownText() == "后。"; });
    EXPECT_TRUE(scene.charaAnime->visible());
    EXPECT_EQ(figure->currentFrame(), 7);
    EXPECT_FALSE(scene.whiteFadeInOutView->visible());
}

TEST(StoryPictures, ASmallPictureIsFittedIntoItsFrameAndItsOpeningShowsTheTalkWindow) {
    StoryHarness s;
    LogTalkScene& scene = s.enter(
        {.logMode = true, .rows = {row({"9", "StoryStageBG", "0"}), row({"0", "看。", "3"})}});
    s.waitForFrameOpened();
    EXPECT_FALSE(scene.talkPop->visible()) << "the first line is written before it shows";
    EXPECT_TRUE(scene.smallImageAnime->visible());
    ASSERT_EQ(scene.smallImage->numChildren(), 1);
    rt::Rect r = scene.smallImage->childAt(0)->boundsIn(scene.smallImage);
    EXPECT_NEAR(r.height, 390, 0.5) << "a 640 x 960 picture is scaled into the 520 x 390 window";
    EXPECT_NEAR(r.x + r.width / 2, 0, 0.5);
    EXPECT_NEAR(r.y + r.height / 2, 0, 0.5);
    s.h.stepUntil([&] { return scene.smallImageAnime->currentFrame() == 6; });
    s.h.step();
    EXPECT_TRUE(scene.talkPop->visible());
}

/// A last chapter with its ending pictures.
RowList endingChapter() {
    return {row({"9", "StoryPhotoMat", "0"}), row({"0", "一。", "3"}),
            row({"8", "TrainBG", "0"}),       row({"0", "这一行写得很慢，要写好一会儿才完。", "1"}),
            row({"8", "WhiteBG", "0"}),       row({"0", "三。", "2"})};
}

TEST(StoryPictures, TheFirstEndingPictureComesBehindAWhiteFadeLaterOnesAtOnce) {
    for (bool human : {false, true}) {
        StoryHarness s;
        LogTalkScene& scene =
            s.enter({.chapter = 6, .human = human, .logMode = true, .rows = endingChapter()});
        s.waitForFrameOpened();
        s.waitForLine();
        int changes = s.plays("ChangeMeganeSound");
        s.tapTalk();
        EXPECT_TRUE(scene.whiteFadeInOutView->visible()) << human;
        EXPECT_EQ(scene.whiteFadeInOutView->currentFrame(), human ? 78 : 3) << human;
        EXPECT_EQ(s.plays("ChangeMeganeSound"), changes + (human ? 0 : 1)) << human;
        EXPECT_FALSE(scene.talkPop->visible());
        s.h.stepUntil([&] { return scene.talkPop->visible(); });
        EXPECT_TRUE(scene.textWrite->isStart()) << human;
        EXPECT_TRUE(scene.endBackground->visible());
        EXPECT_FALSE(scene.background->visible());
        EXPECT_FALSE(scene.endWhite->visible());
        EXPECT_EQ(shown(scene.endBeforeImage), "TrainBG") << human;
        // The white fade ends after the picture took the step: the line is not cut short, and
        // nothing is left over the talk window to take its taps.
        s.h.stepUntil([&] { return !scene.whiteFadeInOutView->visible(); });
        EXPECT_TRUE(scene.textWrite->isStart()) << human;
        s.waitForLine();
        EXPECT_EQ(s.shownText(), "这一行写得很慢，要写好一会儿才完。") << human;
        s.tapTalk();
        EXPECT_EQ(shown(scene.endImage), "WhiteBG") << human;
        EXPECT_FALSE(scene.whiteFadeInOutView->visible()) << "a later picture needs no fade";
        EXPECT_TRUE(scene.textWrite->isStart()) << "and the talk goes on at once";
        s.waitForLine();
        EXPECT_EQ(s.shownText(), "三。");
        s.h.stepUntil([&] { return scene.endBackground->currentFrame() == 43; });
        s.h.step();
        EXPECT_EQ(shown(scene.endBeforeImage), "WhiteBG");
        EXPECT_EQ(scene.endBeforeImage->numChildren(), 2);
    }
}

TEST(StoryPictures, ANewLastChapterEndsInTheFinalFadeAndTheNewGamePopupLeadsToTheTitle) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.girl = 3,
                 .chapter = 7,
                 .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "最后一行。", "1"})}},
                [](auto& so) {
                    so.set("interceptLevelUp", platform::StoreValue::Array{0, 0, 0, 7, 0});
                    so.set("isReplay", true);
                });
    s.passTitleCard();
    ASSERT_TRUE(s.playUntil([&] { return scene.newgamePop != nullptr; }, 2000));
    EXPECT_EQ(scene.whiteFadeInOutView->currentFrame(), 201);
    EXPECT_FALSE(scene.fadeInOutView->visible()) << "no closing black fade";
    EXPECT_EQ(s.so().getInterceptLevelUpTalkCharaLevel(3), 0);
    auto* face = scene.newgamePop->childAs<rt::MovieClip>("newgameView.charaChange");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->currentFrame(), 3);
    s.h.step(14);
    s.h.tap(scene.newgamePop->childByPath("newgameView.closeButton"));
    s.h.step();
    EXPECT_EQ(s.h.main->sceneController->targetClass, "TitleScene");
}

TEST(StoryPictures, AChoiceRowThatStraysIntoAChapterDoesNotStrandIt) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.logMode = true,
                 .rows = {row({"9", "StoryPhotoMat", "0"}),
                          row({"1", "选哪个？", "3", "甲", "乙", "丙", "1", "2", "3"}),
                          row({"0", "继续。", "3"})}});
    s.waitForFrameOpened();
    s.h.stepUntil([&] { return scene.talkPop->visible(); });
    EXPECT_TRUE(scene.selectPop->visible());
    EXPECT_EQ(s.shownText(), "选哪个？") << "the prompt is written at once";
    EXPECT_EQ(scene.selectExValue, (std::vector<int>{0, 1, 2, 3}));
    s.tapTalk();
    EXPECT_EQ(s.shownText(), "选哪个？") << "the talk window waits for an answer";
    s.h.step(12);
    s.h.tap(scene.selectAnime[1]);
    s.h.step();
    EXPECT_FALSE(scene.selectPop->visible());
    s.waitForLine();
    EXPECT_EQ(s.shownText(), "继续。");
}

TEST(StoryPictures, TheShareButtonSharesTheNameAndTheLastLine) {
    StoryHarness s;
    LogTalkScene& scene =
        s.enter({.logMode = true,
                 .rows = {row({"9", "StoryPhotoMat", "0"}), row({"0", "你好@呀。", "2"})}});
    s.waitForFrameOpened();
    s.waitForLine();
    s.h.tap(scene.tweetButton);
    s.h.step();
    const auto& shared = s.h.sim.share.calls;
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_NE(shared[0].text.find("\n―我「你好@呀。」\n"), std::string::npos) << shared[0].text;
}

TEST(StoryPictures, OnATallScreenTheTalkMovesDownTheBackButtonUpThePictureHalfway) {
    struct Places {
        double talk, band, endBand, back, picture;
    };
    auto placesOn = [](int screenHeight) {
        StoryHarness s;
        LogTalkScene& t = s.enter({.logMode = true, .screenHeight = screenHeight});
        return Places{t.talkPop->y(), t.chapterTalkBackground->y(), t.endTalkBackground->y(),
                      t.backButton->y(), t.smallImageAnime->y()};
    };
    Places normal = placesOn(960);
    Places tall = placesOn(1201);  // 241 points more: 121 above and below, rounded up
    EXPECT_DOUBLE_EQ(tall.talk, normal.talk + 121);
    EXPECT_DOUBLE_EQ(tall.band, normal.band + 121);
    EXPECT_DOUBLE_EQ(tall.endBand, normal.endBand + 121);
    EXPECT_DOUBLE_EQ(tall.back, normal.back - 121);
    EXPECT_DOUBLE_EQ(tall.picture, normal.picture + 60.5);
}

TEST(StoryPictures, AChapterOutsideTheTracksIsLoggedAndPlaysTheNearestOne) {
    StoryHarness s;
    LogTalkScene& scene = s.enter({.girl = 9, .chapter = 12, .logMode = true},
                                  [](auto& so) { so.set("selectCharaNo", 4); });
    EXPECT_EQ(scene.charaNo, 4);
    EXPECT_EQ(scene.selectNo, 7);
    ASSERT_TRUE(s.playUntil([&] { return s.scene() == nullptr; }, 8000));
}

}  // namespace
}  // namespace glintory::game
