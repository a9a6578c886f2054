// Sharing: the three-line message, the route each kind of device takes, the picture handed to the
// share extension, and the API server's pages that the utilities open in the browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ane/quillbrook/tweet/tweet_ane.h"
#include "game/common/my_tweet.h"
#include "game/common/my_util.h"
#include "game/common/tweet_image.h"
#include "game/lib/pro.h"
#include "support/game_harness.h"
#include "support/png_decode.h"
#include "test_server.h"

namespace glintory::game {
namespace {

/// A share sheet that keeps what it was given.
struct RecordingSheet : platform::ShareSheet {
    bool share(const std::string& text, const std::vector<unsigned char>& png,
               const std::string& link) override {
        texts.push_back(text);
        pngs.push_back(png);
        links.push_back(link);
        return true;
    }
    std::vector<std::string> texts, links;
    std::vector<std::vector<unsigned char>> pngs;
};

using test::decodePng;

// Each test gets its own freshly started game, so a device, backend or listener changed by one
// test does not reach the next.
class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes are registered before the start, so the game already has them when it comes
        // up; tweet() reads h.main, so it is used only after this.
        h.addStandInScenes();
        h.start();
    }
    MyTweet& tweet() { return *h.main->myTW; }
    test::GameHarness h;
};

// The same three lines are checked twice, plain in the call's text and percent-encoded in the
// address of the share page. The expected message is the name, the given text and the landing
// address, joined by single line feeds.
TEST_F(Sharing, TheMessageHasThreeLinesAndTheSharePageCarriesItEncoded) {
    struct Case {
        std::string text;
        std::string message;
        std::string in_msg;
    };
    // The host here is the one the harness gives the game by default, and the encoded strings
    // below spell out the same address, so a change of that default has to be made in both.
    const std::string landing = "アプリ→http://127.0.0.1:9/qb-tarn";
    // Encoding works byte by byte on UTF-8: 小 becomes %E5%B0%8F and a line feed %0A. The second
    // case matters most, because a bare & or # would end in_msg early; they must arrive as %26 and
    // %23, the = as %3D and the space as %20.
    Case cases[] = {
        // The header's share button.
        {std::string(Pro::TWEET_TEXT), "Glintory\n你喜欢哪个女友？\n" + landing,
         "Glintory%0A%E4%BD%A0%E5%96%9C%E6%AC%A2%E5%93%AA%E4%B8%AA%E5%A5%B3%E5%8F%8B%EF%BC%9F%0A"
         "%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A%2F%2F127.0.0.1%3A9%2Fqb-tarn"},
        // A talk line, with characters that mean something in an address.
        {"小春「A&B=1 #2」", "Glintory\n小春「A&B=1 #2」\n" + landing,
         "Glintory%0A%E5%B0%8F%E6%98%A5%E3%80%8CA%26B%3D1%20%232%E3%80%8D%0A"
         "%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A%2F%2F127.0.0.1%3A9%2Fqb-tarn"},
    };
    for (const Case& c : cases) {
        // Both cases share one game, so the record is emptied first; otherwise the count of one
        // would fail on the second case.
        h.sim.share.calls.clear();
        tweet()._send_for_image(c.text, "TweetImage");
        ASSERT_EQ(h.sim.share.calls.size(), 1u) << c.text;
        const platform::TweetCall& call = h.sim.share.calls[0];
        EXPECT_EQ(call.text, c.message);
        EXPECT_EQ(call.webPage, "http://127.0.0.1:9/api_v1/tw_common.php?in_msg=" + c.in_msg);
    }
    EXPECT_TRUE(h.sim.browser.opened.empty()) << "the dialog opens the page, not the game";
}

TEST_F(Sharing, ThePictureHandedOverIsAPngOfTheSizeGiven) {
    tweet()._send_for_image("x", "TweetImage");
    ASSERT_EQ(h.sim.share.calls.size(), 1u);
    const platform::TweetCall& call = h.sim.share.calls[0];
    EXPECT_EQ(call.format, "png");
    EXPECT_EQ(call.width, 1200);
    EXPECT_EQ(call.height, 630);
    // The size is read back from the PNG bytes themselves, so the width and height told to the
    // extension cannot drift from the picture that goes with them.
    test::DecodedPng d = decodePng(call.picture);
    EXPECT_EQ(d.width, call.width);
    EXPECT_EQ(d.height, call.height);
    EXPECT_TRUE(d.opaqueCentre) << "the card is drawn, not empty";
}

