// Registration for remote notifications.
#include "game/system/vk_push_ios.h"

#include "game/main.h"
#include "game/system/web_api.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Works out the push environment once, in the constructor, and lets that result decide whether the
// object acts at all. After that `_regist` only throttles and logs, while `tokenHandler` builds
// the registration address and sends it; the two share `ready_`, but a token does not need an
// earlier `_regist`.
void eraseAll(std::string& s, const std::string& what) {
    // The search resumes at `at` because the erase has moved the following text there; a second
    // blank in a row is found at the same index.
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

}  // namespace

std::string pushEnvironment(std::string d) {
    // White space goes first so that entries broken over lines or indented match the compact
    // strings below. The list holds strings, not characters, as U+3000 takes several bytes in
    // UTF-8.
    for (const char* ws : {"\n", "\r", "\t", " ", "\u3000"})
        eraseAll(d, ws);
    // Commented-out entries must go before the searches below, which would otherwise find the tag
    // inside the comment.
    eraseAll(d, "<!--<string>development</string>-->");
    eraseAll(d, "<!--<string>production</string>-->");
    if (d.find("<string>production</string>") != std::string::npos) return "production";
    if (d.find("<string>development</string>") != std::string::npos) return "development";
    return "";
}

VkPushIOS::VkPushIOS(Main& main, std::string app_id, std::string client_id, std::string domain)
    : main_(main),
      app_id_(std::move(app_id)),
      client_id_(std::move(client_id)),
      domain_(std::move(domain)) {
    apn_div = pushEnvironment(main_.appDescriptor);
    if (apn_div.empty()) {
        rt::logInfo("ERROR:app.xml");
        return;
    }
    ready_ = true;
}

void VkPushIOS::_regist() {
    if (!ready_) return;
    std::int64_t now = main_.backends().clock->epochMillis() / 1000;
    // The minute runs from the last accepted call, since a refused one leaves `lastRegist_` alone:
    // after a call at second 100, one at 159 is refused and one at 160 passes.
    if (registered_ && now - lastRegist_ < 60) {
        rt::logInfo("\n _reggistZUMI" + std::to_string(now - lastRegist_));
        return;
    }
    rt::logInfo("\n _regist");
    registered_ = true;
    lastRegist_ = now;
    if (remoteNotificationsSupported)
        rt::logInfo("\n Remote Notifications OK !");
    else
        rt::logInfo("\n Remote Notifications not supported on this Platform !");
}

void VkPushIOS::tokenHandler(const std::string& token) {
    rt::logInfo("\n tokenHandler" + token);
    platform::HttpClient* http = main_.backends().http;
    if (!http || !ready_) return;
    WebApi api;
    api.push_domain = domain_;
    api.appPrefix = main_.appPrefix;
    std::string url = api.pushRegistUrl(token, client_id_, apn_div);
    // The callback captures nothing, so it does not depend on this object still existing when the
    // answer arrives.
    http->get(url, 10000, [](const platform::HttpResult& r) {
        if (r.status > 0)
            rt::logInfo("\n in httpstatus handler,Status: " + std::to_string(r.status));
        if (r.ok)
            rt::logInfo("\n In Complete handler,status: complete\n");
        else
            rt::logInfo("\n In IOError handler" + std::to_string(r.status) + " " + r.error);
    });
}

}  // namespace glintory::game
