// The install beacon, the movie address, the push environment of the app descriptor, and the
// reminder service's guards.
#include <gtest/gtest.h>

#include "game/local_push.h"
#include "game/system/my_db.h"
#include "game/system/my_movie.h"
#include "game/system/vk_push_ios.h"
#include "support/game_harness.h"
#include "test_server.h"

namespace glintory::game {
namespace {

TEST(PushEnvironment, CommentedEntriesDoNotCount) {
    struct Case {
        const char* descriptor;
        const char* env;
    };
    Case cases[] = {
        {"<key>aps-environment</key>\n  <string>production</string>", "production"},
        {"<!-- <string>production</string> -->\n<string>development</string>", "development"},
        {"<string>\u3000development\t</string>", "development"},
        {"<!--<string>production</string>--><!--<string>development</string>-->", ""},
        {"", ""},
    };
    for (auto& c : cases)
        EXPECT_EQ(pushEnvironment(c.descriptor), c.env) << c.descriptor;
}

class OutsideServices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        h.settings.domain = h.settings.push_domain = server.host();
        main = &h.start(false);
    }
    void settle() {
        for (int i = 0; i < 10; ++i) {
            h.sim.http.settle(200);
            h.step();
        }
    }
    test_support::TestServer server;
    test::GameHarness h;
    Main* main = nullptr;
};

TEST_F(OutsideServices, TheBeaconIsRecordedOnlyWhenAnswered) {
    MyDB db(*main);
    server.control("mode=dead&path=/install/tarn_install.php");
    db._install(server.host(), "tarn", *main->so, 2);
    settle();
    EXPECT_FALSE(main->so->get("install").has_value());
    server.control("mode=reset");
    db._install(server.host(), "tarn", *main->so, 2);
    settle();
    ASSERT_TRUE(main->so->get("install").has_value());
    EXPECT_EQ(main->so->get("install")->asInt(), 1);
    EXPECT_FALSE(main->so->hasPendingChanges());
}

TEST_F(OutsideServices, TheMovieAddressStaysEmptyUntilAnAnswerArrives) {
    MyMovie movie(*main);
    server.control("mode=404&path=/api_v1/get_movie_urlstall.php");
    movie._get_movie_url(server.host(), 96);
    settle();
    EXPECT_EQ(movie.movie_url, "");
    server.control("mode=reset");
    movie._get_movie_url(server.host(), 96);
    settle();
    EXPECT_NE(movie.movie_url.find("/movie/tarn_pv.html"), std::string::npos) << movie.movie_url;
}

