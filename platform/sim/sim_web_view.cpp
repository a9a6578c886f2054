// The screenless web view: loads through HTTP, reads titles, and plays links and redirects.
#include "platform/sim/sim_web_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/browser.h"

namespace glintory::platform {

namespace {

// Plays a web view on top of an HttpClient and extracts page titles with a small scanner. A load
// goes through start() and fetch(), and its answer comes back to arrived(), which either passes a
// redirect to redirected() and so to fetch() again, or ends the load with the title and
// loadComplete or loadFailed. Links and redirects are announced to the owner first, while load()
// is not. An owner's callback may begin another load, stop this one or drop the view, so
// redirectTo(), arrived() and redirected() check `alive_` and the load's state after calling out.
bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

/// Position of `needle` in `text` from `from` on, ignoring ASCII case; npos when absent.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // Clamping `from` makes a start past the end a plain miss instead of an invalid iterator.
    auto at = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())),
                          text.end(), needle.begin(), needle.end(),
                          [&](char a, char b) { return lower(a) == lower(b); });
    return at == text.end() ? std::string_view::npos : static_cast<std::size_t>(at - text.begin());
}

void appendUtf8(std::string& out, unsigned long code) {
    // Zero, surrogates and values past the last code point become U+FFFD, so the branches below
    // need not handle them.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // For example 0x20AC splits into 2, 0x02 and 0x2C, giving the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Decodes the character reference starting at `text[at]` ('&') into `out`; answers how many
/// characters it used, 0 when it is not one this view knows (the '&' then stands as it is).
std::size_t decodeReference(std::string_view text, std::size_t at, std::string& out) {
    std::size_t semicolon = text.find(';', at);
    // Keeps a bare '&' from pairing with a semicolon far along in the text; "&#x10FFFF;" still
    // fits, its semicolon being 9 on.
    if (semicolon == std::string_view::npos || semicolon - at > 10) return 0;
    std::string name(text.substr(at + 1, semicolon - at - 1));
    static const std::pair<const char*, const char*> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    for (const auto& [entity, decoded] : kNamed) {
        if (name == entity) {
            out += decoded;
            return semicolon - at + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    bool hex = name[1] == 'x' || name[1] == 'X';
    // "#x41" leaves "41" to be read in base 16 and "#65" leaves "65" for base 10; both give "A".
    std::string digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char* end = nullptr;
    unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
    if (*end != '\0') return 0;
    appendUtf8(out, code);
    return semicolon - at + 1;
}

}  // namespace

std::string htmlTitle(std::string_view html) {
    std::size_t open = findNoCase(html, "<title");
    while (open != std::string_view::npos) {
        char after = open + 6 < html.size() ? html[open + 6] : '\0';
        if (after == '>' || isHtmlSpace(after)) break;
        open = findNoCase(html, "<title", open + 6);  // <titlebar> and the like
    }
    if (open == std::string_view::npos) return {};
    std::size_t start = html.find('>', open);
    if (start == std::string_view::npos) return {};
    ++start;
    std::size_t end = findNoCase(html, "</title", start);
    // Without a closing tag the rest of the page counts as the title.
    std::string_view raw =
        html.substr(start, end == std::string_view::npos ? html.npos : end - start);

    std::string title;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < raw.size();) {
        if (isHtmlSpace(raw[i])) {
            // A space is only noted here and written before the next character, so runs shrink to
            // one and those at either end vanish: " a  b " gives "a b".
            pendingSpace = !title.empty();
            ++i;
            continue;
        }
        if (pendingSpace) title += ' ';
        pendingSpace = false;
        std::size_t used = raw[i] == '&' ? decodeReference(raw, i, title) : 0;
        if (used == 0) {
            title += raw[i];
            used = 1;
        }
        i += used;
    }
    return title;
}

SimWebView::SimWebView(HttpClient& http, int timeoutMs, LaunchGate* gate)
    : http_(http), timeoutMs_(timeoutMs), gate_(gate) {
}

SimWebView::~SimWebView() {
    // The request's callback captures this view, so the request must not be left running.
    cancelRequest();
}

bool SimWebView::load(const std::string& url) {
    if (!isWebAddress(url)) return false;
    start(url);
    userLoad_ = false;
    return true;
}

void SimWebView::stopLoading() {
    cancelRequest();
}

bool SimWebView::followLink(const std::string& url) {
    if (!announce(url, true)) return false;
    // `userLoad_` is set after start(), which relies on the client not answering from inside
    // send().
    if (isWebAddress(url)) start(url), userLoad_ = true;
    return true;
}

bool SimWebView::redirectTo(const std::string& url) {
    std::weak_ptr<char> alive = alive_;
    // Comparing ids also catches a stop: `request_` is then empty while `before` still holds the
    // old id.
    const std::optional<HttpRequestId> before = request_;
    bool allowed = announce(url, false);
    if (alive.expired() || request_ != before) return allowed;  // the owner loaded meanwhile
    if (!allowed) {
        if (loading_) fail(url, "redirect refused");
    } else if (isWebAddress(url)) {
        userLoad_ = false;  // the page's own doing from here on
        // Within a load fetch() leaves the redirect count as it is; from a page already shown,
        // start() begins a new one.
        if (loading_) {
            cancelRequest();
            fetch(url);
        } else {
            start(url);
        }
    }
    return allowed;
}

bool SimWebView::announce(const std::string& url, bool userClick) {
    announced_.push_back(url);
    if (!events_.navigating) return true;
    auto navigating = events_.navigating;  // the owner may replace its events while asked
    // Lives until navigating() returns, so it covers a browser launch made inside the callback. A
    // click on a view that is not shown does not count as the user's.
    LaunchGate::PageNavigation asking(gate_, userClick && shown());
    return navigating(url);
}

void SimWebView::start(const std::string& url) {
    cancelRequest();
    redirects_ = 0;
    fetch(url);
}

void SimWebView::fetch(const std::string& url) {
    loading_ = true;
    // Set when the request goes out, so after redirects loadComplete names the last address, not
    // the first.
    url_ = url;
    requests_.push_back(url);
    HttpRequest request{url, timeoutMs_};
    request.followRedirects = false;  // each hop is announced
    request_ = http_.send(std::move(request), [this](const HttpResult& result) {
        // Cleared before the answer is handled, so that redirected() can take a set `request_` as
        // a load the owner has begun meanwhile.
        request_.reset();
        arrived(result);
    });
}

void SimWebView::cancelRequest() {
    if (request_) http_.cancel(*request_);
    request_.reset();
    loading_ = false;
}

void SimWebView::arrived(const HttpResult& result) {
    // A 3xx answer without a Location is not followed and is handled below like any other answer.
    if (result.status >= 300 && result.status < 400 && !result.location.empty()) {
        redirected(result.location);
        return;
    }
    // Must come before the callbacks: if `loading_` is true after titleChanged, the owner has
    // started a new load.
    loading_ = false;
    std::weak_ptr<char> alive = alive_;
    // An answer with a status is a page, shown even when it is an error page.
    if (result.status != 0) {
        std::string title = htmlTitle(result.body);
        if (title != title_) {
            title_ = title;
            // The handler is copied before the call, so the owner may replace its events from
            // inside it.
            if (auto changed = events_.titleChanged) changed(title_);
            if (alive.expired() || loading_) return;  // gone, or loading afresh
        }
    }
    if (result.ok) {
        if (auto complete = events_.loadComplete) complete(url_);
        return;
    }
    // The client's own message wins; otherwise a status of 404 reads "HTTP 404", and status 0
    // reads "no answer".
    fail(url_, !result.error.empty() ? result.error
               : result.status != 0  ? "HTTP " + std::to_string(result.status)
                                     : "no answer");
}

void SimWebView::redirected(const std::string& location) {
    std::weak_ptr<char> alive = alive_;
    bool allowed = announce(location, userLoad_);          // a redirect of the user's link is his
    if (alive.expired() || request_ || !loading_) return;  // the owner loaded or stopped meanwhile
    if (!allowed) return fail(location, "redirect refused");
    // Counted before the comparison, so exactly kMaxHttpRedirects hops are followed and the next
    // one fails.
    if (++redirects_ > kMaxHttpRedirects) return fail(location, "too many redirects");
    fetch(location);
}

void SimWebView::fail(const std::string& url, const std::string& error) {
    // Ends the load before the owner hears of it, so a load begun inside loadFailed is not
    // cancelled here.
    cancelRequest();
    if (auto failed = events_.loadFailed) failed(url, error);
}

std::shared_ptr<WebView> SimWebViewFactory::create() {
    // The factory's share keeps the view alive after its owner lets go of it.
    views_.push_back(std::make_shared<SimWebView>(http_, timeoutMs_, gate_));
    return views_.back();
}

}  // namespace glintory::platform
