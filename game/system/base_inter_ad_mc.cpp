// The interstitial's mechanics: set-up, the per-frame idle count, refreshing, choosing,
// showing and hiding.
#include "game/system/base_inter_ad_mc.h"

#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/system/ad.h"
#include "game/system/ad_manager.h"
#include "game/system/my_click_manager.h"
#include "runtime/event.h"

namespace glintory::game {

// Keeps two ad pages loaded by turns and puts the newest finished one on screen. After _ini has
// created the pages, a frame handler counts the frames off screen: one count allows a refresh,
// another, which touches set back to zero, leads to an idle showing. Scene-change and idle
// showings share one path, which closes the large ads and suspends the ad slots before the page
// starts. Hiding restarts the idle and scene-change counts, but the slots come back only through
// the close button or _stop_and_ad_active.
BaseInterAdMC::BaseInterAdMC(const rt::ClipArgs& args, Main& main, AdManager& adManager,
                             std::string url)
    : MovieClip(args),
      main(main),
      adManager(adManager),
      url_(std::move(url)),
      stage_(main.mainStage()) {
}

// The frame handler and touch listeners hold a bare this, so they must be gone before the object
// is.
BaseInterAdMC::~BaseInterAdMC() {
    listenForTouches(false);
    if (frameHandler_) stage_.removeFrameHandler(frameHandler_);
}

void BaseInterAdMC::_ini(rt::DisplayObject* ad_dummy, rt::DisplayObject* close_btn) {
    adDummy_ = ad_dummy;
    closeBtn_ = close_btn;
    const int width = ad_dummy ? static_cast<int>(ad_dummy->width()) : 600;
    const int height = ad_dummy ? static_cast<int>(ad_dummy->height()) : 500;
    platform::WebViewFactory* views = main.backends().webViews;
    ad1 = std::make_unique<Ad>(main, views, adManager, url_, 3600, width, height);
    ad2 = std::make_unique<Ad>(main, views, adManager, url_, 3600, width, height);
    ad1->shurui = 1;
    ad2->shurui = 1;
    ad1->_reload();
    ad = ad1.get();
    lastCMTime = nowSeconds();
    kirikaeCntNow = 0;
    setVisible(false);
    // shared_from_this needs the clip to be owned by a shared_ptr already, so _ini can't run from
    // a constructor.
    main.addChild(shared_from_this());
    adChangeCntNow = 0;
    // Counted in frames, so at 24 fps the first refresh needs more than 1440 of them.
    adChangeCntMax = 60 * main.fps;
    if (houchiOn) listenForTouches(true);
    frameHandler_ = stage_.addFrameHandler([this] { onFrame(); });
}

void BaseInterAdMC::setSceneChangeOn(bool flg) {
    sceneChangeOn = flg;
    if (!flg) {
        kirikaeCntNow = 0;
        lastCMTime = nowSeconds();
    }
}

void BaseInterAdMC::setHouchiOn(bool flg) {
    houchiOn = flg;
    if (!flg) houchiFPSCntNow = 0;
    listenForTouches(flg);
}

// A wait of 0 turns idle showing off. At 24 fps, 30 seconds become 720 frames; the frames already
// counted stay.
void BaseInterAdMC::setHouchiDispSec(int sec) {
    lastCMTime = nowSeconds();
    houchiFPSCntMax = sec * main.fps;
}

void BaseInterAdMC::clear() {
    kirikaeCntNow = 0;
    lastCMTime = nowSeconds();
    houchiFPSCntNow = 0;
}

void BaseInterAdMC::ad_reload() {
    if (adChangeCntNow <= adChangeCntMax) return;
    // The older page is the one reloaded, so the newer one stays available to choosePage
    // meanwhile. Equal stamps reload ad1.
    if (ad1->timeStamp > ad2->timeStamp)
        ad2->_reload();
    else
        ad1->_reload();
    adChangeCntNow = 0;
    adChangeCntMax = 90 * main.fps;
}

bool BaseInterAdMC::_start() {
    return show(false);
}

bool BaseInterAdMC::_start_houchi() {
    return show(true);
}

bool BaseInterAdMC::show(bool houchi) {
    // Also a showing that finds no page restarts the counts: the idle count then passes the
    // refresh point again, which brings a failed page back.
    clear();
    houtiDisp = 0;
    if (dispFlg == 1) {
        closeLargeAds();
        adManager._adChudanAll();
        if (houchi) houtiDisp = 1;
        return true;
    }
    Ad* chosen = choosePage();
    // With no finished page nothing on screen changes: the large ads and slots stay as they were.
    if (!chosen) return false;
    closeLargeAds();
    adManager._adChudanAll();
    dispFlg = 1;
    setVisible(true);
    ad = chosen;
    ad->_start(adDummy_);
    if (parent()) parent()->setChildIndex(this, parent()->numChildren() - 1);
    if (main.myClickManager && closeBtn_) {
        // The button is registered anew at every showing, so the earlier registration is dropped
        // first.
        main.myClickManager->removeEventListener(closeBtn_);
        main.myClickManager->addEventListener(closeBtn_, [this](MyEvent&) { _tap(); });
    }
    if (houchi) {
        houtiDisp = 1;
        if (main.soundMaster) main.soundMaster->chudanBGM();
    }
    changeInterText();
    return true;
}

Ad* BaseInterAdMC::choosePage() const {
    const bool ready1 = ad1->is_conmplete(), ready2 = ad2->is_conmplete();
    if (ready1 && ready2) return ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
    if (ready1) return ad1.get();
    if (ready2) return ad2.get();
    return nullptr;
}

void BaseInterAdMC::closeLargeAds() {
    if (adManager._is_disp_jishaWall()) adManager._stop_jishaWall();
    if (adManager._is_disp_jishaZengamen()) adManager._stop_jishaZengamen();
}

// Does nothing while hidden, so a stray call leaves the counts alone. It neither resumes the music
// nor brings the slots back; callers do that.
void BaseInterAdMC::_stop() {
    if (dispFlg != 1) return;
    setVisible(false);
    ad->_stop();
    dispFlg = 0;
    houtiDisp = 0;
    lastCMTime = nowSeconds();
    kirikaeCntNow = 0;
    houchiFPSCntNow = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
    _stop();
    adManager._adActiveAll();
}

void BaseInterAdMC::_tap() {
    // houtiDisp has to be read before _stop, which clears it.
    if (houtiDisp == 1 && main.soundMaster) main.soundMaster->rePlayBGM();
    _stop();
    adManager._adActiveAll();
}

bool BaseInterAdMC::is_ad_conmplete() const {
    return ad && ad->is_conmplete();
}

// Zeroing frameHandler_ keeps the destructor from removing it again. Leaving the parent comes last
// because that may drop the last reference to this object.
void BaseInterAdMC::_remove() {
    listenForTouches(false);
    if (frameHandler_) stage_.removeFrameHandler(frameHandler_);
    frameHandler_ = 0;
    // The click manager forgets the close button's record by itself once the button is gone.
    if (parent()) parent()->removeChild(this);
}

void BaseInterAdMC::onFrame() {
    if (main.chudanFlg == 1 || dispFlg == 1) return;
    adChangeCntNow += 1;
    if (houchiFPSCntMax == 0 || !houchiOn || !adManager.sinsaCheck()) return;
    houchiFPSCntNow += 1;
    // The refresh comes three seconds ahead of the showing: with 720 frames at 24 fps, at frame
    // 648. ad_reload still declines if its own count is too low.
    if (houchiFPSCntNow + 3 * main.fps == houchiFPSCntMax) ad_reload();
    // A failed showing has also zeroed the count, through clear, so the next try comes a full wait
    // later.
    if (houchiFPSCntNow >= houchiFPSCntMax && _start_houchi()) houchiFPSCntNow = 0;
}

// Old listeners go first, so repeated calls never leave two pairs behind.
void BaseInterAdMC::listenForTouches(bool on) {
    rt::Sprite& root = stage_.root();
    if (downListener_) root.removeEventListener(downListener_);
    if (moveListener_) root.removeEventListener(moveListener_);
    downListener_ = moveListener_ = 0;
    if (!on) return;
    // Pointer events bubble up to the stage's root from whatever they hit.
    auto restart = [this](rt::Event&) { houchiFPSCntNow = 0; };
    downListener_ = root.addEventListener(rt::PointerEvent::DOWN, restart);
    moveListener_ = root.addEventListener(rt::PointerEvent::MOVE, restart);
}

std::int64_t BaseInterAdMC::nowSeconds() const {
    return main.backends().clock->epochMillis() / 1000;
}

}  // namespace glintory::game