/// Within a run the beacon goes once; only a 2xx answer records it, else the next start sends
/// it again.
TEST(InstallBeacon, OnlyA2xxAnswerAcknowledgesIt) {
    struct Case {
        int status;
        bool dead;
        bool acknowledged;
    };
    const Case cases[] = {{200, false, true},  {204, false, true},  {404, false, false},
                          {500, false, false}, {503, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        test::GameHarness h;
        int beacons = 0;
        platform::SimHttpClient scripted(h.sim.clock, h.sim.timers, [&](const std::string& url) {
            platform::SimHttpAnswer a;
            if (url.find("/install/tarn_install.php?ram=") == std::string::npos) return a;
            ++beacons;
            a.status = c.status;
            a.dead = c.dead;
            return a;
        });
        h.sim.backends().http = &scripted;
        for (int start = 1; start <= 2; ++start) {
            h.start();
            h.step(120);
            EXPECT_EQ(beacons, c.acknowledged ? 1 : start) << c.status << ", start " << start;
            auto install = h.store().get("install");
            EXPECT_EQ(install.has_value(), c.acknowledged) << c.status;
            h.stop();
        }
    }
}

/// A request that a newer one replaces, or whose owner goes, is cancelled, not left to answer.
TEST(OneShotRequests, ASupersededOrOrphanedRequestIsCancelled) {
    test::GameHarness h;
    int served = 0;
    platform::SimHttpClient scripted(h.sim.clock, h.sim.timers, [&](const std::string&) {
        return platform::SimHttpAnswer{200, "answer " + std::to_string(++served), "", 1000};
    });
    h.sim.backends().http = &scripted;
    Main& main = h.start(false);
    {
        MyMovie movie(main);
        movie._get_movie_url("127.0.0.1:9", 96);
        movie._get_movie_url("127.0.0.1:9", 96);
        EXPECT_EQ(scripted.pending(), 1u);
        h.step(48);
        EXPECT_EQ(movie.movie_url, "answer 2");
        movie._get_movie_url("127.0.0.1:9", 96);
        EXPECT_EQ(scripted.pending(), 1u);
    }
    EXPECT_EQ(scripted.pending(), 0u);
    {
        MyDB db(main);
        db._install("127.0.0.1:9", "tarn", *main.so, 2);
        db._install("127.0.0.1:9", "tarn", *main.so, 2);
        EXPECT_EQ(scripted.pending(), 1u);
    }
    EXPECT_EQ(scripted.pending(), 0u);
    h.stop();
}

TEST_F(OutsideServices, AnAnswerAfterTheFetcherIsGoneIsDropped) {
    auto movie = std::make_unique<MyMovie>(*main);
    movie->_get_movie_url(server.host(), 96);
    movie.reset();
    EXPECT_NO_FATAL_FAILURE(settle());
}

TEST_F(OutsideServices, TheReminderServiceGuardsEveryCall) {
    LocalPush push(*main);
    push.reserveLocalPush("x", 0);
    EXPECT_EQ(h.sim.notifications.scheduleCalls, 0);
    h.sim.notifications.failing = true;
    EXPECT_NO_THROW(push.reserveLocalPush("x", 100));
    EXPECT_NO_THROW(push.resetLocalPush());
    h.sim.notifications.failing = false;
    h.sim.device.edit().manufacturer = "Other";
    push.reserveLocalPush("x", 100);
    EXPECT_EQ(h.sim.notifications.scheduleCalls, 0);  // neither iOS nor Android nor Linux
    h.sim.device.edit().manufacturer = "iOS";
    push.reserveLocalPush("小春「…」", 100);
    EXPECT_EQ(h.sim.notifications.scheduled[1].title, "小春「…」");
    EXPECT_EQ(h.sim.notifications.badge, 1);
    push.resetLocalPush();
    EXPECT_EQ(h.sim.notifications.badge, 0);
}

TEST_F(OutsideServices, PermissionIsAskedOnce) {
    LocalPush push(*main);
    push.showAlertPushResist();
    EXPECT_TRUE(main->so->get("pushFlg")->asBool());
    EXPECT_TRUE(main->so->get("pushNg")->asBool());
    main->so->set("pushNg", false);
    push.showAlertPushResist();  // already asked: reminders stay off
    EXPECT_FALSE(main->so->get("pushNg")->asBool());
}

}  // namespace
}  // namespace glintory::game

namespace glintory::game {
namespace {

TEST_F(OutsideServices, TheDeviceTokenIsReportedWithTheIdsTheRegistrationWasMadeWith) {
    main->appDescriptor = "<string>development</string>";
    main->push_app_id = "qb-other";  // not "qb-" + the prefix
    main->push_client_id = "7";
    VkPushIOS& push = remotePushOf(*main);
    EXPECT_EQ(push.apn_div, "development");
    push._regist();
    settle();
    ASSERT_EQ(&remotePushOf(*main), &push) << "the root keeps one registration";
    push.tokenHandler("ab cd/12");  // as a platform with remote notifications would, later
    settle();
    std::string seen = server.fetch("/__requests");
    EXPECT_NE(seen.find("/APN/"
                        "regist.php?registration_id=ab%20cd%2F12&app_id=qb-other&client_id=7&apn_"
                        "div=development"),
              std::string::npos)
        << seen;
}

}  // namespace
}  // namespace glintory::game
