// The endpoint table as code, and the reading of the two host settings.
#include "game/system/web_api.h"

#include <cstdlib>
#include <sstream>

#include "game/common/my_util.h"
#include "platform/settings_file.h"
#include "runtime/log.h"

namespace glintory::game {

namespace {

// Turns two host settings into checked host[:port] strings and builds request addresses from them.
// Arguments, environment and config text are each read into optional values, `pick` takes the
// first one present and checks it with `isPlainHost`, and the result is a `WebHosts`. `WebApi`
// keeps its own copies of the hosts, with the app's number, prefix and version, and joins them to
// fixed paths; it sends nothing itself. Random numbers come from the caller's source, so the
// address builders hold no state that changes between calls.
bool isHostNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

bool isHostName(std::string_view name) {
    if (name.empty() || name.size() > 253) return false;
    std::size_t start = 0;
    while (true) {
        auto dot = name.find('.', start);
        // For the last label `dot` is npos, and the huge length is cut to what remains. A trailing
        // dot leaves an empty label: in "a." the second round starts at 2, the end of the text,
        // and the test below refuses it.
        std::string_view label = name.substr(start, dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            return false;
        }
        for (char c : label) {
            if (!isHostNameChar(c)) return false;
        }
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

bool isIpv6Literal(std::string_view inside) {
    // Two characters is the shortest form, "::". The colon is required so that plain hex digits or
    // a dotted IPv4 address do not pass in brackets.
    if (inside.size() < 2 || inside.find(':') == std::string_view::npos) return false;
    for (char c : inside) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex && c != ':' && c != '.') return false;
    }
    return true;
}

bool isPort(std::string_view port) {
    // Refusing a leading zero also rules out port 0, and the limit of five digits keeps `value` at
    // 99999 or less, so the sum below cannot overflow an int.
    if (port.empty() || port.size() > 5 || port.front() == '0') return false;
    int value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

// One candidate for a host: an empty `value` means the source does not name it, and `source` is
// the wording used in the warning.
struct Found {
    std::optional<std::string> value;
    std::string source;
};

/// The host named by the first source that has it, or the default.
std::string pick(const std::vector<Found>& sources, const char* what) {
    for (const Found& f : sources) {
        // Only an absent value passes the turn to the next source. A present but malformed one
        // ends the search, so a bad `--api-host` gives the default even when GLINTORY_API_HOST
        // holds a good host.
        if (!f.value) continue;
        if (isPlainHost(*f.value)) return *f.value;
        rt::logWarning("settings: " + std::string(what) + " from " + f.source + " is not a plain" +
                       " host[:port]; using " + std::string(kDefaultWebHost));
        return std::string(kDefaultWebHost);
    }
    return std::string(kDefaultWebHost);
}

// Scans to the end without stopping, so the last use of a flag wins: `--api-host a --api-host=b`
// gives "b".
std::optional<std::string> fromArgs(const std::vector<std::string>& args, const std::string& flag) {
    std::optional<std::string> value;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == flag) {
            if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, and the increment keeps it
                // from being read again as a flag.
                value = args[++i];
            } else {
                rt::logWarning("settings: " + flag + " needs a value");
            }
        } else if (args[i].starts_with(flag + "=")) {
            // `--api-host=` gives an empty string, not an absent value; `pick` then refuses it and
            // uses the default.
            value = args[i].substr(flag.size() + 1);
        }
    }
    return value;
}

/// The config file's `key = value` lines (the last line naming a key wins); lines that are not
/// of that form and unknown keys are reported.
platform::SettingsFile readConfig(std::string_view text) {
    platform::SettingsFile file(text);
    for (int number : file.malformedLines())
        rt::logWarning("settings: line " + std::to_string(number) +
                       " of the config file is not key = value");
    // Unknown keys are only reported; the file is returned whole, and a misspelt key does not stop
    // the others from being read.
    for (const auto& [number, key] : file.keys()) {
        bool known = false;
        for (std::string_view k : platform::kSettingsKeys)
            known = known || k == key;
        if (!known)
            rt::logWarning("settings: line " + std::to_string(number) +
                           " of the config file names no setting (\"" + key + "\")");
    }
    return file;
}

