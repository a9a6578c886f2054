// The interstitial's mechanics: two ad pages kept fresh in turn, the choice of the page to
// show, idle counting on the stage, and showing for a scene change, a resume or idleness.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/event_dispatcher.h"
#include "runtime/movie_clip.h"
#include "runtime/stage.h"

namespace glintory::game {

class Ad;
class AdManager;
class Main;

/// Counters: `lastCMTime` (seconds since 1970) and `kirikaeCntNow` for scene-change display,
/// `houchiFPSCntNow` (frames without a touch) for idle display, `adChangeCntNow` (running
/// frames off screen) for refreshing the older page. Every showing and hiding restarts them.
class BaseInterAdMC : public rt::MovieClip {
public:
    /// Pages of `url` (the rectangle page without a width); set up later with _ini.
    BaseInterAdMC(const rt::ClipArgs& args, Main& main, AdManager& adManager, std::string url);
    ~BaseInterAdMC() override;

    /// Creates both pages at the placeholder's size (loading the first), adds the interstitial
    /// to the root, hidden, and starts counting idle frames and touches.
    void _ini(rt::DisplayObject* ad_dummy, rt::DisplayObject* close_btn);

    void setSceneChangeOn(bool flg);
    bool getSceneChangeOn() const { return sceneChangeOn; }
    void setHouchiOn(bool flg);
    bool getHouchiOn() const { return houchiOn; }
    void setChudanFukkiOn(bool flg) { chudanFukkiOn = flg; }
    bool getChudanFukkiOn() const { return chudanFukkiOn; }
    void setSceneChangeDispCnt(int cnt) { kirikaeCntMax = cnt; }
    void setSceneChangeDispSec(int sec) { dispSec = sec; }
    void setHouchiDispSec(int sec);
    void clear();
    void interAdCntAdd() { kirikaeCntNow += 1; }
    /// Reloads the older page when enough running frames off screen have passed.
    void ad_reload();

    /// Shows for a scene change or a resume; answers whether it is on screen.
    bool _start();
    /// Shows for idleness, pausing the music; answers whether it is on screen.
    bool _start_houchi();
    void _stop();
    void _stop_and_ad_active();
    /// The close button: resumes the music of an idle showing, hides, re-shows the slots.
    void _tap();
    bool is_ad_conmplete() const;
    /// The girl's picture and caption; the game's interstitial fills it in.
    virtual void changeInterText() {}
    /// Stops every listener and takes the interstitial off the root.
    void _remove();

    std::unique_ptr<Ad> ad1;
    std::unique_ptr<Ad> ad2;
    Ad* ad = nullptr;  ///< the page shown last
    int dispFlg = 0;
    int houtiDisp = 0;
    bool sceneChangeOn = true;
    bool houchiOn = true;
    bool chudanFukkiOn = true;
    std::int64_t lastCMTime = 0;
    int dispSec = 30;
    int kirikaeCntNow = 0;
    int kirikaeCntMax = 5;
    int houchiFPSCntNow = 0;
    int houchiFPSCntMax = 0;
    int adChangeCntNow = 0;
    int adChangeCntMax = 1440;

protected:
    Main& main;
    AdManager& adManager;

private:
    bool show(bool houchi);
    Ad* choosePage() const;
    void closeLargeAds();
    void onFrame();
    void listenForTouches(bool on);
    std::int64_t nowSeconds() const;

    std::string url_;
    rt::Stage& stage_;
    rt::DisplayObject* adDummy_ = nullptr;
    rt::DisplayObject* closeBtn_ = nullptr;
    rt::Stage::FrameHandlerId frameHandler_ = 0;
    rt::ListenerId downListener_ = 0;
    rt::ListenerId moveListener_ = 0;
};

}  // namespace glintory::game
