// glintory-server end to end: every path of the web service table answers as the game relies on
// it, links lead to its landing pages, and the failure modes come from flags and /__control.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_http_client.h"
#include "test_server.h"

namespace glintory {
namespace {

// Gives the text between the first pair of title tags; the 7 is the length of the opening tag. An
// empty title comes back as "" and a page that lacks either tag as "(none)", so the empty-title
// test below can tell the two apart.
std::string titleOf(const std::string& html) {
    auto open = html.find("<title>");
    auto close = html.find("</title>");
    if (open == std::string::npos || close == std::string::npos) return "(none)";
    return html.substr(open + 7, close - open - 7);
}

/// What the ad slots test a title for.
bool passesTitleCheck(const std::string& title) {
    // The words are looked for anywhere in the title and with their case, so "404 Not Found" is
    // refused on two counts, and an empty title is refused before the searches.
    return !title.empty() && title.find("404") == std::string::npos &&
           title.find("Not") == std::string::npos && title.find("ページが") == std::string::npos;
}

/// Every href="..." of a page.
std::vector<std::string> links(const std::string& html) {
    std::vector<std::string> out;
    // Each search goes on from the start of the value just read, so no link is found twice. The
    // values stay as they stand in the markup, with &amp; for &; a caller that wants to fetch one
    // passes it through unescapeAmp first.
    for (auto at = html.find("href=\""); at != std::string::npos; at = html.find("href=\"", at)) {
        at += 6;
        out.push_back(html.substr(at, html.find('"', at) - at));
    }
    return out;
}

std::string unescapeAmp(std::string s) {
    // Going on from at + 1, behind the & just written, keeps this to one level of unescaping:
    // "&amp;amp;" becomes "&amp;" and not "&".
    for (auto at = s.find("&amp;"); at != std::string::npos; at = s.find("&amp;", at + 1))
        s.replace(at, 5, "&");
    return s;
}

// Each test gets a fixture and so a server of its own, and modes set in one test do not reach the
// next. The order of the members matters: timers is built on clock, and http on both.
class ServerTest : public ::testing::Test {
protected:
    test_support::TestServer server;
    platform::SimClock clock;
    platform::TimerQueue timers{clock};
    platform::SimHttpClient http{clock, timers};

    // A fatal failure in SetUp makes gtest skip the test's body, so the tests use the server
    // without asking again whether it runs.
    void SetUp() override { ASSERT_TRUE(server.running()) << "glintory-server did not start"; }

