// The review prompt.
#include "game/room/review_view.h"

#include "game/main.h"
#include "game/room/traning_scene.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// A child missing from the panel is left as null here, and `_ini` skips it.
ReviewView::ReviewView(const rt::ClipArgs& args) : MovieClip(args) {
    yesButton = childByPath("panel.yesButton");
    noButton = childByPath("panel.noButton");
    background = childByPath("panel.background");
}

// Both handlers capture the room by reference, so the room has to outlive their registration.
void ReviewView::_ini(TraningScene& room) {
    MyClickManager& click = *room.root().myClickManager;
    if (yesButton) click.addEventListener(yesButton, [&room](MyEvent&) { room.onReviewButton(); });
    if (noButton) click.addEventListener(noButton, [&room](MyEvent&) { room.onCloseButton(); });
}

}  // namespace glintory::game
