// The ad manager: slot factories with their pages and sizes, the all-slot operations and the
// coordination of the interstitial, the full-screen own ad and the own-app wall.
#include "game/system/ad_manager.h"

#include "game/appjisha.h"
#include "game/common/ad_app_jisha.h"
#include "game/common/ad_zengamen.h"
#include "game/lib/inter_ad_mc.h"
#include "game/main.h"
#include "game/system/ad.h"
#include "game/system/ad_ng.h"
#include "game/zengamen.h"

namespace glintory::game {

// Creates and owns the ad slots and the three large ads, and keeps the large ads from showing
// together. The factories build a page address with webApi, pass it to add and leave the slot in
// adArr, where the all-slot calls reach it. Opening a large ad closes the others that are up, and
// for the full-screen ad and the wall the slots are suspended as well. The slots look back here
// for adNG, for the _is_disp_ answers that tell them they are covered, and to set checkOKFlg after
// a good load.
AdManager::AdManager(Main& main, std::string domain, int appID, std::string appPrefix,
                     std::string vNo)
    : main(main),
      domain(std::move(domain)),
      appID(appID),
      appPrefix(std::move(appPrefix)),
      vNo(std::move(vNo)) {
    // The parameter domain has been moved from by now, so the member is named explicitly.
    adNG = std::make_unique<AD_NG>(this->domain, main);
}

AdManager::~AdManager() {
    // The large components reach back into the manager and the slots: they go first.
    if (interAdMC) interAdMC->_remove();
    if (jishaWall) jishaWall->_remove();
    if (jishaZengamen) jishaZengamen->_remove();
    interAdMC.reset();
    jishaWall.reset();
    jishaZengamen.reset();
    // The slots go before the NG list, because they read adNG when deciding on a navigation.
    adArr.clear();
    adNG.reset();
}

WebApi AdManager::webApi() const {
    // Built afresh from the public fields on each call, so a changed setting affects pages
    // requested later but not slots that already hold their address.
    WebApi api;
    api.domain = domain;
    api.appID = appID;
    api.appPrefix = appPrefix;
    api.vNo = vNo;
    return api;
}

void AdManager::useJishaZengamen(double haikei_alpha) {
    jishaZengamen =
        Zengamen::create(main, main.backends().webViews, domain, appID, vNo, /*kind=*/1);
    jishaZengamen->set_alpha(haikei_alpha);
}

void AdManager::useJishaWall(const std::string& haikei, const std::string& colse_btn,
                             const std::string& title) {
    rt::AssetLibrary& library = main.library();
    jishaWall =
        Appjisha::create(main, main.backends().webViews, domain, appID, vNo, /*kind=*/1,
                         library.create(haikei), library.create(colse_btn), library.create(title));
}

void AdManager::useInterAdMC() {
    interAdMC = InterAdMC::create(main, *this, webApi().interAdPage(), reload_sec);
}

Ad* AdManager::add(std::string url, int width, int height) {
    // The slots are held by pointer, so the returned address stays valid when adArr grows, for as
    // long as the slot remains in it. The Ad constructor throws if reload_sec has been set below
    // 30.
    adArr.push_back(std::make_unique<Ad>(main, main.backends().webViews, *this, std::move(url),
                                         reload_sec, width, height));
    return adArr.back().get();
}

Ad* AdManager::addFotter() {
    Ad* ad = add(webApi().fotterPage(), main.displayWidth, 100);
    // Places the banner and, since a new slot counts as never loaded, starts loading its page at
    // once. It stays hidden until _start. The rectangle, in-feed, native and icon factories leave
    // both placement and loading to _start.
    ad->_setDisplayFotter();
    return ad;
}

Ad* AdManager::addHeader() {
    Ad* ad = add(webApi().headerPage(), main.displayWidth, 100);
    ad->_setDisplayHeader();
    return ad;
}

Ad* AdManager::addRectangle(int width) {
    // Keeps a 600 by 500 shape: width 300 gives height 250. Multiplying before dividing avoids
    // losing the ratio to integer division.
    return add(webApi().rectanglePage(width), width, 500 * width / 600);
}

Ad* AdManager::addInFeed(int all_width, int icon_width, const std::string& bgcolor,
                         const std::string& textcolor) {
    return add(webApi().inFeedPage(all_width, icon_width, bgcolor, textcolor), all_width,
               icon_width);
}

Ad* AdManager::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
    // Keeps a 150 by 90 shape: width 200 gives height 120.
    return add(webApi().nativeWidePage(width, bgcolor, textcolor), width, 90 * width / 150);
}

Ad* AdManager::addIcon(int width, const std::string& bgcolor) {
    return add(webApi().iconPage(width, bgcolor), width, width);
}

void AdManager::_adChudanAll() {
    for (auto& ad : adArr)
        ad->_chudan();
}

void AdManager::_adActiveAll() {
    for (auto& ad : adArr)
        ad->_onActive();
}

void AdManager::_adStopAll() {
    for (auto& ad : adArr)
        ad->_stop();
}

bool AdManager::_is_disp_jishaZengamen() const {
    // The pointer is empty until useJishaZengamen has been called, which reads as not showing.
    return jishaZengamen && jishaZengamen->adZengamen->StartFlg == 1;
}

bool AdManager::_is_disp_jishaWall() const {
    return jishaWall && jishaWall->adZengamen->StartFlg == 1;
}

bool AdManager::_is_disp_interAdMC() const {
    return interAdMC && interAdMC->dispFlg == 1;
}

void AdManager::_start_jishaZengamen() {
    if (!jishaZengamen) return;
    // Counts each request to show the ad, including one where it then fails to appear.
    zengamenCnt += 1;
    jishaZengamen->_start();
    // Noted before the interstitial is stopped, because the choice below needs to know that it was
    // up. If the full-screen ad did not appear and no interstitial was closed, the slots are left
    // as they are.
    bool interstitialClosed = _is_disp_interAdMC();
    if (interstitialClosed) interAdMC->_stop();
    if (_is_disp_jishaWall()) _stop_jishaWall();
    // An ad whose page failed earlier shows nothing and never tells the root it closed: the
    // slots would stay hidden with nothing over them, so they come back instead.
    if (_is_disp_jishaZengamen())
        _adChudanAll();
    else if (interstitialClosed)
        _adActiveAll();
}

void AdManager::_stop_jishaZengamen() {
    if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(0);
}

void AdManager::_start_jishaWall() {
    if (!jishaWall) return;
    jishaWall->_start();
    if (_is_disp_interAdMC()) interAdMC->_stop();
    if (_is_disp_jishaZengamen()) _stop_jishaZengamen();
    // Suspending the slots comes last, so they end up hidden even if closing another ad has
    // brought them back.
    _adChudanAll();
}

void AdManager::_stop_jishaWall() {
    if (_is_disp_jishaWall()) jishaWall->call_stop(0);
}

bool AdManager::_start_interAdMC() {
    if (!interAdMC) return false;
    bool started = interAdMC->_start();
    // The wall and the full-screen ad are closed only once the interstitial is really up; a
    // refused start leaves them on screen.
    if (started) {
        if (_is_disp_jishaWall()) _stop_jishaWall();
        if (_is_disp_jishaZengamen()) _stop_jishaZengamen();
    }
    return started;
}

void AdManager::_stop_interAdMC() {
    if (_is_disp_interAdMC()) interAdMC->_stop();
}

}  // namespace glintory::game
