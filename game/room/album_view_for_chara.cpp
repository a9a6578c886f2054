// The album of one girl.
#include "game/room/album_view_for_chara.h"

#include <string>

#include "game/common/talk_array_player.h"
#include "game/lib/pro.h"
#include "game/lib/sound_master.h"
#include "game/main.h"
#include "game/room/album_rules.h"
#include "game/room/room_display.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Parts are looked up once and may be null. Buttons 1..7 are stored at 0..6.
AlbumViewForChara::AlbumViewForChara(const rt::ClipArgs& args) : MovieClip(args) {
    chara = childAs<rt::DisplayObjectContainer>("panel.chara");
    miniCharaStand = childAs<rt::MovieClip>("panel.miniCharaStand");
    listBack = childAs<rt::MovieClip>("panel.listBack");
    profTextBack = childAs<rt::MovieClip>("panel.profTextBack");
    for (int t = 1; t <= 2; ++t)
        tabButtons[t - 1] = childByPath("panel.tabButton" + std::to_string(t));
    for (int i = 1; i <= 7; ++i)
        storyButtons[i - 1] = childAs<rt::MovieClip>("panel.storyButton" + std::to_string(i));
    backButton = childByPath("panel.backButton");
    background = childAs<rt::MovieClip>("panel.background");
    detailText = childAs<rt::TextField>("panel.detailText");
    ad = childByPath("panel.ad");
}

// Has to run before a girl is shown, because the methods below return at once without a room. The
// seven story buttons serve both tabs: each passes on its position, not a story number.
void AlbumViewForChara::_ini(TraningScene& room) {
    room_ = &room;
    MyClickManager& click = *room.root().myClickManager;
    if (backButton)
        click.addEventListener(backButton, [&room](MyEvent&) { room.onCloseButtonForAlbum2(); });
    for (int t = 1; t <= 2; ++t)
        if (rt::DisplayObject* tab = tabButtons[t - 1]) {
            click.addEventListener(tab, [&room, t](MyEvent&) { room.onTabButton(t); });
            click.setKey(tab, t);
        }
    for (int i = 1; i <= 7; ++i)
        if (rt::MovieClip* button = storyButtons[i - 1]) {
            click.addEventListener(button, [&room, i](MyEvent&) { room.onStoryButton(i); });
            click.setKey(button, i);
        }
}

// Called for each girl opened. `c` is used unchecked as an index into the profiles and as part of
// the symbol's name, so it must be a valid girl number.
void AlbumViewForChara::showAlbumViewForChara(int c) {
    if (!room_) return;
    Main& main = room_->root();
    charaNo = c;
    // Cleared first, so that without a new picture setTab skips it instead of using the previous
    // girl's clip.
    picture = nullptr;
    if (auto image = main.library().createClip("AlbumCharaImage" + std::to_string(c))) {
        if (auto* inner = image->childAs<rt::MovieClip>("image")) {
            // This shared pointer keeps the inner clip alive between leaving its wrapper and
            // entering `chara`; `picture` itself owns nothing.
            auto held = std::static_pointer_cast<rt::MovieClip>(inner->shared_from_this());
            image->removeChild(inner);
            replaceContents(chara, held);
            picture = held.get();
            if (auto* mark = picture->getChildByName("nowGirl")) mark->setVisible(false);
        }
    }
    setStoryButtonStatus();
    if (detailText) detailText->setText(firstAtAsLineBreak(main.pro->meganeProfiles[c]));
    // Tab 1 is the starting state. The room's own `isHuman` then decides whether tab 2 replaces
    // it; the view's member of the same name records the tab on show.
    setTab(1);
    if (room_->isHuman) setTab(2);
}

// Sets the tab 1 look first and lets tab 2 override it, so switching either way leaves nothing
// behind. `isHuman` must be settled before setStoryButtonStatus, which reads it to choose the
// route.
void AlbumViewForChara::setTab(int t) {
    if (!room_) return;
    SharedObjectManager& so = *room_->root().soManager;
    if (miniCharaStand) miniCharaStand->setVisible(false);
    isHuman = false;
    for (rt::MovieClip* back : {listBack, profTextBack})
        if (back) back->gotoAndStop(1);
    rt::DisplayObjectContainer* panel = tabButtons[0] ? tabButtons[0]->parent() : nullptr;
    if (t == 2) {
        // The stand appears only once she has a human story; its frame is the girl's number.
        if (miniCharaStand && album_rules::hasStory(so, charaNo, 8, 14)) {
            miniCharaStand->setVisible(true);
            miniCharaStand->gotoAndStop(charaNo);
        }
        isHuman = true;
        for (rt::MovieClip* back : {listBack, profTextBack})
            if (back) back->gotoAndStop(2);
    }
    // The chosen tab lies in front of the other.
    if (panel && tabButtons[1] && tabButtons[1]->parent() == panel) {
        rt::DisplayObject* front = tabButtons[t == 2 ? 1 : 0];
        rt::DisplayObject* behind = tabButtons[t == 2 ? 0 : 1];
        // A tab already in front is left alone. With the chosen one at index 3 and the other at 5,
        // the chosen one moves to 5 and the other drops to 4.
        if (panel->childIndex(front) < panel->childIndex(behind))
            panel->setChildIndex(front, panel->childIndex(behind));
    }
    if (background) background->gotoAndStop(t);
    if (picture) picture->gotoAndStop(t);
    setStoryButtonStatus();
    for (rt::MovieClip* button : storyButtons)
        if (button) button->gotoAndStop(t);
    bool any = t == 2 ? album_rules::hasStory(so, charaNo, 8, 14)
                      : album_rules::hasStory(so, charaNo, 1, 7);
    // Without a story on the shown route the picture takes its other look: frame 3 for tab 1,
    // frame 4 for tab 2. This must follow the gotoAndStop(t) above, which would undo it.
    if (picture && !any) picture->gotoAndStop(t + 2);
}

// Relies on `charaNo` and `isHuman` being current. A button shows only when its story has been
// obtained: on the human tab, button 7 appears with story 14.
void AlbumViewForChara::setStoryButtonStatus() {
    if (!room_) return;
    SharedObjectManager& so = *room_->root().soManager;
    Main& main = room_->root();
    for (int i = 1; i <= 7; ++i) {
        rt::MovieClip* button = storyButtons[i - 1];
        if (!button) continue;
        button->setVisible(so.getGotStory(charaNo, album_rules::storyOfButton(i, isHuman ? 2 : 1)));
        main.myClickManager->setDefaultMeido(button, 0);
    }
}

// The way in for a tab touch, with the click sound; showAlbumViewForChara calls setTab directly
// and so opens without it.
void AlbumViewForChara::changeTab(int t) {
    if (room_ && room_->root().soundMaster) room_->root().soundMaster->playSE("click");
    setTab(t);
}

}  // namespace glintory::game
