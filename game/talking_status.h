// Names of what the room's talk box is running (the story player runs LEVEL_UP).
#pragma once

#include <string_view>

namespace glintory::game {

struct TalkingStatus {
    static constexpr std::string_view NORMAL = "normal";  ///< a room talk, or no talk
    /// A talk played from a given list without a status of its own.
    static constexpr std::string_view VARIABLE = "variable";
    static constexpr std::string_view DATE = "date";
    static constexpr std::string_view PRESENT = "present";
    /// A chapter that has been unlocked and is being played.
    static constexpr std::string_view LEVEL_UP = "levelUp";
    static constexpr std::string_view ENTER_SHOP = "enterShop";    ///< no talk uses it
    static constexpr std::string_view EXIT_SHOP = "exitShop";      ///< no talk uses it
    static constexpr std::string_view MOYA_PRE = "moyaPre";        ///< the talk before a dream
    static constexpr std::string_view MOYA_BEFORE = "moyaBefore";  ///< the first part of a dream
    static constexpr std::string_view MOYA_DURING = "moyaDuring";  ///< the dream itself
    static constexpr std::string_view MOYA_AFTER = "moyaAfter";    ///< the talk after a dream

    /// One of the four statuses of a dream.
    static constexpr bool isDream(std::string_view status) {
        return status == MOYA_PRE || status == MOYA_BEFORE || status == MOYA_DURING ||
               status == MOYA_AFTER;
    }
};

}  // namespace glintory::game
