// The install beacon: tells the API server once per installation that the game was installed.
#pragma once

#include <memory>
#include <string>

#include "platform/key_value_store.h"

namespace glintory::game {

class Main;

class MyDB {
public:
    explicit MyDB(Main& main) : main_(main) {}
    /// Sends the beacon for the app prefix `appName` to `domain`; an answer sets `install` = 1 in
    /// `so` and flushes. Failures are silent: the next start sends it again.
    void _install(const std::string& domain, const std::string& appName,
                  platform::KeyValueStore& so, int os);

private:
    Main& main_;
    int request_ = 0;
    /// Answers arriving after this object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace glintory::game
