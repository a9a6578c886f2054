// The names of the save-data stores and of every key the game keeps in them.
#pragma once

#include <string_view>

namespace glintory::game {

/// The save data: one store named by the application's code prefix.
inline constexpr std::string_view SAVE_STORE_NAME = "tarn";
/// The ad layer's list of refused ad addresses, kept apart from the save data.
inline constexpr std::string_view NG_AD_STORE_NAME = "ng_ad_string";

namespace save_key {

// Written by the application root, the install beacon, the title and the settings directly.
inline constexpr std::string_view INI = "ini";
inline constexpr std::string_view OP = "op";
inline constexpr std::string_view ED = "ed";
inline constexpr std::string_view REVIEW = "review";
inline constexpr std::string_view INSTALL = "install";
inline constexpr std::string_view IS_FIRST_LUNCH = "isFirstLunch";
inline constexpr std::string_view LAST_APP_DATA = "lastAppData";  ///< whole seconds
inline constexpr std::string_view SOUND_NG = "soundNg";
inline constexpr std::string_view PUSH_NG = "pushNg";
inline constexpr std::string_view PUSH_FLG = "pushFlg";
inline constexpr std::string_view SHOWED_PUSH = "showedPush";

// Kept through SharedObjectManager.
inline constexpr std::string_view SELECT_CHARA_NO = "selectCharaNo";
inline constexpr std::string_view IS_HUMAN = "isHuman";
inline constexpr std::string_view IS_REPLAY = "isReplay";
inline constexpr std::string_view IS_LEVEL_UP_INTERCEPT = "isLevelUpIntercept";
inline constexpr std::string_view HAVE_MONEY = "haveMoney";
inline constexpr std::string_view LOCAL_PUSH_TIME = "localPushTime";
inline constexpr std::string_view GOT_STORY = "gotStory";
inline constexpr std::string_view MEGANE_LEVEL = "meganeLevel";
inline constexpr std::string_view MEGANE_EXPERIENCE = "meganeExperience";
inline constexpr std::string_view MEGANE_EMOTION = "meganeEmotion";
inline constexpr std::string_view EMOTION_TIME = "emotionTime";
inline constexpr std::string_view TALK_COLLECTION = "talkCollection";
inline constexpr std::string_view TALK_INTERVAL = "talkInterval";  ///< milliseconds
inline constexpr std::string_view IS_HUMAN_ARRAY = "isHumanArray";
inline constexpr std::string_view MEGANE_LAST_CLEANING_TIME = "meganeLastCleaningTime";
inline constexpr std::string_view JOB_EX = "jobEx";
inline constexpr std::string_view JOB_RANK = "jobRank";
inline constexpr std::string_view INTERCEPT_LEVEL_UP = "interceptLevelUp";
inline constexpr std::string_view PRESENTS_COUNT = "presentsCount";
inline constexpr std::string_view COMMAND_LEVEL = "commandLevel";
inline constexpr std::string_view CLOTH_DUST = "clothDust";
inline constexpr std::string_view CLEANERS = "cleaners";
inline constexpr std::string_view WASHING_TIME = "washingTime";
inline constexpr std::string_view WASH_NUMBER = "washNumber";
inline constexpr std::string_view IS_WASHING = "isWashing";
inline constexpr std::string_view RANDOM_ARRAY = "randomArray";
inline constexpr std::string_view CLEANING_COUNT = "cleaningCount";
inline constexpr std::string_view PRESENT_ICONS = "presentIcons";
inline constexpr std::string_view NEW_STORY = "newStory";
inline constexpr std::string_view EVENT_COUNT = "eventCount";               ///< seconds
inline constexpr std::string_view EVENT_REMOVE_COUNT = "eventRemoveCount";  ///< seconds
inline constexpr std::string_view EVENT_STATUS = "eventStatus";
inline constexpr std::string_view EVENT_NO = "eventNo";
inline constexpr std::string_view TUTORIAL = "tutorial";

/// The one key of the store NG_AD_STORE_NAME: an array of strings.
inline constexpr std::string_view NG_ARRAY = "ngArray";

}  // namespace save_key
}  // namespace glintory::game
