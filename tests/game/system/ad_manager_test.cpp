// The ad manager: its slot factories (pages, sizes, placements), the live check while the
// server is down, and the operations on every slot.
#include "game/system/ad_manager.h"

#include <gtest/gtest.h>

#include "game/appjisha.h"
#include "game/lib/inter_ad_mc.h"
#include "game/zengamen.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

// Drives an ad manager inside a simulated world and judges it by the slots' fields and by the
// requests and positions of their web views. Slots come from the manager's factories, are then
// started, and frames are stepped so that page results can arrive. The tests go from single slots,
// through operations that reach all slots at once, to the large ads that hide the footer banner
// while they show. Creating, loading and starting are separate steps, and many checks depend on
// which of them has already happened.
TEST(AdManager, EachFactoryBuildsItsPageSizeAndPlacement) {
    AdWorld world({.screenWidth = 1080, .screenHeight = 1920});
    // The 640-wide stage fills the width of this screen, so the visible height is 640 * 1920 /
    // 1080 = 1137 with the fraction dropped.
    ASSERT_EQ(world.main->displaynHeight, 1137);
    AdManager& ads = world.createAdManager();
    const std::string base = world.url("/ad/tarn/tarn");
    struct Case {
        Ad* slot;
        std::string page;
        int width, height;
    };
    // Braced initialisers run in order, so the slots enter adArr in table order with the footer
    // first. Heights follow the page's proportion: a 450-wide rectangle is 450 * 500 / 600 = 375
    // high, a 150-wide native slot 150 * 180 / 300 = 90.
    const Case cases[] = {
        {ads.addFotter(), "_fotter.php?app_id=96&v_no=1.0.0", 640, 100},
        {ads.addRectangle(300), "_600_500.php?app_id=96&width=300&v_no=1.0.0", 300, 250},
        {ads.addRectangle(450), "_600_500.php?app_id=96&width=450&v_no=1.0.0", 450, 375},
        {ads.addInFeed(480, 100, "D4FCFD", "0B2D3D"),
         "_feed.php?app_id=96&icon_width=100&all_width=480&bgcolor=D4FCFD&textcolor=0B2D3D&v_no=1."
         "0.0",
         480, 100},
        {ads.addNativeWide(150, "252423", "FFFFFF"),
         "_300_180.php?app_id=96&width=150&bgcolor=252423&textcolor=FFFFFF&v_no=1.0.0", 150, 90},
        {ads.addIcon(100, "000000"),
         "_icon.php?app_id=96&width=100&bgcolor=000000&icon_no=1&v_no=1.0.0", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.slot->adUrl, base + c.page);
        EXPECT_EQ(c.slot->url_width, c.width);
        EXPECT_EQ(c.slot->url_height, c.height);
        EXPECT_EQ(c.slot->reload_sec, 60);
    }
    ASSERT_EQ(ads.adArr.size(), 6u);
    EXPECT_EQ(ads.adArr.front().get(), cases[0].slot);

    // The footer lies at the bottom of the visible screen and loads at once; the rest wait.
    Ad& fotter = *cases[0].slot;
    EXPECT_EQ(fotter.adX, 0);
    // The visible height exceeds the 960-high stage by 177, of which 88 lie below it: 960 + 88 -
    // 100 = 948.
    EXPECT_EQ(fotter.adY, 948);
    EXPECT_EQ(fotter.adW, 640);
    EXPECT_EQ(fotter.adH, 100);
    EXPECT_EQ(AdWorld::viewOf(fotter).requests().size(), 1u);
    for (const Case& c : cases) {
        if (c.slot != &fotter) {
            EXPECT_TRUE(AdWorld::viewOf(*c.slot).requests().empty());
        }
    }

    world.frames(1);
    EXPECT_TRUE(fotter.is_conmplete());
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(fotter))) << "loaded, but nobody wants it";
    fotter._start();
    EXPECT_TRUE(AdWorld::onScreen(AdWorld::viewOf(fotter)));
    EXPECT_EQ(AdWorld::viewOf(fotter).rect().y, 948);
}

TEST(AdManager, BannerPlacementsFollowTheVisibleScreen) {
    AdWorld world({.screenWidth = 1536, .screenHeight = 2048});
    // This screen is wider in proportion than the stage, so the height fits and the width grows:
    // 960 * 1536 / 2048 = 720, which is 40 more on each side of the 640.
    ASSERT_EQ(world.main->displayWidth, 720);
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    struct Case {
        void (Ad::*place)();
        int x, y, w;
    };
    // The display variants begin at the visible left edge, -40, and the stage variants at 0. The
    // bottom ones lie at 960 - 100 = 860.
    for (Case c :
         {Case{&Ad::_setOnlyStageHeader, 0, 0, 720}, Case{&Ad::_setOnlyStageFotter, 0, 860, 720},
          Case{&Ad::_setOnlyDisplayHeader, -40, 0, 720},
          Case{&Ad::_setOnlyDisplayFotter, -40, 860, 720}}) {
        (slot.*c.place)();
        EXPECT_EQ(slot.adX, c.x);
        EXPECT_EQ(slot.adY, c.y);
        EXPECT_EQ(slot.adW, c.w);
        EXPECT_EQ(slot.adH, 100);
    }
    EXPECT_TRUE(AdWorld::viewOf(slot).requests().empty()) << "the Only variants do not load";
    // The counterpart without "Only" places the slot and also loads it, so exactly one request
    // appears.
    slot._setDisplayHeader();
    EXPECT_EQ(AdWorld::viewOf(slot).requests().size(), 1u);
}

