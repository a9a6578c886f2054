// The full-screen own ad: the game dimmed, one page of the API server in the middle in a frame
// with a close button, shown once per run on the title.
#pragma once

#include <memory>
#include <string>

#include "game/common/ad_page_owner.h"
#include "platform/timers.h"
#include "runtime/movie_clip.h"

namespace glintory::platform {
class WebViewFactory;
}

namespace glintory::game {

class AdZengamen;
class Main;

/// Children of its symbol: `haikei` (the frame, looks on frames 1 and 2, with `close_btn`),
/// `mememe` (the dimming layer) and `loading`. The page is requested once, when the ad is
/// built; an ad not shown within TIMEOUT_MS of its first showing is not seen in this run.
class Zengamen : public rt::MovieClip, public AdPageOwner {
public:
    static constexpr int TIMEOUT_MS = 3000;
    /// Where the page lies on the stage.
    static constexpr double PAGE_X = 80, PAGE_Y = 283, PAGE_W = 480, PAGE_H = 400;

    /// Builds the ad from the library's "Zengamen" and adds it to the root, off-screen.
    static std::shared_ptr<Zengamen> create(Main& oya, platform::WebViewFactory* stage,
                                            const std::string& domain, int appID,
                                            const std::string& vNo, int kind = 1);

    Zengamen(const rt::ClipArgs& args, Main& oya, platform::WebViewFactory* stage,
             const std::string& domain, int appID, const std::string& vNo, int kind = 1);
    ~Zengamen() override;

    /// Opacity of the dimming layer.
    void set_alpha(double alpha = 0.6);
    void _start();
    void _complete() override;
    void _error() override;
    /// Closes the ad and tells the root, passing `flg` on.
    void call_zengamen_stop(int flg);
    void _chudan();
    void _onActive();
    void _remove();

    Main& oya;
    std::unique_ptr<AdZengamen> adZengamen;
    int stat = 0;  ///< 0 nothing known yet, 2 the page has been shown, 9 the page failed
    platform::TimerId timer = 0;
    int timerFlg = 0;

private:
    void stopTimeout();
    void onTimeout();
    void moveOffScreen() { setPosition(-3000, -3000); }

    rt::MovieClip* haikei_ = nullptr;
    rt::DisplayObject* closeBtn_ = nullptr;
    rt::DisplayObject* mememe_ = nullptr;
    rt::DisplayObject* loading_ = nullptr;
    rt::ListenerId closeListener_ = 0;
    platform::Timers* timers_ = nullptr;
};

}  // namespace glintory::game