// The route depends on three things. A share sheet wins whenever one is installed, even on iOS;
// without one, iOS and a Windows system go to the browser, and the Linux and Android cases go to
// the extension. The Windows case keeps the manufacturer "Linux", so there the os text alone
// decides.
TEST_F(Sharing, EachKindOfDeviceTakesItsOwnRoute) {
    enum class Route { Extension, Browser, Sheet };
    struct Case {
        const char* manufacturer;
        const char* os;
        bool sheet;
        Route route;
    };
    Case cases[] = {
        {"Linux", "Linux", false, Route::Extension},
        {"Android", "Linux", false, Route::Extension},
        {"iOS", "iPhone OS 17", false, Route::Browser},
        {"Linux", "Windows 10", false, Route::Browser},
        {"iOS", "iPhone OS 17", true, Route::Sheet},
    };
    for (const Case& c : cases) {
        // The sheet lives for one turn of the loop, and the backends hold only a plain pointer to
        // it.
        RecordingSheet sheet;
        h.sim.share.calls.clear();
        h.sim.browser.opened.clear();
        h.sim.device.edit().manufacturer = c.manufacturer;
        h.sim.device.edit().os = c.os;
        h.sim.backends().share = c.sheet ? &sheet : nullptr;
        tweet()._send_for_image("x", "TweetImage");
        // Taken out before the checks, because a failing ASSERT leaves the test at once and the
        // pointer would then outlive the sheet.
        h.sim.backends().share = nullptr;
        std::string what = std::string(c.manufacturer) + "/" + c.os;
        // The three counts together show that a case takes exactly one route: the expected one
        // counts 1 and the others 0.
        EXPECT_EQ(h.sim.share.calls.size(), c.route == Route::Extension ? 1u : 0u) << what;
        // ASSERT rather than EXPECT, since the first opened address is read right after.
        ASSERT_EQ(h.sim.browser.opened.size(), c.route == Route::Browser ? 1u : 0u) << what;
        if (c.route == Route::Browser) {
            EXPECT_EQ(h.sim.browser.opened[0],
                      "http://127.0.0.1:9/api_v1/tw_common.php?in_msg=Glintory%0Ax%0A%E3%82%A2%E3%"
                      "83%97%E3%83%AA%E2%86%92http%3A%2F%2F127.0.0.1%3A9%2Fqb-tarn")
                << "no picture goes with the page";
        }
        ASSERT_EQ(sheet.texts.size(), c.route == Route::Sheet ? 1u : 0u) << what;
        if (c.route == Route::Sheet) {
            EXPECT_EQ(sheet.texts[0], tweet().message("x"));
            EXPECT_EQ(decodePng(sheet.pngs[0]).width, 1200);
        }
    }
}

// Several ways to fail, none of which may throw into the game: a native side that reports an
// error, a picture name the library does not have, a missing encoder and a missing extension. The
// last two are asked of TweetANE directly, because its answer is a text that can be compared.
TEST_F(Sharing, AFailingShareLeavesTheGameAsItWas) {
    h.sim.share.failure = "the native side is gone";
    tweet()._send_for_image("x", "TweetImage");
    // Cleared so that the second call can fail only because of its picture name.
    h.sim.share.failure.clear();
    tweet()._send_for_image("x", "NoSuchPicture");
    EXPECT_TRUE(h.sim.share.calls.empty());
    TweetANE withoutEncoder(&h.sim.share, nullptr);
    auto picture = h.library->create("TweetImage");
    EXPECT_EQ(withoutEncoder.tweet_img("x", *picture), "no PNG encoder for the picture");
    EXPECT_EQ(withoutEncoder.tweet_text("x"), "ok") << "a text alone needs no encoder";
    EXPECT_EQ(TweetANE(nullptr, nullptr).tweet_text("x"),
              "ane.quillbrook.tweet.TweetANE is not here");
    // Nothing is compared here; the frames only have to run on without an exception after the
    // failed shares.
    h.step(3);
}

