// Ad slots end to end on the sim against a glintory-server: loading, the title check, showing
// at the placeholder, reloads, retries, and what happens to the links of the page.
#include "game/system/ad.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/system/ad_ng.h"
#include "tests/game/ad_test_support.h"

namespace glintory::game {
namespace {

using platform::SimWebView;

// Keeps the event types in order of arrival. The listeners capture `this`, so a log must stay at
// its address and not be copied or moved while the slot can still send events.
struct EventLog {
    explicit EventLog(Ad& ad) {
        for (const char* type : {Ad::DISPLAY_OK, Ad::DISPLAY_NG, Ad::CLICK})
            ad.addEventListener(type, [this](rt::Event& e) { events.push_back(e.type); });
    }
    int count(const std::string& type) const {
        return static_cast<int>(std::count(events.begin(), events.end(), type));
    }
    std::vector<std::string> events;
};

TEST(AdSlot, LoadsPassesTheTitleCheckShowsAtItsPlaceholderAndReloadsAfterReloadSec) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    EventLog log(slot);
    EXPECT_TRUE(view.requests().empty()) << "a rectangle loads on its first start only";

    slot._start(world.adArea);
    world.frames(1);
    ASSERT_EQ(view.requests().size(), 1u);
    // The slot appends its random parameter to adUrl, so only the beginning of the request can be
    // compared.
    EXPECT_EQ(view.requests()[0].rfind(slot.adUrl + "&xram=", 0), 0u) << view.requests()[0];
    EXPECT_TRUE(slot.is_start());
    EXPECT_TRUE(ads.sinsaCheck());
    EXPECT_TRUE(AdWorld::onScreen(view));
    EXPECT_EQ(view.rect().x, 20);
    EXPECT_EQ(view.rect().y, 300);
    EXPECT_EQ(view.rect().width, 600);
    EXPECT_EQ(view.rect().height, 500);
    EXPECT_EQ(log.count(Ad::DISPLAY_OK), 1);

    // With the single second below, this brackets the 60-second period from both sides: one
    // request at 59 seconds, two at 60.
    world.seconds(59);
    EXPECT_EQ(view.requests().size(), 1u) << "reloaded before reload_sec";
    world.seconds(1);
    ASSERT_EQ(view.requests().size(), 2u) << "not reloaded at reload_sec";
    EXPECT_TRUE(AdWorld::onScreen(view)) << "the fresh page replaces the old in place";
    // The reload sets the clock back to zero, so the next period is counted from the fresh page.
    EXPECT_EQ(slot.timerCnt, 0);

