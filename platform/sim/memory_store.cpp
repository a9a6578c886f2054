// Key-value stores kept in memory, with the flushed state apart from the pending changes.
#include "platform/sim/memory_store.h"

#include <stdexcept>

namespace glintory::platform {

MemoryStore::MemoryStore(std::string name, Map committed)
    : name_(std::move(name)), committed_(std::move(committed)) {
}

std::optional<StoreValue> MemoryStore::get(const std::string& key) const {
    // A pending entry answers before the committed one. A pending removal holds nullopt, so the
    // key reads as absent even while its committed value still exists.
    if (auto change = pending_.find(key); change != pending_.end()) return change->second;
    if (auto found = committed_.find(key); found != committed_.end()) return found->second;
    return std::nullopt;
}

void MemoryStore::set(const std::string& key, StoreValue value) {
    pending_.insert_or_assign(key, std::move(value));
}

void MemoryStore::remove(const std::string& key) {
    // The removal is kept as a marker rather than erased from pending_, because flush() needs it
    // to know which committed key to erase.
    pending_.insert_or_assign(key, std::nullopt);
}

std::vector<std::string> MemoryStore::keys() const {
    std::map<std::string, bool> present;
    for (const auto& [key, value] : committed_)
        present[key] = true;
    // Must run after the committed keys, so that a pending change overrides their mark: committed
    // a and b, with a removed and c set, gives b and c, in the map's sorted order.
    for (const auto& [key, value] : pending_)
        present[key] = value.has_value();
    std::vector<std::string> result;
    for (const auto& [key, isPresent] : present) {
        if (isPresent) result.push_back(key);
    }
    return result;
}

bool MemoryStore::flush() {
    ++flushCount_;
    if (failFlushes_) {
        ++refusedFlushCount_;
        return false;
    }
    for (auto& [key, value] : pending_) {
        if (value) {
            committed_.insert_or_assign(key, std::move(*value));
        } else {
            committed_.erase(key);
        }
    }
    pending_.clear();
    return true;
}

std::shared_ptr<MemoryStore> MemoryStoreProvider::openMemory(const std::string& name) {
    if (!isValidStoreName(name)) {
        throw std::invalid_argument("store name must be letters, digits, '_' or '-': \"" + name +
                                    "\"");
    }
    // operator[] adds a null pointer for a new name and the next statement fills it. The name
    // check has to come first, or a refused name would leave a null entry for restart() to
    // dereference.
    auto& store = stores_[name];
    if (!store) store = std::make_shared<MemoryStore>(name);
    return store;
}

void MemoryStoreProvider::restart() {
    for (auto& [name, store] : stores_) {
        store = std::make_shared<MemoryStore>(name, store->committedSnapshot());
    }
}

}  // namespace glintory::platform
