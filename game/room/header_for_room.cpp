// The header.
#include "game/room/header_for_room.h"

#include <string>

#include "game/common/my_util.h"
#include "game/job/store_scene.h"
#include "game/lib/pro.h"
#include "game/main.h"
#include "game/room/traning_scene.h"
#include "game/shared_object_manager.h"
#include "game/system/my_click_manager.h"

namespace glintory::game {

// Serves two scenes with one header: the same three buttons go to the room or to the store,
// depending on which `_ini` method is called. The buttons only pass the touch on; the scene's
// handlers do the work. The money is read through `Main`, not through either scene, so the display
// works the same in both.
HeaderForRoom::HeaderForRoom(const rt::ClipArgs& args) : MovieClip(args) {
    myAppButton = getChildByName("myAppButton");
    settingButton = getChildByName("settingButton");
    tweetButton = getChildByName("tweetButton");
    haveMoneyText = childAs<rt::TextField>("haveMoneyText");
}

void HeaderForRoom::_iniForTran(TraningScene& room) {
    traningScene = &room;
    MyClickManager& click = *room.root().myClickManager;
    click.addEventListener(myAppButton, [&room](MyEvent&) { room.onMyAppButton(); });
    click.addEventListener(settingButton, [&room](MyEvent&) { room.onSettingButton(); });
    click.addEventListener(tweetButton, [&room](MyEvent&) { room.onTweetButton(); });
}

void HeaderForRoom::_iniForStore(StoreScene& store) {
    storeScene = &store;
    MyClickManager& click = *store.root().myClickManager;
    click.addEventListener(myAppButton, [&store](MyEvent&) { store.onMyAppButton(); });
    click.addEventListener(settingButton, [&store](MyEvent&) { store.onSettingButton(); });
    click.addEventListener(tweetButton, [&store](MyEvent&) { store.onTweetButton(); });
}

// The money is all that needs filling, so this and `setHaveMoney` have the same effect.
void HeaderForRoom::setHeaderInfo() {
    setHaveMoney();
}

void HeaderForRoom::setHaveMoney() {
    Main* main = Main::getInstance();
    // Without the field or the save the text stays as it was. Nothing here watches the balance, so
    // call this again after the money changes.
    if (!haveMoneyText || !main || !main->soManager) return;
    haveMoneyText->setText(MyUtil::numberFormat(main->soManager->getHaveMoney()) +
                           std::string(Pro::MONEY_SUFFIX));
}

}  // namespace glintory::game
