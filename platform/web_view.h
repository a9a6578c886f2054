// Native web views laid over the drawing at a stage rectangle.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace glintory::platform {

struct WebViewRect {
    double x = 0, y = 0, width = 0, height = 0;  ///< stage units
};

struct WebViewEvents {
    std::function<void(const std::string& title)> titleChanged;
    std::function<void(const std::string& url)> loadComplete;
    std::function<void(const std::string& url, const std::string& error)> loadFailed;
    /// Asked before every navigation the view did not start itself from load(); return true to
    /// let it load in the view, false to cancel it.
    std::function<bool(const std::string& url)> navigating;
};

class WebView {
public:
    virtual ~WebView() = default;
    virtual void setEvents(WebViewEvents events) = 0;
    virtual void load(const std::string& url) = 0;
    virtual void stopLoading() = 0;
    virtual std::string url() const = 0;
    virtual std::string title() const = 0;
    /// Where the view stands; a view without a rectangle (or hidden) is not shown.
    virtual void setRect(const WebViewRect& rect) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::shared_ptr<WebView> create() = 0;
};

}  // namespace glintory::platform