    // Fetches a page and waits for it. A leading slash means a path on the test's own server;
    // anything else is taken as a whole address, which lets links, redirects and the movie address
    // be passed straight in.
    platform::HttpResult get(const std::string& pathOrUrl) {
        std::string url = pathOrUrl.starts_with("/") ? server.url(pathOrUrl) : pathOrUrl;
        std::optional<platform::HttpResult> result;
        // The callback writes to a local through a reference, so settle has to run before the
        // function returns, and result is read only after it. Without an answer the caller gets a
        // default HttpResult, next to the failure that settle's check reports.
        http.send({url, 10000, false}, [&](const platform::HttpResult& r) { result = r; });
        EXPECT_TRUE(http.settle(20000));
        return result.value_or(platform::HttpResult{});
    }
};

TEST_F(ServerTest, AdPagesAreSizedTitledAndLinkToLandingPages) {
    struct Case {
        const char* path;
        const char* size;  ///< the page's own size in its style
    };
    // Where a width is asked for, the height follows in proportion: the 600 by 500 ad at width 540
    // is 540 * 500 / 600 = 450 high, and the 300 by 180 ad at width 150 is 90 high. Without a
    // width the 600 by 500 ad keeps its full size. The /prof/ pages take both measures from the
    // query, and colours come back with a # in front.
    const Case cases[] = {
        {"/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram=1", "width:640px;height:100px"},
        {"/ad/tarn/tarn_header.php?app_id=96&v_no=1.0.0&xram=2", "width:640px;height:100px"},
        {"/ad/tarn/tarn_600_500.php?app_id=96&width=540&v_no=1.0.0&xram=3",
         "width:540px;height:450px"},
        {"/ad/tarn/tarn_600_500.php?app_id=96&v_no=1.0.0&xram=4", "width:600px;height:500px"},
        {"/ad/tarn/tarn_feed.php?app_id=96&icon_width=100&all_width=480&bgcolor=FFFFFF"
         "&textcolor=000000&v_no=1.0.0&xram=5",
         "width:480px;height:100px;overflow:hidden;background:#FFFFFF;color:#000000"},
        {"/ad/tarn/tarn_300_180.php?app_id=96&width=150&bgcolor=000000&textcolor=FFFFFF"
         "&v_no=1.0.0&xram=6",
         "width:150px;height:90px;overflow:hidden;background:#000000;color:#FFFFFF"},
        {"/ad/tarn/tarn_icon.php?app_id=96&width=100&bgcolor=000000&icon_no=1&v_no=1.0.0&xram=7",
         "width:100px;height:100px"},
        {"/app_cm/300x250_disp_ver2.php?app_id=96&v_no=1.0.0&xram=8", "width:480px;height:400px"},
        {"/prof/index.php?app_id=96&v_no=1.0.0&width=620&height=1017&xram=9",
         "width:620px;height:1017px"},
        {"/prof/app_pro.php?app_id=96&v_no=1.0.0&width=620&height=840&xram=9",
         "width:620px;height:840px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        platform::HttpResult page = get(c.path);
        ASSERT_TRUE(page.ok) << page.error;
        EXPECT_TRUE(passesTitleCheck(titleOf(page.body))) << titleOf(page.body);
        EXPECT_NE(page.body.find(c.size), std::string::npos);
        auto hrefs = links(page.body);
        // Without this a page that has no links would pass, since the loop below would have
        // nothing to check.
        ASSERT_FALSE(hrefs.empty());
        for (const std::string& href : hrefs) {
            // Fatal, and ahead of the fetch, so that no address outside the test's own server is
            // ever requested.
            ASSERT_TRUE(href.starts_with(server.url("/"))) << href;
            platform::HttpResult landing = get(unescapeAmp(href));
            // One redirect is followed by hand. The checks after it look at the page it leads to,
            // or at the link's own page when there was no redirect.
            if (landing.status == 302) landing = get(landing.location);
            EXPECT_TRUE(landing.ok) << href;
            EXPECT_TRUE(landing.url.starts_with(server.url("/landing/"))) << landing.url;
        }
    }
}

TEST_F(ServerTest, TheNgListNamesTheAdNetworkLinksOnly) {
    platform::HttpResult list = get("/api_v1/ad_ng_list.php?xram=10");
    ASSERT_TRUE(list.ok);
    // The whole body is compared: two entries parted by CR LF, with no line break after the last
    // one.
    EXPECT_EQ(list.body, "/adnet/\r\n/adnet-sync/");
    std::string page = get("/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram=1").body;
    auto hrefs = links(page);
    // The checks below go by position, the ad's own link first and the network's second, so the
    // count has to be right before either is indexed.
    ASSERT_EQ(hrefs.size(), 2u);
    EXPECT_EQ(hrefs[0].find("/adnet/"), std::string::npos) << "the ad's own link opens outside";
    EXPECT_NE(hrefs[1].find("/adnet/"), std::string::npos) << "the network's link stays inside";
}

TEST_F(ServerTest, ServiceAnswersHaveTheirFormats) {
    EXPECT_TRUE(get("/install/tarn_install.php?ram=123&os=2").ok);
    platform::HttpResult movie = get("/api_v1/get_movie_urlstall.php?ram=5&app_id=96");
    ASSERT_TRUE(movie.ok);
    EXPECT_EQ(movie.body, server.url("/movie/tarn_pv.html")) << "the whole answer is the address";
    // The body goes back into get as it came, so even a line break at its end would make it a
    // different address.
    EXPECT_TRUE(get(movie.body).ok);

    for (const char* page : {"/api_v1/review.php?app_id=96", "/qb-tarn"}) {
        platform::HttpResult r = get(page);
        EXPECT_TRUE(r.ok) << page;
        EXPECT_NE(titleOf(r.body), "") << page;
    }
    for (const char* share : {"/api_v1/tw_common.php?in_msg=", "/api_v1/line_ver2.php?in_msg=",
                              "/api_v1/fb.php?app_id=96&fb_ins=1&in_msg="}) {
        SCOPED_TRACE(share);
        // The message is percent-encoded UTF-8: a line break after the first word, two Chinese
        // characters, then a script element whose angle brackets and slash are encoded too.
        platform::HttpResult r =
            get(std::string(share) + "Glintory%0A%E4%BD%A0%E5%A5%BD%3Cscript%3Ex%3C%2Fscript%3E");
        ASSERT_TRUE(r.ok);
        // The page has to show the message decoded, with a real line break, and with the angle
        // brackets turned into entities so that a browser shows them as text.
        EXPECT_NE(r.body.find("Glintory\n你好&lt;script&gt;x&lt;/script&gt;"), std::string::npos);
        EXPECT_EQ(r.body.find("<script>"), std::string::npos) << "the message was not escaped";
    }

    platform::HttpResult regist =
        get("/APN/regist.php?registration_id=abc&app_id=qb-tarn&client_id=1&apn_div=production");
    EXPECT_TRUE(regist.ok);
    EXPECT_EQ(regist.body, "OK\n");
    // The same registration without client_id and apn_div is refused as a bad request.
    EXPECT_EQ(get("/APN/regist.php?registration_id=abc&app_id=qb-tarn").status, 400);

    platform::HttpResult unknown = get("/nothing/here.php");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(titleOf(unknown.body), "404 Not Found");
    EXPECT_EQ(get("/adnet/click?to=http%3A%2F%2Fevil.test%2F").status, 404) << "open redirect";
}

TEST_F(ServerTest, TheControlEndpointSetsModesPerPathOrForAll) {
    // Serves both as the request and as the text looked for in the request log at the end. The
    // modes are set for the path alone, without the query, and still apply to this address.
    const std::string ad = "/ad/tarn/tarn_fotter.php?app_id=96&v_no=1.0.0&xram=1";
    server.control("mode=empty-title&path=/ad/tarn/tarn_fotter.php");
    EXPECT_EQ(titleOf(get(ad).body), "");
    server.control("mode=ng-title&path=/ad/tarn/tarn_fotter.php");
    EXPECT_FALSE(passesTitleCheck(titleOf(get(ad).body)));
    // Without a path the mode holds for every path that has none of its own. The modes build on
    // each other from here until the reset, so the order of these calls matters.
    server.control("mode=404");
    EXPECT_EQ(get("/qb-tarn").status, 404) << "the global mode";
    EXPECT_FALSE(passesTitleCheck(titleOf(get(ad).body))) << "the path's own mode comes first";
    server.control("mode=ok&path=/qb-tarn");
    EXPECT_TRUE(get("/qb-tarn").ok) << "a path may be set well against the global mode";
    server.control("mode=empty&path=/api_v1/get_movie_urlstall.php");
    platform::HttpResult empty = get("/api_v1/get_movie_urlstall.php?ram=1&app_id=96");
    // An empty answer is still a successful one, unlike the 404 mode: only the body is missing.
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.body, "");

    EXPECT_NE(server.control("mode=bogus").find("unknown mode"), std::string::npos);
    // Clears the modes of single paths as well as the global one; the ad had both against it and
    // answers normally again.
    server.control("mode=reset");
    EXPECT_TRUE(passesTitleCheck(titleOf(get(ad).body)));

    std::string seen = server.fetch("/__requests");
    // A logged line holds the method, the address with its query and the status, then the mode in
    // brackets if one shaped the answer. The ad's line ends right after 200, as it does for the
    // request made after the reset.
    EXPECT_NE(seen.find("GET /qb-tarn -> 404 [404]\n"), std::string::npos);
    EXPECT_NE(seen.find("GET " + ad + " -> 200\n"), std::string::npos);
}

TEST(ServerFlags, FailureModesFromTheCommandLineAndLoopbackOnly) {
    // A bare mode holds for all paths, and path=mode for one. The list is dead although the global
    // mode is 404, so the path's own mode wins here too.
    test_support::TestServer server({"--fail", "404", "--fail", "/api_v1/ad_ng_list.php=dead"});
    ASSERT_TRUE(server.running());
    EXPECT_TRUE(server.fetch("/qb-tarn").starts_with("HTTP/1.1 404"));
    EXPECT_EQ(server.fetch("/api_v1/ad_ng_list.php?xram=1"), "") << "dead: closed, no answer";

    // Listening on 127.0.0.1 only: the listening socket's local address in the kernel's table.
    char hexPort[8];
    // The kernel's table writes ports as four upper-case hex digits, so port 8080 would be 1F90.
    std::snprintf(hexPort, sizeof hexPort, "%04X", server.port());
    std::ifstream table("/proc/net/tcp");
    std::string line, listening;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // 0A is the table's code for a listening socket. The colon in front of the port makes the
        // whole port field match, and the table's heading line drops out because its fourth word
        // is no state code.
        if (state == "0A" && local.ends_with(std::string(":") + hexPort)) listening = local;
    }
    EXPECT_EQ(listening, std::string("0100007F:") + hexPort);
}

}  // namespace
}  // namespace glintory
