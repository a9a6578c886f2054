// Small display-list helpers the room's views share.
#pragma once

#include <memory>

#include "runtime/container.h"

namespace glintory::game {

/// Makes `obj` (and, for a container, its children) take touches or not, as a frame script's
/// mouseOn/mouseOff does.
inline void setTouchable(rt::DisplayObject* obj, bool touchable) {
    if (!obj) return;
    obj->setMouseEnabled(touchable);
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(obj)) c->setMouseChildren(touchable);
}

/// Empties `holder` and puts `content` in it (nothing but the emptying when content is null).
inline void replaceContents(rt::DisplayObjectContainer* holder,
                            std::shared_ptr<rt::DisplayObject> content) {
    if (!holder) return;
    holder->removeChildren();
    if (content) holder->addChild(std::move(content));
}

}  // namespace glintory::game
