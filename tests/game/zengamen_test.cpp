// The full-screen own ad's three outcomes: shown (then closed by its button), failed, and
// timed out after 3000 ms, after which its page is never seen in the run.
#include "game/zengamen.h"

#include <gtest/gtest.h>

#include "game/common/ad_zengamen.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

// Builds an ad manager with a running banner and the full-screen ad, then follows the ad from its
// start call to its end. The banner is started first and a frame is run, so each test begins with
// a visible banner that the ad has to hide and later bring back. The tests watch the same things
// throughout: the ad's place on the stage, its web view, the banner and the ad's stat. The options
// given to the constructor decide how the page request is answered.
struct ZengamenWorld {
    explicit ZengamenWorld(AdWorldOptions options = {})
        : world(std::move(options)), ads(world.createAdManager()) {
        fotter = ads.addFotter();
        fotter->_start();
        ads.useJishaZengamen(0.6);
        ad = ads.jishaZengamen.get();
        world.frames(1);
    }
    platform::SimWebView& page() {
        return *dynamic_cast<platform::SimWebView*>(ad->adZengamen->webView.get());
    }
    bool bannerShown() { return AdWorld::onScreen(AdWorld::viewOf(*fotter)); }
    // The ad counts as shown when it lies at the stage origin; when hidden it is kept at another
    // position.
    bool onStage() const { return ad->x() == 0 && ad->y() == 0; }

    // Declared before ads, which refers to the manager made by this world; members are initialized
    // in this order, so swapping the two would use the world before it exists.
    AdWorld world;
    AdManager& ads;
    Ad* fotter = nullptr;
    Zengamen* ad = nullptr;
};

TEST(Zengamen, APageReadyAtStartUpShowsInItsFrameAndTheCloseButtonBringsTheBannersBack) {
    ZengamenWorld w;
    ASSERT_EQ(w.page().requests().size(), 1u) << "requested when built";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It leaves out the random number after xram.
    EXPECT_EQ(w.page().requests()[0].rfind(w.world.url("/app_cm/300x250_disp_ver2.php?app_id=96&"
                                                       "v_no=1.0.0&xram="),
                                           0),
              0u);
    EXPECT_FALSE(w.page().shown());
    EXPECT_FALSE(w.onStage());
    ASSERT_TRUE(w.bannerShown());

    w.ads._start_jishaZengamen();
    EXPECT_EQ(w.ads.zengamenCnt, 1);
    // The value for a page that is ready and shown; the failure test expects 9 and the timeout
    // test 0.
    EXPECT_EQ(w.ad->stat, 2);
    EXPECT_TRUE(w.ads._is_disp_jishaZengamen());
    EXPECT_TRUE(w.onStage());
    EXPECT_TRUE(w.ad->getChildByName("haikei")->visible());
    EXPECT_FALSE(w.ad->getChildByName("loading")->visible());
    EXPECT_DOUBLE_EQ(w.ad->getChildByName("mememe")->alpha(), 0.6);
    EXPECT_TRUE(w.page().shown());
    // The page is centred across the 640 wide stage: (640 - 480) / 2 = 80.
    EXPECT_EQ(w.page().rect().x, 80);
    EXPECT_EQ(w.page().rect().y, 283);
    EXPECT_EQ(w.page().rect().width, 480);
    EXPECT_EQ(w.page().rect().height, 400);
    EXPECT_FALSE(w.bannerShown());

    // A banner started meanwhile stays under the ad.
    Ad& rectangle = *w.ads.addRectangle(600);
    rectangle._start(w.world.adArea);
    w.world.frames(1);
    // The rectangle has finished loading, so it is hidden because of the ad and not because its
    // page is missing.
    EXPECT_TRUE(rectangle.is_conmplete());
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));

    // A link goes to the browser; the ad keeps its page.
    const std::string landing = w.world.url("/landing/cafe?from=zengamen");
    // False means that the web view does not follow the link itself; the address is handed to the
    // browser instead.
    EXPECT_FALSE(w.page().followLink(landing));
    EXPECT_EQ(w.world.sim.browser.opened, std::vector<std::string>{landing});

    w.world.press({548, 250});  // the frame's close button
    w.world.frames(1);
    EXPECT_FALSE(w.ads._is_disp_jishaZengamen());
    EXPECT_FALSE(w.onStage());
    EXPECT_FALSE(w.page().shown());
    EXPECT_TRUE(w.bannerShown());
    EXPECT_TRUE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));
    EXPECT_EQ(w.page().requests().size(), 1u);
}

