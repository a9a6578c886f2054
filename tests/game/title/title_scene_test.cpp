// The title: where its buttons lead by the state of the save data, its first start, the
// full-screen ad on later starts, and the button moves on tall screens.
#include <gtest/gtest.h>

#include "game/lib/pro.h"
#include "game/popup_view.h"
#include "game/system/ad_manager.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "support/game_harness.h"
#include "test_server.h"

namespace glintory::game {
namespace {

using Arrange = std::function<void(platform::KeyValueStore&)>;

// Drives the title scene through a whole simulated game: it prepares the save data, starts the
// game, taps buttons and reads which scene the controller was asked for. Most tests go through
// startWith, which makes a first start, stops, rewrites the store and starts again, because the
// title behaves differently on a first start. The harness member is shared by all steps of a test,
// so whatever a start leaves in the store is seen by the next one. Tests of the first start
// itself, or of the ad, start the harness directly.
class TitleTest : public ::testing::Test {
protected:
    void SetUp() override { h.addStandInScenes(); }
    /// A first start, then a second one with the save data arranged, run until the title's
    /// animation has ended and everything takes touches.
    TitleScene& startWith(const Arrange& arrange, bool cold = true) {
        if (cold) {
            h.start();
            h.stepUntil([&] { return title() != nullptr; });
            h.stop();
        }
        // Arranged after the first run has stopped, so that run cannot write over the values, and
        // flushed before the stores restart so that the second start finds them.
        arrange(h.store());
        h.store().flush();
        h.sim.stores.restart();
        h.start();
        // Frame 76 is where the title animation has come to rest; tapping earlier could miss
        // buttons that are not yet in place. The limit of 400 makes a stuck animation fail instead
        // of looping for ever.
        EXPECT_TRUE(
            h.stepUntil([&] { return title() && title()->titleMC->currentFrame() == 76; }, 400));
        return *title();
    }
    TitleScene* title() {
        // Null while the game is not running and also while the start scene is of another class,
        // so it can serve as a condition in stepUntil.
        return dynamic_cast<TitleScene*>(h.main ? h.main->sceneController->getStartScene()
                                                : nullptr);
    }
    rt::DisplayObject* button(const char* name) { return title()->titleMC->getChildByName(name); }
    /// Taps and returns the scene the controller was asked for ("" when none).
    std::string tapLeadsTo(rt::DisplayObject* o) {
        h.tap(o);
        h.step();
        // While is_start is still set no change of scene has been asked for, and targetClass is
        // not consulted. Some tests ignore the result and use this only to tap and step.
        return h.main->sceneController->is_start ? "" : h.main->sceneController->targetClass;
    }
    test::GameHarness h;
};

TEST_F(TitleTest, WhereTheStartButtonLeads) {
    struct Case {
        const char* situation;
        Arrange arrange;
        const char* scene;
    };
    Case cases[] = {
        {"an interrupted story of the chosen girl",
         [](auto& so) {
             // isReplay is set as well, so this case also shows that an interrupted story wins
             // over replay mode.
             so.set("op", 1), so.set("selectCharaNo", 2), so.set("isReplay", true),
                 so.set("isHuman", true);
             // The entry at index 2, the chosen girl's number, holds 4, which is the story number
             // expected below.
             so.set("interceptLevelUp", platform::StoreValue::Array{0, 0, 4, 0, 0});
         },
         "LogTalkScene"},
        {"replay mode", [](auto& so) { so.set("op", 1), so.set("isReplay", true); },
         "MeganeChangeScene"},
        {"otherwise", [](auto& so) { so.set("op", 1); }, "TraningScene"},
    };
    for (auto& c : cases) {
        test::GameHarness fresh;
        // Gives the harness the settings of a newly built one, so each case begins with untouched
        // settings.
        std::swap(h.settings, fresh.settings);
        TitleScene& t = startWith(c.arrange);
        (void)t;
        EXPECT_EQ(tapLeadsTo(button("startButton")), c.scene) << c.situation;
        if (std::string(c.scene) == "LogTalkScene") {
            EXPECT_EQ(h.main->pro->selectLogCharaNo, 2);
            EXPECT_EQ(h.main->pro->selectLogStoryNo, 4);
            EXPECT_TRUE(h.main->pro->selectHuman);
            EXPECT_FALSE(h.main->sceneController->interAD_display);
        }
        h.stop();
        h.sim.stores.restart();
        // Empties the store between cases. Otherwise isReplay from the second case would still be
        // set in the third, which expects the default scene.
        for (auto& key : h.store().keys())
            h.store().remove(key);
        h.store().flush();
    }
}

// Without the op key there is nothing to continue: the start button is hidden and the new start
// leads on without a confirmation.
TEST_F(TitleTest, NewStartWithoutTheOpeningGoesStraightToIt) {
    startWith([](auto&) {});
    EXPECT_FALSE(button("startButton")->visible());
    EXPECT_EQ(tapLeadsTo(button("initializeButton")), "OPScene");
}

TEST_F(TitleTest, NewStartAfterTheOpeningAsksFirst) {
    TitleScene& t = startWith([](auto& so) { so.set("op", 1); });
    EXPECT_EQ(tapLeadsTo(button("initializeButton")), "");
    ASSERT_EQ(t.popupView->viewQueue.size(), 1u);
    EXPECT_EQ(t.popupView->viewQueue.back().get(), t.resetAlertPop);
    // These frames let the confirmation finish opening before its button is tapped; the eight
    // after the tap let it close and leave the queue.
    h.step(8);
    EXPECT_EQ(tapLeadsTo(t.resetAlertPop->childByPath("resetAlertView.noButton")), "");
    h.step(8);
    EXPECT_TRUE(t.popupView->viewQueue.empty());
    // Asks a second time after the refusal, which shows that the confirmation can be opened again.
    tapLeadsTo(button("initializeButton"));
    h.step(8);
    EXPECT_EQ(tapLeadsTo(t.resetAlertPop->childByPath("resetAlertView.yesButton")),
              "MeganeChangeScene");
}

TEST_F(TitleTest, TheNotificationNoticeComesFirstWhereItWasNotShown) {
    TitleScene& t = startWith([](auto& so) { so.set("op", 1), so.set("showedPush", false); });
    tapLeadsTo(button("initializeButton"));
    ASSERT_EQ(t.popupView->viewQueue.size(), 1u);
    EXPECT_EQ(t.popupView->viewQueue.back().get(), t.pushView);
    h.step(8);
    // Closing the notice asks for no scene; it stores the flags checked below and queues the
    // confirmation.
    EXPECT_EQ(tapLeadsTo(t.pushView->getChildByName("okButton")), "");
    auto& so = h.store();
    EXPECT_TRUE(so.get("showedPush")->asBool());
    EXPECT_TRUE(so.get("pushNg")->asBool());
    // The permission request has registered already, so the controller's one-time registration
    // finds pushFlg set and leaves the counters alone.
    EXPECT_TRUE(so.get("pushFlg")->asBool());
    EXPECT_EQ(h.main->sceneController->pushCnt, 0);
    EXPECT_EQ(t.popupView->viewQueue.back().get(), t.resetAlertPop);
    h.step(12);  // past every closing frame of the notice: the confirmation stays open alone
    ASSERT_EQ(t.popupView->viewQueue.size(), 1u);
    EXPECT_EQ(t.popupView->viewQueue.back().get(), t.resetAlertPop);
    EXPECT_FALSE(t.pushView->visible());
}

TEST_F(TitleTest, TheGlassesReactOnceAndOnlyAfterTheAnimationReachedItsButtons) {
    h.start();
    ASSERT_TRUE(h.stepUntil([&] { return title() && title()->titleMC->currentFrame() > 3; }));
    // Fetched once and kept across the steps below, so its frame can be compared before and after
    // the second tap.
    auto* glasses = title()->titleMC->childAs<rt::MovieClip>("megane");
    h.tap(title()->megane);
    h.step();
    EXPECT_EQ(glasses->currentFrame(), 1);  // before frame 25: nothing
    ASSERT_TRUE(h.stepUntil([&] { return title()->titleMC->currentFrame() >= 25; }));
    h.tap(title()->megane);
    h.step();
    EXPECT_GT(glasses->currentFrame(), 1);
    EXPECT_FALSE(title()->titleMC->getChildByName("shadow")->visible());
    // With the mouse disabled a further tap cannot start the reaction again.
    EXPECT_FALSE(title()->megane->mouseEnabled());
}

TEST_F(TitleTest, FirstStartShowsNoAdAndOnlyTheNewStartButtonMovedOnTallScreens) {
    struct Case {
        int w, h;
        double shift;
    };
    // A 1080 by 1920 screen scaled to a width of 640 is about 1137.8 high, 177.8 more than 960;
    // half of that, rounded, is the shift of 89. At 640 by 960 nothing is left over and the button
    // stays at 780.
    for (Case c : {Case{640, 960, 0}, Case{1080, 1920, 89}}) {
        test::GameHarness fresh;
        fresh.sim.device.edit().screenWidth = c.w;
        fresh.sim.device.edit().screenHeight = c.h;
        fresh.start();
        ASSERT_TRUE(fresh.stepUntil([&] { return fresh.main->sceneController->is_start; }));
        auto* t = dynamic_cast<TitleScene*>(fresh.main->sceneController->getStartScene());
        EXPECT_FALSE(t->titleMC->getChildByName("startButton")->visible());
        EXPECT_DOUBLE_EQ(t->titleMC->getChildByName("initializeButton")->y(), 780 + c.shift);
        EXPECT_EQ(fresh.main->adManager->zengamenCnt, 0);
        EXPECT_FALSE(fresh.main->adManager->_is_disp_jishaZengamen());
        EXPECT_EQ(fresh.store().get("isFirstLunch")->asInt(), 1);
    }
    // On a later start the start button holds y 780 and the new start button sits below it at 900.
    // On the first start, checked above, the new start button takes the place at 780 instead.
    TitleScene& t = startWith([](auto& so) { so.set("op", 1); });
    EXPECT_DOUBLE_EQ(button("startButton")->y(), 780);
    EXPECT_DOUBLE_EQ(t.titleMC->getChildByName("initializeButton")->y(), 900);
}

TEST_F(TitleTest, ASecondColdStartShowsTheFullScreenAdAndTheAnimationWaitsForIt) {
    test_support::TestServer server;
    ASSERT_TRUE(server.running());
    // Both hosts point at the local test server, and this must happen before the first start.
    h.settings.domain = h.settings.push_domain = server.host();
    h.start();
    h.stepUntil([&] { return title() != nullptr; });
    h.stop();
    h.sim.stores.restart();
    h.start();
    // The requests go to a real local server, so each step first lets the HTTP side settle;
    // stepping frames alone could run ahead of the answers.
    auto settleStep = [&] {
        h.sim.http.settle(200);
        h.step();
    };
    for (int i = 0; i < 60 && !(title() && h.main->adManager->_is_disp_jishaZengamen()); ++i)
        settleStep();
    ASSERT_NE(title(), nullptr);
    ASSERT_TRUE(h.main->adManager->_is_disp_jishaZengamen());
    // Steps on with the ad open to prove that the title really waits: it stays on frame 3 and its
    // sound has not been played.
    for (int i = 0; i < 20; ++i)
        settleStep();
    EXPECT_FALSE(title()->isStart);
    EXPECT_EQ(title()->titleMC->currentFrame(), 3);
    EXPECT_EQ(h.sim.audio.lastChannel("TitleSound"), nullptr);
    h.main->adManager->_stop_jishaZengamen();  // its close button
    settleStep();
    settleStep();
    EXPECT_TRUE(title()->isStart);
    EXPECT_NE(h.sim.audio.lastChannel("TitleSound"), nullptr);
}

}  // namespace
}  // namespace glintory::game
