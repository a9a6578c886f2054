// The game's interstitial on the sim against a glintory-server: idle showing with the music
// paused, the refresh of the older page shortly before, touches restarting the count, and the
// girl's picture and caption.
#include "game/lib/inter_ad_mc.h"

#include <gtest/gtest.h>

#include "runtime/text_field.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

/// A root with the footer wanted, the interstitial set up as the start-up sequence does for a
/// player who has seen the opening, the room's music playing, and the first page loaded.
struct InterWorld {
    // The initialiser list binds ads to a manager made from world, so world must be declared, and
    // therefore constructed, before it. Scene-change showing is switched off and idle showing on,
    // which leaves idle time or a direct call as the ways a test brings the panel up.
    InterWorld() : ads(world.createAdManager()) {
        fotter = ads.addFotter();
        fotter->_start();
        ads.useInterAdMC();
        inter = ads.interAdMC.get();
        inter->setSceneChangeDispCnt(5);
        inter->setSceneChangeDispSec(60);
        inter->setHouchiDispSec(60);
        inter->setSceneChangeOn(false);
        inter->setHouchiOn(true);
        inter->setChudanFukkiOn(true);
        world.main->soundMaster->playBGM("room");
        // One frame lets the first page's request finish; without it ad1 would not yet be complete
        // when a test starts.
        world.frames(1);
    }
    // The room music is the one sound the constructor starts, so a count of 1 means it is running
    // and 0 means it is paused.
    bool musicPlaying() const { return world.sim.audio.playingCount() == 1; }
    platform::SimWebView& page(const std::unique_ptr<Ad>& ad) { return AdWorld::viewOf(*ad); }

    AdWorld world;
    AdManager& ads;
    Ad* fotter = nullptr;
    InterAdMC* inter = nullptr;
};

TEST(InterAdMC, AfterSixtySecondsWithoutTouchItShowsWithTheMusicPausedUntilClosed) {
    InterWorld w;
    ASSERT_TRUE(w.ads.sinsaCheck());
    ASSERT_TRUE(w.inter->ad1->is_conmplete());
    ASSERT_TRUE(w.page(w.inter->ad2).requests().empty()) << "the second page waits";
    ASSERT_TRUE(w.musicPlaying());
    ASSERT_TRUE(AdWorld::onScreen(AdWorld::viewOf(*w.fotter)));
    // The constructor has already run a frame, so the count is zeroed to make the next frame
    // number 1.
    w.inter->houchiFPSCntNow = 0;

    // Sixty seconds are 1440 frames at 24 a second. Frame 1439 must still show nothing, and the
    // single frame after it must open the panel.
    w.world.frames(1439);
    EXPECT_EQ(w.inter->dispFlg, 0);
    EXPECT_FALSE(w.inter->visible());
    w.world.frames(1);
    EXPECT_EQ(w.inter->dispFlg, 1);
    EXPECT_EQ(w.inter->houtiDisp, 1);
    EXPECT_TRUE(w.inter->visible());
    EXPECT_EQ(w.inter->ad, w.inter->ad1.get());
    platform::SimWebView& shown = w.page(w.inter->ad1);
    EXPECT_TRUE(AdWorld::onScreen(shown));
    EXPECT_EQ(shown.rect().x, 20);
    EXPECT_EQ(shown.rect().y, 140);
    EXPECT_EQ(shown.rect().width, 600);
    EXPECT_EQ(shown.rect().height, 500);
    EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(*w.fotter))) << "a banner over the panel";
    EXPECT_FALSE(w.musicPlaying());
    // The panel has to be the last child of main, so that no sibling added earlier lies over it.
    EXPECT_EQ(w.world.main->childAt(w.world.main->numChildren() - 1), w.inter);

    w.world.press({580, 105});  // the close button
    w.world.frames(1);
    EXPECT_EQ(w.inter->dispFlg, 0);
    EXPECT_FALSE(w.inter->visible());
    EXPECT_FALSE(AdWorld::onScreen(shown));
    EXPECT_TRUE(w.musicPlaying());
    EXPECT_TRUE(AdWorld::onScreen(AdWorld::viewOf(*w.fotter)));
}

