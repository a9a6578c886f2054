// The part-time job scene: building it, its life cycle, and the job from "go" to the result.
#include "game/job/store_scene.h"

#include "game/common/display_parts.h"
#include "game/common/my_tweet.h"
#include "game/common/my_util.h"
#include "game/job/job_rank_up_view.h"
#include "game/job/job_result_view.h"
#include "game/job/job_rules.h"
#include "game/job/job_view.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/header_for_room.h"
#include "game/room/room_rules.h"
#include "game/room/setting_view.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "game/system/scene_controller.h"
#include "runtime/log.h"

namespace glintory::game {

// Runs the part-time job as a chain of popups, driven by button handlers and by cues that arrive
// when a clip's animation ends. The constructor prepares the clips; _start adds the frame loop and
// opens the job view, and _remove takes the loop and the listeners away again. A tap on go settles
// wage and rank in the save first. The result popup then opens for the work, closes on the next
// button, reopens with the result, and closes again over the refreshed job view. isLoaded and
// isRankUp on jobResultView carry the state between these steps.
StoreScene::StoreScene(const rt::ClipArgs& args) : MovieClip(args), main_(*Main::getInstance()) {
    // Has to run first: everything below goes through the child pointers it sets.
    findLayout();
    selectShopNo = main_.pro ? main_.pro->selectShopNo : JOB_PAGE;
    popupView->_init(this, *main_.myClickManager);
    headerForShopping->_iniForStore(*this);
    // The popups closed, their views set up.
    for (rt::MovieClip* pop : {static_cast<rt::MovieClip*>(jobView), jobResultPop,
                               static_cast<rt::MovieClip*>(jobRankUpView), settingPop})
        pop->gotoAndStop(1), pop->setVisible(false);
    jobView->_ini(*this);
    jobResultView->_ini(*this);
    jobRankUpView->_ini(*this);
    settingView->_iniWith({[this] { onReviewButton(); }, [this] { onSoundButton(); },
                           [this] { onPushButton(); }, [this] { onCloseButton(); }});
    // Tall screens: the header up, the back button down.
    int shift = room_rules::tallScreenShift(main_.displaynHeight);
    headerAnime->setY(headerAnime->y() - shift);
    backButton->setY(backButton->y() + shift);
    for (Ad* slot : {main_.ad_rectan_300, main_.ad_rectan_450, main_.ad_feed_Blue})
        if (slot) slot->_reload_sec_over();
}

// The frame handler captures this, so it must not outlive the scene. After _remove loop_ is 0 and
// nothing is removed twice.
StoreScene::~StoreScene() {
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
}

void StoreScene::findLayout() {
    headerAnime = need<rt::MovieClip>(*this, "headerAnime");
    headerForShopping = need<HeaderForRoom>(*this, "headerAnime.headerForShopping");
    backButton = need<rt::DisplayObject>(*this, "backButton");
    jobView = need<JobView>(*this, "jobPop");
    jobResultPop = need<rt::MovieClip>(*this, "jobResultPop");
    // The view inside the popup's panel, with a timeline of its own: gotoAndPlay on it leaves the
    // popup's own frame alone.
    jobResultView = need<JobResultView>(*this, "jobResultPop.panel.jobResultView");
    jobRankUpView = need<JobRankUpView>(*this, "jobRankUpPop");
    settingPop = need<rt::MovieClip>(*this, "settingPop");
    // The same child as settingPop, held a second time under its own class: the popup stack is
    // given the plain clip, the sound and push switches need SettingView.
    settingView = need<SettingView>(*this, "settingPop");
    popupView = need<PopupView>(*this, "popupView");
}

// Needs a _remove before it may run again: a second call would overwrite loop_, and the first
// handler could no longer be removed.
void StoreScene::_start() {
    // 1. The loop, the touches, the money, the footer ad.
    loop_ = main_.mainStage().addFrameHandler([this] { play_loop(); });
    registerTouches();
    headerForShopping->setHaveMoney();
    if (main_.ad_fotter) main_.ad_fotter->_start();
    if (adsLive() && main_.ad_feed) main_.ad_feed->_reload_sec_over();
    // 2. The job page.
    if (selectShopNo != JOB_PAGE)
        rt::logWarning("StoreScene: page " + std::to_string(selectShopNo) +
                       " asked; the job shows");
    // The constructor left this popup hidden on frame 1. Its texts are filled before it plays from
    // frame 2, so it never opens with old ones. It is not pushed on popupView, so an empty
    // viewQueue means nothing lies over it.
    jobView->setVisible(true);
    showJobView();
    jobView->gotoAndPlay(2);
    if (main_.soundMaster) main_.soundMaster->playBGM("job");
}

void StoreScene::registerTouches() {
    MyClickManager& click = *main_.myClickManager;
    click.addEventListener(backButton, [this](MyEvent&) { onBackButton(); });
}

void StoreScene::play_loop() {
    jobResultView->play_loop();
}

void StoreScene::_remove() {
    for (rt::MovieClip* pop : {static_cast<rt::MovieClip*>(jobView), jobResultPop,
                               static_cast<rt::MovieClip*>(jobRankUpView)})
        pop->stop();
    if (main_.adManager) main_.adManager->_adStopAll();
    if (main_.soundMaster) main_.soundMaster->stopBGM();
    if (loop_) main_.mainStage().removeFrameHandler(loop_);
    // Tells the destructor that the handler is already gone.
    loop_ = 0;
    main_.myClickManager->removeEventListenerAll(this);
    popupView->_remove();
}

bool StoreScene::adsLive() const {
    return main_.adManager && main_.adManager->sinsaCheck();
}

void StoreScene::playSE(const char* name) {
    if (main_.soundMaster) main_.soundMaster->playSE(name);
}

void StoreScene::showJobView() {
    jobView->showJobView();
    headerForShopping->setHaveMoney();
}

// ---- the header and the settings

void StoreScene::onBackButton() {
    playSE("click");
    main_.sceneController->toScene("TraningScene");
}

void StoreScene::onSettingButton() {
    playSE("click");
    popupView->pushNewView(settingPop);
    settingView->showSettingView();
    // The blue ad belongs to the job view now covered; finishPopAnimation starts it again.
    for (Ad* slot : {main_.ad_feed, main_.ad_feed_Blue})
        if (slot) slot->_stop();
}

void StoreScene::onTweetButton() {
    if (main_.myTW) main_.myTW->_send_for_image(std::string(Pro::TWEET_TEXT), "TweetImage");
}

void StoreScene::onMyAppButton() {
    playSE("click");
    if (main_.adManager) main_.adManager->_start_jishaWall();
}

void StoreScene::onSoundButton() {
    settingView->switchSound();
}

void StoreScene::onPushButton() {
    settingView->switchPush();
}

void StoreScene::onReviewButton() {
    popupView->popView();
    MyUtil::_review();
}

void StoreScene::onCloseButton() {
    popupView->popView();
    playSE("cancel");
    if (main_.ad_feed) main_.ad_feed->_stop();
}

// Go can be tapped with the settings open: onGoingJobButton then closes them and pushes the result
// in the same call. The result is already visible when this cue arrives, and the ad that was
// stopped for the work must stay off.
void StoreScene::finishPopAnimation() {
    popupView->removeLastView();
    // The settings have closed over the job view: its ad comes back.
    if (adsLive() && main_.ad_feed_Blue && !jobResultPop->visible())
        main_.ad_feed_Blue->_start(jobView->ad);
}

// ---- a job

void StoreScene::onGoingJobButton() {
    // One job at a time: the go button waits under the result until it has closed.
    if (jobResultPop->visible()) return;
    SharedObjectManager& so = *main_.soManager;
    // 1. The wage, paid at once.
    int rank = job_rules::validRank(so.getJobRank());
    // Taken from the rank held before any promotion below, and kept in a local because the result
    // view is given the same amount after the saved rank may have risen.
    int wage = job_rules::wage(rank);
    so.calcHaveMoney(wage);
    // 2. A popup over the job view closes; the job view stays under the result.
    if (!popupView->viewQueue.empty()) popupView->popView();
    // 3. The job counts towards the next rank.
    if (!job_rules::isTopRank(rank)) {
        // Worked out from the count saved before this job is added, so it must stay ahead of
        // increaseJobEx. At the top rank the whole block is skipped, and neither count nor rank
        // moves.
        job_rules::JobStep step = job_rules::afterJob(rank, so.getJobEx());
        so.increaseJobEx(1);
        if (step.rankUp) {
            so.increaseJobRank();
            so.resetJobEx();
            jobResultView->isRankUp = true;
        }
    }
    // 4. The work.
    popupView->pushNewView(jobResultPop);
    jobResultView->showJobResultView(wage);
    if (main_.ad_feed_Blue) main_.ad_feed_Blue->_stop();
    playSE("click");
}

void StoreScene::onRapidButton() {
    jobResultView->onRapidButton();
}

void StoreScene::onNextButton() {
    // isLoaded is set on the first accepted tap, so a second tap during the closing animation
    // cannot pop another view.
    if (!jobResultView->nextButton->visible() || jobResultView->isLoaded) return;
    popupView->popView();
    // Read by finishClosePop when the closing ends; it makes that closing reopen the popup.
    jobResultView->isLoaded = true;
    if (main_.ad_rectan_300) main_.ad_rectan_300->_stop();
    jobResultView->adBack2->setVisible(false);
    playSE("click");
}

void StoreScene::finishShowingAnimation() {
    jobResultView->finishShowingAnimation();
}

// The result popup closes twice per job, and isLoaded tells the two apart. After the next button
// it is true, and the popup comes back with the result. At the final closing it has to be false,
// or the popup would open once more; then the job view gets its ad back.
void StoreScene::finishClosePop() {
    popupView->removeLastView();
    if (jobResultView->isLoaded) {
        popupView->pushNewView(jobResultPop);
        jobResultView->setLoadedInfo();
    } else if (adsLive() && main_.ad_feed_Blue) {
        main_.ad_feed_Blue->_start(jobView->ad);
    }
}

// Both ways end in jobResultView playing from frame 2: at once when the rank stayed, or from
// finishCloseRankupPop when the rank-up popup has to be closed first.
void StoreScene::finishLoadJob() {
    if (!jobResultView->isRankUp) {
        jobResultView->gotoAndPlay(2);
        return;
    }
    popupView->pushNewView(jobRankUpView);
    // The save was already raised when go was tapped, so this is the new rank.
    jobRankUpView->setRankUpViewText(job_rules::validRank(main_.soManager->getJobRank()));
    if (main_.ad_rectan_540) main_.ad_rectan_540->_stop();
    playSE("rankUp");
}

void StoreScene::onJobRankUpPop() {
    popupView->popView();
    playSE("close");
}

// Picks up where finishLoadJob stopped: the result's animation was held back while the rank-up
// popup lay over it.
void StoreScene::finishCloseRankupPop() {
    popupView->removeLastView();
    jobResultView->gotoAndPlay(2);
    if (adsLive() && main_.ad_rectan_450) main_.ad_rectan_450->_start(jobResultView->ad2);
}

void StoreScene::onCloseButtonForResult() {
    if (!jobResultView->closeButtonTakesTaps()) return;
    popupView->popView();
    // Closes the gate tested above, so further taps during the closing animation do nothing.
    jobResultView->setCloseButtonTakesTaps(false);
    jobView->setVisible(true);
    // The money, the job count and perhaps the rank have changed since the view was last filled.
    showJobView();
    if (main_.ad_rectan_450) main_.ad_rectan_450->_stop();
    playSE("close");
}

}  // namespace glintory::game
