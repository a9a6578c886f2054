// The system browser through GIO's default handler for the address's scheme.
#pragma once

#include <functional>
#include <string>

#include "platform/browser.h"

namespace glintory::platform {

class GioBrowser : public Browser {
  public:
    /// Starts the handler for an address already known to be a web address; true on success.
    using Launcher = std::function<bool(const std::string& url)>;

    /// Without a launcher, g_app_info_launch_default_for_uri is used.
    explicit GioBrowser(Launcher launcher = {});
    bool open(const std::string& url) override;

  private:
    Launcher launch_;
};

/// Hands `url` to the desktop's default application for its scheme.
bool launchWithDefaultApp(const std::string& url);

}  // namespace glintory::platform
