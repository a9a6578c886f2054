// The install beacon: tells the API server once per installation that the game was installed.
#pragma once

#include <string>

#include "platform/http_client.h"
#include "platform/key_value_store.h"

namespace glintory::game {

class Main;

/// Only a 2xx answer acknowledges the beacon: a 404 or a 500 (a server without the page, or
/// failing), like no answer at all, leaves `install` as it was, so the next start sends the
/// beacon again. Within a run it is sent once, at start-up.
class MyDB {
public:
    explicit MyDB(Main& main);
    /// A request still pending is cancelled.
    ~MyDB();
    MyDB(const MyDB&) = delete;
    MyDB& operator=(const MyDB&) = delete;

    /// Sends the beacon for the app prefix `appName` to `domain`; a 2xx answer sets `install` =
    /// 1 in `so` and flushes. A beacon still pending is cancelled and replaced by this one.
    void _install(const std::string& domain, const std::string& appName,
                  platform::KeyValueStore& so, int os);

private:
    Main& main_;
    platform::HttpClient* http_;  ///< outlives the root
    platform::HttpRequestId pending_ = 0;
};

}  // namespace glintory::game
