// The result popup's content: the work, then the result.
#include "game/job/job_result_view.h"

#include <string>

#include "game/common/display_parts.h"
#include "game/common/my_util.h"
#include "game/job/job_rules.h"
#include "game/job/store_scene.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Drives one job from work to payout inside the result popup. `showJobResultView` lays out the
// work, and the popup's opening starts the meter through `finishShowingAnimation`; taps then add
// to `bonusValue` until the meter's last frame calls `finishLoad`. `play_loop` brings up the next
// button after a pause. `setLoadedInfo` switches to the result and pays the bonus, and the clip's
// own timeline reveals the lines until `finishResultAnimation` clears the totals. `isLoaded` tells
// the two openings of the popup apart, and `_ini` must run before the rest, which reaches the game
// through `store_`.
JobResultView::JobResultView(const rt::ClipArgs& args) : MovieClip(args) {
    back = need<rt::MovieClip>(*this, "back");
    jobTitle = need<rt::MovieClip>(*this, "jobTitle");
    jobAnimation = need<rt::MovieClip>(*this, "jobAnimation");
    jobLoadMator = need<rt::MovieClip>(*this, "jobLoadMator");
    jobRapidButton = need<rt::MovieClip>(*this, "jobRapidButton");
    regiAnime = need<rt::MovieClip>(*this, "jobRapidButton.regiAnime");
    for (int i = 0; i < 4; ++i)
        coins[i] = need<rt::MovieClip>(*this, "jobRapidButton.coin" + std::to_string(i + 1));
    bonusUp = need<rt::MovieClip>(*this, "jobRapidButton.bonusUp");
    bonusUpText = need<rt::TextField>(*this, "jobRapidButton.bonusUp.bonusUpText");
    jobInfo = need<rt::DisplayObject>(*this, "jobInfo");
    moneyTitle = need<rt::DisplayObject>(*this, "jobInfo.moneyTitle");
    moneyText = need<rt::TextField>(*this, "jobInfo.moneyText");
    bonusTitle = need<rt::DisplayObject>(*this, "jobInfo.bonusTitle");
    bonusText = need<rt::TextField>(*this, "jobInfo.bonusText");
    rankUpTitle = need<rt::DisplayObject>(*this, "jobInfo.rankUpTitle");
    rankUpCountText = need<rt::TextField>(*this, "jobInfo.rankUpCountText");
    nextButton = need<rt::DisplayObject>(*this, "nextButton");
    closeButton = need<rt::DisplayObject>(*this, "closeButton");
    ad = need<rt::DisplayObject>(*this, "ad");
    ad2 = need<rt::DisplayObject>(*this, "ad2");
    adBack = need<rt::DisplayObject>(*this, "adBack");
    adBack2 = need<rt::DisplayObject>(*this, "adBack2");
    adBackSinsa = need<rt::DisplayObject>(*this, "adBackSinsa");
    buttonBack = need<rt::DisplayObject>(*this, "buttonBack");
    moneyReplace_ = std::make_unique<TextReplace>(*moneyText);
    bonusReplace_ = std::make_unique<TextReplace>(*bonusText);
    // Remembered because the layout without ads moves the register, and a later job with ads has
    // to put it back.
    rapidButtonY_ = jobRapidButton->y();
    setTouchable(jobRapidButton, false);
    setCloseButtonTakesTaps(false);
}

// Stores the scene pointer that the later methods use without a null check. The listeners hold the
// scene by reference, so it must outlive them.
void JobResultView::_ini(StoreScene& store) {
    store_ = &store;
    MyClickManager& click = *store.root().myClickManager;
    click.addEventListener(jobRapidButton, [&store](MyEvent&) { store.onRapidButton(); });
    click.setDownMeido(jobRapidButton, 0);
    click.addEventListener(nextButton, [&store](MyEvent&) { store.onNextButton(); });
    click.addEventListener(closeButton, [&store](MyEvent&) { store.onCloseButtonForResult(); });
}

bool JobResultView::rapidButtonTakesTaps() const {
    return rapidTouchable_;
}

bool JobResultView::closeButtonTakesTaps() const {
    return closeTouchable_;
}

// Keeps the flag and the button's real touch state in step; setting one alone would make
// `closeButtonTakesTaps` report wrongly.
void JobResultView::setCloseButtonTakesTaps(bool takes) {
    closeTouchable_ = takes;
    setTouchable(closeButton, takes);
}

void JobResultView::setBonusUpText(int bonus) {
    bonusUpText->setText("＋" + std::to_string(bonus) + std::string(Pro::MONEY_SUFFIX));
}

