// Small display-list helpers the scenes and their views share: the parts a layout must hold,
// touchability as a frame script sets it, and holders whose content code replaces.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/container.h"
#include "runtime/movie_clip.h"
#include "runtime/symbol.h"

namespace glintory::game {

/// The part at `path` of a scene's layout. The layout is made for its scene, so a missing part is
/// a fault of the asset library: it raises "★ERROR: <scene>: the layout has no "<path>"".
template <class T>
T* need(const rt::MovieClip& scene, std::string_view path) {
    T* found = scene.childAs<T>(path);
    if (!found) {
        std::string owner = scene.symbol() ? scene.symbol()->name : "a scene";
        throw std::logic_error("★ERROR: " + owner + ": the layout has no \"" + std::string(path) +
                               "\"");
    }
    return found;
}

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