// A refresh needs two counts to agree: the idle count at 1368, which is 72 frames or three seconds
// before the limit, and enough running frames since the last refresh.
TEST(InterAdMC, TheOlderPageIsRefreshedAtIdleFrame1368OnlyWhenARefreshIsDue) {
    InterWorld w;
    // Not due: fewer than 1440 running frames since set-up.
    w.inter->houchiFPSCntNow = 0;
    // With the constructor's frame this makes 1369 running frames, short of 1440, so passing idle
    // frame 1368 sends no request.
    w.world.frames(1368);
    EXPECT_TRUE(w.page(w.inter->ad2).requests().empty());
    EXPECT_EQ(w.page(w.inter->ad1).requests().size(), 1u);

    // Due: a touch restarts the idle count while the running frames go on past 1440.
    w.world.press({320, 900});
    w.world.frames(1);
    ASSERT_EQ(w.inter->houchiFPSCntNow, 1);
    // The touch frame already counted as 1, so 1366 more frames bring the idle count to 1367, one
    // short of the refresh.
    w.world.frames(1366);
    EXPECT_TRUE(w.page(w.inter->ad2).requests().empty());
    w.world.frames(1);
    EXPECT_EQ(w.page(w.inter->ad2).requests().size(), 1u) << "ad2 is the older (never loaded)";
    EXPECT_EQ(w.page(w.inter->ad1).requests().size(), 1u);
    EXPECT_EQ(w.inter->adChangeCntNow, 0);
    // After the refresh the next one is due only after 2160 running frames, which is 90 seconds
    // instead of the first 60.
    EXPECT_EQ(w.inter->adChangeCntMax, 2160);

    // At the limit both pages are ready and the newer shows.
    w.world.frames(72);
    // Idle frame 1368 plus these 72 is the limit of 1440; the three seconds between gave ad2 time
    // to load.
    ASSERT_EQ(w.inter->dispFlg, 1);
    EXPECT_EQ(w.inter->ad, w.inter->ad2.get());
    EXPECT_TRUE(AdWorld::onScreen(w.page(w.inter->ad2)));
    EXPECT_FALSE(AdWorld::onScreen(w.page(w.inter->ad1)));
}

TEST(InterAdMC, AnyTouchAnywhereRestartsTheIdleCount) {
    struct Case {
        const char* what;
        platform::SimPlatform::InputKind kind;
        rt::Point at;
    };
    for (Case c :
         {Case{"press on a button", platform::SimPlatform::InputKind::Press, {60, 40}},
          Case{"press on the background", platform::SimPlatform::InputKind::Press, {320, 700}},
          Case{"move over the background", platform::SimPlatform::InputKind::Move, {320, 700}}}) {
        SCOPED_TRACE(c.what);
        InterWorld w;
        rt::DisplayObject* button = w.world.scene->getChildByName("button");
        int clicks = 0;
        // The listener proves that the interstitial notices a touch without taking it away from
        // the button underneath.
        w.world.main->myClickManager->addEventListenerDown(button, [&](MyEvent&) { ++clicks; });
        w.inter->houchiFPSCntNow = 0;
        w.world.frames(1000);
        // Press or move and its release are queued together, so both arrive within the next frame.
        w.world.sim.queue(c.kind, c.at);
        w.world.sim.queue(platform::SimPlatform::InputKind::Release, c.at);
        w.world.frames(1);
        EXPECT_EQ(w.inter->houchiFPSCntNow, 1);
        // The touch frame left the count at 1, so 1438 more reach 1439 with nothing shown, and the
        // next frame hits the limit.
        w.world.frames(1438);
        EXPECT_EQ(w.inter->dispFlg, 0);
        w.world.frames(1);
        EXPECT_EQ(w.inter->dispFlg, 1);
        // Of the three cases, only the button press has y 40, so the click check runs for that one
        // alone.
        if (c.at.y == 40) {
            EXPECT_EQ(clicks, 1) << "the button still took its touch";
        }
    }
}

