// The save data's first-run values: what `_ini()` writes, in its order, and what the accessors
// create when a key is missing from an older store.
#include "game/first_run_values.h"

#include <limits>
#include <map>
#include <string>

#include "game/save_keys.h"

namespace glintory::game {

using platform::StoreValue;
using Array = StoreValue::Array;

namespace {

constexpr int PER_CHARACTER = 5;    // entry 0 is a placeholder, then characters 1..4
constexpr int STORY_ENTRIES = 15;   // story numbers 1..14 behind an unused entry 0
constexpr int TALK_SLOTS = 9;       // slot 0 unused, 1..4 glasses, 5..8 human
constexpr int TALK_LEVELS = 8;      // entry 0 unused, then levels 1..7
constexpr int NUMBERED_ITEMS = 10;  // presents and cleaners 1..9 behind entry 0
constexpr int COMMAND_ENTRIES = 5;

/// A per-character array: the placeholder 0, then `value` for each character.
StoreValue perCharacter(const StoreValue& value) {
    Array array(PER_CHARACTER, value);
    array[0] = 0;
    return array;
}

StoreValue zeros(int count) {
    return Array(static_cast<std::size_t>(count), StoreValue{0});
}

}  // namespace

std::vector<FirstRunWrite> rootFirstRunWrites() {
    using namespace save_key;
    return {{INI, 1}, {OP, 0}, {ED, 0}, {REVIEW, 0}};
}

std::vector<FirstRunWrite> firstRunWrites(bool iosDevice) {
    using namespace save_key;
    const double farFuture = std::numeric_limits<double>::max();
    const StoreValue noStories = Array(STORY_ENTRIES, StoreValue{false});
    const StoreValue emptySlot = Array(TALK_LEVELS, StoreValue{});
    return {
        {SELECT_CHARA_NO, 0},
        {HAVE_MONEY, 0},
        {LOCAL_PUSH_TIME, perCharacter(0)},
        {GOT_STORY, perCharacter(noStories)},
        {MEGANE_LEVEL, perCharacter(0)},
        {MEGANE_EXPERIENCE, perCharacter(0)},
        {MEGANE_EMOTION, perCharacter(15)},
        {EMOTION_TIME, perCharacter(farFuture)},
        {TALK_COLLECTION, Array(TALK_SLOTS, emptySlot)},
        {IS_HUMAN_ARRAY, perCharacter(false)},
        {MEGANE_LAST_CLEANING_TIME, perCharacter(farFuture)},
        {JOB_EX, 0},
        {JOB_RANK, 0},
        {INTERCEPT_LEVEL_UP, perCharacter(0)},
        {PRESENTS_COUNT, zeros(NUMBERED_ITEMS)},
        {COMMAND_LEVEL, zeros(COMMAND_ENTRIES)},
        {CLOTH_DUST, 0},
        {CLEANERS, zeros(NUMBERED_ITEMS)},
        {WASHING_TIME, 0.0},
        {WASH_NUMBER, 1},
        {RANDOM_ARRAY, Array{}},
        {CLEANING_COUNT, 0},
        {PRESENT_ICONS, zeros(NUMBERED_ITEMS)},
        {NEW_STORY, false},
        {EVENT_COUNT, 0.0},
        {EVENT_REMOVE_COUNT, 0.0},
        {SELECT_CHARA_NO, 1},
        {IS_HUMAN, false},
        {IS_REPLAY, false},
        {IS_LEVEL_UP_INTERCEPT, false},
        {SHOWED_PUSH, !iosDevice},
    };
}

const StoreValue* firstRunValue(std::string_view key) {
    static const std::map<std::string, StoreValue, std::less<>> values = [] {
        std::map<std::string, StoreValue, std::less<>> byKey;
        for (auto& write : firstRunWrites(false)) {
            if (write.key != save_key::SHOWED_PUSH) {
                byKey.insert_or_assign(std::string(write.key), std::move(write.value));
            }
        }
        return byKey;
    }();
    auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace glintory::game
