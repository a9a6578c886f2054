// The dream picture.
#include "game/room/moya.h"

#include <string>

#include "game/room/room_display.h"

namespace glintory::game {

// Finds the figure's holder and the five fog layers by name, and hands each new figure over to
// `replaceContents` for that holder.
Moya::Moya(const rt::ClipArgs& args) : MovieClip(args) {
    charaImage = childAs<rt::DisplayObjectContainer>("charaImage");
    for (std::size_t i = 0; i < kiri.size(); ++i)
        kiri[i] = getChildByName("kiri" + std::to_string(i + 1));
}

void Moya::setChara(std::shared_ptr<rt::DisplayObject> figure) {
    replaceContents(charaImage, std::move(figure));
}

}  // namespace glintory::game
