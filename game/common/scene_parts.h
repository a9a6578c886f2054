// Finding the named parts of a scene's layout, which the scene's code relies on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/container.h"

namespace glintory::game {

/// The part at `path` of `scene`'s layout as a T. The layout is made for its scene, so a missing
/// part is a fault of the asset library: it throws a "★ERROR:" naming the scene and the path
/// (the scene controller logs it and leaves the scene unbuilt).
template <class T>
T* needPart(const rt::DisplayObjectContainer& scene, std::string_view sceneName,
            const std::string& path) {
    T* found = scene.childAs<T>(path);
    if (!found)
        throw std::logic_error("★ERROR: " + std::string(sceneName) + ": the layout has no \"" +
                               path + "\"");
    return found;
}

}  // namespace glintory::game