TEST_F(Sharing, ListenersHearOfABrowserShareUntilTheyAreRemoved) {
    // This sends the shares down the browser route, the one whose COMPLETE event is listened for.
    h.sim.device.edit().manufacturer = "iOS";
    int heard = 0;
    rt::ListenerId id = tweet().addEventListener(MyTweet::COMPLETE, [&](rt::Event&) { ++heard; });
    tweet()._send_for_image("x", "TweetImage");
    tweet()._send_for_movie("x", "http://127.0.0.1:9/movie/tarn_pv.html");
    tweet().removeEventListener(id);
    tweet()._send_for_image("x", "TweetImage");
    // Three shares open three pages, but the last comes after the removal: two are heard, and the
    // browser count below proves the third still went out.
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(h.sim.browser.opened.size(), 3u);
    EXPECT_NE(h.sim.browser.opened[1].find("qb-tarn%0A%0Ahttp%3A%2F%2F127.0.0.1%3A9%2Fmovie"),
              std::string::npos)
        << "the movie's address follows two line feeds: " << h.sim.browser.opened[1];
}

// The frame is girl + 1 in the first form, so girl 4 gives 5, and the human form stands four
// frames further on, so girl 3 gives 8. Frame 1 is the picture for no choice yet, and also for a
// number outside 1 to 4, as with 0 and 5.
TEST(TweetImage, ShowsTheChosenGirlInHerFormOrAllFourBeforeTheOpening) {
    struct Case {
        int girl;
        bool human, chosen;
        int frame;
    };
    Case cases[] = {{1, false, true, 2}, {4, false, true, 5}, {3, true, true, 8},
                    {2, true, false, 1}, {0, false, true, 1}, {5, false, true, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(TweetImage::frameFor(c.girl, c.human, c.chosen), c.frame) << c.girl;
}

TEST(SharePages, LineCarriesTheWholeMessageFacebookTheTextAsGivenAndReviewTheAppId) {
    test_support::TestServer server;
    ASSERT_TRUE(server.running());
    test::GameHarness h;
    // Set before the start, so that the pages the game opens lie on the test server and can be
    // fetched below.
    h.settings.domain = server.host();
    h.start(false);
    const std::string text = "小春「A&B」";
    MyUtil::_line(text);
    MyUtil::_fb(text);
    MyUtil::_review();
    const auto& opened = h.sim.browser.opened;
    ASSERT_EQ(opened.size(), 3u);
    std::string base = server.url("");
    // rfind with position 0 matches only at the very start, so this is a "begins with" check.
    EXPECT_EQ(opened[0].rfind(base + "/api_v1/line_ver2.php?in_msg=Glintory%0A", 0), 0u)
        << opened[0];
    EXPECT_EQ(opened[1], base + "/api_v1/fb.php?app_id=96&fb_ins=1&in_msg=" +
                             "%E5%B0%8F%E6%98%A5%E3%80%8CA%26B%E3%80%8D");
    EXPECT_EQ(opened[2], base + "/api_v1/review.php?app_id=96");
    // The server's pages show what they were sent.
    auto shown = [&](const std::string& url) {
        std::string page = server.fetch(url.substr(base.size()));
        std::size_t at = page.find("id=\"message\">");
        if (at == std::string::npos) return std::string();
        // 13 is the length of the searched text id="message">, so the cut starts just behind it.
        at += 13;
        return page.substr(at, page.find("</div>", at) - at);
    };
    // The & that travelled as %26 comes back as &amp;, which shows that the page decodes the
    // address and then escapes the text for HTML. The Facebook page below carries neither the name
    // nor the landing address.
    EXPECT_EQ(shown(opened[0]),
              "Glintory\n小春「A&amp;B」\nアプリ→http://" + server.host() + "/qb-tarn");
    EXPECT_EQ(shown(opened[1]), "小春「A&amp;B」");
    EXPECT_NE(server.fetch(opened[2].substr(base.size())).find("200 OK"), std::string::npos);
}

}  // namespace
}  // namespace glintory::game
