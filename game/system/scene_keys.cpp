// The table of each scene's back button and talk areas.
#include "game/system/scene_keys.h"

#include <array>

namespace glintory::game {

namespace {

// Serves two lookups for key handling: a scene's row, found by a linear scan of a table built on
// first use, and a test of a name against a fixed list of closing buttons.
const std::vector<SceneKeys>& table() {
    static const std::vector<SceneKeys> rows = {
        {"TitleScene", {}, ""},
        {"OPScene", {"op", "nextStoryView"}, ""},
        {"TraningScene", {"talkPop", "nextStoryView"}, ""},
        {"LogTalkScene", {"talkTouchAria", "nextStoryView"}, "backButton"},
        {"MeganeChangeScene", {}, "backButton"},
        {"StoreScene", {}, "backButton"},
    };
    return rows;
}

}  // namespace

const SceneKeys& sceneKeys(std::string_view sceneClass) {
    // Static because a reference is returned: an unlisted scene gets this one shared empty row,
    // which outlives the call.
    static const SceneKeys none{};
    for (const SceneKeys& row : table())
        if (row.scene == sceneClass) return row;
    return none;
}

bool isClosingButtonName(std::string_view name) {
    constexpr std::array<std::string_view, 6> kNames = {"closeButton", "closeBtn",     "noButton",
                                                        "backButton",  "cancelButton", "close"};
    for (std::string_view n : kNames)
        if (n == name) return true;
    return false;
}

}  // namespace glintory::game
