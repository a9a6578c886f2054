// The system browser through GIO's default handler for the address's scheme.
#include "platform/desktop/gio_browser.h"

#include <gio/gio.h>

#include <utility>

#include "runtime/log.h"

namespace glintory::platform {

// Opens web addresses outside the game: open() lets an address through only if isWebAddress
// accepts it and the gate, when there is one, agrees, and then hands it to launch_.
// launchWithDefaultApp is the launcher used when the constructor gets an empty one.
bool launchWithDefaultApp(const std::string& url) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        rt::logWarning("browser: cannot open " + url + ": " + error->message);
        g_error_free(error);
        return false;
    }
    return true;
}

GioBrowser::GioBrowser(Launcher launcher, LaunchGate* gate)
    : launch_(launcher ? std::move(launcher) : Launcher(launchWithDefaultApp)), gate_(gate) {
}

bool GioBrowser::open(const std::string& url) {
    if (!isWebAddress(url)) {
        rt::logWarning("browser: refused " + url);
        return false;
    }
    // The gate is asked only once the address has passed; without a gate this step is skipped.
    if (std::string why; gate_ && !gate_->mayLaunch(why)) {
        rt::logWarning("browser: refused " + url + ": " + why);
        return false;
    }
    return launch_(url);
}

}  // namespace glintory::platform