std::optional<std::string> configValue(const platform::SettingsFile& file, const std::string& key) {
    return file.get(key);
}

}  // namespace

// Splits off the port and leaves the rest to `isIpv6Literal` or `isHostName`. A scheme, path or
// user part fails because '/' and '@' are not host name characters and a port takes digits only.
bool isPlainHost(std::string_view host) {
    std::string_view port;
    if (host.starts_with('[')) {
        auto close = host.find(']');
        // For "[::1]:80" `close` is 4, so the three characters "::1" are checked here and ":80" is
        // left for the port test.
        if (close == std::string_view::npos || !isIpv6Literal(host.substr(1, close - 1))) {
            return false;
        }
        std::string_view after = host.substr(close + 1);
        if (after.empty()) return true;
        return after.front() == ':' && isPort(after.substr(1));
    }
    // The first colon splits the text, so an IPv6 address without brackets fails: "::1" leaves
    // ":1" as its port. A bare colon at the end fails too, as the port is then empty.
    if (auto colon = host.find(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (!isPort(port)) return false;
    }
    return isHostName(host);
}

WebHosts resolveWebHosts(const std::vector<std::string>& args, const EnvLookup& env,
                         std::string_view configText) {
    // An empty `EnvLookup` counts as an environment without variables; calling it would throw.
    auto lookup = [&](const char* name) { return env ? env(name) : std::nullopt; };
    // Parsed once for both hosts, so each complaint about the file is logged once.
    auto config = readConfig(configText);
    WebHosts hosts;
    // The order of the list is the precedence: command line, environment, config file. All three
    // are read before `pick` chooses, so a flag without its value is reported in any case.
    hosts.domain = pick({{fromArgs(args, "--api-host"), "--api-host"},
                         {lookup("GLINTORY_API_HOST"), "GLINTORY_API_HOST"},
                         {configValue(config, "api_host"), "the config file's api_host"}},
                        "the API host");
    hosts.push_domain = pick({{fromArgs(args, "--push-host"), "--push-host"},
                              {lookup("GLINTORY_PUSH_HOST"), "GLINTORY_PUSH_HOST"},
                              {configValue(config, "push_host"), "the config file's push_host"}},
                             "the push host");
    return hosts;
}

std::string webSettingsFile(const EnvLookup& env) {
    return platform::settingsFilePath(env);
}

WebHosts loadWebHosts(const std::vector<std::string>& args) {
    EnvLookup env = platform::processEnvironment();
    std::string text;
    // Without a path the text stays empty, which `resolveWebHosts` reads as a config file that
    // names no host.
    if (std::string file = webSettingsFile(env); !file.empty())
        text = platform::SettingsFile::load(file).text();
    return resolveWebHosts(args, env, text);
}

std::string percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // `char` may be signed; without the cast a byte from 0x80 up would be negative and index
        // outside `hex`. Byte 0xE3 gives digits 14 and 3, so "%E3".
        auto b = static_cast<unsigned char>(c);
        bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                    b == '-' || b == '.' || b == '_' || b == '~';
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

int WebApi::xram(platform::RandomSource& random) {
    return MyUtil::xGetRandom(random, 1, 1000);
}

int WebApi::ram(platform::RandomSource& random) {
    return MyUtil::xGetRandom(random, 1, 99999);
}

// Begins with '&', so `adUrl` must already carry a query, as the ad page addresses here do with
// `?app_id=`.
std::string WebApi::withXram(std::string_view adUrl, platform::RandomSource& random) {
    return std::string(adUrl) + "&xram=" + std::to_string(xram(random));
}

// Adds neither a slash nor any encoding: the argument must start with '/' and have its values
// already encoded.
std::string WebApi::api(std::string_view pathAndQuery) const {
    return "http://" + domain + std::string(pathAndQuery);
}

// The prefix names both the directory and the start of the file name: "tarn" with "_header.php"
// gives /ad/tarn/tarn_header.php.
std::string WebApi::adPage(std::string_view pageAndQuery) const {
    return api("/ad/" + appPrefix + "/" + appPrefix + std::string(pageAndQuery));
}

std::string WebApi::fotterPage() const {
    return adPage("_fotter.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo);
}

std::string WebApi::headerPage() const {
    return adPage("_header.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo);
}

std::string WebApi::rectanglePage(int width) const {
    return adPage("_600_500.php?app_id=" + std::to_string(appID) +
                  "&width=" + std::to_string(width) + "&v_no=" + vNo);
}

std::string WebApi::interAdPage() const {
    return adPage("_600_500.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo);
}

// The colours go in unencoded, so pass them without '#', which would start a fragment and cut off
// the rest of the query.
std::string WebApi::inFeedPage(int all_width, int icon_width, std::string_view bgcolor,
                               std::string_view textcolor) const {
    return adPage("_feed.php?app_id=" + std::to_string(appID) +
                  "&icon_width=" + std::to_string(icon_width) +
                  "&all_width=" + std::to_string(all_width) + "&bgcolor=" + std::string(bgcolor) +
                  "&textcolor=" + std::string(textcolor) + "&v_no=" + vNo);
}

std::string WebApi::nativeWidePage(int width, std::string_view bgcolor,
                                   std::string_view textcolor) const {
    return adPage("_300_180.php?app_id=" + std::to_string(appID) +
                  "&width=" + std::to_string(width) + "&bgcolor=" + std::string(bgcolor) +
                  "&textcolor=" + std::string(textcolor) + "&v_no=" + vNo);
}

std::string WebApi::iconPage(int width, std::string_view bgcolor) const {
    return adPage("_icon.php?app_id=" + std::to_string(appID) + "&width=" + std::to_string(width) +
                  "&bgcolor=" + std::string(bgcolor) + "&icon_no=1" + "&v_no=" + vNo);
}

std::string WebApi::zengamenPage() const {
    return api("/app_cm/300x250_disp_ver2.php?app_id=" + std::to_string(appID) + "&v_no=" + vNo);
}

std::string WebApi::wallPage(int kind, int displaynHeight) const {
    std::string page = kind == 1 ? "/prof/index.php" : "/prof/app_pro.php";
    // The height is not clamped: 960 gives 840, and anything under 120 gives a negative number.
    return api(page + "?app_id=" + std::to_string(appID) + "&v_no=" + vNo + "&width=620" +
               "&height=" + std::to_string(displaynHeight - 120));
}

std::string WebApi::ngListUrl(platform::RandomSource& random) const {
    return api("/api_v1/ad_ng_list.php?xram=" + std::to_string(xram(random)));
}

std::string WebApi::installUrl(platform::RandomSource& random, int os) const {
    return api("/install/" + appPrefix + "_install.php?ram=" + std::to_string(ram(random)) +
               "&os=" + std::to_string(os));
}

std::string WebApi::movieUrlRequest(platform::RandomSource& random) const {
    return api("/api_v1/get_movie_urlstall.php?ram=" + std::to_string(ram(random)) +
               "&app_id=" + std::to_string(appID));
}

// Goes to `push_domain`, so it cannot use `api`, which puts `domain` in front. Each value is
// encoded on its own, leaving only the separators as bare '&' and '='.
std::string WebApi::pushRegistUrl(std::string_view registration_id, std::string_view client_id,
                                  std::string_view apn_div) const {
    return "http://" + push_domain +
           "/APN/regist.php?registration_id=" + percentEncode(registration_id) +
           "&app_id=" + percentEncode("qb-" + appPrefix) +
           "&client_id=" + percentEncode(client_id) + "&apn_div=" + percentEncode(apn_div);
}

std::string WebApi::reviewUrl() const {
    return api("/api_v1/review.php?app_id=" + std::to_string(appID));
}

// Encoding keeps the message a single value: "a&b" is sent as "a%26b" and does not start a new
// parameter.
std::string WebApi::tweetUrl(std::string_view in_msg) const {
    return api("/api_v1/tw_common.php?in_msg=" + percentEncode(in_msg));
}

std::string WebApi::lineUrl(std::string_view in_msg) const {
    return api("/api_v1/line_ver2.php?in_msg=" + percentEncode(in_msg));
}

std::string WebApi::fbUrl(std::string_view in_msg) const {
    return api("/api_v1/fb.php?app_id=" + std::to_string(appID) +
               "&fb_ins=1&in_msg=" + percentEncode(in_msg));
}

std::string WebApi::landingUrl() const {
    return api("/qb-" + appPrefix);
}

}  // namespace glintory::game
