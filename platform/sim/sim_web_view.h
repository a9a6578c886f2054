// A web view without a screen: pages come through an HttpClient, the title is read from the
// page's <title>, redirects of the server are announced, and a test plays the user (link
// clicks) and the page's script (navigations of its own).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http_client.h"
#include "platform/launch_gate.h"
#include "platform/web_view.h"

namespace glintory::platform {

/// The text of the first <title> element of `html` as a browser reports it: entities decoded,
/// white space collapsed and trimmed; empty when there is none.
std::string htmlTitle(std::string_view html);

class SimWebView : public WebView {
public:
    /// With a `gate`, a browser launch asked for while the owner is asked about a navigation is
    /// let through only for the user's link (followLink) on a shown view, and its redirects.
    explicit SimWebView(HttpClient& http, int timeoutMs = 30000, LaunchGate* gate = nullptr);
    ~SimWebView() override;
    SimWebView(const SimWebView&) = delete;
    SimWebView& operator=(const SimWebView&) = delete;

    void setEvents(WebViewEvents events) override { events_ = std::move(events); }
    bool load(const std::string& url) override;
    void stopLoading() override;
    std::string url() const override { return url_; }
    std::string title() const override { return title_; }
    void setRect(const WebViewRect& rect) override { rect_ = rect; }
    void setVisible(bool visible) override { visible_ = visible; }
    bool visible() const override { return visible_; }

    /// The user follows a link of the page to `url`: announced, and loaded if the owner lets it
    /// (an address other than http or https then loads nothing). Answers whether it was let
    /// through.
    bool followLink(const std::string& url);
    /// The page being loaded (or, when nothing loads, the page shown) is sent on to `url` by its
    /// script, or as by its server: announced; loaded in its place if let through, otherwise a
    /// load in progress fails and a page shown stays. Answers whether it was let through.
    bool redirectTo(const std::string& url);

    const WebViewRect& rect() const { return rect_; }
    /// Visible with an area: what a user would see.
    bool shown() const { return visible_ && rect_.width > 0 && rect_.height > 0; }
    bool loading() const { return loading_; }
    /// Every address requested from the HTTP client (redirect targets too), in order.
    const std::vector<std::string>& requests() const { return requests_; }
    /// Every address announced to the owner, in order.
    const std::vector<std::string>& announced() const { return announced_; }

private:
    bool announce(const std::string& url, bool userClick);
    void start(const std::string& url);
    void fetch(const std::string& url);
    void cancelRequest();
    void arrived(const HttpResult& result);
    void redirected(const std::string& location);
    /// Ends the load; `url` is the address that could not be shown.
    void fail(const std::string& url, const std::string& error);

    HttpClient& http_;
    int timeoutMs_;
    LaunchGate* gate_;
    bool userLoad_ = false;  ///< the present load follows the user's link
    WebViewEvents events_;
    std::string url_;
    std::string title_;
    WebViewRect rect_;
    bool visible_ = false;
    bool loading_ = false;
    std::optional<HttpRequestId> request_;  ///< the request in flight
    int redirects_ = 0;                     ///< followed in the present load
    std::vector<std::string> requests_;
    std::vector<std::string> announced_;
    /// Expires with the view: answers and callbacks may outlive it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

/// Creates sim views on one HTTP client and keeps them, so tests can reach the view of any
/// owner in creation order.
class SimWebViewFactory : public WebViewFactory {
public:
    explicit SimWebViewFactory(HttpClient& http, int timeoutMs = 30000, LaunchGate* gate = nullptr)
        : http_(http), timeoutMs_(timeoutMs), gate_(gate) {}
    std::shared_ptr<WebView> create() override;
    const std::vector<std::shared_ptr<SimWebView>>& views() const { return views_; }

private:
    HttpClient& http_;
    int timeoutMs_;
    LaunchGate* gate_;
    std::vector<std::shared_ptr<SimWebView>> views_;
};

}  // namespace glintory::platform
