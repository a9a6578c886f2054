// The own-app wall: its own visible size and page address, opening (loading, then the page),
// links to the browser, closing, reopening without a new request, and a failed page.
#include "game/appjisha.h"

#include <gtest/gtest.h>

#include "game/common/ad_app_jisha.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

// An ad world with a running footer banner and the wall set up but not opened. `world` has to stay
// declared before `ads`, because members are initialised in that order and `ads` refers to the
// manager that `world` creates. `wall` is a plain pointer to an object the manager owns.
struct WallWorld {
    explicit WallWorld(AdWorldOptions options = {})
        : world(std::move(options)), ads(world.createAdManager()) {
        fotter = ads.addFotter();
        fotter->_start();
        ads.useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
        wall = ads.jishaWall.get();
        // The frame also settles the network, so what the set-up requested is answered before a
        // test begins.
        world.frames(1);
    }
    platform::SimWebView& page() {
        return *dynamic_cast<platform::SimWebView*>(wall->adZengamen->webView.get());
    }
    bool bannerShown() { return AdWorld::onScreen(AdWorld::viewOf(*fotter)); }
    // Open means that the wall stands at the stage's origin; its position is the only thing looked
    // at.
    bool open() const { return wall->x() == 0 && wall->y() == 0; }
    bool loadingShown() const { return wall->getChildByName("loading")->visible(); }

    AdWorld world;
    AdManager& ads;
    Ad* fotter = nullptr;
    Appjisha* wall = nullptr;
};

TEST(Appjisha, OnATallScreenThePageFitsTheVisibleScreenAndNothingIsRequestedBeforeOpening) {
    WallWorld w({.screenWidth = 1080, .screenHeight = 1920});
    EXPECT_EQ(w.wall->displayWidth, 640);
    EXPECT_EQ(w.wall->displaynHeight, 1137);
    EXPECT_EQ(w.wall->adUrl,
              w.world.url("/prof/index.php?app_id=96&v_no=1.0.0&width=620&height=1017"));
    EXPECT_TRUE(w.page().requests().empty());
    const AdAppJisha& holder = *w.wall->adZengamen;
    EXPECT_DOUBLE_EQ(holder.adX, 10);
    EXPECT_DOUBLE_EQ(holder.adY, 100 - 88.5);
    EXPECT_DOUBLE_EQ(holder.adW, 620);
    EXPECT_DOUBLE_EQ(holder.adH, 1017);
    EXPECT_DOUBLE_EQ(w.wall->getChildByName("close_btn")->y(), 14 - 88.5);
    EXPECT_DOUBLE_EQ(w.wall->getChildByName("moji")->y(), 14 - 88.5);
}

TEST(Appjisha, OpensLoadingShowsItsPageSendsLinksOutAndReopensWithoutAskingAgain) {
    WallWorld w;
    w.ads._start_jishaWall();
    EXPECT_TRUE(w.open());
    EXPECT_TRUE(w.loadingShown());
    EXPECT_TRUE(w.ads._is_disp_jishaWall());
    EXPECT_FALSE(w.bannerShown());
    // Opening sends the request at once, but no frame has run since, so the answer is still out
    // and the loading sign shows.
    ASSERT_EQ(w.page().requests().size(), 1u);

    w.world.frames(1);
    EXPECT_EQ(w.wall->stat, 2);
    EXPECT_FALSE(w.loadingShown());
    EXPECT_TRUE(w.page().shown());
    EXPECT_DOUBLE_EQ(w.page().rect().x, 10);
    EXPECT_DOUBLE_EQ(w.page().rect().y, 100);
    EXPECT_DOUBLE_EQ(w.page().rect().width, 620);
    EXPECT_DOUBLE_EQ(w.page().rect().height, 840);

    const std::string app = w.world.url("/landing/cat-spa?from=wall");
    // False means that the view itself does not go to the link. The address is handed to the
    // browser instead, and the wall stays open on its own page.
    EXPECT_FALSE(w.page().followLink(app));
    EXPECT_EQ(w.world.sim.browser.opened, std::vector<std::string>{app});
    EXPECT_TRUE(w.open());
    EXPECT_EQ(w.page().url(), w.wall->adZengamen->adUrl_ram);

    w.world.press({588, 50});  // the close button
    w.world.frames(1);
    EXPECT_FALSE(w.open());
    EXPECT_FALSE(w.ads._is_disp_jishaWall());
    EXPECT_FALSE(w.page().shown());
    EXPECT_TRUE(w.bannerShown());

    // No frame runs after this second opening: the page already loaded is shown immediately, and
    // the request count stays at 1.
    w.ads._start_jishaWall();
    EXPECT_TRUE(w.page().shown());
    EXPECT_FALSE(w.loadingShown());
    EXPECT_EQ(w.page().requests().size(), 1u);
}

TEST(Appjisha, AFailedPageLeavesTheWallOpenLoadingAndTheNextOpeningAsksAgain) {
    // The server answers 404 for the wall's page until `mode=reset` below lifts it, so the same
    // world sees first a failed and then a good load.
    WallWorld w({.serverArgs = {"--fail", "/prof/index.php=404"}});
    w.ads._start_jishaWall();
    w.world.frames(1);
    EXPECT_EQ(w.wall->stat, 9);
    EXPECT_TRUE(w.open());
    EXPECT_TRUE(w.loadingShown());
    EXPECT_FALSE(w.page().shown());

    w.ads._stop_jishaWall();
    EXPECT_FALSE(w.open());
    EXPECT_TRUE(w.bannerShown());
    w.world.server->control("mode=reset");
    w.ads._start_jishaWall();
    w.world.frames(1);
    // One request failed and one succeeded. After a failure the next opening asks again, unlike
    // after a successful load, where the page is kept.
    EXPECT_EQ(w.page().requests().size(), 2u);
    EXPECT_EQ(w.wall->stat, 2);
    EXPECT_TRUE(w.page().shown());
}

TEST(Appjisha, OnlyWebAddressesLeaveTheWall) {
    WallWorld w;
    w.ads._start_jishaWall();
    w.world.frames(1);
    ASSERT_EQ(w.wall->stat, 2);
    EXPECT_FALSE(w.page().followLink("file:///etc/passwd"));
    EXPECT_FALSE(w.page().followLink("javascript:alert(1)"));
    // Both lists stay empty: the addresses are dropped before the browser is asked, not passed on
    // and refused there.
    EXPECT_TRUE(w.world.sim.browser.opened.empty());
    EXPECT_TRUE(w.world.sim.browser.refused.empty());
}

}  // namespace
}  // namespace glintory::game
