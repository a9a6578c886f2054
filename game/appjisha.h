// The own-app wall: a panel over the whole game listing the maker's other apps in a page of the
// API server, opened by the room's and the store's buttons.
#pragma once

#include <memory>
#include <string>

#include "game/common/ad_page_owner.h"
#include "runtime/movie_clip.h"

namespace glintory::platform {
class WebViewFactory;
}

namespace glintory::game {

class AdAppJisha;
class Main;

/// Children of its symbol: `haikei` (backdrop), `close_btn`, `moji` (title), `_in` (the area of
/// the page) and `loading`. The page is first asked for when the wall opens; once good it stays
/// loaded and shows at once at every opening. A failed page leaves the wall open, loading.
class Appjisha : public rt::MovieClip, public AdPageOwner {
public:
    /// Builds the wall from the library's "Appjisha" with the three pictures drawn into
    /// `haikei`, `close_btn` and `moji`, and adds it to the root, off-screen.
    static std::shared_ptr<Appjisha> create(Main& oya, platform::WebViewFactory* stage,
                                            const std::string& domain, int appID,
                                            const std::string& vNo, int kind,
                                            rt::DisplayObjectPtr haikei,
                                            rt::DisplayObjectPtr close_btn,
                                            rt::DisplayObjectPtr title);

    Appjisha(const rt::ClipArgs& args, Main& oya, platform::WebViewFactory* stage,
             const std::string& domain, int appID, const std::string& vNo, int kind,
             rt::DisplayObjectPtr haikei, rt::DisplayObjectPtr close_btn,
             rt::DisplayObjectPtr title);
    ~Appjisha() override;

    void _start();
    void _complete() override;
    void _error() override;
    /// Closes the wall and tells the root, passing `flg` on.
    void call_stop(int flg);
    void _chudan();
    void _onActive();
    void _remove();

    Main& oya;
    std::unique_ptr<AdAppJisha> adZengamen;
    int stat = 0;  ///< 0 nothing known yet, 2 the page has been shown, 9 the page failed
    std::string adUrl;
    /// The wall's own visible size in stage units, worked out from the screen as the root does.
    int displayWidth = 640;
    int displaynHeight = 960;

private:
    void moveOffScreen() { setPosition(-3000, -3000); }

    rt::DisplayObject* closeBtn_ = nullptr;
    rt::DisplayObject* loading_ = nullptr;
    rt::ListenerId closeListener_ = 0;
};

}  // namespace glintory::game
