// The endpoint table byte for byte for fixed random draws, percent-encoding, and the host
// settings: precedence of command line, environment and config file, and refusal of non-hosts.
#include "game/system/web_api.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/sim/sim_services.h"
#include "runtime/log.h"

namespace glintory::game {
namespace {

// Checks the address builders against whole literal strings and resolves the host settings through
// a fake environment and an in-memory config text. The address tests queue fixed random values, so
// the random parts of an address come out as known numbers. The host tests share a fixture that
// feeds resolveWebHosts a lookup into its own map and collects every log line. That makes a
// refusal visible twice: in the host that is used and in the number of lines logged.
TEST(WebApiTest, EveryAddressOfTheTableByteForByte) {
    WebApi api;
    api.domain = "api.example:8080";
    api.push_domain = "push.example";
    platform::SimRandom random;
    // xram = floor(r * 1000) + 1, ram = floor(r * 99999) + 1
    for (double r : {0.0, 0.999999, 0.5, 0.25, 0.5, 0.0123})
        random.push(r);
    // Expected strings are spelled out from the host upwards instead of being built with the
    // helpers under test, so a changed parameter order or a lost v_no shows as a difference. The
    // port in the domain has to survive into each address on this host.
    const std::string A = "http://api.example:8080";
    const std::string ad = A + "/ad/tarn/tarn";
    struct Row {
        std::string got, expected;
    };
    // The initializers of a braced list are evaluated from left to right, so the rows take the
    // queued random values in the order they are written. For example the third value, 0.5, gives
    // floor(49999.5) + 1 = 50000 for the first install address, and the last, 0.0123, gives
    // floor(12.3) + 1 = 13. Moving, adding or removing a row that draws shifts the numbers of the
    // rows after it. The wall pages ask for 120 less than the height passed in: 1137 becomes 1017
    // and 960 becomes 840.
    const Row rows[] = {
        {api.fotterPage(), ad + "_fotter.php?app_id=96&v_no=1.0.0"},
        {api.headerPage(), ad + "_header.php?app_id=96&v_no=1.0.0"},
        {api.rectanglePage(420), ad + "_600_500.php?app_id=96&width=420&v_no=1.0.0"},
        {api.interAdPage(), ad + "_600_500.php?app_id=96&v_no=1.0.0"},
        {api.inFeedPage(480, 100, "FFFFFF", "000000"),
         ad + "_feed.php?app_id=96&icon_width=100&all_width=480&bgcolor=FFFFFF&textcolor=000000"
              "&v_no=1.0.0"},
        {api.nativeWidePage(150, "000000", "FFFFFF"),
         ad + "_300_180.php?app_id=96&width=150&bgcolor=000000&textcolor=FFFFFF&v_no=1.0.0"},
        {api.iconPage(100, "000000"),
         ad + "_icon.php?app_id=96&width=100&bgcolor=000000&icon_no=1&v_no=1.0.0"},
        {api.zengamenPage(), A + "/app_cm/300x250_disp_ver2.php?app_id=96&v_no=1.0.0"},
        {api.wallPage(1, 1137), A + "/prof/index.php?app_id=96&v_no=1.0.0&width=620&height=1017"},
        {api.wallPage(2, 960), A + "/prof/app_pro.php?app_id=96&v_no=1.0.0&width=620&height=840"},
        {WebApi::withXram(api.fotterPage(), random),
         ad + "_fotter.php?app_id=96&v_no=1.0.0&xram=1"},
        {api.ngListUrl(random), A + "/api_v1/ad_ng_list.php?xram=1000"},
        {api.installUrl(random, 2), A + "/install/tarn_install.php?ram=50000&os=2"},
        {api.movieUrlRequest(random), A + "/api_v1/get_movie_urlstall.php?ram=25000&app_id=96"},
        {api.installUrl(random, 1), A + "/install/tarn_install.php?ram=50000&os=1"},
        {WebApi::withXram(api.interAdPage(), random),
         ad + "_600_500.php?app_id=96&v_no=1.0.0&xram=13"},
        {api.reviewUrl(), A + "/api_v1/review.php?app_id=96"},
        {api.tweetUrl("Glintory\n「你好」\nアプリ→http://h/qb-tarn"),
         A + "/api_v1/tw_common.php?in_msg=Glintory%0A%E3%80%8C%E4%BD%A0%E5%A5%BD%E3%80%8D%0A"
             "%E3%82%A2%E3%83%97%E3%83%AA%E2%86%92http%3A%2F%2Fh%2Fqb-tarn"},
        {api.lineUrl("a b&c=d"), A + "/api_v1/line_ver2.php?in_msg=a%20b%26c%3Dd"},
        {api.fbUrl("~x_y.z-"), A + "/api_v1/fb.php?app_id=96&fb_ins=1&in_msg=~x_y.z-"},
        {api.landingUrl(), A + "/qb-tarn"},
        {api.pushRegistUrl("ab12 cd+", "1", "production"),
         "http://push.example/APN/regist.php?registration_id=ab12%20cd%2B&app_id=qb-tarn"
         "&client_id=1&apn_div=production"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.expected);
    // Six values were queued and six rows use randomness, so each of those takes exactly one draw
    // and the other rows take none.
    EXPECT_EQ(random.draws(), 6);
}

// Tests both ends of each range. A draw just below 1 gives floor(999.999999) + 1 = 1000 for xram
// and floor(99998.9999) + 1 = 99999 for ram, so neither may step past its upper limit, and a draw
// of 0 must give 1, not 0.
TEST(WebApiTest, RandomDrawsCoverTheirWholeRanges) {
    platform::SimRandom random;
    for (double r : {0.0, 0.999999999, 0.0, 0.999999999})
        random.push(r);
    EXPECT_EQ(WebApi::xram(random), 1);
    EXPECT_EQ(WebApi::xram(random), 1000);
    EXPECT_EQ(WebApi::ram(random), 1);
    EXPECT_EQ(WebApi::ram(random), 99999);
}

class WebHostsTest : public ::testing::Test {
protected:
    std::map<std::string, std::string> environment;
    std::vector<std::string> logged;
    rt::LogSink previous;

    void SetUp() override {
        // The sink captures this fixture, so the one it replaces is kept and put back in TearDown;
        // otherwise later log lines would reach a destroyed object.
        previous =
            rt::setLogSink([this](rt::LogLevel, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override { rt::setLogSink(previous); }

    WebHosts resolve(const std::vector<std::string>& args, const std::string& config = "") {
        return resolveWebHosts(
            args,
            [this](const std::string& name) -> std::optional<std::string> {
                // Looks up with find because operator[] would insert an empty entry, and an unset
                // variable has to stay distinct from one that is set.
                auto it = environment.find(name);
                if (it == environment.end()) return std::nullopt;
                return it->second;
            },
            config);
    }
};

TEST_F(WebHostsTest, CommandLineBeatsEnvironmentBeatsConfigFileBeatsTheDefault) {
    // The text also exercises the parser: a comment line, blanks around the equals sign, an
    // indented key and a comment after a value.
    const std::string config = "# hosts\napi_host = conf.test:81\n  push_host=push.conf  # ok\n";
    WebHosts none = resolve({});
    EXPECT_EQ(none.domain, "127.0.0.1:8765");
    EXPECT_EQ(none.push_domain, "127.0.0.1:8765");

    WebHosts fromFile = resolve({}, config);
    EXPECT_EQ(fromFile.domain, "conf.test:81");
    EXPECT_EQ(fromFile.push_domain, "push.conf");

    // Only the API host is set here, so the push host still comes from the file: precedence is
    // decided for each setting on its own.
    environment["GLINTORY_API_HOST"] = "env.test";
    WebHosts fromEnv = resolve({}, config);
    EXPECT_EQ(fromEnv.domain, "env.test");
    EXPECT_EQ(fromEnv.push_domain, "push.conf");

    // Covers both spellings, the value as the next argument and the value after an equals sign.
    // The unrelated --headless is passed over without a log line.
    WebHosts fromArgs =
        resolve({"--headless", "--api-host", "[::1]:9000", "--push-host=p.test"}, config);
    EXPECT_EQ(fromArgs.domain, "[::1]:9000");
    EXPECT_EQ(fromArgs.push_domain, "p.test");
    EXPECT_TRUE(logged.empty());
}

TEST_F(WebHostsTest, AnythingButAPlainHostIsRefusedWithALogLineAndTheDefaultIsUsed) {
    for (const char* bad :
         {"http://evil.test", "evil.test/path", "evil.test?x=1", "a b", "user@evil.test",
          "evil.test:0", "evil.test:65536", "evil.test:", "-evil.test", "evil..test", "", "[zz::1]",
          "evil.test#frag", "evil.test\r\nX: 1"}) {
        SCOPED_TRACE(bad);
        logged.clear();
        environment["GLINTORY_API_HOST"] = bad;
        // The config file offers a valid host, yet the default is expected: a refused value ends
        // the search instead of falling through to the next source.
        EXPECT_EQ(resolve({}, "api_host = good.test").domain, "127.0.0.1:8765");
        EXPECT_EQ(logged.size(), 1u);
    }
    for (const char* good : {"localhost", "127.0.0.1:8765", "api.example.com", "[::1]", "a-b.c:1"})
        EXPECT_TRUE(isPlainHost(good)) << good;
}

TEST_F(WebHostsTest, TheConfigFileLivesUnderXdgConfigHomeOrHome) {
    environment["HOME"] = "/home/player";
    EXPECT_EQ(webSettingsFile([this](const std::string& n) -> std::optional<std::string> {
                  return environment.count(n) ? std::optional(environment[n]) : std::nullopt;
              }),
              "/home/player/.config/glintory/settings.conf");
    environment["XDG_CONFIG_HOME"] = "/cfg";
    EXPECT_EQ(webSettingsFile([this](const std::string& n) -> std::optional<std::string> {
                  return environment.count(n) ? std::optional(environment[n]) : std::nullopt;
              }),
              "/cfg/glintory/settings.conf");
    // A relative path falls back to HOME, which is still set from the first step of this test.
    environment["XDG_CONFIG_HOME"] = "relative";  // not absolute: ignored
    EXPECT_EQ(webSettingsFile([this](const std::string& n) -> std::optional<std::string> {
                  return environment.count(n) ? std::optional(environment[n]) : std::nullopt;
              }),
              "/home/player/.config/glintory/settings.conf");
    logged.clear();
    // The first line has a colon where the equals sign belongs and the second has an unknown key;
    // each is reported once.
    resolve({}, "api_host: x\nunknown = y\n");
    EXPECT_EQ(logged.size(), 2u) << "bad config lines are reported";
}

}  // namespace
}  // namespace glintory::game
