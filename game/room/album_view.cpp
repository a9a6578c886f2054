// The album.
#include "game/room/album_view.h"

#include <string>

#include "game/main.h"
#include "game/room/album_rules.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/ad.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Arrays count from 0 and the layout's names from 1, hence n - 1 throughout. A part the layout
// lacks stays null, and the methods below test for it before use.
AlbumView::AlbumView(const rt::ClipArgs& args) : MovieClip(args) {
    for (int n = 1; n <= 4; ++n) {
        buttons[n - 1] = childAs<rt::MovieClip>("panel.button" + std::to_string(n));
        charaHito[n - 1] = childByPath("panel.charaHito" + std::to_string(n));
    }
    opButton = childByPath("panel.opButton");
    for (int t = 1; t <= 2; ++t)
        tabButtons[t - 1] = childByPath("panel.tabButton" + std::to_string(t));
    closeButton = childByPath("panel.closeButton");
    adBack = childByPath("panel.adBack");
    ad = childByPath("panel.ad");
}

// The listeners keep a reference to `room`, which therefore has to outlive their registration,
// while n and t are copied so that each button reports its own number. The save is read once,
// here: a story obtained later does not change the marks until this runs again.
void AlbumView::_ini(TraningScene& room) {
    room_ = &room;
    Main& main = room.root();
    MyClickManager& click = *main.myClickManager;
    SharedObjectManager& so = *main.soManager;
    int selected = so.getSelectCharaNo();
    for (int n = 1; n <= 4; ++n) {
        rt::MovieClip* button = buttons[n - 1];
        if (!button) continue;
        click.addEventListener(button, [&room, n](MyEvent&) { room.onAlbumCharaButton(n); });
        click.setKey(button, n);
        if (auto* image = button->childAs<rt::MovieClip>("image")) {
            // Only the locked look is set; a girl with a story on either route keeps the frame her
            // picture already has.
            if (!album_rules::hasStory(so, n, 1, 14)) image->gotoAndStop(3);
            if (auto* mark = image->getChildByName("nowGirl")) mark->setVisible(n == selected);
        }
        // The badge looks at stories 8..14 alone, so a girl with only story 5 is unlocked but has
        // no badge.
        if (charaHito[n - 1]) charaHito[n - 1]->setVisible(album_rules::hasStory(so, n, 8, 14));
    }
    if (opButton) click.addEventListener(opButton, [&room](MyEvent&) { room.onOpButton(); });
    for (int t = 1; t <= 2; ++t)
        if (rt::DisplayObject* tab = tabButtons[t - 1]) {
            click.addEventListener(tab, [&room, t](MyEvent&) { room.onTabButton(t); });
            click.setKey(tab, t);
        }
    if (closeButton)
        click.addEventListener(closeButton, [&room](MyEvent&) { room.onCloseButtonForAlbum(); });
}

// Waits for the open frame's cue, so the ad does not appear while the panel is still moving.
// Nothing happens before _ini has set the room.
void AlbumView::finishShowAnimation() {
    if (room_ && room_->adsLive() && room_->root().ad_feed_BlueM && ad)
        room_->root().ad_feed_BlueM->_start(ad);
}

}  // namespace glintory::game