TEST(AdManager, WhileTheServerIsDownAdsAreNeverLiveAndOnlyStartedSlotsAreRetried) {
    AdWorld world({.serverArgs = {"--fail", "dead"}});
    AdManager& ads = world.createAdManager();
    Ad& fotter = *ads.addFotter();
    Ad& rectangle = *ads.addRectangle(600);
    // Only the rectangle is started. The footer loaded when it was created but has no clock, so
    // its failed request is not repeated.
    rectangle._start(world.adArea);
    world.seconds(60);
    EXPECT_FALSE(ads.sinsaCheck());
    EXPECT_EQ(ads.checkOKFlg, 0);
    EXPECT_EQ(AdWorld::viewOf(fotter).requests().size(), 1u) << "a slot without clock retried";
    // One request at the start and one after each of 10, 20, 30, 40, 50 and 60 seconds make 7.
    EXPECT_EQ(AdWorld::viewOf(rectangle).requests().size(), 7u) << "every 10 s from the start";
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));
}

TEST(AdManager, TheAllSlotOperationsReachEverySlotInOrder) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& fotter = *ads.addFotter();
    Ad& rectangle = *ads.addRectangle(600);
    fotter._start();
    rectangle._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(AdWorld::onScreen(AdWorld::viewOf(fotter)));
    ASSERT_TRUE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));

    ads._adChudanAll();
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(fotter)));
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));
    // A start during the interruption must not show the slot; it appears only with the
    // _adActiveAll that follows.
    rectangle._start(world.adArea);
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(rectangle))) << "shown while hidden for now";

    ads._adActiveAll();
    EXPECT_TRUE(AdWorld::onScreen(AdWorld::viewOf(fotter)));
    EXPECT_TRUE(AdWorld::onScreen(AdWorld::viewOf(rectangle)));

    // Stopping drops the wish to be shown, while the interruption above only hid the slots. That
    // is why the same _adActiveAll brings them back there and not here.
    ads._adStopAll();
    EXPECT_EQ(fotter.StartFlg, 0);
    EXPECT_EQ(rectangle.StartFlg, 0);
    ads._adActiveAll();
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(fotter))) << "a stopped slot came back";
}

TEST(AdManager, TheLargeAdsTakeTurnsAndTheBannersStayHiddenBeneathEachOfThem) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& fotter = *ads.addFotter();
    fotter._start();
    ads.useJishaZengamen();
    ads.useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
    ads.useInterAdMC();
    world.frames(1);
    auto banner = [&] { return AdWorld::onScreen(AdWorld::viewOf(fotter)); };
    // Gives one letter for each large ad on show, so "I" also proves that the other two are gone;
    // an overlap would read "IW" or "WZ".
    auto showing = [&] {
        return std::string(ads._is_disp_interAdMC() ? "I" : "") +
               (ads._is_disp_jishaWall() ? "W" : "") + (ads._is_disp_jishaZengamen() ? "Z" : "");
    };
    ASSERT_TRUE(banner());

    EXPECT_TRUE(ads._start_interAdMC());
    EXPECT_EQ(showing(), "I");
    EXPECT_FALSE(banner());
    ads._start_jishaWall();
    world.frames(1);
    EXPECT_EQ(showing(), "W");
    EXPECT_FALSE(banner());
    EXPECT_TRUE(ads._start_interAdMC());
    EXPECT_EQ(showing(), "I");
    EXPECT_FALSE(banner());
    ads._start_jishaZengamen();
    EXPECT_EQ(showing(), "Z");
    EXPECT_FALSE(banner());
    ads._start_jishaWall();
    EXPECT_EQ(showing(), "W");
    EXPECT_FALSE(banner());
    // Of the five starts above, one was of this ad, so the starts of the other two must not raise
    // its count.
    EXPECT_EQ(ads.zengamenCnt, 1);

    ads._stop_jishaWall();
    EXPECT_EQ(showing(), "");
    EXPECT_TRUE(banner());
    // These two ads had already given way, so stopping them again must leave the banner as it is.
    ads._stop_interAdMC();
    ads._stop_jishaZengamen();
    EXPECT_TRUE(banner());
}

}  // namespace
}  // namespace glintory::game
