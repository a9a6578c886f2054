// The route table of glintory-server and its non-ad answers: NG list, install beacon, movie
// address, review and share pages, landing pages, push registration, the 404 page.
#include "apps/server/sample_pages.h"

#include <cctype>

namespace glintory::server {

namespace {

// Maps a request's path to a ready answer of status, type, body and perhaps a redirect target;
// nothing is kept between requests. answerFor compares the path with each route in turn and either
// builds a small answer here or hands over to the ad, wall and landing page builders. Query values
// are read through param, where an absent key and an empty value look the same. Pages are
// assembled as strings, so text from a request passes through escapeHtml before htmlDocument wraps
// the body.
std::string param(const PageRequest& request, const std::string& key) {
    auto it = request.query.find(key);
    return it == request.query.end() ? std::string() : it->second;
}

// The body goes out unescaped, which fits because the type is plain text and not HTML.
PageAnswer text(std::string body, int status = 200) {
    PageAnswer answer;
    answer.status = status;
    answer.contentType = "text/plain; charset=utf-8";
    answer.body = std::move(body);
    return answer;
}

const char* kPageStyle =
    "body{margin:0;background:#FFF3DC;color:#412A13;font-family:'Noto Sans CJK SC',sans-serif}"
    "main{max-width:560px;margin:40px auto;padding:24px;background:#FAFDD4;"
    "border:2px solid #412A13;border-radius:16px}h1{margin-top:0}a{color:#0B2D3D}"
    ".msg{white-space:pre-wrap;padding:12px;background:#FFF3DC;border-radius:10px;"
    "border:1px solid #9ED6D0}.btn{display:inline-block;margin-top:12px;padding:6px 18px;"
    "background:#9ED6D0;color:#0B2D3D;border:2px solid #0B2D3D;border-radius:999px}";

/// A page opened in the system browser: a heading, a text and, for shares, the message.
PageAnswer browserPage(const std::string& title, const std::string& lead,
                       const std::string& message, const Site& site) {
    // The message may come straight from the query, so it is escaped like the title and lead.
    // htmlDocument escapes the title itself, so it must get the raw one below, or an ampersand
    // would be escaped twice.
    std::string body = "<main><h1>" + escapeHtml(title) + "</h1><p>" + escapeHtml(lead) + "</p>";
    // An empty message leaves out both the box and the button. Review and movie pages pass "" for
    // this, and a share page without in_msg looks the same way.
    if (!message.empty()) {
        body += "<div class=\"msg\" id=\"message\">" + escapeHtml(message) + "</div>";
        body += "<span class=\"btn\">发布（示例）</span>";
    }
    body += "<p><a href=\"" + escapeHtml(site.base) + "/qb-" + escapeHtml(site.prefix) +
            "\">Glintory</a></p></main>";
    PageAnswer answer;
    answer.body = htmlDocument(title, kPageStyle, body);
    return answer;
}

/// The ad network's click address: sends the player on to a landing page of this server only.
PageAnswer adnetClick(const PageRequest& request, const Site& site) {
    std::string to = param(request, "to");
    // The prefix test keeps the redirect on this site: "/landing/x" becomes the base plus
    // "/landing/x", while a full URL or a missing value gets the 404 page.
    if (!to.starts_with("/landing/")) return notFoundPage(request.path);
    for (char c : to) {
        // A line break in a redirect target could end the header line, so control characters and
        // spaces are refused. The cast keeps UTF-8 bytes above 0x7f from turning negative where
        // char is signed; they pass. Backslashes are refused because browsers may read them as
        // slashes.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') {
            return notFoundPage(request.path);
        }
    }
    PageAnswer answer;
    answer.status = 302;
    answer.location = site.base + to;
    answer.body = htmlDocument("跳转中", kPageStyle, "<main><p>跳转中…</p></main>");
    return answer;
}

// Checks the keys in the listed order and names the first one absent or empty: with app_id and
// client_id both missing, the answer is "missing app_id" with status 400. Nothing is stored; a
// complete request just gets "OK".
PageAnswer pushRegist(const PageRequest& request) {
    for (const char* key : {"registration_id", "app_id", "client_id", "apn_div"}) {
        if (param(request, key).empty()) return text(std::string("missing ") + key + "\n", 400);
    }
    std::string div = param(request, "apn_div");
    if (div != "production" && div != "development") return text("bad apn_div\n", 400);
    return text("OK\n");
}

// The ad links are built from the site's prefix in the same way as in answerFor, so they lead to
// its routes whatever the prefix. The two must change together.
PageAnswer indexPage(const Site& site) {
    const std::string ad = "/ad/" + site.prefix + "/" + site.prefix;
    const std::string links[] = {
        ad + "_fotter.php?app_id=96&v_no=1.0.0&xram=1",
        ad + "_600_500.php?app_id=96&width=600&v_no=1.0.0&xram=2",
        ad + "_feed.php?app_id=96&icon_width=100&all_width=420&bgcolor=FFFFFF&textcolor=000000"
             "&v_no=1.0.0&xram=3",
        ad + "_300_180.php?app_id=96&width=150&bgcolor=000000&textcolor=FFFFFF&v_no=1.0.0&xram=4",
        "/app_cm/300x250_disp_ver2.php?app_id=96&v_no=1.0.0&xram=5",
        "/prof/index.php?app_id=96&v_no=1.0.0&width=620&height=840&xram=6",
        "/api_v1/ad_ng_list.php?xram=7",
        "/api_v1/review.php?app_id=96",
        "/qb-" + site.prefix,
    };
    std::string body = "<main><h1>glintory-server</h1><ul>";
    for (const std::string& link : links)
        body += "<li><a href=\"" + escapeHtml(link) + "\">" + escapeHtml(link) + "</a></li>";
    body += "</ul></main>";
    PageAnswer answer;
    answer.body = htmlDocument("glintory-server", kPageStyle, body);
    return answer;
}

}  // namespace

