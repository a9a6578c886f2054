// The game's interstitial: its building and the girl's picture and caption.
#include "game/lib/inter_ad_mc.h"

#include <stdexcept>

#include "game/main.h"
#include "game/shared_object_manager.h"
#include "runtime/asset_library.h"
#include "runtime/text_field.h"

namespace glintory::game {

// Builds the interstitial in two steps: the constructor finds and checks the symbol's children,
// then create passes the placeholder and the close button to _ini. The girl is not chosen at that
// point; changeInterText reads the save when it is called and sets her picture and caption
// together.
std::shared_ptr<InterAdMC> InterAdMC::create(Main& main, AdManager& adManager,
                                             const std::string& url, int reload_sec) {
    const rt::Symbol* symbol = main.library().symbol("InterAdMC");
    if (!symbol) throw std::logic_error("★ERROR:InterAdMC is not in the asset library");
    auto inter = std::make_shared<InterAdMC>(rt::ClipArgs{*symbol, main.library()}, main, adManager,
                                             url, reload_sec);
    inter->_ini(inter->getChildByName("ad_dummy"), inter->getChildByName("close_btn"));
    return inter;
}

InterAdMC::InterAdMC(const rt::ClipArgs& args, Main& main, AdManager& adManager,
                     const std::string& url, int /*reload_sec*/)
    : BaseInterAdMC(args, main, adManager, url) {
    interAdChara_ = dynamic_cast<rt::MovieClip*>(getChildByName("interAdChara"));
    bodyText_ = childAs<rt::TextField>("interAdText.bodyText");
    // A child that is absent or of another class leaves a null pointer here. Throwing now means
    // create never passes a null child to _ini.
    if (!interAdChara_ || !bodyText_ || !getChildByName("ad_dummy") || !getChildByName("close_btn"))
        throw std::logic_error(
            "★ERROR:InterAdMC needs ad_dummy, close_btn, interAdChara and interAdText.bodyText");
    setVisible(false);
    stop();
}

// Numbers outside 1..4 get a neutral line close to girl 1's, so the caption is never empty.
std::string InterAdMC::captionOf(int charaNo) {
    switch (charaNo) {
        case 1:
            return "眼睛累了吧\r稍微休息一下如何？";
        case 2:
            return "嗯\r好像很有意思嘛！";
        case 3:
            return "辛苦了\r要不要休息一下？";
        case 4:
            return "累了的话\r就和真由一起休息吧♪";
        default:
            return "眼睛累了吧\r稍微休息一下？";
    }
}

void InterAdMC::changeInterText() {
    // One number picks both the frame and the caption, which keeps picture and words on the same
    // girl; without a save manager it is girl 1.
    const int n = main.soManager ? main.soManager->getSelectCharaNo() : 1;
    interAdChara_->gotoAndStop(n);
    bodyText_->setText(captionOf(n));
}

}  // namespace glintory::game
