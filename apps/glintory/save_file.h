// Save data as JSON, for maintainers and tests: one object whose keys are the store's keys and
// whose values are integers, reals (written with a decimal point), Booleans, strings, nulls and
// arrays of these.
#pragma once

#include <string>

#include "platform/key_value_store.h"

namespace glintory::app {

/// Every key of `store` as a JSON object, keys in order, one per line.
std::string saveToJson(const platform::KeyValueStore& store);

/// Sets every key of the JSON object `json` in `store` (keys it does not name are left alone);
/// nothing is flushed. False, with `error` set and the store untouched, when the text is not
/// such an object (a value of another kind, a key that is not a string, bad JSON).
bool applySaveJson(const std::string& json, platform::KeyValueStore& store, std::string& error);

/// Reads `path` whole into `text`; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& text);

}  // namespace glintory::app
