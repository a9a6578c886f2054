// Stand-in web views: the owner's events, place, visibility and latest address kept until the
// engine is open, then handed on; failures reported from the main loop when it cannot open.
#include "platform/desktop/deferred_web_views.h"

#include <glib.h>

#include <cstdint>

#include "platform/browser.h"
#include "runtime/log.h"

namespace glintory::platform {

class DeferredWebViewFactory::StandIn : public WebView,
                                        public std::enable_shared_from_this<StandIn> {
public:
    void setEvents(WebViewEvents events) override {
        events_ = std::move(events);
        if (real_) real_->setEvents(events_);
    }
    bool load(const std::string& url) override {
        if (real_) return real_->load(url);
        if (!isWebAddress(url)) return false;
        pending_ = url;
        ++loads_;
        if (!unavailable_.empty()) reportFailure();
        return true;
    }
    void stopLoading() override {
        if (real_) return real_->stopLoading();
        pending_.clear();
        ++loads_;  // a failure on its way is no longer told
    }
    std::string url() const override { return real_ ? real_->url() : pending_; }
    std::string title() const override { return real_ ? real_->title() : std::string(); }
    void setRect(const WebViewRect& rect) override {
        rect_ = rect;
        if (real_) real_->setRect(rect);
    }
    void setVisible(bool visible) override {
        visible_ = visible;
        if (real_) real_->setVisible(visible);
    }
    bool visible() const override { return real_ ? real_->visible() : visible_; }

    WebView* real() const { return real_.get(); }

    void attach(std::shared_ptr<WebView> real) {
        real_ = std::move(real);
        real_->setEvents(events_);
        real_->setRect(rect_);
        real_->setVisible(visible_);
        if (!pending_.empty()) real_->load(pending_);
        pending_.clear();
    }

    /// Every load from now on fails with `error`, the one under way too.
    void makeUnavailable(const std::string& error) {
        unavailable_ = error;
        if (!pending_.empty()) reportFailure();
    }

private:
    struct Failure {
        std::weak_ptr<StandIn> view;
        std::uint64_t load;
    };

    // Told from the main loop, never inside the owner's call.
    void reportFailure() {
        g_idle_add(
            [](gpointer data) -> gboolean {
                std::unique_ptr<Failure> failure(static_cast<Failure*>(data));
                auto view = failure->view.lock();
                if (view && !view->real_ && view->loads_ == failure->load &&
                    view->events_.loadFailed) {
                    auto failed = view->events_.loadFailed;
                    failed(view->pending_, view->unavailable_);
                }
                return G_SOURCE_REMOVE;
            },
            new Failure{weak_from_this(), loads_});
    }

    std::shared_ptr<WebView> real_;
    WebViewEvents events_;
    WebViewRect rect_;
    bool visible_ = false;
    std::string pending_;      ///< the address last asked for while there is no real view
    std::uint64_t loads_ = 0;  ///< counts loads and stops asked of the stand-in
    std::string unavailable_;  ///< why there will be no real view; empty while one may come
};

DeferredWebViewFactory::~DeferredWebViewFactory() = default;

std::shared_ptr<WebView> DeferredWebViewFactory::create() {
    if (state_ == State::Open) return engine_->create();
    auto view = std::make_shared<StandIn>();
    if (state_ == State::Unavailable) {
        view->makeUnavailable(error_);
    } else {
        std::erase_if(waiting_, [](const std::weak_ptr<StandIn>& w) { return w.expired(); });
        waiting_.push_back(view);
    }
    return view;
}

void DeferredWebViewFactory::open() {
    if (state_ != State::Waiting) return;
    std::string error;
    engine_ = opener_ ? opener_(error) : nullptr;
    if (!engine_) {
        state_ = State::Unavailable;
        error_ = "web views are unavailable: " + (error.empty() ? "no engine" : error);
        rt::logWarning(error_ + " (ads show their placeholders)");
    } else {
        state_ = State::Open;
    }
    auto waiting = std::move(waiting_);
    for (auto& weak : waiting) {
        auto view = weak.lock();
        if (!view) continue;
        if (state_ == State::Unavailable) {
            view->makeUnavailable(error_);
        } else if (auto real = engine_->create()) {
            view->attach(std::move(real));
        } else {
            view->makeUnavailable("the web-view engine made no view");
        }
    }
}

WebView* realViewOf(WebView& view) {
    auto* standIn = dynamic_cast<DeferredWebViewFactory::StandIn*>(&view);
    return standIn ? standIn->real() : &view;
}

}  // namespace glintory::platform
