// The API server's pages that the utilities open in the system browser.
#include "game/common/my_tweet.h"
#include "game/common/my_util.h"
#include "game/main.h"
#include "game/system/web_api.h"

namespace glintory::game {

namespace {

/// Opens the page made by `page` from the root's API settings, when there is a root with a browser.
template <class Page>
void openApiPage(Page page) {
    Main* main = Main::getInstance();
    if (!main || !main->backends().browser) return;
    WebApi api;
    api.domain = main->domain;
    api.appID = main->appID;
    api.appPrefix = main->appPrefix;
    MyUtil::webOpen(*main->backends().browser, page(*main, api));
}

}  // namespace

void MyUtil::_review() {
    openApiPage([](Main&, const WebApi& api) { return api.reviewUrl(); });
}

void MyUtil::_line(const std::string& str) {
    openApiPage([&str](Main& main, const WebApi& api) {
        return api.lineUrl(MyTweet::messageFor(main.appName, api.landingUrl(), str));
    });
}

void MyUtil::_fb(const std::string& in_msg) {
    openApiPage([&in_msg](Main&, const WebApi& api) { return api.fbUrl(in_msg); });
}

}  // namespace glintory::game
