// The game's interstitial: an ad page in a frame, the chosen girl's picture and a line of hers
// suggesting a break, and a close button.
#pragma once

#include <memory>
#include <string>

#include "game/system/base_inter_ad_mc.h"

namespace glintory::rt {
class TextField;
}

namespace glintory::game {

/// Children of its symbol: `ad_dummy` (the page's placeholder), `close_btn`, `waku` (the
/// frame), `interAdChara` (frame n shows girl n), `interAdText.bodyText` (the caption) and
/// `dummy` (the backdrop that takes the touches aimed at the game beneath).
class InterAdMC : public BaseInterAdMC {
public:
    /// Builds the interstitial from the library's "InterAdMC", hidden and stopped, and sets it
    /// up (_ini). `reload_sec` is not used: both pages reload hourly at most.
    static std::shared_ptr<InterAdMC> create(Main& main, AdManager& adManager,
                                             const std::string& url, int reload_sec);

    InterAdMC(const rt::ClipArgs& args, Main& main, AdManager& adManager, const std::string& url,
              int reload_sec);

    /// The two lines of girl `charaNo`'s caption, joined by a line break.
    static std::string captionOf(int charaNo);
    void changeInterText() override;

private:
    rt::MovieClip* interAdChara_ = nullptr;
    rt::TextField* bodyText_ = nullptr;
};

}  // namespace glintory::game
