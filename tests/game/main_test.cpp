// The application root: start-up order, first run, the first switch's gate, the noon reminder,
// resume after short and long absences, and exit.
#include <gtest/gtest.h>

#include "game/lib/inter_ad_mc.h"
#include "game/lib/sound_master.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/main_shori.h"
#include "game/system/scene_controller.h"
#include "game/title/title_scene.h"
#include "support/game_harness.h"
#include "support/recording_backends.h"
#include "test_server.h"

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

/// What the root asks of the platform while it is made, in order: the save data, the display,
/// the application events, the ad layer (the NG list, the full-screen ad's page, the
/// interstitial's one page, the footer alone of the ten slots), the six scripts of the master
/// data, the sounds, the first run and the install beacon.
std::vector<std::string> startUpRequests(bool firstStart) {
    std::vector<std::string> requests = {"open tarn", "keep awake", "events", "open ng_ad_string"};
    if (firstStart) requests.push_back("flush ng_ad_string");  // an empty list to begin with
    for (const char* request :
         {"get /api_v1/ad_ng_list.php", "load /app_cm/300x250_disp_ver2.php",
          "load /ad/tarn/tarn_600_500.php", "load /ad/tarn/tarn_fotter.php",
          "read TextFile/Story.csv", "read TextFile/Story2.csv", "read TextFile/Date.csv",
          "read TextFile/NormalTalk.csv", "read TextFile/Present.csv", "read TextFile/Moya.csv",
          "load sounds", "open seen"})
        requests.push_back(request);
    if (firstStart) requests.push_back("flush tarn");  // the first run, in one flush
    requests.push_back("get /install/tarn_install.php");
    return requests;
}

TEST(MainStartUp, AsksThePlatformForItsServicesInOrder) {
    GameHarness h;
    test::BackendJournal journal;
    test::RecordingBackends recording(h.sim.backends(), journal);
    Main& m = h.start();
    EXPECT_EQ(journal.entries, startUpRequests(true));
    EXPECT_EQ(Main::getInstance(), &m);
    EXPECT_LT(m.childIndex(m.instance("textMasta")), 0);
    EXPECT_EQ(m.textMasta, nullptr);
    // Before the opening has been played the interstitial stays quiet for the whole run.
    EXPECT_FALSE(m.adManager->interAdMC->getHouchiOn());
    EXPECT_FALSE(m.adManager->interAdMC->getChudanFukkiOn());
    EXPECT_FALSE(m.adManager->interAdMC->getSceneChangeOn());

    h.stop();
    platform::KeyValueStore& next = h.store();
    next.set("op", 1);
    next.set("selectCharaNo", 3);
    next.flush();
    h.sim.stores.restart();
    journal.entries.clear();
    Main& again = h.start();
    EXPECT_EQ(journal.entries, startUpRequests(false));
    EXPECT_EQ(integer(h.store(), "selectCharaNo"), 3);
    EXPECT_TRUE(again.adManager->interAdMC->getHouchiOn());
    EXPECT_TRUE(again.adManager->interAdMC->getChudanFukkiOn());
    EXPECT_FALSE(again.adManager->interAdMC->getSceneChangeOn());
    h.stop();
}

