// Web views on WebKitGTK 6.0, laid in the window's overlay above the stage's drawing area.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/launch_gate.h"
#include "platform/web_view.h"

namespace glintory::platform {

/// A WebKitWebView placed at a stage rectangle mapped through the window's stage fit, its page
/// zoomed by the fit's scale so that one CSS pixel is one stage unit. Only the address given to
/// load() loads without asking the owner; every other navigation is announced first.
class WebkitWebView : public WebView {
public:
    /// Adds a new view to `overlay`, hidden. A `related` view shares its web process. With a
    /// `gate`, the owner may open the browser from a navigation only when it follows the user's
    /// click on the view while it is on screen.
    WebkitWebView(GtkOverlay* overlay, GtkWidget* related, LaunchGate* gate = nullptr);
    ~WebkitWebView() override;
    WebkitWebView(const WebkitWebView&) = delete;
    WebkitWebView& operator=(const WebkitWebView&) = delete;

    void setEvents(WebViewEvents events) override { events_ = std::move(events); }
    bool load(const std::string& url) override;
    void stopLoading() override;
    std::string url() const override;
    std::string title() const override { return title_; }
    void setRect(const WebViewRect& rect) override;
    void setVisible(bool visible) override;
    bool visible() const override { return visible_; }

    /// The WebKitWebView itself.
    GtkWidget* widget() const { return widget_; }

    // The engine's signals, public for the handlers that forward them.
    bool onNavigation(const std::string& url, bool newWindow, bool userGesture, bool redirect);
    void onLoadStarted();
    void onLoadFinished();
    void onLoadFailed(const std::string& url, GError* error);
    void onProcessGone();
    void onTitle();
    void onTitleRead(std::uint64_t load, const char* title, const char* error);
    /// Where the view goes in an overlay of `width` × `height`; false to leave it to GTK.
    bool place(int width, int height, GdkRectangle* allocation);

private:
    void setTitle(const std::string& title);
    /// Visible, with an area, in a window on screen.
    bool shown() const;

    GtkWidget* widget_ = nullptr;
    LaunchGate* gate_ = nullptr;
    bool userLoad_ = false;  ///< what loads now followed the user's click
    WebViewEvents events_;
    WebViewRect rect_;
    bool visible_ = false;
    /// Addresses given to load() whose navigation has not been seen yet, oldest first.
    std::deque<std::string> requested_;
    std::string title_;
    std::uint64_t load_ = 0;  ///< counts the loads WebKit started
    bool failed_ = false;     ///< the present load failed; its finish is not a completion
    double zoom_ = 0;
    /// Expires with the view, for callbacks that may outlive it.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

/// Makes views in one overlay, all sharing one web process.
class WebkitWebViewFactory : public WebViewFactory {
public:
    explicit WebkitWebViewFactory(GtkOverlay* overlay, LaunchGate* gate = nullptr)
        : overlay_(overlay), gate_(gate) {}
    ~WebkitWebViewFactory() override;
    WebkitWebViewFactory(const WebkitWebViewFactory&) = delete;
    WebkitWebViewFactory& operator=(const WebkitWebViewFactory&) = delete;

    std::shared_ptr<WebView> create() override;

private:
    GtkOverlay* overlay_;
    LaunchGate* gate_;
    GtkWidget* newest_ = nullptr;  ///< a weak pointer: the view new ones are related to
};

}  // namespace glintory::platform
