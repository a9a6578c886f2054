// An array of integers kept under one key of the save data, seen through the store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/typed_store.h"

namespace glintory::game {

/// A handle on the stored array rather than a copy of it: every read looks at what the key
/// holds now, and every change is written back to the key at once, in memory only, so the
/// store's next flush (by whatever operation) saves it. Entries that are unset or of another
/// kind read 0. The handle follows the key: after the key is given a new array, the handle
/// shows the new one. It must not outlive the store.
class StoredArray {
public:
    StoredArray(TypedStore& store, std::string_view key) : store_(&store), key_(key) {}

    const std::string& key() const { return key_; }

    std::size_t size() const { return store_->size(key_); }
    bool empty() const { return size() == 0; }
    /// Entry `index`; 0 beyond the end.
    int at(std::size_t index) const;
    std::vector<int> values() const;

    /// Writes entry `index`, growing the array with null entries to reach it.
    void set(std::size_t index, int value);
    void push(int value);
    /// Removes the first entry and returns it; 0, and no change, when the array is empty.
    int shift();

private:
    TypedStore* store_;
    std::string key_;
};

}  // namespace glintory::game
