// The native web view of a large own ad (the full-screen ad, the app wall): its page, title
// check, rectangle and the links it sends to the browser.
#pragma once

#include <memory>
#include <string>

#include "platform/web_view.h"

namespace glintory::platform {
class Browser;
class RandomSource;
}  // namespace glintory::platform

namespace glintory::game {

class AdPageOwner;
class Main;

/// The work the full-screen ad's holder and the wall's holder share; each decides when its page
/// is requested and whether hiding also stops a load. Hidden, the view has an empty rectangle.
class AdPageHolder {
public:
    AdPageHolder(Main& oya, platform::WebViewFactory* stage, AdPageOwner& owner, std::string url);
    virtual ~AdPageHolder();
    AdPageHolder(const AdPageHolder&) = delete;
    AdPageHolder& operator=(const AdPageHolder&) = delete;

    /// Places the page (stage coordinates) without showing it.
    virtual void _set(double x, double y, double width, double height);
    /// The owner wants the page: a good page shows at once and the owner hears `_complete`.
    virtual void _start();
    virtual void _stop();
    virtual void _chudan();
    /// A failed page of a placed holder is requested again; a good page wanted shows again.
    void _onActive();

    std::shared_ptr<platform::WebView> webView;
    std::string adUrl;
    std::string adUrl_ram;
    int ngFlg = 99;  ///< 99 never completed, 0 good, 1 failed
    int compFlg = 0;
    int StartFlg = 0;
    int setFlg = 0;
    double adX = 0, adY = 0, adW = 0, adH = 0;

protected:
    /// Requests the page with a new "xram"; when that cannot start, the owner hears `_error`.
    void request();
    void show();
    void hide();
    /// Whether a completion after a failure is dropped (the full-screen ad) or checked.
    virtual bool ignoresCompletionAfterFailure() const = 0;

    AdPageOwner& owner;

private:
    void onLoadComplete();
    void onLoadFailed();
    bool onNavigating(const std::string& url);

    Main& oya_;
    platform::RandomSource* random_ = nullptr;
    platform::Browser* browser_ = nullptr;
};

}  // namespace glintory::game
