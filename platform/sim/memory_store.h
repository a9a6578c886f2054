// Key-value stores kept in memory, with the flushed state apart from the pending changes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_value_store.h"

namespace glintory::platform {

/// A store whose "medium" is a map: flush() moves the pending changes into the committed map, so
/// committedSnapshot() shows exactly what a crash at this moment would leave.
class MemoryStore : public KeyValueStore {
  public:
    using Map = std::map<std::string, StoreValue>;

    explicit MemoryStore(std::string name, Map committed = {});

    const std::string& name() const override { return name_; }
    std::optional<StoreValue> get(const std::string& key) const override;
    void set(const std::string& key, StoreValue value) override;
    void remove(const std::string& key) override;
    std::vector<std::string> keys() const override;
    bool flush() override;
    bool hasPendingChanges() const override { return !pending_.empty(); }

    /// The values as of the last successful flush.
    const Map& committedSnapshot() const { return committed_; }
    /// While true, every flush() is refused (returns false, the changes stay pending).
    void setFailFlushes(bool fail) { failFlushes_ = fail; }
    /// Every call of flush(), refused or not.
    int flushCount() const { return flushCount_; }
    int refusedFlushCount() const { return refusedFlushCount_; }

  private:
    std::string name_;
    Map committed_;
    /// Changes since the last flush; nullopt marks a removed key.
    std::map<std::string, std::optional<StoreValue>> pending_;
    bool failFlushes_ = false;
    int flushCount_ = 0;
    int refusedFlushCount_ = 0;
};

/// Hands out one MemoryStore per name. Names follow the desktop rule ([A-Za-z0-9_-]+); any other
/// name throws std::invalid_argument, so a bad name fails in tests as it would on the desktop.
class MemoryStoreProvider : public StoreProvider {
  public:
    std::shared_ptr<KeyValueStore> open(const std::string& name) override {
        return openMemory(name);
    }
    std::shared_ptr<MemoryStore> openMemory(const std::string& name);

    /// As if the process died and started again: the next open() of each name gives a new store
    /// holding only what had been flushed. Stores handed out before keep their own state.
    void restart();

  private:
    std::map<std::string, std::shared_ptr<MemoryStore>> stores_;
};

}  // namespace glintory::platform
