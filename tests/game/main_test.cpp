// The application root: start-up order, first run, the first switch's gate, the noon reminder,
// resume after short and long absences, and exit.
#include <gtest/gtest.h>

#include "game/lib/inter_ad_mc.h"
#include "game/lib/sound_master.h"
#include "game/shared_object_manager.h"
#include "game/system/ad_manager.h"
#include "game/system/main_shori.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "support/game_harness.h"

namespace glintory::game {
namespace {

using test::GameHarness;

std::int64_t integer(platform::KeyValueStore& so, const char* key) {
    auto v = so.get(key);
    return v && v->isInt() ? v->asInt() : -1;
}

bool titleStarted(Main& m) {
    return m.sceneController->getStartClass() == "TitleScene";
}

TEST(MainStartUp, BuildsItsServicesInOrderAndRunsTheFirstRunOnce) {
    GameHarness h;
    Main& m = h.start();
    std::vector<std::string> expected = {
        "display",           "events",           "adManager",          "jishaZengamen",
        "jishaWall",         "interAdMC",        "interAdMC settings", "ad slots",
        "sceneController",   "scenes",           "myClickManager",     "pro",
        "soundMaster",       "bitmapDataMaster", "soManager",          "localPush",
        "textMasta removed", "first run",        "install beacon",     "TitleScene"};
    EXPECT_EQ(m.startUpSteps, expected);
    EXPECT_EQ(Main::getInstance(), &m);
    EXPECT_LT(m.childIndex(m.instance("textMasta")), 0);
    EXPECT_EQ(m.textMasta, nullptr);
    platform::KeyValueStore& so = h.store();
    for (const char* key : {"ini"})
        EXPECT_EQ(integer(so, key), 1) << key;
    for (const char* key : {"op", "ed", "review"})
        EXPECT_EQ(integer(so, key), 0) << key;
    EXPECT_EQ(integer(so, "selectCharaNo"), 1);
    EXPECT_FALSE(so.hasPendingChanges());  // all of it flushed
    // Before the opening has been played the interstitial stays quiet for the whole run.
    EXPECT_FALSE(m.adManager->interAdMC->getHouchiOn());
    EXPECT_FALSE(m.adManager->interAdMC->getChudanFukkiOn());
    EXPECT_FALSE(m.adManager->interAdMC->getSceneChangeOn());
    EXPECT_EQ(m.adManager->adArr.size(), 10u);

    h.stop();
    platform::KeyValueStore& next = h.store();
    next.set("op", 1);
    next.set("selectCharaNo", 3);
    next.flush();
    h.sim.stores.restart();
    Main& again = h.start();
    EXPECT_EQ(std::count(again.startUpSteps.begin(), again.startUpSteps.end(), "first run"), 0);
    EXPECT_EQ(integer(h.store(), "selectCharaNo"), 3);
    EXPECT_TRUE(again.adManager->interAdMC->getHouchiOn());
    EXPECT_TRUE(again.adManager->interAdMC->getChudanFukkiOn());
}

TEST(MainStartUp, ASecondRootDoesNothingBeyondItsBase) {
    GameHarness h;
    Main& first = h.start();
    Main second(rt::ClipArgs{*h.library->symbol("Main"), *h.library},
                MainEnvironment{h.sim.backends(), h.stage, *h.library, h.settings});
    EXPECT_EQ(Main::getInstance(), &first);
    EXPECT_TRUE(second.startUpSteps.empty());
    EXPECT_EQ(second.sceneController, nullptr);
}

TEST(MainStartUp, TheBeaconIsSentUntilTheServerHasAnswered) {
    GameHarness h;
    h.start();
    h.step(5);
    auto beacons = [&] {
        int n = 0;
        for (auto& url : h.sim.http.fetched())
            n += url.find("/install/tarn_install.php?ram=") != std::string::npos;
        return n;
    };
    EXPECT_EQ(beacons(), 1);
    EXPECT_EQ(integer(h.store(), "install"), -1);  // refused: still unset
    h.stop();
    h.start();
    h.step(5);
    EXPECT_EQ(beacons(), 2);
    h.stop();
    h.store().set("install", 1);
    h.store().flush();
    h.sim.stores.restart();
    h.start();
    h.step(5);
    EXPECT_EQ(beacons(), 2);
}

TEST(MainStartUp, TheFirstSwitchUsesTheQuickGateAndLaterOnesTheDefault) {
    GameHarness h;
    Main& m = h.start();
    SceneController& sc = *m.sceneController;
    EXPECT_DOUBLE_EQ(sc.use_fps_ok_per, 0.6);
    EXPECT_DOUBLE_EQ(sc.use_fps_ok_sec, 0.3);
    int frames = 0;
    while (!titleStarted(m) && frames < 100)
        h.step(), ++frames;
    // The new cover is drawn from its frame 2 and closes in 9 frames (375 ms: a window too slow
    // for 300); 5 more frames open it.
    EXPECT_EQ(frames, 14);
    EXPECT_DOUBLE_EQ(sc.onetime_fps_ok_per, 0);
    sc.toScene("TitleScene");
    EXPECT_DOUBLE_EQ(sc.use_fps_ok_per, 0.8);
    EXPECT_DOUBLE_EQ(sc.use_fps_ok_sec, 0.5);
}

TEST(MainReminder, FallsOnTheNextNoonMoreThanThreeHoursAwayAndOnlyWhenItMayRemind) {
    struct Case {
        int hour, minute;
        std::int64_t delay;
    };
    for (Case c :
         {Case{8, 30, 12'600}, Case{9, 0, 97'200}, Case{23, 59, 43'260}, Case{0, 0, 43'200}}) {
        GameHarness h;
        Main& m = h.start();
        h.store().set("op", 1);
        h.sim.clock.setLocalTime(c.hour, c.minute, 42);
        m.onDeactivate();
        ASSERT_EQ(h.sim.notifications.scheduled.count(1), 1u) << c.hour << ":" << c.minute;
        auto& r = h.sim.notifications.scheduled[1];
        EXPECT_EQ(r.delaySeconds, c.delay + 5) << c.hour << ":" << c.minute;
        EXPECT_EQ(r.title, "Glintory");
        EXPECT_EQ(r.body, "小春「…打工很忙吗…？」");
    }
    struct Quiet {
        const char* why;
        std::function<void(platform::KeyValueStore&)> arrange;
    };
    Quiet quiet[] = {{"opening not played", [](auto&) {}},
                     {"replay mode", [](auto& so) { so.set("op", 1), so.set("isReplay", true); }},
                     {"reminders off", [](auto& so) { so.set("op", 1), so.set("pushNg", false); }}};
    for (auto& q : quiet) {
        GameHarness h;
        Main& m = h.start();
        q.arrange(h.store());
        m.onDeactivate();
        EXPECT_TRUE(h.sim.notifications.scheduled.empty()) << q.why;
    }
}

class MainResume : public ::testing::Test {
protected:
    void SetUp() override {
        main = &h.start();
        ASSERT_TRUE(h.stepUntil([&] { return titleStarted(*main); }));
        title = main->sceneController->getStartScene();
    }
    void leaveFor(std::int64_t seconds) {
        h.sim.queue(platform::SimPlatform::InputKind::Deactivate);
        h.step();
        EXPECT_EQ(main->chudanFlg, 1);
        EXPECT_EQ(h.sim.app.frameRate(), 0);
        h.sim.jump(seconds * 1000);
        h.sim.queue(platform::SimPlatform::InputKind::Activate);
        h.step();
    }
    GameHarness h;
    Main* main = nullptr;
    rt::MovieClip* title = nullptr;
};

TEST_F(MainResume, AfterLessThanFifteenMinutesTheSceneGoesOn) {
    leaveFor(899);
    EXPECT_EQ(main->chudanFlg, 0);
    EXPECT_EQ(h.sim.app.frameRate(), 24);
    EXPECT_EQ(main->sceneController->getStartScene(), title);
    EXPECT_EQ(h.sim.notifications.cancelCalls, 1);  // the reminder is taken back
}

TEST_F(MainResume, AfterFifteenMinutesTheTitleReturnsWithMusicAndSlotsStopped) {
    main->soundMaster->playBGM("room");
    leaveFor(900);
    EXPECT_EQ(main->sceneController->targetClass, "TitleScene");
    EXPECT_FALSE(main->sceneController->is_start);
    EXPECT_EQ(main->soundMaster->mySoundManager.nowBGM, "");
    EXPECT_EQ(main->adManager->zengamenCnt, 0);
    ASSERT_TRUE(h.stepUntil([&] { return titleStarted(*main); }));
    EXPECT_NE(main->sceneController->getStartScene(), title);
}

TEST_F(MainResume, AResumeAfterThePermissionDialogTouchesNoAds) {
    main->sceneController->pushCnt = 1;
    bool interStarted = false;
    main->adManager->interAdMC->setChudanFukkiOn(true);
    leaveFor(10);
    EXPECT_EQ(main->sceneController->pushCnt, 0);
    interStarted = main->adManager->_is_disp_interAdMC();
    EXPECT_FALSE(interStarted);
}

TEST_F(MainResume, ExitStoresTheTimeAndQuits) {
    h.sim.queue(platform::SimPlatform::InputKind::Exit);
    h.step();
    EXPECT_EQ(h.sim.app.quitCode, 0);
    EXPECT_EQ(integer(h.store(), "lastAppData"), h.sim.clock.epochMillis() / 1000);
    EXPECT_FALSE(h.store().hasPendingChanges());
}

TEST(MainDisplay, TheVisibleAreaFollowsTheScreen) {
    struct Case {
        int w, h;
        bool windows;
        int width, height;
    };
    for (Case c : {Case{1080, 1920, false, 640, 1137}, Case{1536, 2048, false, 720, 960},
                   Case{640, 960, false, 640, 960}, Case{1080, 1920, true, 640, 960}}) {
        int w = 0, hh = 0;
        MainShori::visibleArea(c.w, c.h, c.windows, w, hh);
        EXPECT_EQ(w, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(hh, c.height) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace glintory::game
