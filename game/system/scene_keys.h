// What Escape and the talk keys take on each scene: the table of back buttons and talk areas.
#pragma once

#include <string_view>
#include <vector>

namespace glintory::game {

struct SceneKeys {
    std::string_view scene;  ///< the scene's class
    /// The touch areas that move the talk on (Space, Enter, the pad's Start); they are left out
    /// of the focus order, since a ring around a whole talk window helps nobody.
    std::vector<std::string_view> advance;
    /// The scene's back button, taken by Escape when no popup is open ("" where it has none).
    std::string_view back;
};

/// The row of `sceneClass`; a scene without a row has no talk areas and no back button.
const SceneKeys& sceneKeys(std::string_view sceneClass);

/// The names a popup's closing button goes by, which Escape takes while that popup is on top.
bool isClosingButtonName(std::string_view name);

}  // namespace glintory::game
