// Sample ad pages in the game's palette, laid out for the size each slot asks for; their links
// go to landing pages of the same server, one of them through the ad network's redirect.
#include <algorithm>
#include <iterator>
#include <sstream>

#include "apps/server/sample_pages.h"

namespace glintory::server {

namespace {

// Builds the sample ad pages as HTML strings and hands them back in a PageAnswer. A page function
// settles the size and colours, adFor picks an entry of kAds from the request, and adCard turns
// both into one card with two links: landingHref leads straight to the landing page, adnetHref by
// way of /adnet/click. wallPage lists several apps instead, and landingPage is where these links
// end. Nothing is kept between requests: what varies comes from the request, the slot and the
// Site, whose base must already hold the server's address.
struct SampleAd {
    const char* head;
    const char* sub;
    const char* accent;  ///< a girl's colour
    const char* mark;    ///< one character on the badge
    // Last segment of the landing path; it goes into both links without encoding, so it has to
    // stay plain URL characters.
    const char* landing;
};

// The order matters, since adFor picks by index; adding an entry changes which ad a given xram
// value shows.
constexpr SampleAd kAds[] = {
    {"柔软眼镜布", "每天擦一擦，镜片亮晶晶", "#FF3300", "布", "cloth"},
    {"街角咖啡店", "约会套餐第二杯半价", "#CC6699", "咖", "cafe"},
    {"星空天文馆", "周末夜场和她一起看星星", "#9ED6D0", "星", "planetarium"},
    {"柠檬汽水", "夏天的味道，清爽一下", "#FFFF66", "柠", "lemonade"},
};

// The remainder keeps the index inside kAds: with four ads, xram=6 gives 6 % 4 = 2, the
// planetarium. The cast to an unsigned type comes first, so even a negative number could not give
// a negative index. The reference stays valid because kAds is static.
const SampleAd& adFor(const PageRequest& request) {
    int n = sizeParam(request, "xram", 1);
    return kAds[static_cast<std::size_t>(n) % std::size(kAds)];
}

// Cuts the fraction off instead of rounding, so 20.67 becomes "20px" and a value below 1 becomes
// "0px".
std::string px(double v) {
    return std::to_string(static_cast<int>(v)) + "px";
}

/// One ad filling a width × height page: a badge, a headline, a line and a button.
std::string adCard(int width, int height, const std::string& bg, const std::string& fg,
                   const SampleAd& ad, const std::string& href, const std::string& adnetHref,
                   const std::string& title) {
    // A page at least twice as wide as high is laid out as a row, others as a column: 640 × 100 is
    // a row, while 150 × 90 is a column because 150 is less than 180.
    bool wide = width >= 2 * height;
    // Only a square of up to 160 pixels counts as an icon; a larger square gets the full card with
    // its text.
    bool icon = width == height && width <= 160;
    // The base length that the badge, fonts and gaps are fractions of. A 640 × 100 row gives
    // min(100, 160) = 100, so a 62px badge and a 24px headline. A 300 × 100 row gives min(100, 75)
    // = 75, which leaves the text more room beside the badge. A 150 × 90 column gives 90 / 3 = 30.
    double unit = wide ? std::min(height * 1.0, width / 4.0) : std::min(width, height) / 3.0;
    std::ostringstream css;
    css << "html,body{margin:0;padding:0;width:" << width << "px;height:" << height
        << "px;overflow:hidden;background:" << bg << ";color:" << fg
        << ";font-family:'Noto Sans CJK SC',sans-serif}"
        << "a{color:inherit;text-decoration:none}"
        << ".card{box-sizing:border-box;position:absolute;inset:0;display:flex;"
        << "flex-direction:" << (wide ? "row" : "column") << ";align-items:center;"
        << "justify-content:center;gap:" << px(unit * 0.12) << ";padding:" << px(unit * 0.1)
        << ";border:2px solid #412A13;border-radius:" << px(std::max(6.0, unit * 0.16))
        << ";background:linear-gradient(" << bg << ",#FFF3DC)}"
        << ".badge{flex:none;width:" << px(unit * 0.62) << ";height:" << px(unit * 0.62)
        << ";border-radius:50%;background:" << ad.accent << ";border:3px solid #412A13;"
        << "display:flex;align-items:center;justify-content:center;color:#412A13;"
        << "font-weight:bold;font-size:" << px(unit * 0.3) << "}"
        << ".text{flex:" << (wide ? "1" : "none")
        << ";min-width:0;text-align:" << (wide ? "left" : "center") << "}"
        << ".head{display:block;font-weight:bold;font-size:" << px(unit * 0.24)
        << ";white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
        << ".sub{display:block;font-size:" << px(unit * 0.15)
        << ";white-space:nowrap;overflow:hidden;text-overflow:ellipsis}"
        << ".btn{flex:none;background:#9ED6D0;color:#0B2D3D;border:2px solid #0B2D3D;"
        << "border-radius:999px;padding:" << px(unit * 0.05) << " " << px(unit * 0.16)
        << ";font-size:" << px(unit * 0.16) << ";font-weight:bold}"
        << ".tag{position:absolute;right:4px;top:2px;font-size:10px;opacity:.7}";
    std::ostringstream body;
    body << "<a class=\"card\" id=\"ad\" href=\"" << escapeHtml(href) << "\">"
         << "<span class=\"badge\">" << ad.mark << "</span>";
    // An icon keeps just the badge and the corner tag; at 100 × 100 the unit is about 33, too
    // small for a readable headline.
    if (!icon) {
        body << "<span class=\"text\"><span class=\"head\">" << ad.head << "</span>"
             << "<span class=\"sub\">" << ad.sub << "</span></span>"
             << "<span class=\"btn\">查看</span>";
    }
    // The card's link is closed before the tag's link opens, because HTML does not allow one link
    // inside another. The tag still appears on top of the card, as its style places it absolutely
    // in the corner.
    body << "</a><a class=\"tag\" id=\"adnet\" href=\"" << escapeHtml(adnetHref) << "\">广告</a>";
    return htmlDocument(title, css.str(), body.str());
}

// Gives for instance base + "/landing/cafe?from=feed"; landingPage shows the value of from as the
// visit's source.
std::string landingHref(const Site& site, std::string_view slot, const SampleAd& ad) {
    return site.base + "/landing/" + ad.landing + "?from=" + std::string(slot);
}

// The target is percent-encoded so that it travels as the single value of "to". For the café in
// the feed slot it decodes to /landing/cafe?from=feed&via=adnet; with a bare & the via part would
// become a parameter of /adnet/click itself.
std::string adnetHref(const Site& site, std::string_view slot, const SampleAd& ad) {
    return site.base + "/adnet/click?to=%2Flanding%2F" + ad.landing + "%3Ffrom%3D" +
           std::string(slot) + "%26via%3Dadnet";
}

}  // namespace

// Each slot reads its size from its own query parameters. A slot name that matches no branch keeps
// the defaults, a 640 × 100 card in the game's palette. The spelling "fotter" is what is compared,
// so it must match the name the caller passes.
PageAnswer slotAdPage(const PageRequest& request, const Site& site, std::string_view slot) {
    int width = 640, height = 100;
    std::string bg = "#FAFDD4", fg = "#412A13";
    if (slot == "fotter" || slot == "header") {
        width = sizeParam(request, "width", 640);
    } else if (slot == "rectangle") {
        width = sizeParam(request, "width", 600);
        // Keeps the proportion 600 × 500. Multiplying before dividing matters, since 500 / 600 is
        // 0 in whole numbers: a width of 300 gives 250. A width of 1 would give 0, which max
        // raises to 1.
        height = std::max(1, 500 * width / 600);
    } else if (slot == "feed") {
        width = sizeParam(request, "all_width", 420);
        height = sizeParam(request, "icon_width", 100);
        bg = colourParam(request, "bgcolor", "#FFFFFF");
        fg = colourParam(request, "textcolor", "#000000");
    } else if (slot == "native_wide") {
        width = sizeParam(request, "width", 150);
        // The same for 150 × 90: a width of 300 gives a height of 180.
        height = std::max(1, 90 * width / 150);
        bg = colourParam(request, "bgcolor", "#000000");
        fg = colourParam(request, "textcolor", "#FFFFFF");
    } else if (slot == "icon") {
        // One parameter sets both sides, so adCard sees a square and can take its icon layout. The
        // text colour stays at the default here.
        width = height = sizeParam(request, "width", 100);
        bg = colourParam(request, "bgcolor", "#000000");
    }
    const SampleAd& ad = adFor(request);
    PageAnswer answer;
    answer.body = adCard(width, height, bg, fg, ad, landingHref(site, slot, ad),
                         adnetHref(site, slot, ad), std::string("Glintory 推荐 · ") + ad.head);
    return answer;
}

// The size is fixed at 480 × 400, so adCard lays it out as a column with a unit of about 133; the
// request only chooses the ad.
PageAnswer zengamenAdPage(const PageRequest& request, const Site& site) {
    const SampleAd& ad = adFor(request);
    PageAnswer answer;
    answer.body =
        adCard(480, 400, "#FAFDD4", "#412A13", ad, landingHref(site, "zengamen", ad),
               adnetHref(site, "zengamen", ad), std::string("Glintory 精选 · ") + ad.head);
    return answer;
}

PageAnswer wallPage(const PageRequest& request, const Site& site) {
    struct App {
        const char* name;
        const char* line;
        const char* accent;
        const char* slug;
    };
    // The slugs need no page of their own: landingPage accepts whatever name ends the path. They
    // are written into the links as they stand.
    static constexpr App kApps[] = {
        {"星空便利店", "深夜营业的小店经营游戏", "#0B2D3D", "night-shop"},
        {"猫咪温泉", "和猫咪一起泡温泉", "#CC6699", "cat-spa"},
        {"柠檬学园", "青春校园恋爱故事", "#FFFF66", "lemon-school"},
        {"银色钟表店", "修理时间的解谜游戏", "#CCCCCC", "clock-shop"},
        {"红叶旅馆", "经营一家山间旅馆", "#FF3300", "maple-inn"},
    };
    int width = sizeParam(request, "width", 620);
    int height = sizeParam(request, "height", 840);
    std::ostringstream css;
    // The body scrolls by itself, so a list taller than the requested height stays reachable.
    css << "html,body{margin:0;padding:0;width:" << width << "px;height:" << height
        << "px;background:#FFF3DC;color:#412A13;font-family:'Noto Sans CJK SC',sans-serif}"
        << "body{overflow-y:auto}a{color:inherit;text-decoration:none}"
        << "h1{margin:0;padding:14px 16px 6px;font-size:24px}"
        << ".app{display:flex;align-items:center;gap:14px;margin:10px 12px;padding:12px;"
        << "background:#FAFDD4;border:2px solid #412A13;border-radius:14px}"
        << ".icon{flex:none;width:72px;height:72px;border-radius:18px;border:3px solid #412A13}"
        << ".text{flex:1;min-width:0}.name{display:block;font-weight:bold;font-size:22px}"
        << ".line{display:block;font-size:16px}"
        << ".btn{flex:none;background:#9ED6D0;color:#0B2D3D;border:2px solid #0B2D3D;"
        << "border-radius:999px;padding:6px 16px;font-weight:bold}";
    std::ostringstream body;
    body << "<h1>开发商的其他游戏</h1>";
    for (const App& app : kApps) {
        body << "<a class=\"app\" href=\"" << escapeHtml(site.base) << "/landing/" << app.slug
             << "?from=wall\"><span class=\"icon\" style=\"background:" << app.accent
             << "\"></span><span class=\"text\"><span class=\"name\">" << app.name
             << "</span><span class=\"line\">" << app.line
             << "</span></span><span class=\"btn\">下载</span></a>";
    }
    PageAnswer answer;
    answer.body = htmlDocument("开发商的其他游戏", css.str(), body.str());
    return answer;
}

PageAnswer landingPage(const PageRequest& request, const Site& site) {
    // Takes what follows the last slash: "/landing/cafe" gives "cafe", and a path ending in a
    // slash gives an empty name. Without a slash, rfind returns npos, and npos + 1 wraps to 0, so
    // the whole path is used.
    std::string name = request.path.substr(request.path.rfind('/') + 1);
    std::string style =
        "body{margin:0;background:#FFF3DC;color:#412A13;font-family:'Noto Sans CJK SC',"
        "sans-serif}main{max-width:560px;margin:40px auto;padding:24px;background:#FAFDD4;"
        "border:2px solid #412A13;border-radius:16px}h1{margin-top:0}a{color:#0B2D3D}";
    // The name and the from value come from the URL, so they are escaped before they enter the
    // markup. A dash stands in when from is missing.
    std::string body = "<main><h1>欢迎光临</h1><p>这是广告的落地页（" + escapeHtml(name) +
                       "）。</p><p>来源：" +
                       escapeHtml(request.query.count("from") ? request.query.at("from") : "—") +
                       "</p><p><a href=\"" + escapeHtml(site.base) + "/qb-" +
                       escapeHtml(site.prefix) + "\">回到 Glintory</a></p></main>";
    PageAnswer answer;
    answer.body = htmlDocument("Glintory 落地页 · " + name, style, body);
    return answer;
}

}  // namespace glintory::server