TEST(Zengamen, AFailedPageIsNeverShownAndLeavesTheBannersAlone) {
    // The server answers this one page with an empty title, which counts as a failure although an
    // answer arrives.
    ZengamenWorld w({.serverArgs = {"--fail", "/app_cm/300x250_disp_ver2.php=empty-title"}});
    EXPECT_EQ(w.ad->stat, 9);
    ASSERT_TRUE(w.bannerShown());

    w.ads._start_jishaZengamen();
    // The start is counted even though nothing is shown.
    EXPECT_EQ(w.ads.zengamenCnt, 1);
    EXPECT_FALSE(w.ads._is_disp_jishaZengamen());
    EXPECT_FALSE(w.onStage());
    EXPECT_FALSE(w.page().shown());
    EXPECT_TRUE(w.bannerShown());
    w.world.seconds(5);
    EXPECT_EQ(w.page().requests().size(), 1u);
}

TEST(Zengamen, APageNotReadyWithin3000msIsGiven_upAndNotSeenAgainThisRun) {
    const std::string page = "/app_cm/300x250_disp_ver2.php";
    AdWorldOptions options;
    // Answers every request without delay except the ad's page, which takes 10000 ms and so cannot
    // arrive within the limit of 3000 ms.
    options.scripted = [page](const std::string& url) {
        platform::SimHttpAnswer answer;
        if (url.find("/api_v1/ad_ng_list.php") != std::string::npos) {
            answer.body = "/adnet/";
        } else {
            answer.body = pageTitled("Glintory 推荐");
            if (url.find(page) != std::string::npos) answer.delayMs = 10000;
        }
        return answer;
    };
    ZengamenWorld w(std::move(options));
    ASSERT_TRUE(w.bannerShown());

    w.ads._start_jishaZengamen();
    EXPECT_TRUE(w.onStage());
    EXPECT_TRUE(w.ad->getChildByName("loading")->visible());
    EXPECT_FALSE(w.ad->getChildByName("haikei")->visible());
    EXPECT_FALSE(w.bannerShown());
    // Stops one millisecond short of the limit and then takes the last one: 2999 + 1 = 3000. A
    // timeout that came early or late would fail one of the two checks.
    w.world.sim.jump(2999);
    EXPECT_TRUE(w.onStage());
    w.world.sim.jump(1);
    EXPECT_FALSE(w.onStage());
    EXPECT_FALSE(w.ads._is_disp_jishaZengamen());
    EXPECT_FALSE(w.page().loading()) << "the page's load was not ended";
    EXPECT_TRUE(w.bannerShown());
    EXPECT_EQ(w.ad->stat, 0);

    // The late answer is dropped and nothing asks for the page again.
    w.world.seconds(12);
    // The clock is now past 3000 + 12000 ms, well after the answer was due at 10000 ms, and the
    // completion flag is still unset.
    EXPECT_EQ(w.ad->adZengamen->compFlg, 0);
    EXPECT_EQ(w.page().requests().size(), 1u);
    // A second start in the same run sends no new request; it counts, waits out its 3000 ms and
    // gives the banner back.
    w.ads._start_jishaZengamen();
    EXPECT_FALSE(w.page().shown());
    w.world.sim.jump(3000);
    EXPECT_FALSE(w.onStage());
    EXPECT_FALSE(w.page().shown());
    EXPECT_TRUE(w.bannerShown());
    EXPECT_EQ(w.ads.zengamenCnt, 2);
}

}  // namespace
}  // namespace glintory::game
