// The room's menus: the header and footer buttons, the settings, the album with its girls,
// stories and replays, the review prompt, the notice of a new story, and what the room does when
// its popups have finished closing.
#include <string>

#include "game/common/my_util.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/popup_view.h"
#include "game/room/album_rules.h"
#include "game/room/album_view.h"
#include "game/room/album_view_for_chara.h"
#include "game/room/back_story_view.h"
#include "game/room/review_view.h"
#include "game/room/setting_view.h"
#include "game/room/story_view.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/scene_controller.h"

namespace glintory::game {

namespace {

// Half of the 960 stage height that tallScreenShift also counts from; showReviewPopIfDue places
// its clip here.
constexpr rt::Point kStageCentre{320, 480};

// Null slots are skipped, so a caller can list a slot whether or not it has been set up.
void stopSlots(std::initializer_list<Ad*> slots) {
    for (Ad* slot : slots)
        if (slot) slot->_stop();
}

}  // namespace

// ---- header and footer ------------------------------------------------------------------------

void TraningScene::onMyAppButton() {
    playSE("click");
    if (main_.adManager) main_.adManager->_start_jishaWall();
}

// The pattern of the room's popups: push the view, fill it, and stop the wide ad. Closing runs in
// two steps: a close button calls popView, and finishPopAnimation later removes the view and
// decides which ad comes back.
void TraningScene::onSettingButton() {
    playSE("click");
    popupView->pushNewView(settingPop);
    settingView->showSettingView();
    stopWideAd();
}

void TraningScene::onTweetButton() {
    playSE("click");
    share(std::string(Pro::TWEET_TEXT), "TweetImage");
}

void TraningScene::onJobButton() {
    // Set before the scene change, because toScene gets nothing but the scene's name.
    main_.pro->selectShopNo = 4;  // the store's page of the part-time job
    main_.sceneController->toScene("StoreScene");
    playSE("click");
}

// Opens the album just as its own button does; the click sound and the stopping of the wide ad
// come from there.
void TraningScene::onPresentButton() {
    onAlubumButton();
}

// ---- settings and the review page ---------------------------------------------------------------

void TraningScene::onSoundButton() {
    settingView->switchSound();
}

void TraningScene::onPushButton() {
    settingView->switchPush();
}

void TraningScene::onReviewButton() {
    popupView->popView();
    MyUtil::_review();
}

// Also serves the result popup through onCloseButtonForResult. The wide ad is not restarted here
// but in the handlers that run once the closing has ended.
void TraningScene::onCloseButton() {
    popupView->popView();
    playSE("close");
    stopSlots({main_.ad_feed, main_.ad_feed_Blue, main_.ad_rectan_540, main_.ad_rectan_450});
}

void TraningScene::showReviewPopIfDue() {
    SharedObjectManager& so = *main_.soManager;
    // A stored review value other than 0 means the question was already put. The total level must
    // be at least 3: at 2 the method returns, at 3 it goes on.
    if (!adsLive() || so.getReview() != 0 || so.getTotalMeganeLevel() <= 2) return;
    // Stored before it shows, so that it is asked once whatever the answer.
    so.setReview(1);
    auto pop = main_.library().createClip("ReviewPop");
    auto* view = dynamic_cast<ReviewView*>(pop.get());
    if (!view) return;
    view->_ini(*this);
    pop->setPosition(kStageCentre.x, kStageCentre.y);
    addChild(pop);
    // The popup view is given a bare pointer, so the room keeps its own reference;
    // finishReviewPopAnimetion needs it to take the clip off the stage.
    reviewPop = pop;
    popupView->pushNewView(pop.get());
    stopWideAd();
}

// The popup view lets go of the clip first, then the stage, and the room's reference goes last, so
// the bare pointer handed to pushNewView is not left in use after the clip is released.
void TraningScene::finishReviewPopAnimetion() {
    popupView->removeLastView();
    if (reviewPop) removeChild(reviewPop.get());
    reviewPop.reset();
    startWideAd();
}

// ---- the album --------------------------------------------------------------------------------

void TraningScene::onAlubumButton() {
    // The popup view stays at alpha 0 while the album is open; onCloseButtonForAlbum sets it back
    // to 1.
    popupView->setAlpha(0);
    playSE("click");
    main_.pro->selectCharaNo = 1;
    main_.pro->selectLogStoryNo = 1;
    popupView->pushNewView(albumPop);
    if (albumView->adBack) albumView->adBack->setVisible(true);
    stopWideAd();
}

void TraningScene::onAlbumCharaButton(int key) {
    // The page opens on the tab of the girl's present form: 2 for human, 1 otherwise.
    // onStoryButton and onStoryPlayButton read this number later, so it has to agree with the tab
    // on show.
    tabNumber = isHuman ? 2 : 1;
    popupView->pushNewView(albumPopForChara);
    albumViewForChara->showAlbumViewForChara(key);
    popupView->setAlpha(0);
    playSE("click");
}

void TraningScene::onTabButton(int key) {
    tabNumber = key;
    albumViewForChara->changeTab(key);
}

// Two numbers come out of one button: storyNo keeps the raw key for onStoryPlayButton, while the
// view and the summary use the story worked out from the key and the tab.
void TraningScene::onStoryButton(int key) {
    stopSlots({main_.ad_feed_BlueM});
    storyNo = key;
    int girl = albumViewForChara->charaNo;
    int story = album_rules::storyOfButton(key, tabNumber);
    popupView->pushNewView(storyPop);
    storyView->showStoryView(girl, story, tabNumber);
    stopSlots({main_.ad_feed, main_.ad_feed_Blue});
    if (storyView->summaryText)
        storyView->summaryText->setText(
            main_.pro->storySummaryText[girl][album_rules::storyTextIndex(story)]);
    playSE("click");
}

// addScene takes no story, so the choice travels in Pro and must be complete before the call. The
// raw button key goes with selectHuman, which tells the two tabs apart.
void TraningScene::onStoryPlayButton() {
    Pro& pro = *main_.pro;
    pro.selectLogCharaNo = albumViewForChara->charaNo;
    pro.selectLogStoryNo = storyNo;
    pro.isLogMode = true;
    pro.selectHuman = tabNumber == 2;
    main_.sceneController->addScene("LogTalkScene", false);
    if (main_.soundMaster) main_.soundMaster->stopBGM();
    playSE("click");
}

void TraningScene::onCloseButtonForStory() {
    popupView->popView();
    playSE("close");
}

void TraningScene::onCloseButtonForAlbum() {
    popupView->popView();
    popupView->setAlpha(1);
    playSE("close");
    stopSlots({main_.ad_feed, main_.ad_feed_BlueM, main_.ad_rectan});
}

// Leaves the popup view's alpha alone, unlike onCloseButtonForAlbum, so an album still open
// beneath keeps its setting.
void TraningScene::onCloseButtonForAlbum2() {
    popupView->popView();
    playSE("close");
    stopSlots({main_.ad_feed});
}

void TraningScene::onOpButton() {
    stopSlots({main_.ad_feed, main_.ad_feed_BlueM});
    playSE("click");
    main_.sceneController->addScene("OPScene");
}

// ---- the notice of a new story ---------------------------------------------------------------

void TraningScene::openBackStoryPop() {
    popupView->pushNewView(backStroyPop);
    backStoryView->setBackStoryViewInfo();
    stopWideAd();
}

void TraningScene::onCloseButtonForBackView() {
    popupView->popView();
    // Cleared on closing, not on opening, so the flag stays set until the player has dismissed the
    // notice.
    main_.soManager->setNewStory(false);
    playSE("close");
    stopSlots({main_.ad_feed, main_.ad_feed_Blue, main_.ad_rectan_540, main_.ad_rectan_450,
               main_.ad_rectan_420});
}

// ---- the ends of the popups' closing ---------------------------------------------------------

void TraningScene::finishPopAnimation() {
    // Must come before the queue is tested, so that the test sees just the popups still open.
    popupView->removeLastView();
    if (!adsLive()) return;
    // With a popup left underneath, as when a story closes over a girl's page, that page gets its
    // own ad back. With none left the wide ad returns, unless a date or a level-up is about to
    // start.
    if (!popupView->viewQueue.empty()) {
        if (main_.ad_feed_BlueM && albumViewForChara->ad)
            main_.ad_feed_BlueM->_start(albumViewForChara->ad);
    } else if (!isStartDate && !isLevelUpStart) {
        startWideAd();
    }
}

void TraningScene::finishCloseAnimationForPlugView() {
    popupView->removeLastView();
    popupView->setAlpha(1);
    if (popupView->viewQueue.empty()) startWideAd();
}

// Drops the whole stack instead of the top view, and leaves the wide ad as it is.
void TraningScene::finishCloseAnimationForNextStoryPop() {
    popupView->removeAllView();
    popupView->setAlpha(1);
}

}  // namespace glintory::game
