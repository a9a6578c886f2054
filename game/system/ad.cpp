// The ad slot: loading, the title check, showing and hiding, the one-second clock and the
// decision on each navigation of its page.
#include "game/system/ad.h"

#include <stdexcept>

#include "game/common/ad_page_title.h"
#include "game/common/my_util.h"
#include "game/main.h"
#include "game/system/ad_manager.h"
#include "game/system/ad_ng.h"
#include "game/system/web_api.h"
#include "platform/browser.h"
#include "runtime/event.h"

namespace glintory::game {

// Runs one web-view ad through loading, checking, showing and reloading. _reload clears the state
// flags and requests the page; onLoadComplete judges it by its title and either shows it or
// records a failure, and onSecond uses timerCnt to decide when to load again. ngFlg and compFlg
// describe the page, StartFlg whether the slot is wanted, and chudanFlg whether it is hidden for
// the time being. The view is made visible through showView and put away through hideView, while
// onNavigating decides whether a link stays in the view or goes to the browser.
Ad::Ad(Main& main, platform::WebViewFactory* target_stage, AdManager& adManager, std::string url,
       int reload_sec, int url_width, int url_height)
    : adUrl(std::move(url)),
      url_width(url_width),
      url_height(url_height),
      reload_sec(reload_sec),
      main_(&main),
      adManager_(&adManager) {
    if (reload_sec < 30) throw std::logic_error("AD ERROR:リロード秒数は30秒以上にしてください");
    const platform::Backends& b = main.backends();
    timers_ = b.timers;
    clock_ = b.clock;
    random_ = b.random;
    browser_ = b.browser;
    if (target_stage) webView_ = target_stage->create();
    // Without a view the slot still exists, but each _reload counts as a failed load.
    if (!webView_) return;
    webView_->setEvents({
        .titleChanged = nullptr,
        .loadComplete = [this](const std::string&) { onLoadComplete(); },
        .loadFailed = [this](const std::string&, const std::string&) { onLoadFailed(); },
        .navigating = [this](const std::string& to) { return onNavigating(to); },
    });
    hideView();
}

Ad::~Ad() {
    if (timers_ && timer != 0) timers_->cancel(timer);
    if (webView_) {
        // The callbacks capture this slot, so they are removed before loading is stopped; the view
        // is held by a shared pointer and could outlive the slot.
        webView_->setEvents({});
        webView_->stopLoading();
        webView_->setVisible(false);
    }
}

void Ad::_start(rt::DisplayObject* obj) {
    if (obj) {
        rt::Point origin = obj->localToGlobal({0, 0});
        rt::Rect bounds = obj->boundsIn(nullptr);
        _setPosition(static_cast<int>(origin.x), static_cast<int>(origin.y),
                     static_cast<int>(bounds.width), static_cast<int>(bounds.height));
    }
    if (!adManager_->adNG) throw std::logic_error("no adNG!!!!!!!!!!!!!!");
    // A slot that was never placed still has adX = -1000 and adW = 0, so it leaves here without
    // being marked as started.
    if (adX < -200 || adY < -200 || adW < 1 || adH < 1) return;
    StartFlg = 1;
    start_reload_flg = 1;
    // A page still loading has ngFlg 0 and compFlg 0, so neither branch applies: the load is not
    // restarted, and onLoadComplete shows the slot when it finishes.
    if (is_conmplete()) {
        if (chudanFlg == 0) {
            showUnlessCovered();
        } else {
            hideView();
            raise(DISPLAY_NG);
        }
    } else if (ngFlg == 99 || ngFlg == 1) {
        _reload();
    }
    if (reload_sec > 0 && timerFlg == 0) startClock();
}

void Ad::_start_no_reload(rt::DisplayObject* obj) {
    _start(obj);
    // This has to follow _start, which sets the flag to 1. It turns off only the reload by age;
    // onSecond still retries a failed page.
    start_reload_flg = 0;
}

void Ad::_stop() {
    // The timer is left running; with StartFlg at 0, onSecond no longer reloads a good page for
    // its age.
    StartFlg = 0;
    chudanFlg = 0;
    raise(DISPLAY_NG);
    hideView();
}

void Ad::_chudan() {
    hideView();
    raise(DISPLAY_NG);
    // Only a slot with a running clock is marked, so one that was never started is not held back
    // by the mark when _start comes later.
    if (timerFlg == 1) chudanFlg = 1;
}

void Ad::_onActive() {
    chudanFlg = 0;
    if (StartFlg == 1 && is_conmplete()) {
        showView();
        raise(DISPLAY_OK);
    } else if (StartFlg == 1 && ngFlg == 1) {
        _reload();
    }
    // A kept timer id with timerFlg 0 means that onSecond halted the clock while the app was
    // suspended, so it is resumed here. A slot that never had a clock has id 0 and gets none.
    if (timer != 0 && timerFlg == 0) startClock();
}

void Ad::_reload_sec_over() {
    if (ngFlg == 99 || ngFlg == 1 || timerCnt >= reload_sec) _reload();
}

void Ad::_reload() {
    // The counter and flags are reset before the request, so that the load's callbacks start from
    // a clean state and the page's age counts from now.
    timerCnt = 0;
    ngFlg = 0;
    compFlg = 0;
    // The exact address is kept because onNavigating compares it with the view's address to
    // recognise the slot's own page.
    adUrl_ram = random_ ? WebApi::withXram(adUrl, *random_) : adUrl + "&xram=1";
    if (!webView_ || !webView_->load(adUrl_ram)) {
        hideView();
        raise(DISPLAY_NG);
        ngFlg = 1;
    }
}

void Ad::_setPosition(int x, int y, int width, int height) {
    adX = x;
    adY = y;
    adW = width;
    adH = height;
    // A slot on screen moves with its placement; any other stays hidden at the new x and size.
    if (webView_ && webView_->visible() && is_start())
        showView();
    else
        hideView();
}

void Ad::_setOnlyStageHeader() {
    _setPosition(0, 0, main_->displayWidth, 100);
}
void Ad::_setStageHeader() {
    _setOnlyStageHeader();
    _reload_sec_over();
}
void Ad::_setOnlyStageFotter() {
    _setPosition(0, 860, main_->displayWidth, 100);
}
void Ad::_setStageFotter() {
    _setOnlyStageFotter();
    _reload_sec_over();
}
void Ad::_setOnlyDisplayHeader() {
    // The 640 by 960 stage is centred in the display, so the display's corner has negative stage
    // coordinates. For a 768 by 1024 display the header goes to x = -64, y = -32, within the limit
    // of -200 that _start accepts.
    const double W = main_->displayWidth, H = main_->displaynHeight;
    _setPosition(static_cast<int>(-(W - 640) / 2), static_cast<int>(-(H - 960) / 2),
                 main_->displayWidth, 100);
}
void Ad::_setDisplayHeader() {
    _setOnlyDisplayHeader();
    _reload_sec_over();
}
void Ad::_setOnlyDisplayFotter() {
    const double W = main_->displayWidth, H = main_->displaynHeight;
    // For the same 768 by 1024 display y is 960 + 32 - 100 = 892, which puts the banner's lower
    // edge on the display's lower edge at 992.
    _setPosition(static_cast<int>(-(W - 640) / 2), static_cast<int>(960 + (H - 960) / 2 - 100),
                 main_->displayWidth, 100);
}
void Ad::_setDisplayFotter() {
    _setOnlyDisplayFotter();
    _reload_sec_over();
}

void Ad::startClock() {
    // Cancelling first keeps a single timer per slot. timerCnt is not reset, so the page's age
    // carries over.
    if (timer != 0) timers_->cancel(timer);
    timer = timers_->every(1000, [this] { onSecond(); });
    timerFlg = 1;
}

void Ad::onSecond() {
    if (main_->chudanFlg == 1) {
        timers_->cancel(timer);
        timerFlg = 0;
        return;
    }
    timerCnt += 1;
    if (ngFlg == 1) {
        // The wait runs from the last _reload, not from the failure: with reload_sec_ng at 10, a
        // load that fails after 4 seconds is retried 6 seconds later.
        if (timerCnt >= reload_sec_ng) _reload();
        return;
    }
    if (timerCnt >= reload_sec && StartFlg == 1 && start_reload_flg == 1) _reload();
}

void Ad::onLoadComplete() {
    // A completion that arrives after a failure of the same load must not make the slot ready;
    // only _reload opens a new attempt.
    if (ngFlg == 1) {
        hideView();
        return;
    }
    const std::string title = webView_->title();
    if (compFlg == 1 && title.empty()) return;  // a later completion inside a loaded page
    if (isFailedTitle(title, TitleMarkers::Anywhere)) {
        ngFlg = 1;
        hideView();
        raise(DISPLAY_NG);
        return;
    }
    adManager_->checkOKFlg = 1;
    ngFlg = 0;
    compFlg = 1;
    timeStamp = clock_->epochMillis() / 1000;
    // A good page for a slot that is not wanted, has no running clock or is suspended stays loaded
    // but hidden, ready for a later _start or _onActive.
    if (StartFlg == 1 && timerFlg == 1 && chudanFlg == 0) {
        showUnlessCovered();
    } else {
        hideView();
        raise(DISPLAY_NG);
    }
}

void Ad::onLoadFailed() {
    ngFlg = 1;
    hideView();
    raise(DISPLAY_NG);
}

bool Ad::onNavigating(const std::string& url) {
    // Pages are untrusted: nothing but a web address loads in the view or reaches the browser.
    if (!platform::isWebAddress(url)) return false;
    const std::string present = webView_->url();
    // Removes the changing suffix: adUrl followed by "&xram=1" gives adUrl again. If the marker is
    // absent, find yields npos and the whole address is kept.
    const std::string current = present.substr(0, present.find("&xram="));
    const AD_NG* ng = adManager_->adNG.get();
    // With no entries, redirects cannot be told from links, so the view is allowed to follow both.
    if (!ng || ng->get_ng_list().empty()) return true;
    if (ng->matches(url)) return true;  // the ad network's own redirects stay in the slot
    // A navigation counts as a click only from the slot's own, fully loaded page. Returning false
    // then keeps the ad in place while the browser opens the link.
    if (current == adUrl && present == adUrl_ram && present != url && current != url &&
        compFlg == 1) {
        raise(CLICK);
        if (browser_) MyUtil::webOpen(*browser_, url);
        return false;
    }
    return true;
}

void Ad::showUnlessCovered() {
    if (covered()) {
        _chudan();
        return;
    }
    showView();
    raise(DISPLAY_OK);
}

void Ad::showView() {
    if (!webView_) return;
    webView_->setRect({double(adX), double(adY), double(adW), double(adH)});
    webView_->setVisible(true);
}

void Ad::hideView() {
    if (!webView_) return;
    // Before a placement is given adW and adH are 0, so the page's own size is used instead.
    const int w = adW > 0 ? adW : url_width;
    const int h = adH > 0 ? adH : url_height;
    webView_->setRect({double(adX), -1000, double(w), double(h)});
    webView_->setVisible(false);
}

bool Ad::covered() const {
    // The interstitial hides ordinary slots only; its own page has shurui 1 and would otherwise be
    // covered by the ad it belongs to.
    return adManager_->_is_disp_jishaZengamen() || adManager_->_is_disp_jishaWall() ||
           (shurui == 0 && adManager_->_is_disp_interAdMC());
}

void Ad::raise(const char* type) {
    rt::Event event(type);
    invokeListeners(event);
}

}  // namespace glintory::game
