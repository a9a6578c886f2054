// Native web views laid over the drawing at a stage rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace glintory::platform {

struct WebViewRect {
    double x = 0, y = 0, width = 0, height = 0;  ///< stage units
};

/// What a view reports to its owner. Events arrive from the main loop, never from inside a call
/// of the owner on the view.
struct WebViewEvents {
    std::function<void(const std::string& title)> titleChanged;
    /// The page of a load has finished loading; title() is its title by then. Reported at most
    /// once per load, and never for the error page a browser engine shows after a failure.
    std::function<void(const std::string& url)> loadComplete;
    /// The page of a load cannot be shown: no answer, an HTTP error status, a redirect the
    /// owner refused, or the engine showing it ended. Not reported for a load the owner replaced
    /// with load() or ended with stopLoading().
    std::function<void(const std::string& url, const std::string& error)> loadFailed;
    /// Asked before every navigation except the one load() the owner asked for: link clicks,
    /// redirects, the page's own script navigations and window openings. Return true to let it
    /// load in the view, false to cancel it (the page shown stays). Unset: everything loads.
    std::function<bool(const std::string& url)> navigating;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual void setEvents(WebViewEvents events) = 0;
    /// Starts loading `url` in place of whatever loads; false, with nothing started, when it is
    /// not an http or https address.
    virtual bool load(const std::string& url) = 0;
    virtual void stopLoading() = 0;
    /// The address of the page shown or being loaded (after its redirects); empty before any.
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    /// Where the view stands; a view with no area (or hidden) is not shown. Web content is laid
    /// out in stage units, so a page sized for the rectangle fills it at any window scale.
    virtual void setRect(const WebViewRect& rect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    /// A new view, hidden, with nothing loaded.
    virtual std::shared_ptr<WebView> create() = 0;
};

}  // namespace glintory::platform
