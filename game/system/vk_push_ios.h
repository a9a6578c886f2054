// Registration for remote notifications: the push environment from the app descriptor, the
// subscription, and the device token reported to the push registration server.
#pragma once

#include <cstdint>
#include <string>

namespace glintory::game {

class Main;

class VkPushIOS {
public:
    /// Reads the environment ("production" or "development") from the root's app descriptor;
    /// without one ("ERROR:app.xml" is logged) this object registers nothing.
    VkPushIOS(Main& main, std::string app_id, std::string client_id, std::string domain);

    /// Subscribes to remote notifications, at most once a minute per object.
    void _regist();
    /// The platform delivered the device token: report it to the push registration server.
    void tokenHandler(const std::string& token);

    /// "production", "development", or "" when the descriptor names neither.
    std::string apn_div;
    /// Whether the platform offers any remote-notification style (none on the desktop).
    bool remoteNotificationsSupported = false;

private:
    Main& main_;
    std::string app_id_, client_id_, domain_;
    bool ready_ = false;
    std::int64_t lastRegist_ = 0;
    bool registered_ = false;
};

/// The environment named by an app descriptor, after removing white space and the commented-out
/// entries; "" when it names none.
std::string pushEnvironment(std::string descriptor);

}  // namespace glintory::game