// Works in one pass over the input, so the ampersands it inserts are not escaped again; text that
// is already escaped would be, so call it once. Both kinds of quote are replaced, which lets the
// result stand in an attribute quoted either way. Other bytes are copied as they are, so UTF-8
// sequences stay whole.
std::string escapeHtml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Only the title is escaped. Style and body go in as given, so the caller must escape request text
// before it becomes part of either.
std::string htmlDocument(std::string_view title, std::string_view style, std::string_view body) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
           escapeHtml(title) + "</title><style>" + std::string(style) + "</style></head><body>" +
           std::string(body) + "</body></html>\n";
}

// At most four digits are read, so n cannot pass 9999 and cannot overflow before the range test.
// "0300" gives 300, while "0", "4097", "-5" and "12px" give the fallback.
int sizeParam(const PageRequest& request, const std::string& key, int fallback) {
    std::string v = param(request, key);
    if (v.empty() || v.size() > 4) return fallback;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return fallback;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 4096 ? n : fallback;
}

// "ff00aa" becomes "#ff00aa"; "fff" or "#ff00a" gives the fallback. The fallback is returned as it
// stands with no "#" added, so callers pass it in its final form. Since just hex digits get
// through, a query value cannot bring other characters into a style.
std::string colourParam(const PageRequest& request, const std::string& key,
                        std::string_view fallback) {
    std::string v = param(request, key);
    if (v.size() != 6) return std::string(fallback);
    for (char c : v) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::string(fallback);
    }
    return "#" + v;
}

PageAnswer notFoundPage(std::string_view path) {
    PageAnswer answer;
    answer.status = 404;
    answer.body =
        htmlDocument("404 Not Found", kPageStyle,
                     "<main><h1>404 Not Found</h1><p>" + escapeHtml(path) + "</p></main>");
    return answer;
}

// Paths must match exactly, apart from the landing pages, which match by prefix. With the prefix
// "tarn", ad is "/ad/tarn/tarn", so the feed answers at "/ad/tarn/tarn_feed.php".
PageAnswer answerFor(const PageRequest& request, const Site& site) {
    const std::string& path = request.path;
    const std::string ad = "/ad/" + site.prefix + "/" + site.prefix;
    if (path == ad + "_fotter.php") return slotAdPage(request, site, "fotter");
    if (path == ad + "_header.php") return slotAdPage(request, site, "header");
    if (path == ad + "_600_500.php") return slotAdPage(request, site, "rectangle");
    if (path == ad + "_feed.php") return slotAdPage(request, site, "feed");
    if (path == ad + "_300_180.php") return slotAdPage(request, site, "native_wide");
    if (path == ad + "_icon.php") return slotAdPage(request, site, "icon");
    if (path == "/app_cm/300x250_disp_ver2.php") return zengamenAdPage(request, site);
    if (path == "/prof/index.php" || path == "/prof/app_pro.php") return wallPage(request, site);
    if (path == "/api_v1/ad_ng_list.php") return text("/adnet/\r\n/adnet-sync/");
    if (path == "/install/" + site.prefix + "_install.php") return text("OK");
    if (path == "/api_v1/get_movie_urlstall.php") {
        return text(site.base + "/movie/" + site.prefix + "_pv.html");
    }
    if (path == "/api_v1/review.php") {
        return browserPage("为 Glintory 评分", "喜欢这个游戏的话，请给我们五颗星吧！", "", site);
    }
    if (path == "/api_v1/tw_common.php") {
        return browserPage("分享到 Twitter", "确认要发布的内容：", param(request, "in_msg"), site);
    }
    if (path == "/api_v1/line_ver2.php") {
        return browserPage("分享到 LINE", "确认要发送的内容：", param(request, "in_msg"), site);
    }
    if (path == "/api_v1/fb.php") {
        return browserPage("分享到 Facebook", "确认要发布的内容：", param(request, "in_msg"), site);
    }
    if (path == "/qb-" + site.prefix) {
        return browserPage("Glintory", "和眼镜少女一起度过的日常。擦镜片、聊天、约会。", "", site);
    }
    if (path == "/movie/" + site.prefix + "_pv.html") {
        return browserPage("Glintory 宣传影片", "宣传影片（示例页面）。", "", site);
    }
    if (path == "/APN/regist.php") return pushRegist(request);
    if (path == "/adnet/click") return adnetClick(request, site);
    // "/landing/" has nine characters, so the size test asks for a name after it; the bare folder
    // falls through to the 404 page.
    if (path.starts_with("/landing/") && path.size() > 9) return landingPage(request, site);
    if (path == "/") return indexPage(site);
    return notFoundPage(path);
}

}  // namespace glintory::server
