// The save data's first-run values: what `_ini()` writes, in its order, and what the accessors
// create when a key is missing from an older store.
#pragma once

#include <string_view>
#include <vector>

#include "platform/store_value.h"

namespace glintory::game {

struct FirstRunWrite {
    std::string_view key;
    platform::StoreValue value;
};

/// What the application root writes at the first run before the game keys: `ini` = 1, `op`,
/// `ed` and `review` = 0.
std::vector<FirstRunWrite> rootFirstRunWrites();

/// Every write of the first-run initialisation, in order. `selectCharaNo` is written twice (0,
/// then 1 after the other keys); `showedPush` is false on iOS, true elsewhere.
std::vector<FirstRunWrite> firstRunWrites(bool iosDevice);

/// The value a key holds after the first run, for the keys the accessors create lazily;
/// nullptr for keys the first run does not write, and for `showedPush`.
const platform::StoreValue* firstRunValue(std::string_view key);

}  // namespace glintory::game