    // Not wanted: the clock runs on but no reload happens, so the next start finds it stale.
    slot._stop();
    EXPECT_FALSE(AdWorld::onScreen(view));
    // A slot that is not wanted is parked above the stage, so its page stays loaded but out of
    // sight.
    EXPECT_EQ(view.rect().y, -1000);
    world.seconds(70);
    EXPECT_EQ(view.requests().size(), 2u);
    // The 70 seconds exceed the period of 60, so this call loads the page again at once, although
    // the slot is still stopped.
    slot._reload_sec_over();
    world.frames(1);
    EXPECT_EQ(view.requests().size(), 3u);
}

TEST(AdSlot, AFailedPageIsHiddenAndRetriedEveryTenSecondsUntilTheServerRecovers) {
    // The fault is tied to the page's path without its query, so it also hits the 300-wide slot,
    // which asks for the same page with another width.
    AdWorld world({.serverArgs = {"--fail", "/ad/tarn/tarn_600_500.php=404"}});
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(300);
    SimWebView& view = AdWorld::viewOf(slot);
    EventLog log(slot);

    slot._start(world.adArea);
    world.frames(1);
    EXPECT_EQ(slot.ngFlg, 1);
    EXPECT_FALSE(AdWorld::onScreen(view));
    EXPECT_FALSE(ads.sinsaCheck());
    EXPECT_GE(log.count(Ad::DISPLAY_NG), 1);

    // Failed pages follow a 10-second retry instead of the 60-second reload: the second request
    // comes at 10 seconds, the third at 20.
    world.seconds(9);
    EXPECT_EQ(view.requests().size(), 1u);
    world.seconds(1);
    EXPECT_EQ(view.requests().size(), 2u);
    world.seconds(10);
    EXPECT_EQ(view.requests().size(), 3u);

    world.server->control("mode=reset");
    world.seconds(10);
    // The retry at 30 seconds gets a good page, and the slot shows itself without a new start.
    EXPECT_EQ(view.requests().size(), 4u);
    EXPECT_TRUE(slot.is_start());
    EXPECT_TRUE(AdWorld::onScreen(view));
    EXPECT_TRUE(ads.sinsaCheck());
}

TEST(AdSlot, EveryKindOfBadPageCountsAsFailed) {
    for (const char* mode : {"404", "empty-title", "ng-title", "dead", "empty", "malformed"}) {
        SCOPED_TRACE(mode);
        // Each mode gets a world of its own, so no flag or request of one failure can influence
        // the next.
        AdWorld world({.serverArgs = {"--fail", std::string("/ad/tarn/tarn_600_500.php=") + mode}});
        AdManager& ads = world.createAdManager();
        Ad& slot = *ads.addRectangle(600);
        slot._start(world.adArea);
        world.frames(1);
        EXPECT_EQ(slot.ngFlg, 1);
        // A page can arrive and still fail, for instance through its title, so completion has to
        // stay 0 as well as ngFlg being 1.
        EXPECT_EQ(slot.compFlg, 0);
        EXPECT_FALSE(AdWorld::onScreen(AdWorld::viewOf(slot)));
        EXPECT_FALSE(ads.sinsaCheck());
    }
}

TEST(AdSlot, ALinkOfAReadyPageOpensTheBrowserAndTheSlotKeepsItsPage) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    EventLog log(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(slot.is_start());
    // With an empty list, links load inside the slot, so without this check the test could fail
    // for a reason that has nothing to do with the link.
    ASSERT_FALSE(ads.adNG->get_ng_list().empty()) << "the NG list has arrived";

    const std::string landing = world.url("/landing/cloth?from=rectangle");
    // False means that the view did not follow the link itself; the slot has cancelled it and
    // hands the address to the browser.
    EXPECT_FALSE(view.followLink(landing));
    world.frames(1);
    EXPECT_EQ(world.sim.browser.opened, std::vector<std::string>{landing});
    // adUrl_ram is the address with its random parameter, as it was really loaded, so equality
    // shows that the page was neither left nor reloaded.
    EXPECT_EQ(view.url(), slot.adUrl_ram);
    EXPECT_EQ(view.requests().size(), 1u);
    EXPECT_TRUE(AdWorld::onScreen(view));
    EXPECT_EQ(log.count(Ad::CLICK), 1);
}

TEST(AdSlot, TheAdNetworksRedirectNamedInTheNgListStaysInsideTheSlot) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(slot.is_start());

    // The address contains "/adnet/", a fragment of the list, so the slot lets it through. Its
    // parameter decodes to /landing/cafe, where the redirect then ends.
    EXPECT_TRUE(view.followLink(world.url("/adnet/click?to=%2Flanding%2Fcafe")));
    world.frames(1);
    EXPECT_TRUE(world.sim.browser.opened.empty());
    EXPECT_EQ(view.url(), world.url("/landing/cafe")) << "the redirect ran in the view";
    EXPECT_NE(view.title().find("cafe"), std::string::npos);
    EXPECT_TRUE(slot.is_start());

    // A server-side redirect the page announces, through the network's sync address.
    EXPECT_TRUE(view.redirectTo(world.url("/adnet-sync/pixel")));
    EXPECT_TRUE(world.sim.browser.opened.empty());
}

TEST(AdSlot, BeforeTheFirstNgListArrivesLinksLoadInsideTheSlot) {
    AdWorld world({.serverArgs = {"--fail", "/api_v1/ad_ng_list.php=dead"}});
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(slot.is_start());
    ASSERT_TRUE(ads.adNG->get_ng_list().empty());

    const std::string landing = world.url("/landing/cloth?from=rectangle");
    // The same address goes to the browser once a list is there. Without one, the slot cannot tell
    // a network's redirect from a landing page, so it lets the view follow.
    EXPECT_TRUE(view.followLink(landing));
    world.frames(1);
    EXPECT_TRUE(world.sim.browser.opened.empty());
    EXPECT_EQ(view.url(), landing);
}

