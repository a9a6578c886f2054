// A web-view ad slot: one page of the API server at a stage rectangle, checked by its title,
// reloaded on its own one-second clock, with the links of a ready page sent to the browser.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/timers.h"
#include "platform/web_view.h"
#include "runtime/display_object.h"
#include "runtime/event_dispatcher.h"

namespace glintory::platform {
class Browser;
class Clock;
class RandomSource;
}  // namespace glintory::platform

namespace glintory::game {

class AdManager;
class Main;

/// Raises "DISPLAY_OK" when put on screen, "DISPLAY_NG" whenever hidden or failed, and "CLICK"
/// when a link of its page has been sent to the browser.
///
/// A slot is hidden by moving its web view to y = −1000 (same x and size) and making it
/// invisible. It is on screen exactly when it is wanted (`StartFlg`), ready (`compFlg` 1,
/// `ngFlg` 0), not hidden for the time being (`chudanFlg`) and not covered by a larger ad.
class Ad : public rt::EventDispatcher {
public:
    static constexpr const char* DISPLAY_OK = "DISPLAY_OK";
    static constexpr const char* DISPLAY_NG = "DISPLAY_NG";
    static constexpr const char* CLICK = "CLICK";

    /// Creates the slot and its web view (from `target_stage`, the views over the drawing),
    /// hidden and not loaded. Throws when `reload_sec` is below 30.
    Ad(Main& main, platform::WebViewFactory* target_stage, AdManager& adManager, std::string url,
       int reload_sec, int url_width, int url_height);
    ~Ad() override;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    /// Takes the placement from the placeholder `obj` (its stage origin and size) when given,
    /// then shows the slot, loading it first when it never loaded or failed.
    virtual void _start(rt::DisplayObject* obj = nullptr);
    /// As _start, without periodic reloads while shown.
    void _start_no_reload(rt::DisplayObject* obj);
    /// No longer wanted: hidden, and its clock stops reloading it.
    virtual void _stop();
    /// Hidden for the time being (covered, or the app suspended).
    void _chudan();
    /// End of the time being: shown again when wanted and ready, reloaded when wanted and failed.
    void _onActive();
    /// Reloads when the page never loaded, failed, or is `reload_sec` old.
    void _reload_sec_over();
    /// Loads the page afresh with a new "xram".
    void _reload();

    bool is_conmplete() const { return ngFlg == 0 && compFlg == 1; }
    bool is_start() const { return StartFlg == 1 && compFlg == 1 && ngFlg == 0; }

    /// The placement in stage coordinates; moves the view at once when the slot is shown.
    void _setPosition(int x, int y, int width, int height);
    // Full-width banners: the "Only" variants place, the others place and _reload_sec_over.
    void _setOnlyStageHeader();
    void _setStageHeader();
    void _setOnlyStageFotter();
    void _setStageFotter();
    void _setOnlyDisplayHeader();
    void _setDisplayHeader();
    void _setOnlyDisplayFotter();
    void _setDisplayFotter();

    platform::WebView* webView() const { return webView_.get(); }

    std::string adUrl;
    std::string adUrl_ram;
    int url_width = 0;
    int url_height = 0;
    int adX = -1000;
    int adY = -1000;
    int adW = 0;
    int adH = 0;
    int reload_sec = 60;
    int reload_sec_ng = 10;
    int ngFlg = 99;  ///< 99 never loaded, 0 no failure, 1 failed
    int compFlg = 0;
    int StartFlg = 0;
    int start_reload_flg = 1;
    int chudanFlg = 0;
    platform::TimerId timer = 0;  ///< 0 while the slot has no clock
    int timerFlg = 0;
    int timerCnt = 0;
    std::int64_t timeStamp = 0;  ///< whole seconds since 1970 of the last good page
    int shurui = 0;              ///< 0 an ordinary slot, 1 a page of the interstitial

protected:
    /// A slot without page, view or clock, for stand-ins that replace _start and _stop.
    Ad() = default;

private:
    void startClock();
    void onSecond();
    void onLoadComplete();
    void onLoadFailed();
    bool onNavigating(const std::string& url);
    void showView();
    /// On screen at its rectangle, or hidden for the time being while a larger ad covers it.
    void showUnlessCovered();
    void hideView();
    bool covered() const;
    void raise(const char* type);

    Main* main_ = nullptr;
    AdManager* adManager_ = nullptr;
    platform::Timers* timers_ = nullptr;
    const platform::Clock* clock_ = nullptr;
    platform::RandomSource* random_ = nullptr;
    platform::Browser* browser_ = nullptr;
    std::shared_ptr<platform::WebView> webView_;
};

}  // namespace glintory::game
