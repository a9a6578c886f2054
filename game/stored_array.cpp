// An array of integers kept under one key of the save data, seen through the store.
#include "game/stored_array.h"

#include <algorithm>
#include <limits>

namespace glintory::game {

namespace {

// Stored entries are 64-bit, so values outside the int range are held at its ends instead of
// wrapping: 3000000000 reads as 2147483647.
int toInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

int StoredArray::at(std::size_t index) const {
    return toInt(store_->integer(key_, {static_cast<std::int64_t>(index)}));
}

std::vector<int> StoredArray::values() const {
    std::vector<int> result;
    for (std::int64_t entry : store_->integers(key_))
        result.push_back(toInt(entry));
    return result;
}

void StoredArray::set(std::size_t index, int value) {
    store_->setAt(key_, {static_cast<std::int64_t>(index)}, value);
}

void StoredArray::push(int value) {
    // Entries count from 0, so the index equal to the size is the first free place: with three
    // entries, the new one goes to index 3.
    store_->setAt(key_, {static_cast<std::int64_t>(size())}, value);
}

int StoredArray::shift() {
    // A stored 0 also comes back as 0, so a caller that must tell the two apart asks empty()
    // first.
    if (empty()) return 0;
    int first = at(0);
    store_->removeFront(key_);
    return first;
}

}  // namespace glintory::game