TEST(AdSlot, ALaterCompletionWithAnEmptyTitleInsideAReadyPageIsIgnored) {
    // Only the landing page has the empty title. The ad page itself passes its title check, which
    // makes the slot ready first.
    AdWorld world({.serverArgs = {"--fail", "/landing/cafe=empty-title"}});
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(slot.is_start());

    ASSERT_TRUE(view.followLink(world.url("/adnet/click?to=%2Flanding%2Fcafe")));
    world.frames(1);
    EXPECT_TRUE(view.title().empty());
    // An empty title fails a first load, but once the page is ready a later one must neither hide
    // the slot nor mark it as failed.
    EXPECT_TRUE(slot.is_start());
    EXPECT_TRUE(AdWorld::onScreen(view));
}

TEST(AdSlot, AddressesOtherThanHttpNeitherLoadInTheSlotNorReachTheBrowser) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_TRUE(slot.is_start());

    for (const char* link :
         {"file:///etc/passwd", "javascript:alert(1)", "about:blank", "data:text/html,<b>x</b>"}) {
        SCOPED_TRACE(link);
        // Neither the view nor the browser may take these, so false alone is not enough: the
        // checks after the loop make sure that nothing was handed on.
        EXPECT_FALSE(view.followLink(link));
    }
    world.frames(1);
    EXPECT_TRUE(world.sim.browser.opened.empty());
    EXPECT_TRUE(world.sim.browser.refused.empty()) << "refused before the browser was asked";
    EXPECT_EQ(view.url(), slot.adUrl_ram);
}

TEST(AdSlot, StartingWithoutAValidPlacementDoesNothing) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    slot._start();  // still at its creation placement, off-screen
    // Longer than the 10-second retry, so a clock started by mistake would have had time to send a
    // request.
    world.seconds(15);
    EXPECT_EQ(slot.StartFlg, 0);
    EXPECT_EQ(slot.timer, 0u) << "no clock";
    EXPECT_TRUE(AdWorld::viewOf(slot).requests().empty());
}

TEST(AdSlot, TheProgrammingFaultsRaiseTheirMessages) {
    AdWorld world;
    AdManager& ads = world.createAdManager();
    try {
        // One second below the smallest period accepted. The constructor throws, so no slot comes
        // into being.
        Ad slot(*world.main, world.views, ads, world.url("/x?a=1"), 29, 100, 100);
        FAIL() << "a reload period under 30 seconds was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "AD ERROR:リロード秒数は30秒以上にしてください");
    }
    Ad& slot = *ads.addRectangle(600);
    // Taken away only after the slot was created, so that the error comes from _start and not from
    // the factory.
    ads.adNG.reset();
    try {
        slot._start(world.adArea);
        FAIL() << "a start without NG list was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no adNG!!!!!!!!!!!!!!");
    }
}

TEST(AdSlot, WhileTheAppIsSuspendedTheClockStopsAndResumingStartsItAgain) {
    AdWorld world({.serverArgs = {"--fail", "/ad/tarn/tarn_600_500.php=404"}});
    AdManager& ads = world.createAdManager();
    Ad& slot = *ads.addRectangle(600);
    SimWebView& view = AdWorld::viewOf(slot);
    slot._start(world.adArea);
    world.frames(1);
    ASSERT_EQ(slot.ngFlg, 1);

    // The test plays the suspension by hand: the flag marks the application as suspended, and the
    // call below tells the slots. Both are undone in the same order further down.
    world.main->chudanFlg = 1;
    ads._adChudanAll();
    // Thirty seconds would hold three of the 10-second retries, so the single request proves that
    // the clock stands still.
    world.seconds(30);
    EXPECT_EQ(slot.timerFlg, 0);
    EXPECT_EQ(view.requests().size(), 1u) << "retried while suspended";

    world.server->control("mode=reset");
    world.main->chudanFlg = 0;
    ads._adActiveAll();  // wanted and failed: loaded afresh at once
    world.frames(1);
    EXPECT_EQ(slot.timerFlg, 1);
    // The failed request from the start and the one made on resuming make two; no retry missed
    // during the suspension is made up for.
    EXPECT_EQ(view.requests().size(), 2u);
    EXPECT_TRUE(AdWorld::onScreen(view));
}

}  // namespace
}  // namespace glintory::game