// Resets the layout left by the previous job. The rank count is read from the save now, so it
// shows the state at this call, not at the reveal. `bonusValue` is not touched here:
// `finishResultAnimation` clears it.
void JobResultView::showJobResultView(int wage) {
    SharedObjectManager& so = *store_->root().soManager;
    moneyValue = wage;
    moneyReplace_->replace({{std::string(Pro::REPLACE_KEY_FOR_VALUE), MyUtil::numberFormat(wage)}});
    // Dimmed and untouchable until `finishResultAnimation` restores both.
    MyUtil::meidoChange(*closeButton, -0.6);
    setCloseButtonTakesTaps(false);
    closeButton->setVisible(false);
    MyUtil::meidoChange(*jobRapidButton, 0);
    jobLoadMator->setVisible(true);
    hideResultInfo();
    jobInfo->setVisible(false);
    // `buttonBack` is hidden with the rest and shown again below when no ads are live, so the
    // order matters.
    for (rt::DisplayObject* o : {nextButton, adBack2, buttonBack})
        o->setVisible(false);
    int rank = job_rules::validRank(so.getJobRank());
    rankUpCountText->setText(job_rules::resultCountText(rank, so.getJobEx()));
    if (store_->adsLive()) {
        adBack->setVisible(true);
        jobRapidButton->setY(rapidButtonY_);
    } else {
        buttonBack->setVisible(true);
        jobRapidButton->setY(RAPID_BUTTON_Y_WITHOUT_AD);
    }
    adBackSinsa->setVisible(false);
    back->gotoAndStop(1);
    jobAnimation->gotoAndStop(1);
    jobAnimation->setVisible(false);
    regiAnime->gotoAndStop(1);
    jobTitle->gotoAndStop(1);
    jobRapidButton->setVisible(true);
    setBonusUpText(0);
    gotoAndStop(1);
}

void JobResultView::finishShowingAnimation() {
    Main& main = store_->root();
    // First opening: the work starts and `isLoaded` is left alone. Past this line the popup has
    // opened with the result.
    if (!isLoaded) return startLoad();
    if (store_->adsLive()) {
        // With a rank-up pending the ad is not started here, though its plate is still shown.
        if (!isRankUp && main.ad_rectan_450) main.ad_rectan_450->_start(ad2);
        adBack2->setVisible(true);
    } else {
        adBack2->setVisible(false);
        adBackSinsa->setVisible(true);
    }
    // Cleared so that the next job's opening begins with the work again.
    isLoaded = false;
}

void JobResultView::startLoad() {
    Main& main = store_->root();
    // Starts the meter, whose last frame cues `finishLoad`; the work's length is therefore set by
    // that timeline, not by a counter here.
    jobLoadMator->gotoAndPlay(2);
    if (store_->adsLive()) {
        if (main.ad_rectan_300) main.ad_rectan_300->_start(ad);
        adBack->setVisible(true);
    } else {
        adBack->setVisible(false);
    }
    jobAnimation->setVisible(true);
    jobAnimation->gotoAndPlay(2);
    // The register takes touches as a whole.
    jobRapidButton->setMouseEnabled(true);
    // Checked by `onRapidButton` besides the button's touch state, so a late tap event adds no
    // bonus.
    rapidTouchable_ = true;
    // Works as a switch for `play_loop`: above 0 the register runs, and the value itself does not
    // set the step.
    rapidSpeed = 1;
}

// Expects one call per frame. The register advances until the work ends, then the pause before the
// next button is counted.
void JobResultView::play_loop() {
    // 1. The register runs, faster for a while after each tap.
    if (!isCountForShowNextButton && !nextButton->visible() && rapidSpeed > 0) {
        int next = regiAnime->currentFrame() + 1;
        if (rapidButtonCount > 0) {
            // One extra frame per call while the count lasts, so a single tap gives ten calls at
            // double step.
            ++next;
            --rapidButtonCount;
        }
        // An overshoot goes to frame 1 rather than carrying the remainder: from the second-last
        // frame, a double step also lands on 1.
        if (next > regiAnime->totalFrames()) next = 1;
        regiAnime->gotoAndStop(next);
    }
    // 2. The next button, 25 frames after the work ended (the frame the meter ended on, whose
    // cue runs before this routine, is not counted).
    if (isCountForShowNextButton && workEndedThisFrame_) {
        // Uses up the call in the frame where the meter ended. The following calls count 1 to 24
        // without effect, and the 25th passes the limit of 24.
        workEndedThisFrame_ = false;
    } else if (isCountForShowNextButton && ++showNextButtonCount > maxShowNextButtonCount) {
        showNextButtonCount = 0;
        isCountForShowNextButton = false;
        nextButton->setVisible(true);
        buttonBack->setVisible(true);
        // With ads the register gives up its place; without them it stays in view, standing still.
        if (store_->adsLive())
            jobRapidButton->setVisible(false);
        else
            regiAnime->stop();
    }
}

