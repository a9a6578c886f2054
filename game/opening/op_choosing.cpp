// Choosing in the opening: the four glasses, the profile popup, deciding and looking again.
#include "game/common/display_parts.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/opening/megane_profile_view.h"
#include "game/opening/op_frames.h"
#include "game/opening/op_scene.h"
#include "game/popup_view.h"

namespace glintory::game {

// Handles the choice among the glasses, with selectNo as the girl being looked at and
// selectMeganeNo as the one decided on, 0 until then. A touch on glasses opens the profile; its
// buttons decide or close, and finishMeganeProfileCloseAnime then sends the animation on or back.
void OPScene::showAllMegane(bool show) {
    for (rt::MovieClip* glasses : megane)
        glasses->setVisible(show);
}

void OPScene::onMegane(int key) {
    // isSelectingMegane stays true while the profile is up, so the queue test is what refuses a
    // second pair.
    if (!isSelectingMegane || isEnd || !popupView->viewQueue.empty()) return;
    if (key < 1 || key > Pro::MAX_CHARACTER) return;
    selectNo = key;
    showAllMegane(false);
    popupView->pushNewView(meganeProfilePop);
    meganeProfileView->showMeganeProfielview(selectNo, false);
    playSE("click");
}

void OPScene::onDesideMeganeButton() {
    if (selectMeganeNo != 0 || popupView->viewQueue.empty()) return;
    selectMeganeNo = selectNo;
    popupView->popView();
    playSE("exUp");
    // The meeting talk after the decision takes its rows from this second list.
    currentTalkArray.reset(main_.pro->openingText2);
    auto portrait = main_.library().create("OpChara" + std::to_string(selectMeganeNo));
    replaceContents(selectMegane->childAs<rt::DisplayObjectContainer>("image"), portrait);
}

void OPScene::onCloseButton() {
    if (selectMeganeNo != 0 || popupView->viewQueue.empty()) return;
    popupView->popView();
    playSE("cancel");
}

void OPScene::removeLastView() {
    popupView->removeLastView();
}

void OPScene::finishMeganeProfileCloseAnime() {
    // Deciding goes on at frame 190; closing goes back to 133, and on reaching 173 the hidden
    // glasses show again.
    if (selectMeganeNo > 0) {
        isSelectingMegane = false;
        op->gotoAndPlay(op_frames::AFTER_DECISION);
    } else {
        op->gotoAndPlay(op_frames::PRESENTATION);
    }
}

}  // namespace glintory::game
