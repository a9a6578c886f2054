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

// The second row puts a commented value ahead of the live one, so taking the first match would
// wrongly give production. The third wraps the value in an ideographic space and a tab, which must
// be trimmed. With only commented entries, or no text, the result is an empty string.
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
        // Both domains must be in the settings before h.start(), so that the game is created with
        // the test server as its host.
        h.settings.domain = h.settings.push_domain = server.host();
        main = &h.start(false);
    }
    // Alternates network progress with game steps, since an answer may take effect only on a later
    // step.
    void settle() {
        for (int i = 0; i < 10; ++i) {
            h.sim.http.settle(200);
            h.step();
        }
    }
    // Declared before h and so destroyed after it: the server outlives the game that talks to it.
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
    // Repeating the identical call shows that an unanswered beacon leaves nothing behind that
    // blocks a retry.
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

TEST_F(OutsideServices, AnAnswerAfterTheFetcherIsGoneIsDropped) {
    auto movie = std::make_unique<MyMovie>(*main);
    movie->_get_movie_url(server.host(), 96);
    // No settle() has run yet, so the answer comes in with no MyMovie left to receive it.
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
    // The expected 0 also covers the call made while notifications were failing: that attempt is
    // not counted either.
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
    // Clearing the flag by hand makes a second prompt visible: had it run again, pushNg would be
    // true as after the first call.
    main->so->set("pushNg", false);
    push.showAlertPushResist();  // already asked: reminders stay off
    EXPECT_FALSE(main->so->get("pushNg")->asBool());
}

}  // namespace
}  // namespace glintory::game

namespace glintory::game {
namespace {

TEST_F(OutsideServices, TheDeviceTokenIsReportedToThePushServer) {
    // Must precede the construction of VkPushIOS, whose apn_div is checked before any further
    // call.
    main->appDescriptor = "<string>development</string>";
    VkPushIOS push(*main, "qb-tarn", "1", server.host());
    EXPECT_EQ(push.apn_div, "development");
    push._regist();
    push.tokenHandler("ab cd/12");
    settle();
    std::string seen = server.fetch("/__requests");
    // The token is percent-encoded in the query: the space becomes %20 and the slash %2F.
    EXPECT_NE(seen.find("/APN/regist.php?registration_id=ab%20cd%2F12&app_id=qb-tarn&client_id=1&apn_div=development"),
              std::string::npos)
        << seen;
}

}  // namespace
}  // namespace glintory::game
