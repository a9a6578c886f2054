// The part-time job: wages and ranks by the table, what the job view and the result show, the
// bonus taps on the register, when the next and close buttons come, and the money saved.
#include <gtest/gtest.h>

#include "game/job/job_rules.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/header_for_room.h"
#include "game/room/setting_view.h"
#include "game/room/traning_scene.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "job/job_harness.h"
#include "platform/sim/sim_audio.h"

namespace glintory::game {
namespace {

using test::JobHarness;

// Works the rules from rank and done alone, with no scene. toNext is the number of jobs a rank
// needs minus those done, held at 0 or above: rank 2 needs 20, so 3 done leave 17. A rank outside
// 0 to 9 counts as the nearer end, so -2 pays 500 like rank 0 and 14 pays 6000 like rank 9.
TEST(JobRules, WagesJobsAndTextsFollowTheRankTable) {
    // The two count texts have a field each because they part ways at the top rank, where the job
    // view shows a sentence and the result a dash.
    struct Case {
        int rank, done;
        int wage, toNext;
        const char* viewCount;
        const char* resultCount;
    };
    const Case cases[] = {
        {0, 0, 500, 5, "5次", "5次"},
        {0, 4, 500, 1, "1次", "1次"},
        {1, 0, 800, 10, "10次", "10次"},
        {2, 3, 1200, 17, "17次", "17次"},
        {3, 0, 1500, 35, "35次", "35次"},
        {4, 0, 2000, 50, "50次", "50次"},
        {5, 0, 2500, 60, "60次", "60次"},
        {6, 0, 3000, 70, "70次", "70次"},
        {7, 0, 4000, 80, "80次", "80次"},
        {8, 89, 5000, 1, "1次", "1次"},
        {9, 0, 6000, 0, "现在最高级别！", "—次"},
        // A damaged save: more jobs than needed counts down to 0, a rank past the table is the top.
        {1, 25, 800, 0, "0次", "0次"},
        {14, 3, 6000, 0, "现在最高级别！", "—次"},
        {-2, 0, 500, 5, "5次", "5次"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << ", done " << c.done);
        EXPECT_EQ(job_rules::wage(c.rank), c.wage);
        EXPECT_EQ(job_rules::jobsToNextRank(c.rank, c.done), c.toNext);
        EXPECT_EQ(job_rules::jobViewCountText(c.rank, c.done), c.viewCount);
        EXPECT_EQ(job_rules::resultCountText(c.rank, c.done), c.resultCount);
    }
    // Both texts take the rank just reached, not the one left: for 1 the first gives the wage of
    // rank 0 and the second that of rank 1.
    EXPECT_EQ(job_rules::rankUpBeforeText(1), "500元→");
    EXPECT_EQ(job_rules::rankUpAfterText(1), "800元");
    EXPECT_EQ(job_rules::rankUpBeforeText(9), "5,000元→");
    EXPECT_EQ(job_rules::rankUpAfterText(9), "6,000元");
}

// Each step feeds the rank and count it returns into the next call. Ranks 0 to 8 need 5, 10, 20,
// 35, 50, 60, 70, 80 and 90 jobs, together 420, with one rise out of each of the nine. A change to
// one need changes this total as well as the table above.
TEST(JobRules, FourHundredTwentyJobsReachTheTopRankWhereNoneAreCounted) {
    job_rules::JobStep s;
    int jobs = 0, rises = 0;
    // The limit of 1000 ends the loop if the rank stops rising, so the test fails on its counts
    // instead of hanging.
    while (!job_rules::isTopRank(s.rank) && jobs < 1000) {
        s = job_rules::afterJob(s.rank, s.done);
        ++jobs;
        rises += s.rankUp;
    }
    EXPECT_EQ(jobs, 420);
    EXPECT_EQ(rises, 9);
    // At the top a further job must leave done at 0, or the saved count would grow with nothing to
    // reach.
    job_rules::JobStep top = job_rules::afterJob(9, 0);
    EXPECT_EQ(top.rank, 9);
    EXPECT_EQ(top.done, 0);
    EXPECT_FALSE(top.rankUp);
}

// Follows one job without taps or a rise, reading the save right after "go" and the texts as each
// view comes up.
TEST(StoreScene, ANewGameShowsTheFirstRankAndAJobPaysTheWageAtOnce) {
    JobHarness j;
    StoreScene& scene = j.enter(0, 0, 0);
    EXPECT_EQ(scene.jobView->jobValueText->text(), "500元");
    EXPECT_EQ(scene.jobView->jobRankName->text(), j.h.main->pro->jobRankNames[0]);
    EXPECT_EQ(scene.jobView->rankUpCountText->text(), "5次");
    EXPECT_TRUE(scene.jobView->rankUpTitle->visible());
    EXPECT_EQ(scene.headerForShopping->haveMoneyText->text(), "0元");
    j.go();
    // The wage and the job are saved at "go"; a job cut short keeps them.
    EXPECT_EQ(j.so().getHaveMoney(), 500);
    EXPECT_EQ(j.so().getJobEx(), 1);
    // The result counts the job just begun: 5 needed less 1 done leaves 4.
    EXPECT_EQ(j.result().rankUpCountText->text(), "4次");
    j.seeResult();
    EXPECT_EQ(j.result().moneyText->text(), "500元");
    EXPECT_EQ(j.result().bonusText->text(), "＋0元");
    EXPECT_EQ(j.so().getHaveMoney(), 500) << "no taps, the wage exactly";
    j.closeResult();
    EXPECT_EQ(scene.jobView->rankUpCountText->text(), "4次");
    EXPECT_EQ(scene.headerForShopping->haveMoneyText->text(), "500元");
}

// Four of the five jobs are done in the save, so this one raises the rank. Rank and count change
// in the save at "go", long before the popup tells the player.
TEST(StoreScene, TheFifthJobAtTheFirstRankRaisesItWithTheRankUpPopup) {
    JobHarness j;
    StoreScene& scene = j.enter(0, 4, 1000);
    j.go();
    EXPECT_EQ(j.so().getJobRank(), 1);
    EXPECT_EQ(j.so().getJobEx(), 0);
    EXPECT_EQ(j.result().rankUpCountText->text(), "10次");
    // The steps of seeResult() are taken by hand here, because it would close the popup before its
    // texts could be read.
    j.h.stepUntil([&] { return j.result().nextButton->visible(); }, 200);
    j.h.tap(j.result().nextButton);
    ASSERT_TRUE(j.h.stepUntil([&] { return scene.jobRankUpView->currentFrame() == 13; }));
    const auto& names = j.h.main->pro->jobRankNames;
    EXPECT_EQ(scene.jobRankUpView->beforeMoneyText->text(), "500元→");
    EXPECT_EQ(scene.jobRankUpView->afterMoneyText->text(), "800元");
    EXPECT_EQ(scene.jobRankUpView->jobRankName->text(), names[0] + "→" + names[1]);
    // The result waits for the rank-up popup to close.
    j.h.step(80);
    // The 80 steps just taken are more than the 71 frames of the result's clip, so a result that
    // ran on under the popup would have ended by now and could be closed.
    EXPECT_FALSE(j.result().closeButtonTakesTaps());
    j.h.tap(scene.jobRankUpView->closeButton);
    ASSERT_TRUE(j.h.stepUntil([&] { return j.result().closeButtonTakesTaps(); }));
    j.closeResult();
    EXPECT_EQ(scene.jobView->jobValueText->text(), "800元");
    EXPECT_EQ(scene.jobView->jobRankName->text(), names[1]);
    EXPECT_EQ(scene.jobView->rankUpCountText->text(), "10次");
    // The job that raises the rank is still paid at the old one: 1000 + 500, not 1000 + 800.
    EXPECT_EQ(j.so().getHaveMoney(), 1500);
}

// Rank 9 has no next rank, so the title above the count is hidden and the saved job count stays 0
// after a job, while the wage is paid as at the other ranks.
TEST(StoreScene, AtTheTopRankNoJobIsCountedAndTheCountReadsTheTopRankText) {
    JobHarness j;
    StoreScene& scene = j.enter(9, 0, 0);
    EXPECT_EQ(scene.jobView->rankUpCountText->text(), "现在最高级别！");
    EXPECT_FALSE(scene.jobView->rankUpTitle->visible());
    EXPECT_EQ(scene.jobView->jobValueText->text(), "6,000元");
    j.go();
    EXPECT_EQ(j.result().rankUpCountText->text(), "—次");
    EXPECT_EQ(j.so().getJobRank(), 9);
    EXPECT_EQ(j.so().getJobEx(), 0);
    j.seeResult();
    EXPECT_EQ(scene.jobRankUpView->visible(), false);
    j.closeResult();
    EXPECT_EQ(j.so().getHaveMoney(), 6000);
}

TEST(StoreScene, EachTapAddsTenAndRestartsTheBonusSoundButNotTheCoinsInFlight) {
    JobHarness j;
    j.enter(2, 0, 100);
    j.go();
    auto& audio = j.h.sim.audio;
    // Drops what entering and starting the job have played, so the records hold only what follows
    // the taps.
    audio.clearRecords();
    j.h.tap(j.result().jobRapidButton);
    j.h.step();
    EXPECT_EQ(j.result().rapidButtonCount, 9) << "a tap sets 10; the frame after has used one";
    EXPECT_EQ(j.result().bonusUpText->text(), "＋10元");
    int coinFrame = j.result().coins[0]->currentFrame();
    EXPECT_GT(coinFrame, 1);
    j.h.tap(j.result().jobRapidButton);
    j.h.step();
    // The first tap and step led from rest to coinFrame, so a coin restarted by the second tap
    // would stand at coinFrame again instead of one further.
    EXPECT_EQ(j.result().coins[0]->currentFrame(), coinFrame + 1) << "a coin in flight goes on";
    int stops = 0, plays = 0;
    for (const auto& r : audio.records()) {
        if (r.assetClass != "GetBonusSound") continue;
        // The comparisons add 1 or 0, so each record raises at most one of the two counters.
        stops += r.kind == platform::SimAudio::Kind::Stop;
        plays += r.kind == platform::SimAudio::Kind::Play;
    }
    EXPECT_EQ(plays, 2);
    EXPECT_GE(stops, 1) << "the second tap stops the first sound before starting it again";
    // With the two taps above these make seven, so the bonus is 7 × 10 = 70 and the money 100 +
    // 1200 + 70 = 1370.
    j.tapRegister(5);
    j.seeResult();
    EXPECT_EQ(j.result().bonusText->text(), "＋70元");
    EXPECT_EQ(j.so().getHaveMoney(), 100 + 1200 + 70);
}

// Runs once with no taps and once with twelve, as the bonus must not shift the moment the next
// button comes. Twelve taps three frames apart take 36 frames, which fit well into the 96 of the
// work.
TEST(StoreScene, TheNextButtonComesTwentyFiveFramesAfterTheWorkAndLateTapsCountNothing) {
    for (int taps : {0, 12}) {
        SCOPED_TRACE(testing::Message() << taps << " taps");
        JobHarness j;
        StoreScene& scene = j.enter(1, 0, 0);
        j.go();
        j.tapRegister(taps);
        // The end of the work is the frame on which the register stops taking taps; the count of
        // 25 starts from here.
        ASSERT_TRUE(j.h.stepUntil([&] { return !j.result().rapidButtonTakesTaps(); }, 200));
        EXPECT_EQ(j.result().jobLoadMator->currentFrame(), 96);
        // Covers frames 1 to 24 after the end; the single step below the loop is the 25th, on
        // which the button must be there.
        for (int f = 1; f < 25; ++f) {
            j.h.tap(j.result().jobRapidButton);  // after the work: no bonus
            j.h.step();
            ASSERT_FALSE(j.result().nextButton->visible()) << "frame " << f << " after the end";
        }
        j.h.step();
        EXPECT_TRUE(j.result().nextButton->visible());
        // The result may not be closed before its animation has ended.
        j.h.tap(j.result().nextButton);
        j.h.stepUntil([&] { return j.result().closeButton->visible(); });
        // The close button can be seen before it works, so this tap must do nothing and the popup
        // must still be up three frames later.
        j.h.tap(j.result().closeButton);
        j.h.step(3);
        EXPECT_TRUE(scene.jobResultPop->visible());
        j.h.stepUntil([&] { return j.result().closeButtonTakesTaps(); });
        j.closeResult();
        // Only the taps made during the work count: 800 + 10 × 12 = 920 in the second run, though
        // 24 more came after it.
        EXPECT_EQ(j.so().getHaveMoney(), 800 + 10 * taps);
    }
}

// Follows the ad slots through a whole job: one during the work, another on the result, a third on
// the job view. Each earlier slot must have stopped, with StartFlg back at 0, once its view is
// left or covered.
TEST(StoreScene, WithAdsLiveTheWorkAndTheResultShowTheirAdsInTheirAreas) {
    for (bool rankUp : {false, true}) {
        SCOPED_TRACE(rankUp ? "a job that raises the rank" : "a job without a rise");
        JobHarness j;
        StoreScene& scene = j.enter(0, rankUp ? 4 : 0, 0);
        Main& main = *j.h.main;
        // Set only once the scene is up, so the first placing checked is the one that go() brings
        // about.
        main.adManager->checkOKFlg = 1;
        JobResultView& view = j.result();
        // A slot counts as placed when it is started and its whole-number position equals the
        // area's top left corner with the fractions cut off; a corner at 20.7 needs adX 20.
        auto placedOn = [](const Ad& slot, rt::DisplayObject* area) {
            rt::Rect r = area->boundsIn(nullptr);
            return slot.StartFlg == 1 && slot.adX == static_cast<int>(r.x) &&
                   slot.adY == static_cast<int>(r.y);
        };
        double registerY = view.jobRapidButton->y();
        j.go();
        EXPECT_TRUE(placedOn(*main.ad_rectan_300, view.ad));
        EXPECT_TRUE(view.adBack->visible());
        EXPECT_FALSE(view.buttonBack->visible());
        EXPECT_EQ(view.jobRapidButton->y(), registerY) << "the register stays under the ad";
        EXPECT_EQ(main.ad_feed_Blue->StartFlg, 0);
        j.h.stepUntil([&] { return view.nextButton->visible(); }, 200);
        EXPECT_FALSE(view.jobRapidButton->visible()) << "the next button takes its place";
        j.h.tap(view.nextButton);
        j.h.step();
        EXPECT_EQ(main.ad_rectan_300->StartFlg, 0);
        ASSERT_TRUE(j.h.stepUntil(
            [&] { return scene.jobResultPop->currentFrame() == 13 && view.isLoaded == false; }));
        EXPECT_TRUE(view.adBack2->visible());
        // Without a rise the ad must stand here already; with one it must not, and is looked for
        // again once the popup has reached its last frame, 19.
        EXPECT_EQ(placedOn(*main.ad_rectan_450, view.ad2), !rankUp)
            << "the rank-up popup covers the result; its ad waits for it to close";
        if (rankUp) {
            j.h.stepUntil([&] { return scene.jobRankUpView->currentFrame() == 13; });
            j.h.tap(scene.jobRankUpView->closeButton);
            j.h.stepUntil([&] { return scene.jobRankUpView->currentFrame() == 19; });
            EXPECT_TRUE(placedOn(*main.ad_rectan_450, view.ad2));
        }
        j.h.stepUntil([&] { return view.closeButtonTakesTaps(); });
        j.closeResult();
        EXPECT_EQ(main.ad_rectan_450->StartFlg, 0);
        EXPECT_TRUE(placedOn(*main.ad_feed_Blue, scene.jobView->ad));
        // The settings cover the job view's ad while they are open.
        j.h.tap(scene.headerForShopping->settingButton);
        j.h.step();
        EXPECT_EQ(main.ad_feed_Blue->StartFlg, 0);
        j.h.stepUntil([&] { return scene.settingPop->currentFrame() == 13; });
        j.h.tap(scene.settingPop->childByPath("panel.closeButton"));
        j.h.stepUntil([&] { return !scene.settingPop->visible(); });
        EXPECT_TRUE(placedOn(*main.ad_feed_Blue, scene.jobView->ad));
        // With ads the settings lead to the review page.
        j.h.tap(scene.headerForShopping->settingButton);
        j.h.stepUntil([&] { return scene.settingPop->currentFrame() == 13; });
        ASSERT_TRUE(scene.settingView->reviewButton->visible());
        j.h.tap(scene.settingView->reviewButton);
        j.h.step();
        ASSERT_EQ(j.h.sim.browser.opened.size(), 1u);
        EXPECT_NE(j.h.sim.browser.opened[0].find("/api_v1/review.php?app_id=96"),
                  std::string::npos);
        // Nothing taps the close button this time: opening the page must close the settings by
        // itself and take them off the popup queue.
        j.h.stepUntil([&] { return !scene.settingPop->visible(); });
        EXPECT_TRUE(scene.popupView->viewQueue.empty());
    }
}

TEST(StoreScene, TheHeaderOpensTheSettingsAndTheOwnAppsAndTallScreensMoveHeaderAndBack) {
    double headerY = 0, backY = 0;  // on the stage's own height
    // 960 has to come first, since that run stores the positions the taller one is measured
    // against. The surplus is 1137 - 960 = 177, and half of it, 88.5, rounds up to 89: the header
    // goes up by that much and the back button down.
    for (int screenHeight : {960, 1137}) {
        SCOPED_TRACE(testing::Message() << "screen height " << screenHeight);
        JobHarness j;
        // Must be set before enter(), which restarts the game and builds the scene for this
        // height.
        j.h.sim.device.edit().screenHeight = screenHeight;
        StoreScene& scene = j.enter(0, 0, 0);
        if (screenHeight == 960) {
            headerY = scene.headerAnime->y(), backY = scene.backButton->y();
        } else {
            EXPECT_EQ(scene.headerAnime->y(), headerY - 89) << "half the surplus, rounded up";
            EXPECT_EQ(scene.backButton->y(), backY + 89);
        }
        j.h.tap(scene.headerForShopping->settingButton);
        ASSERT_TRUE(j.h.stepUntil([&] { return scene.settingPop->currentFrame() == 13; }));
        EXPECT_EQ(scene.popupView->viewQueue.back().get(), scene.settingPop);
        // The settings' buttons work here as in the room.
        SettingView& settings = *scene.settingView;
        EXPECT_FALSE(settings.reviewButton->visible()) << "no review row without ads";
        j.h.tap(settings.soundButton);
        j.h.step();
        // The saved flag says the sound is off, so 1 after one tap means muted, and the icon shows
        // its second frame.
        EXPECT_EQ(j.so().getSoundNg(), 1);
        EXPECT_EQ(settings.soundIcon->currentFrame(), 2);
        j.h.tap(settings.pushButton);
        j.h.step();
        EXPECT_FALSE(j.so().getPushEnabled());
        j.h.tap(settings.closeButton);
        ASSERT_TRUE(j.h.stepUntil([&] { return !scene.settingPop->visible(); }));
        EXPECT_TRUE(scene.popupView->viewQueue.empty());
        j.h.tap(scene.headerForShopping->myAppButton);
        j.h.step();
        EXPECT_TRUE(j.h.main->adManager->_is_disp_jishaWall());
    }
}

// The wage alone passes the cap: 9,998,000 + 6,000 is 10,004,000, and the three taps would add 30
// more. Save and header must both stop at 9,999,999.
TEST(StoreScene, MoneyStopsAtTheCapAndTheBackButtonLeadsToTheRoom) {
    JobHarness j;
    StoreScene& scene = j.enter(9, 0, 9'998'000);
    j.job(3);
    EXPECT_EQ(j.so().getHaveMoney(), 9'999'999);
    EXPECT_EQ(scene.headerForShopping->haveMoneyText->text(), "9,999,999元");
    j.h.tap(scene.backButton);
    // The start scene's type alone is not enough; is_start must be true as well, so a change still
    // under way does not count as having arrived.
    EXPECT_TRUE(j.h.stepUntil(
        [&] {
            auto* s = j.h.main->sceneController->getStartScene();
            return j.h.main->sceneController->is_start && dynamic_cast<TraningScene*>(s);
        },
        400));
}

}  // namespace
}  // namespace glintory::game
