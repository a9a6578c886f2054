// The install beacon and the movie address.
#include "game/system/my_db.h"

#include "game/main.h"
#include "game/save_keys.h"
#include "game/system/my_movie.h"
#include "game/system/web_api.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {
// Sends the install beacon and the request for the movie address, and handles their answers when
// they arrive. Both calls do nothing without the http and random backends, and both number their
// requests so that only the latest answer counts.
constexpr int kTimeoutMs = 15000;
}

void MyDB::_install(const std::string& domain, const std::string& appName,
                    platform::KeyValueStore& so, int os) {
    platform::Backends& b = main_.backends();
    if (!b.http || !b.random) return;
    WebApi api;
    api.domain = domain;
    api.appPrefix = appName;
    int request = ++request_;
    std::weak_ptr<bool> alive = alive_;
    b.http->get(api.installUrl(*b.random, os), kTimeoutMs,
                [this, alive, request, &so](const platform::HttpResult& r) {
                    // alive is tested first because request_ may be read only while this object
                    // exists. After two calls request_ is 2, so the answer to request 1 is
                    // dropped. The store is held by reference and must outlive the request.
                    if (alive.expired() || request != request_) return;
                    if (!r.ok) return rt::logInfo("install beacon: no answer (" + r.error + ")");
                    so.set(std::string(save_key::INSTALL), 1);
                    so.flush();
                });
}

void MyMovie::_get_movie_url(const std::string& domain, int appID) {
    platform::Backends& b = main_.backends();
    if (!b.http || !b.random) return;
    WebApi api;
    api.domain = domain;
    api.appID = appID;
    int request = ++request_;
    std::weak_ptr<bool> alive = alive_;
    b.http->get(api.movieUrlRequest(*b.random), kTimeoutMs,
                [this, alive, request](const platform::HttpResult& r) {
                    // A failed or outdated answer leaves movie_url as it was.
                    if (alive.expired() || request != request_ || !r.ok) return;
                    movie_url = r.body;
                });
}

}  // namespace glintory::game
