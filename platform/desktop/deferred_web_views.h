// Web views whose engine is opened only once the window has shown its first frame: stand-ins
// keep what their owners ask of them and hand it to the real views when those exist.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/web_view.h"

namespace glintory::platform {

class DeferredWebViewFactory : public WebViewFactory {
public:
    /// Makes the engine's factory; nullptr with `error` filled when there is none to be had.
    using Opener = std::function<std::unique_ptr<WebViewFactory>(std::string& error)>;

    explicit DeferredWebViewFactory(Opener opener) : opener_(std::move(opener)) {}
    ~DeferredWebViewFactory() override;
    DeferredWebViewFactory(const DeferredWebViewFactory&) = delete;
    DeferredWebViewFactory& operator=(const DeferredWebViewFactory&) = delete;

    /// A stand-in until open() has run, then the engine's own view.
    std::shared_ptr<WebView> create() override;

    /// Opens the engine (once) and puts a real view behind every stand-in alive, which then
    /// loads what its owner last asked for. When the engine cannot be opened the reason is
    /// logged and every load, asked for before or after, is reported failed.
    void open();

    enum class State { Waiting, Open, Unavailable };
    State state() const { return state_; }

    class StandIn;

private:
    Opener opener_;
    State state_ = State::Waiting;
    std::string error_;
    std::unique_ptr<WebViewFactory> engine_;
    std::vector<std::weak_ptr<StandIn>> waiting_;
};

/// What a stand-in forwards to once it has one: for tests that look behind it.
WebView* realViewOf(WebView& view);

}  // namespace glintory::platform