void JobResultView::onRapidButton() {
    if (!rapidTouchable_) return;
    if (SoundMaster* sound = store_->root().soundMaster.get()) {
        // Stopped first so that quick taps restart the sound instead of piling it up.
        sound->stopSE("getBonus");
        sound->playSE("getBonus");
    }
    // A coin already in flight finishes its run; restarting it at each tap would make it jump
    // back.
    for (rt::MovieClip* coin : coins)
        if (!coin->isPlaying()) coin->gotoAndPlay(2);
    // Three taps make 3 × 10 = 30. The sum is only collected here and paid in `setLoadedInfo`.
    bonusValue += BONUS_UP_VALUE;
    bonusUp->gotoAndPlay(2);
    setBonusUpText(bonusValue);
    // Set, not added: further taps renew the ten fast frames but do not stack them.
    rapidButtonCount = 10;
}

// Ends the tapping and arms the countdown in `play_loop`. The bonus total stays as it is for the
// payout.
void JobResultView::finishLoad() {
    jobTitle->gotoAndStop(3);
    isCountForShowNextButton = true;
    showNextButtonCount = 0;
    workEndedThisFrame_ = true;
    setTouchable(jobRapidButton, false);
    rapidTouchable_ = false;
    MyUtil::meidoChange(*jobRapidButton, -0.3);
    regiAnime->stop();
    jobAnimation->stop();
    store_->playSE("jobFinish");
}

// Swaps the work for the result and pays. Each call pays `bonusValue` again until
// `finishResultAnimation` zeroes it, so it should run once per job.
void JobResultView::setLoadedInfo() {
    // 1. A rank-up popup goes first; the result waits for it.
    store_->finishLoadJob();
    // 2. The result's layout.
    for (rt::MovieClip* clip : {jobLoadMator, jobAnimation})
        clip->setVisible(false), clip->gotoAndStop(1);
    jobTitle->gotoAndStop(2);
    back->gotoAndStop(2);
    adBack->setVisible(false);
    adBack2->setVisible(false);
    buttonBack->setVisible(false);
    jobInfo->setVisible(true);
    setTouchable(jobRapidButton, false);
    rapidTouchable_ = false;
    jobRapidButton->setVisible(false);
    nextButton->setVisible(false);
    closeButton->setVisible(true);
    // Resets the floating label alone; `bonusValue` is still needed for the result text and the
    // payout below.
    setBonusUpText(0);
    rapidButtonCount = 0;
    // 3. The bonus is paid.
    bonusReplace_->replace({{std::string(Pro::REPLACE_KEY_FOR_VALUE), std::to_string(bonusValue)}});
    regiAnime->gotoAndStop(1);
    // With the next button hidden again and the countdown over, this zero is what keeps
    // `play_loop` from running the register.
    rapidSpeed = 0;
    store_->root().soManager->calcHaveMoney(bonusValue);
}

// Last step of the job. The bonus may be cleared here because it has been paid and written into
// its text by now.
void JobResultView::finishResultAnimation() {
    setCloseButtonTakesTaps(true);
    MyUtil::meidoChange(*closeButton, 0);
    isRankUp = false;
    bonusValue = 0;
}

void JobResultView::hideResultInfo() {
    // The casts give the list a single element type; a mix of `TextField*` and `DisplayObject*`
    // would not compile in a range-for.
    for (rt::DisplayObject* o : {moneyTitle, static_cast<rt::DisplayObject*>(moneyText), bonusTitle,
                                 static_cast<rt::DisplayObject*>(bonusText), rankUpTitle,
                                 static_cast<rt::DisplayObject*>(rankUpCountText)})
        o->setVisible(false);
}

void JobResultView::showMoneyInfo() {
    moneyTitle->setVisible(true);
    moneyText->setVisible(true);
}

void JobResultView::showBonusInfo() {
    bonusTitle->setVisible(true);
    bonusText->setVisible(true);
}

void JobResultView::showRankUpTitle() {
    rankUpTitle->setVisible(true);
}

void JobResultView::showRankUpCount() {
    rankUpCountText->setVisible(true);
}

}  // namespace glintory::game
