// The profile popup of one pair of glasses.
#include "game/opening/megane_profile_view.h"

#include "game/common/display_parts.h"
#include "game/common/talk_array_player.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/opening/op_scene.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Shows one girl's profile and passes the popup's two buttons on to the scene around it. The
// constructor looks up the clips, connect ties the buttons to handlers the scene supplies, and
// showMeganeProfielview fills the popup for one girl. The view stores no choice, so the scene has
// to remember whom it showed.
MeganeProfileView::MeganeProfileView(const rt::ClipArgs& args) : MovieClip(args) {
    closeButton = need<rt::MovieClip>(*this, "closeButton");
    desideButton = need<rt::MovieClip>(*this, "desideButton");
    charaName = need<rt::MovieClip>(*this, "charaName");
    charaImage = need<rt::MovieClip>(*this, "charaImage");
    charaSecret = need<rt::MovieClip>(*this, "charaSecret");
    girlImage = need<rt::MovieClip>(*this, "girlImage");
    detailText = need<rt::TextField>(*this, "detailText");
}

void MeganeProfileView::connect(Handlers handlers) {
    MyClickManager& click = *Main::getInstance()->myClickManager;
    // The listener holds its own copy of the handler, because the parameter is gone when a touch
    // arrives.
    click.addEventListener(desideButton, [decide = handlers.decide](MyEvent&) {
        if (decide) decide();
    });
    click.setKey(desideButton, 1);
    click.addEventListener(closeButton, [close = handlers.close](MyEvent&) {
        if (close) close();
    });
}

void MeganeProfileView::_ini(OPScene& opScene) {
    // Both lambdas refer to the scene, so it must outlive these listeners.
    connect(
        {[&opScene] { opScene.onDesideMeganeButton(); }, [&opScene] { opScene.onCloseButton(); }});
}

void MeganeProfileView::showMeganeProfielview(int charaNo, bool isHuman) {
    // A number out of range leaves the popup as it was.
    if (charaNo < 1 || charaNo > Pro::MAX_CHARACTER) return;
    for (rt::MovieClip* clip : {charaName, charaImage, charaSecret, girlImage})
        clip->gotoAndStop(charaNo);
    const Pro& pro = *Main::getInstance()->pro;
    detailText->setText(firstAtAsLineBreak(pro.meganeProfiles[static_cast<std::size_t>(charaNo)]));
    girlImage->setVisible(isHuman);
    charaImage->setVisible(!isHuman);
    charaSecret->setVisible(!isHuman);
}

}  // namespace glintory::game
