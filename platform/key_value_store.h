// Local persistent key-value stores by name. Writes stay in memory until flush(), which saves
// every change since the last flush at once (all or nothing).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store_value.h"

namespace glintory::platform {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual const std::string& name() const = 0;
    /// nullopt when the key has never been set (or was removed).
    virtual std::optional<StoreValue> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, StoreValue value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual std::vector<std::string> keys() const = 0;
    /// Saves the pending changes in one transaction; false (and the changes stay pending) when
    /// the medium refuses.
    virtual bool flush() = 0;
    /// True while changes wait for a flush.
    virtual bool hasPendingChanges() const = 0;
};

/// Store names are [A-Za-z0-9_-]+, so a name can never change where a store is kept; providers
/// refuse any other name (std::invalid_argument).
bool isValidStoreName(const std::string& name);

class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    /// Opens (creating when needed) the store of that name; the same name gives the same store.
    /// A store that cannot be read is set aside and a fresh one is opened in its place.
    virtual std::shared_ptr<KeyValueStore> open(const std::string& name) = 0;
};

}  // namespace glintory::platform