TEST(InterAdMC, ItShowsTheChosenGirlsPictureAndCaption) {
    struct Case {
        int girl;
        int frame;
        const char* caption;
    };
    for (Case c :
         {Case{1, 1, "眼睛累了吧\r稍微休息一下如何？"}, Case{2, 2, "嗯\r好像很有意思嘛！"},
          Case{3, 3, "辛苦了\r要不要休息一下？"}, Case{4, 4, "累了的话\r就和真由一起休息吧♪"}}) {
        SCOPED_TRACE(c.girl);
        InterWorld w;
        w.world.main->soManager->setSelectCharaNo(c.girl);
        ASSERT_TRUE(w.ads._start_interAdMC());
        auto* chara = w.inter->childAs<rt::MovieClip>("interAdChara");
        auto* body = w.inter->childAs<rt::TextField>("interAdText.bodyText");
        EXPECT_EQ(chara->currentFrame(), c.frame);
        EXPECT_EQ(body->text(), c.caption);
    }
    // Numbers outside 1 to 4 get a default caption, close to girl 1's but with a shorter ending.
    EXPECT_EQ(InterAdMC::captionOf(0), "眼睛累了吧\r稍微休息一下？");
    EXPECT_EQ(InterAdMC::captionOf(5), "眼睛累了吧\r稍微休息一下？");
}

// Only an idle showing pauses the music. A direct start leaves houtiDisp at 0, and closing through
// _tap() must then leave the running music as it is.
TEST(InterAdMC, AResumeShowingLeavesTheMusicAlone) {
    InterWorld w;
    EXPECT_TRUE(w.ads._start_interAdMC());
    EXPECT_EQ(w.inter->houtiDisp, 0);
    EXPECT_TRUE(w.musicPlaying());
    w.inter->_tap();
    EXPECT_TRUE(w.musicPlaying());
    EXPECT_EQ(w.inter->dispFlg, 0);
}

TEST(InterAdMC, WithoutAReadyPageNothingShows) {
    AdWorld world({.serverArgs = {"--fail", "/ad/tarn/tarn_600_500.php=404"}});
    AdManager& ads = world.createAdManager();
    ads.useInterAdMC();
    world.frames(1);
    EXPECT_FALSE(ads._start_interAdMC());
    EXPECT_FALSE(ads.interAdMC->visible());
    EXPECT_EQ(ads.interAdMC->dispFlg, 0);
}

TEST(InterAdMC, AnIdleShowingWithoutPageRestartsTheCountSoTheNextRefreshBringsThePageBack) {
    AdWorld world({.serverArgs = {"--fail", "/ad/tarn/tarn_600_500.php=404"}});
    AdManager& ads = world.createAdManager();
    // The footer supplies a page that loads, which makes sinsaCheck() true although the
    // interstitial's own page fails. Without that the idle count would not move at all, as the
    // last test shows.
    ads.addFotter();
    ads.useInterAdMC();
    InterAdMC& inter = *ads.interAdMC;
    inter.setHouchiDispSec(60);
    world.frames(1);
    ASSERT_TRUE(ads.sinsaCheck()) << "the footer's page is live";
    ASSERT_EQ(inter.ad1->ngFlg, 1);
    inter.houchiFPSCntNow = 0;

    // The limit is reached with no page to show, so the count goes back to 0 instead of staying at
    // 1440.
    world.frames(1440);
    EXPECT_EQ(inter.dispFlg, 0);
    EXPECT_EQ(inter.houchiFPSCntNow, 0);
    world.server->control("mode=reset");
    world.frames(1368);
    // The first request failed and this is the second. Earlier, idle frame 1368 came at running
    // frame 1369, too soon for a refresh; now more than 2800 frames have run.
    EXPECT_EQ(AdWorld::viewOf(*inter.ad1).requests().size(), 2u);
    world.frames(72);
    EXPECT_EQ(inter.dispFlg, 1);
    EXPECT_EQ(inter.ad, inter.ad1.get());
}

TEST(InterAdMC, BeforeAnyAdPageHasLoadedThereIsNoIdleShowing) {
    AdWorld world({.serverArgs = {"--fail", "/ad/tarn/tarn_600_500.php=empty-title"}});
    AdManager& ads = world.createAdManager();
    ads.useInterAdMC();
    ads.interAdMC->setHouchiDispSec(60);
    // This is twice the idle limit, yet the count stays at 0: a page answered with an empty title
    // does not count as loaded, and no footer is there to count instead.
    world.seconds(120);
    EXPECT_FALSE(ads.sinsaCheck());
    EXPECT_EQ(ads.interAdMC->houchiFPSCntNow, 0);
    EXPECT_EQ(ads.interAdMC->dispFlg, 0);
}

}  // namespace
}  // namespace glintory::game
