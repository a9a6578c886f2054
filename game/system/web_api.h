// Every address the game asks of its API server and its push registration server, and the two
// host settings (command line, environment, config file, else the local glintory-server).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_file.h"

namespace glintory::platform {
class RandomSource;
}

namespace glintory::game {

/// Where glintory-server listens unless told otherwise; both hosts default to it.
inline constexpr std::string_view kDefaultWebHost = "127.0.0.1:8765";

/// The two hosts, each a plain host[:port] (never a scheme or a path).
struct WebHosts {
    std::string domain{kDefaultWebHost};       ///< the API server
    std::string push_domain{kDefaultWebHost};  ///< the push registration server
};

/// A host name, an IPv4 address or a bracketed IPv6 address, with an optional port 1..65535.
bool isPlainHost(std::string_view host);

/// Looks up an environment variable.
using EnvLookup = platform::EnvLookup;

/// Each host from the first source that names it: the command line (`--api-host H`,
/// `--api-host=H`, `--push-host ...`), the environment (GLINTORY_API_HOST, GLINTORY_PUSH_HOST),
/// the config file's text (`api_host = H`, `push_host = H`; `#` comments), the default. A value
/// that is not a plain host is refused with a log line, and the default is used for that host.
WebHosts resolveWebHosts(const std::vector<std::string>& args, const EnvLookup& env,
                         std::string_view configText);

/// The config file: $XDG_CONFIG_HOME/glintory/settings.conf, or ~/.config/glintory/... when
/// XDG_CONFIG_HOME is unset or not absolute; empty when neither can be formed.
std::string webSettingsFile(const EnvLookup& env);

/// resolveWebHosts over the process environment and the config file, if it exists.
WebHosts loadWebHosts(const std::vector<std::string>& args);

/// Every byte but A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex); the text is taken as UTF-8.
std::string percentEncode(std::string_view text);

/// The addresses of the endpoint table, "http://" + host + path + query. Ad page addresses come
/// without their `xram`: the ad slot adds it at each load (withXram).
class WebApi {
public:
    std::string domain{kDefaultWebHost};
    std::string push_domain{kDefaultWebHost};
    int appID = 96;
    std::string appPrefix = "tarn";
    std::string vNo = "1.0.0";

    /// `adUrl` + "&xram=" + a fresh whole number 1..1000.
    static std::string withXram(std::string_view adUrl, platform::RandomSource& random);
    static int xram(platform::RandomSource& random);  ///< 1..1000
    static int ram(platform::RandomSource& random);   ///< 1..99999

    // Ad pages, shown in web views.
    std::string fotterPage() const;
    std::string headerPage() const;
    std::string rectanglePage(int width) const;
    /// The rectangle page without a width, as the interstitial asks for it.
    std::string interAdPage() const;
    std::string inFeedPage(int all_width, int icon_width, std::string_view bgcolor,
                           std::string_view textcolor) const;
    std::string nativeWidePage(int width, std::string_view bgcolor,
                               std::string_view textcolor) const;
    std::string iconPage(int width, std::string_view bgcolor) const;
    std::string zengamenPage() const;
    /// The own-app wall: kind 1 the game's list, other kinds the maker's; width 620 and the
    /// wall's visible height less 120.
    std::string wallPage(int kind, int displaynHeight) const;

    // Plain requests, each with a fresh random draw.
    std::string ngListUrl(platform::RandomSource& random) const;
    /// `os` 1 on iOS, 2 elsewhere.
    std::string installUrl(platform::RandomSource& random, int os) const;
    std::string movieUrlRequest(platform::RandomSource& random) const;
    /// To the push server; `app_id` is "qb-" + the prefix.
    std::string pushRegistUrl(std::string_view registration_id, std::string_view client_id,
                              std::string_view apn_div) const;

    // Pages opened in the system browser; messages are percent-encoded.
    std::string reviewUrl() const;
    std::string tweetUrl(std::string_view in_msg) const;
    std::string lineUrl(std::string_view in_msg) const;
    std::string fbUrl(std::string_view in_msg) const;
    /// The landing page named in share texts; never requested.
    std::string landingUrl() const;

private:
    std::string api(std::string_view pathAndQuery) const;
    std::string adPage(std::string_view pageAndQuery) const;
};

}  // namespace glintory::game
