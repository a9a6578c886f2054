// The full-screen own ad: building, showing with its 3-second time-out, and closing.
#include "game/zengamen.h"

#include <stdexcept>

#include "game/common/ad_zengamen.h"
#include "game/main.h"
#include "game/system/web_api.h"
#include "runtime/asset_library.h"
#include "runtime/event.h"
#include "runtime/log.h"

namespace glintory::game {

// The root's child list shares ownership with the returned pointer. A missing symbol throws before
// anything is built.
std::shared_ptr<Zengamen> Zengamen::create(Main& oya, platform::WebViewFactory* stage,
                                           const std::string& domain, int appID,
                                           const std::string& vNo, int kind) {
    const rt::Symbol* symbol = oya.library().symbol("Zengamen");
    if (!symbol) throw std::logic_error("★ERROR:Zengamen is not in the asset library");
    auto ad = std::make_shared<Zengamen>(rt::ClipArgs{*symbol, oya.library()}, oya, stage, domain,
                                         appID, vNo, kind);
    oya.addChild(ad);
    return ad;
}

Zengamen::Zengamen(const rt::ClipArgs& args, Main& oya, platform::WebViewFactory* stage,
                   const std::string& domain, int appID, const std::string& vNo, int kind)
    : MovieClip(args), oya(oya), timers_(oya.backends().timers) {
    haikei_ = dynamic_cast<rt::MovieClip*>(getChildByName("haikei"));
    mememe_ = getChildByName("mememe");
    loading_ = getChildByName("loading");
    if (!haikei_ || !mememe_ || !loading_)
        throw std::logic_error("★ERROR:Zengamen needs haikei, mememe and loading");
    closeBtn_ = haikei_->getChildByName("close_btn");

    WebApi api;
    api.domain = domain;
    api.appID = appID;
    api.vNo = vNo;
    // The holder gets this object as its page owner; the outcome comes back through _complete() or
    // _error().
    adZengamen = std::make_unique<AdZengamen>(oya, stage, *this, api.zengamenPage());

    // Kinds 0 and 1 use the frame's first look, every other kind the second.
    haikei_->gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
    if (closeBtn_)
        closeListener_ = closeBtn_->addEventListener(rt::PointerEvent::DOWN,
                                                     [this](rt::Event&) { call_zengamen_stop(0); });
    haikei_->setVisible(false);
    loading_->setVisible(false);
    moveOffScreen();
    adZengamen->_set(PAGE_X, PAGE_Y, PAGE_W, PAGE_H);
}

// The pending timer's callback holds a bare `this`, so it must not outlive the ad.
Zengamen::~Zengamen() {
    stopTimeout();
}

void Zengamen::set_alpha(double alpha) {
    mememe_->setAlpha(alpha);
}

// Branches on what is known of the page: already shown (2) needs neither loading sign nor
// time-out, failed (9) stays off-screen, and anything else waits for an outcome with the timer
// armed.
void Zengamen::_start() {
    haikei_->setVisible(false);
    // Puts the ad above the root's other children; the index is only meaningful while the root is
    // the parent.
    if (parent() == &oya) oya.setChildIndex(this, oya.numChildren() - 1);
    if (stat == 2) {
        setPosition(0, 0);
        adZengamen->_start();
    } else if (stat != 9) {
        setPosition(0, 0);
        loading_->setVisible(true);
        // Armed before the holder starts: a page already good completes inside _start.
        stopTimeout();
        timer = timers_->once(TIMEOUT_MS, [this] { onTimeout(); });
        timerFlg = 1;
        adZengamen->_start();
    }
}

void Zengamen::_complete() {
    rt::logInfo("Zengamen: コンプリート通知がきた");
    haikei_->setVisible(true);
    stopTimeout();
    loading_->setVisible(false);
    stat = 2;
    setPosition(0, 0);
    oya.call_zengamen_ok();
}

void Zengamen::_error() {
    rt::logInfo("Zengamen: 失敗通知がきた");
    // Set before the root is told, so that a _start() made from its handler would not bring the ad
    // back.
    stat = 9;
    stopTimeout();
    moveOffScreen();
    adZengamen->_stop();
    oya.call_zengamen_ng();
}

void Zengamen::onTimeout() {
    // The timer has fired, so its id is cleared first and a later stopTimeout() has nothing to
    // cancel.
    timer = 0;
    timerFlg = 0;
    if (stat == 2 || stat == 9) return;
    rt::logInfo("Zengamen: タイムアウト");
    try {
        moveOffScreen();
        adZengamen->_stop();  // also ends the page's load: it is not asked for again this run
        oya.call_zengamen_ng();
    } catch (const std::exception&) {
        stat = 9;
        _remove();
    }
}

// Leaves `stat` alone: an ad closed after it was shown stays at 2, and its next _start() skips the
// loading sign and the timer.
void Zengamen::call_zengamen_stop(int flg) {
    // Closed before its outcome: the root re-shows the slots now, not again at the time-out.
    stopTimeout();
    moveOffScreen();
    adZengamen->_stop();
    oya.call_zengamen_stop(flg);
}

void Zengamen::_chudan() {
    adZengamen->_chudan();
}

void Zengamen::_onActive() {
    adZengamen->_onActive();
}

void Zengamen::_remove() {
    if (closeBtn_ && closeListener_) closeBtn_->removeEventListener(closeListener_);
    // Zeroing the id keeps a repeated _remove() from removing the listener twice.
    closeListener_ = 0;
    stopTimeout();
    if (parent()) parent()->removeChild(this);
    adZengamen->_stop();
}

void Zengamen::stopTimeout() {
    // Cancels only while a timer is armed, so repeated calls do nothing.
    if (timerFlg == 1 && timers_) timers_->cancel(timer);
    timer = 0;
    timerFlg = 0;
}

}  // namespace glintory::game
