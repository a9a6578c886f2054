// The system browser through GIO's default handler for the address's scheme.
#pragma once

#include <functional>
#include <string>

#include "platform/browser.h"
#include "platform/launch_gate.h"

namespace glintory::platform {

class GioBrowser : public Browser {
public:
    /// Starts the handler for an address already known to be a web address; true on success.
    using Launcher = std::function<bool(const std::string& url)>;

    /// Without a launcher, g_app_info_launch_default_for_uri is used. A launch the `gate` turns
    /// down (one a web page asks for without the user's click) is refused and logged.
    explicit GioBrowser(Launcher launcher = {}, LaunchGate* gate = nullptr);
    bool open(const std::string& url) override;

private:
    Launcher launch_;
    LaunchGate* gate_;
};

/// Hands `url` to the desktop's default application for its scheme.
bool launchWithDefaultApp(const std::string& url);

}  // namespace glintory::platform
