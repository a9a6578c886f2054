// The notice after a chapter.
#include "game/room/back_story_view.h"

#include "game/main.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Looks up the notice's parts and ties them to the room. `_ini` has to run first, because both
// filling and opening return at once without a room. The heading and the ad plate are set before
// the popup opens; the ad itself starts from the timeline's open cue.
BackStoryView::BackStoryView(const rt::ClipArgs& args) : MovieClip(args) {
    title = childAs<rt::MovieClip>("panel.title");
    closeButton = childByPath("panel.closeButton");
    adBack = childByPath("panel.adBack");
    ad = childByPath("panel.ad");
}

void BackStoryView::_ini(TraningScene& room) {
    room_ = &room;
    if (closeButton)
        room.root().myClickManager->addEventListener(
            closeButton, [&room](MyEvent&) { room.onCloseButtonForBackView(); });
}

void BackStoryView::setBackStoryViewInfo() {
    if (!room_) return;
    int level = room_->root().soManager->getMeganeLevel(room_->charaNo);
    // Level 2 picks frame 2; level 1, or level 3 and up, picks frame 1.
    if (title) title->gotoAndStop(level == 2 ? 2 : 1);
    if (adBack) adBack->setVisible(room_->adsLive());
}

void BackStoryView::showBackStoryView() {
    if (!room_) return;
    if (room_->root().ad_rectan_420 && ad) room_->root().ad_rectan_420->_start(ad);
    // Set again here so that the plate follows a change in `adsLive` since the notice was filled.
    if (adBack) adBack->setVisible(room_->adsLive());
}

}  // namespace glintory::game