TEST(MainStartUp, ASecondRootAsksNothingOfThePlatform) {
    GameHarness h;
    Main& first = h.start();
    test::BackendJournal journal;
    test::RecordingBackends recording(h.sim.backends(), journal);
    Main second(rt::ClipArgs{*h.library->symbol("Main"), *h.library},
                MainEnvironment{h.sim.backends(), h.stage, *h.library, h.settings});
    EXPECT_EQ(Main::getInstance(), &first);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(second.sceneController, nullptr);
    h.stop();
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

TEST_F(MainResume, ExitStoresTheTimeAndQuits) {
    h.sim.queue(platform::SimPlatform::InputKind::Exit);
    h.step();
    EXPECT_EQ(h.sim.app.quitCode, 0);
    EXPECT_EQ(integer(h.store(), "lastAppData"), h.sim.clock.epochMillis() / 1000);
    EXPECT_FALSE(h.store().hasPendingChanges());
}

/// The game on a server that answers, at its second start with the opening played, up to the
/// title with every page loaded and the footer on screen.
class MainResumeWithAds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        h.settings.domain = h.settings.push_domain = server.host();
        h.start();
        h.stepUntil([&] { return titleStarted(*h.main); });
        h.stop();
        h.store().set("op", 1);
        h.store().flush();
        h.sim.stores.restart();
        main = &h.start();
        main->adManager->zengamenCnt = 1;  // the title's full-screen ad stays away
        ASSERT_TRUE(h.stepUntil([&] { return titleStarted(*main); }));
        main->ad_fotter->_start();  // as a scene with a footer does
        ASSERT_TRUE(h.stepUntil(
            [&] {
                return main->ad_fotter->is_start() && main->adManager->interAdMC->is_ad_conmplete();
            },
            480));
        ASSERT_EQ(shownPages(), std::vector<std::string>{"/ad/tarn/tarn_fotter.php"});
    }
    /// The pages a player sees: the path of every web view on screen.
    std::vector<std::string> shownPages() const {
        std::vector<std::string> paths;
        for (const auto& view : h.sim.webViews.views())
            if (view->shown()) paths.push_back(test::pathOf(view->url()));
        return paths;
    }
    /// Requests of the footer's page, reloads included.
    std::size_t footerRequests() const {
        std::size_t n = 0;
        for (const auto& view : h.sim.webViews.views())
            for (const std::string& url : view->requests())
                n += test::pathOf(url) == "/ad/tarn/tarn_fotter.php";
        return n;
    }
    void leaveFor(std::int64_t seconds) {
        h.sim.queue(platform::SimPlatform::InputKind::Deactivate);
        h.step();
        EXPECT_TRUE(shownPages().empty());
        h.sim.jump(seconds * 1000);
        h.sim.queue(platform::SimPlatform::InputKind::Activate);
        h.step();
    }

    test_support::TestServer server;
    GameHarness h;
    Main* main = nullptr;
};

TEST_F(MainResumeWithAds, AResumeFromThePermissionDialogShowsNoAd) {
    // Asking for permission opens the system's dialog, which suspends the game.
    main->sceneController->push_display();
    leaveFor(10);
    EXPECT_EQ(main->sceneController->pushCnt, 0);
    EXPECT_FALSE(main->adManager->_is_disp_interAdMC());
    EXPECT_TRUE(shownPages().empty());
    h.step(24);
    EXPECT_TRUE(shownPages().empty());
}

TEST_F(MainResumeWithAds, AnOrdinaryResumeShowsTheInterstitial) {
    leaveFor(10);
    EXPECT_TRUE(main->adManager->_is_disp_interAdMC());
    EXPECT_EQ(shownPages(), std::vector<std::string>{"/ad/tarn/tarn_600_500.php"});
}

TEST_F(MainResumeWithAds, AfterFifteenMinutesTheTitleReturnsWithSoundSlotsAndCountsStopped) {
    BaseInterAdMC& inter = *main->adManager->interAdMC;
    h.step(240);  // ten seconds without a touch
    inter.interAdCntAdd();
    inter.interAdCntAdd();
    ASSERT_GT(inter.houchiFPSCntNow, 200);
    main->soundMaster->playBGM("room");
    const std::size_t footerLoads = footerRequests();
    rt::MovieClip* scene = main->sceneController->getStartScene();

    leaveFor(900);
    const std::int64_t back = h.sim.clock.epochMillis() / 1000;
    EXPECT_EQ(main->sceneController->targetClass, "TitleScene");
    EXPECT_EQ(main->soundMaster->mySoundManager.nowBGM, "");
    EXPECT_EQ(main->adManager->zengamenCnt, 0);
    EXPECT_EQ(inter.kirikaeCntNow, 0);
    EXPECT_LE(inter.houchiFPSCntNow, 1);
    EXPECT_EQ(inter.lastCMTime, back);
    EXPECT_FALSE(main->adManager->_is_disp_interAdMC());
    ASSERT_TRUE(h.stepUntil([&] { return titleStarted(*main); }));
    EXPECT_NE(main->sceneController->getStartScene(), scene);
    // The footer was stopped, not hidden for the time away: it neither shows nor reloads.
    h.step(24 * 70);
    EXPECT_FALSE(main->ad_fotter->is_start());
    EXPECT_EQ(footerRequests(), footerLoads);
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
