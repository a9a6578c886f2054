// The game's code classes.
#include "game/game_classes.h"

#include "game/extend_button.h"
#include "game/popup_view.h"
#include "game/system/loading.h"
#include "game/title/start_scene.h"
#include "game/title/title_animation.h"
#include "game/title/title_scene.h"

namespace glintory::game {

void registerGameClasses(rt::ClassRegistry& classes) {
    classes.add<PopupView>("PopupView");
    classes.add<ExtendButton>("ExtendButton");
    classes.add<Loading>("Loading", {Loading::kLeaveCue});
    classes.add<TitleAnimation>("TitleAnimation", {"startTitleLights"});
    classes.add<TitleScene>("TitleScene", {"finishTitleAnimation", "finishPopAnimation"});
    classes.add<StartScene>("StartScene");
}

}  // namespace glintory::game
