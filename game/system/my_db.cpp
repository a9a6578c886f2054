// The install beacon and the movie address.
#include "game/system/my_db.h"

#include "game/main.h"
#include "game/system/my_movie.h"
#include "game/system/web_api.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

constexpr int kTimeoutMs = 15000;

/// Cancels the request `pending` names, if any, and forgets it.
void cancelPending(platform::HttpClient* http, platform::HttpRequestId& pending) {
    if (pending && http) http->cancel(pending);
    pending = 0;
}

}  // namespace

MyDB::MyDB(Main& main) : main_(main), http_(main.backends().http) {
}

MyDB::~MyDB() {
    cancelPending(http_, pending_);
}

void MyDB::_install(const std::string& domain, const std::string& appName,
                    platform::KeyValueStore& so, int os) {
    platform::Backends& b = main_.backends();
    cancelPending(http_, pending_);
    if (!http_ || !b.random) return;
    WebApi api;
    api.domain = domain;
    api.appPrefix = appName;
    pending_ = http_->get(
        api.installUrl(*b.random, os), kTimeoutMs, [this, &so](const platform::HttpResult& r) {
            pending_ = 0;
            if (!r.ok) {
                return rt::logInfo("install beacon: not acknowledged (" +
                                   (r.status ? "status " + std::to_string(r.status) : r.error) +
                                   "); sent again at the next start");
            }
            so.set("install", 1);
            so.flush();
        });
}

MyMovie::MyMovie(Main& main) : main_(main), http_(main.backends().http) {
}

MyMovie::~MyMovie() {
    cancelPending(http_, pending_);
}

void MyMovie::_get_movie_url(const std::string& domain, int appID) {
    platform::Backends& b = main_.backends();
    cancelPending(http_, pending_);
    if (!http_ || !b.random) return;
    WebApi api;
    api.domain = domain;
    api.appID = appID;
    pending_ = http_->get(api.movieUrlRequest(*b.random), kTimeoutMs,
                          [this](const platform::HttpResult& r) {
                              pending_ = 0;
                              if (r.ok) movie_url = r.body;
                          });
}

}  // namespace glintory::game
