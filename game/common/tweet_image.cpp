// The share picture.
#include "game/common/tweet_image.h"

#include "game/lib/pro.h"
#include "game/main.h"
#include "game/shared_object_manager.h"

namespace glintory::game {

TweetImage::TweetImage(const rt::ClipArgs& args) : MovieClip(args) {
    Main* main = Main::getInstance();
    SharedObjectManager* so = main ? main->soManager.get() : nullptr;
    gotoAndStop(so ? frameFor(so->getSelectCharaNo(), so->getIsHuman(), so->getOp() != 0) : 1);
}

int TweetImage::frameFor(int charaNo, bool human, bool girlChosen) {
    if (!girlChosen || charaNo < 1 || charaNo > Pro::MAX_CHARACTER) return 1;
    return (human ? 5 : 1) + charaNo;
}

}  // namespace glintory::game
