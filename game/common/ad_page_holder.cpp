// The shared page holder: requests, the title check, showing, hiding and link decisions.
#include "game/common/ad_page_holder.h"

#include "game/common/ad_page_owner.h"
#include "game/common/ad_page_title.h"
#include "game/common/my_util.h"
#include "game/main.h"
#include "game/system/ad_manager.h"
#include "game/system/web_api.h"
#include "platform/browser.h"

namespace glintory::game {

// Keeps one native web view for an ad page and tells the owner when the page is shown or has
// failed. request() starts a load, whose outcome arrives in onLoadComplete or onLoadFailed and is
// recorded in ngFlg. StartFlg says whether the owner wants the page and compFlg whether the latest
// request ended in a good one; the page appears once both hold. The base _start never requests
// anything, which is left to derived classes. Without a web view, showing and hiding do nothing
// and a request reports an error.
AdPageHolder::AdPageHolder(Main& oya, platform::WebViewFactory* stage, AdPageOwner& owner,
                           std::string url)
    : adUrl(std::move(url)), owner(owner), oya_(oya) {
    random_ = oya.backends().random;
    browser_ = oya.backends().browser;
    if (stage) webView = stage->create();
    if (!webView) return;
    webView->setEvents({
        .titleChanged = nullptr,
        .loadComplete = [this](const std::string&) { onLoadComplete(); },
        .loadFailed = [this](const std::string&, const std::string&) { onLoadFailed(); },
        .navigating = [this](const std::string& to) { return onNavigating(to); },
    });
    hide();
}

AdPageHolder::~AdPageHolder() {
    if (!webView) return;
    // The view is shared and may outlive this holder. Its callbacks capture `this`, so they are
    // cleared before anything else is done to it.
    webView->setEvents({});
    webView->stopLoading();
    webView->setVisible(false);
}

void AdPageHolder::_set(double x, double y, double width, double height) {
    setFlg = 1;
    adX = x;
    adY = y;
    adW = width;
    adH = height;
}

void AdPageHolder::_start() {
    StartFlg = 1;
    if (ngFlg == 0) {
        show();
        owner._complete();
    }
}

void AdPageHolder::_stop() {
    StartFlg = 0;
    hide();
}

// Unlike _stop, this leaves StartFlg alone, so _onActive can show the page again.
void AdPageHolder::_chudan() {
    hide();
}

void AdPageHolder::_onActive() {
    if (ngFlg == 1 && setFlg == 1) {
        // The failure is cleared before the retry; otherwise a holder that ignores completions
        // after a failure would drop the new one.
        ngFlg = 0;
        compFlg = 0;
        request();
    }
    if (StartFlg == 1 && compFlg == 1) show();
}

void AdPageHolder::request() {
    adUrl_ram = random_ ? WebApi::withXram(adUrl, *random_) : adUrl + "&xram=1";
    compFlg = 0;
    // With no view, or a load that cannot start, the owner hears _error before request() returns.
    if (!webView || !webView->load(adUrl_ram)) {
        ngFlg = 1;
        hide();
        owner._error();
    }
}

void AdPageHolder::show() {
    if (!webView) return;
    webView->setRect({adX, adY, adW, adH});
    webView->setVisible(true);
}

void AdPageHolder::hide() {
    if (!webView) return;
    webView->setRect({0, 0, 0, 0});
    webView->setVisible(false);
}

void AdPageHolder::onLoadComplete() {
    if (ngFlg == 1 && ignoresCompletionAfterFailure()) {
        hide();
        return;
    }
    // An error page sent by the server also completes its load, so the title decides whether the
    // page is good.
    if (isFailedTitle(webView->title(), TitleMarkers::PastFirstCharacter)) {
        ngFlg = 1;
        hide();
        owner._error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // A page finished while not wanted is only recorded; the next _start finds ngFlg at 0 and
    // shows it at once.
    if (StartFlg == 1) {
        show();
        owner._complete();
    }
}

void AdPageHolder::onLoadFailed() {
    ngFlg = 1;
    hide();
    owner._error();
}

bool AdPageHolder::onNavigating(const std::string& url) {
    // Pages are untrusted: nothing but a web address loads in the view or reaches the browser.
    if (!platform::isWebAddress(url)) return false;
    const std::string present = webView->url();
    // Cuts the "xram" ending off, so "page?a=1&xram=7" compares as "page?a=1"; without one, find
    // gives npos and the whole address stays.
    const std::string current = present.substr(0, present.find("&xram="));
    const std::string fragment = oya_.adManager ? oya_.adManager->trackingHostFragment : "";
    // The tracking host counts after the address's first character, as the title markers do.
    if (!fragment.empty() && url.find(fragment, 1) != std::string::npos) return true;
    // Only a link leaving the fully loaded ad page goes to the browser, and the view stays where
    // it is. Redirects during loading and reloads of the page itself go on in the view.
    if (current == adUrl && present == adUrl_ram && present != url && current != url &&
        compFlg == 1) {
        if (browser_) MyUtil::webOpen(*browser_, url);
        return false;
    }
    return true;
}

}  // namespace glintory::game
